# The hardening Debian's build flags give a program (dpkg-buildflags with hardening=+all):
# position-independent executables, stack protection, checked string and memory calls, and
# relocations made read-only before the program runs (full RELRO with BIND_NOW).
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat
    -Werror=format-security)
# NOTE: glibc warns about _FORTIFY_SOURCE without optimisation, and warnings are errors.
add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro LINKER:-z,now)
