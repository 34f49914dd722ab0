# Read by cpack before it builds a package: every time in the package is SOURCE_DATE_EPOCH,
# which is the last commit's date, or the release date outside a git checkout, unless the caller
# sets it. Build times would make every package of one commit differ.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
    execute_process(COMMAND git -C "${CPACK_TK_SOURCE_DIR}" log -1 --format=%ct
        OUTPUT_VARIABLE epoch OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed
        ERROR_QUIET)
    if(failed OR NOT epoch)
        set(epoch ${CPACK_TK_RELEASE_EPOCH})
    endif()
    set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
