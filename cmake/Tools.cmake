# Included before project(): the tools that project() itself needs. Without them CMake
# would stop with a message that names no package; here each names the Debian package
# that brings it (./run-tests installs them all).

function(suite_need_tool what package)
  message(FATAL_ERROR "${what} not found: install the Debian package ${package} "
                      "(apt-get install ${package}), or run ./run-tests, which installs "
                      "everything the build and the tests need.")
endfunction()

if(CMAKE_GENERATOR MATCHES "Unix Makefiles" AND NOT CMAKE_MAKE_PROGRAM)
  find_program(SUITE_MAKE_TOOL NAMES gmake make)
  if(NOT SUITE_MAKE_TOOL)
    suite_need_tool("make (for the \"${CMAKE_GENERATOR}\" generator)" make)
  endif()
elseif(CMAKE_GENERATOR MATCHES "Ninja" AND NOT CMAKE_MAKE_PROGRAM)
  find_program(SUITE_NINJA_TOOL NAMES ninja-build ninja)
  if(NOT SUITE_NINJA_TOOL)
    suite_need_tool("ninja (for the \"${CMAKE_GENERATOR}\" generator)" ninja-build)
  endif()
endif()

# A compiler named by the cache or the environment is the caller's choice; otherwise
# project() looks for the usual names, as here.
if(NOT CMAKE_CXX_COMPILER AND NOT DEFINED ENV{CXX})
  find_program(SUITE_CXX_TOOL NAMES c++ g++ clang++)
  if(NOT SUITE_CXX_TOOL)
    suite_need_tool("A C++ compiler" g++)
  endif()
endif()
if(NOT CMAKE_C_COMPILER AND NOT DEFINED ENV{CC})
  find_program(SUITE_CC_TOOL NAMES cc gcc clang)
  if(NOT SUITE_CC_TOOL)
    suite_need_tool("A C compiler" gcc)
  endif()
endif()
