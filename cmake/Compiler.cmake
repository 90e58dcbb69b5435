set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
# Exported symbols let a logged fault name the functions that it came through.
set(CMAKE_ENABLE_EXPORTS ON)

# The cache's check of headers changed during a compile stays on: without it, a file saved while a build runs can be
# stored under its new contents with the object of its old ones, and the next build links the old code with no word.
# The precompiled header is made before the sources that use it, so the check costs no hits on a clean build.
find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

add_compile_options(
    -Wall -Wextra -Werror
    -Wno-unused-parameter -Wno-missing-field-initializers -Wno-sign-compare
    -Wno-invalid-offsetof # reflection takes the offsets of fields in classes with virtual functions
    -Wno-deprecated-declarations # the standard library's own stable sort uses one
    -ffp-contract=off -fwrapv # a battle must give the same numbers on every machine
    -gline-tables-only -fno-pie
    "SHELL:-Xclang -fno-pch-timestamp")
add_compile_definitions(_GLIBCXX_ASSERTIONS FMT_SHARED)
add_link_options(-fuse-ld=mold -no-pie)
include_directories(src)
