# Helpers shared by every folder of the build.

# suite_library(NAME DIR [DEPS lib...])
# A static library from every .cpp of DIR except main.cpp; with no sources yet it is
# an interface target so that dependants can already name it.
function(suite_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER srcs EXCLUDE REGEX ".*/main\\.cpp$")
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# suite_program(NAME [LIBS lib...]): an executable from main.cpp of the current folder.
function(suite_program name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
endfunction()

# suite_test(NAME SOURCES file... LIBS lib...): a GoogleTest executable registered with CTest.
function(suite_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/support/suite_env.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(${name} PRIVATE
    SUITE_BUILD_DIR_VALUE="${CMAKE_BINARY_DIR}" SUITE_SAMPLE_TREE_VALUE="${SUITE_SAMPLE_TREE}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()

# sample_generator(NAME SOURCES file... LIBS lib...): a program that writes part of the
# sample install tree; it is run as `NAME <tree folder>` when the tree is built.
function(sample_generator name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY SUITE_SAMPLE_GENERATORS ${name})
endfunction()
