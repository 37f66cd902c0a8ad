# SUITE_SANITIZE: the whole build, programs and tests alike, under AddressSanitizer
# (with leak detection) and UndefinedBehaviorSanitizer; any report ends the process with
# an error. CTest in such a build folder runs every test with the options below, and the
# tests' own child processes inherit them (see cmake/support/suite_env.cpp).

include(CheckCXXSourceCompiles)
string(REGEX MATCH "^[0-9]+" suite_cxx_major "${CMAKE_CXX_COMPILER_VERSION}")

set(SUITE_SANITIZE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined
    -fno-omit-frame-pointer)

set(CMAKE_REQUIRED_FLAGS "-fsanitize=address,undefined")
set(CMAKE_REQUIRED_LINK_OPTIONS -fsanitize=address,undefined)
check_cxx_source_compiles("int main() { return 0; }" SUITE_SANITIZERS_LINK)
unset(CMAKE_REQUIRED_FLAGS)
unset(CMAKE_REQUIRED_LINK_OPTIONS)
if(NOT SUITE_SANITIZERS_LINK)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    suite_need("The sanitizer run-time libraries of clang ${CMAKE_CXX_COMPILER_VERSION}"
               libclang-rt-${suite_cxx_major}-dev)
  else()
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} cannot build with -fsanitize=address,undefined; "
                        "configure with CC=clang CXX=clang++ (Debian packages clang and "
                        "libclang-rt-14-dev).")
  endif()
endif()

# Reports name our functions and lines only through the symbolizer.
find_program(SUITE_SYMBOLIZER NAMES llvm-symbolizer llvm-symbolizer-${suite_cxx_major}
             PATHS /usr/lib/llvm-${suite_cxx_major}/bin)
if(NOT SUITE_SYMBOLIZER)
  suite_need("llvm-symbolizer (names the source lines in sanitizer reports)" llvm-${suite_cxx_major})
endif()

add_compile_options(${SUITE_SANITIZE_FLAGS})
add_link_options(-fsanitize=address,undefined)

# Reports that lie entirely in the host's libraries are suppressed by the files in .ci/,
# each entry with its reason; anything with a frame of ours fails.
set(SUITE_SANITIZER_ENV
  "ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:strict_string_checks=1:halt_on_error=1"
  "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/.ci/lsan.supp:print_suppressions=0"
  "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
  "ASAN_SYMBOLIZER_PATH=${SUITE_SYMBOLIZER}"
  # SDL's offscreen window would draw through Mesa's EGL driver, which it loads and
  # unloads again: what Mesa leaves behind shows only frames of an unloaded library,
  # which no suppression can name. SDL's software renderer runs the same calls of ours.
  "SDL_RENDER_DRIVER=software"
  "SDL_FRAMEBUFFER_ACCELERATION=0")

# CTest reads this file before any test of the folder: every test, and every program it
# starts, runs with the options.
set(suite_env_script "")
foreach(setting ${SUITE_SANITIZER_ENV})
  string(FIND "${setting}" "=" eq)
  string(SUBSTRING "${setting}" 0 ${eq} name)
  math(EXPR from "${eq} + 1")
  string(SUBSTRING "${setting}" ${from} -1 value)
  string(APPEND suite_env_script "set(ENV{${name}} \"${value}\")\n")
endforeach()
file(WRITE ${CMAKE_BINARY_DIR}/sanitizer_env.cmake "${suite_env_script}")
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY TEST_INCLUDE_FILES
             ${CMAKE_BINARY_DIR}/sanitizer_env.cmake)
