# Two builds of one commit give the same programs wherever and whenever they are made: the
# folders' paths are mapped to fixed names in the debug information (the linker's build id sums
# it, and the id stays in a stripped program), and resources, compiled with TK_RCC_OPTIONS, carry
# no file times (rcc's first format has none).
# NOTE: the compiler tries the last mapping first, and the build folder may lie in the source.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.
    -ffile-prefix-map=${PROJECT_BINARY_DIR}=build)
set(TK_RCC_OPTIONS --format-version 1)
