# One .deb per program, built by CPack from the install rules: `cpack -G DEB` in the build
# folder. The runtime dependencies come from the shared libraries the programs link; the X
# platform plugin and Qt's Russian translations are loaded at run time, so no link names them.
# Two packages of one commit are the same to the byte (deb_date.cmake).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR "The dravel and ovaline authors")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL ${PACKAGED_PROGRAMS})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n")
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/deb_date.cmake)
set(CPACK_TK_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(CPACK_TK_RELEASE_EPOCH ${RELEASE_DATE_EPOCH})

set(CPACK_DEBIAN_OVALINE_PACKAGE_NAME ovaline)
set(CPACK_COMPONENT_OVALINE_DESCRIPTION "viewer of concentric ellipses
Ovaline fills its window with concentric ellipses around the window's
centre, which grow and shrink with the window as it is resized. The menu
sets how many ellipses there are. The program is in Russian.")

set(CPACK_DEBIAN_DRAVEL_PACKAGE_NAME dravel)
set(CPACK_COMPONENT_DRAVEL_DESCRIPTION "main window of a vector graphics editor
Dravel shows the main window of a vector graphics editor: palettes of
drawing tools, colour swatches and a black canvas that scrolls. The
program is in Russian.")

include(CPack)
