# Two builds of one commit give the same programs wherever and whenever they are made: the
# folders' paths are mapped to fixed names in the debug information (the linker's build id sums
# it, and the id stays in a stripped program), and resources, compiled with TK_RCC_OPTIONS, carry
# no file times (rcc's first format has none).

# Maps FOLDER to NAME, by the path it was given and by its real path: reached through a symbolic
# link, the folder is named by its real path where the compiler names its working folder.
function(map_folder folder name)
    add_compile_options(-ffile-prefix-map=${folder}=${name})
    file(REAL_PATH "${folder}" real)
    if(NOT real STREQUAL folder)
        add_compile_options(-ffile-prefix-map=${real}=${name})
    endif()
endfunction()

# NOTE: the compiler tries the last mapping first, and the build folder may lie in the source.
map_folder(${PROJECT_SOURCE_DIR} .)
map_folder(${PROJECT_BINARY_DIR} build)
set(TK_RCC_OPTIONS --format-version 1)
