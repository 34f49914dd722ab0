# Qt's headers, parsed once per group of targets rather than once per file: most of a file's
# compile time went into them. GCC takes a precompiled header only where the macros it was made
# with are defined alike (Qt Test's name the target's folders, so tests share one per folder),
# and warns otherwise, which fails the build: a reuse that goes wrong shows.
# NOTE: what goes into the packages (the toolkit, the forms, the programs) is compiled without
# them. GCC's precompiled header differs from one build to the next, and now and then the
# objects compiled with it differ too (about one build in six, under load), so that two builds
# of one commit would give different programs.
option(TK_PRECOMPILE_QT "Precompile Qt's headers for the tests, their programs and the benchmarks"
    ON)

set(TK_QT_HEADERS <QApplication> <QImage> <QMenu> <QMenuBar> <QPainter> <QPointer> <QScrollBar>
    <QString> <QStringList> <QStyle> <QTimer> <QWidget>)

# The target, a program of the tests or a benchmark built on the toolkit, takes the precompiled
# Qt headers they share.
function(tk_widgets_headers target)
    tk_group_headers(${target} widgets HEADERS ${TK_QT_HEADERS})
endfunction()

# The target takes the precompiled headers (Qt's and HEADERS) of its group, the first target
# of the group making them. A source that defines a macro before its first include (such as
# QTEST_QPA_MOUSE_HANDLING, which changes what QTest declares) compiles without them.
function(tk_group_headers target group)
    cmake_parse_arguments(PARSE_ARGV 2 ARG "" "" "HEADERS")
    if(NOT TK_PRECOMPILE_QT)
        return()
    endif()
    get_property(host GLOBAL PROPERTY TK_HEADERS_HOST_${group})
    if(host)
        target_precompile_headers(${target} REUSE_FROM ${host})
    else()
        set_property(GLOBAL PROPERTY TK_HEADERS_HOST_${group} ${target})
        target_precompile_headers(${target} PRIVATE ${ARG_HEADERS})
    endif()
    get_target_property(sources ${target} SOURCES)
    foreach(source IN LISTS sources)
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        file(STRINGS ${source} early_define REGEX "^#define " LIMIT_COUNT 1)
        file(STRINGS ${source} first_include REGEX "^#include " LIMIT_COUNT 1)
        if(early_define)
            file(READ ${source} text)
            string(FIND "${text}" "${early_define}" define_at)
            string(FIND "${text}" "${first_include}" include_at)
            if(define_at LESS include_at)
                set_source_files_properties(${source} TARGET_DIRECTORY ${target}
                    PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
            endif()
        endif()
    endforeach()
endfunction()
