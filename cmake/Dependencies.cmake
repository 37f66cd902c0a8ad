# The libraries and headers the build needs, all from Debian. Each is looked for here,
# before any folder is configured, so that a missing one stops the configuration with
# the name of the Debian package that brings it instead of failing in the middle of the
# build. The folders still name what they link; their look-ups then find these results.

function(suite_need what package)
  message(FATAL_ERROR "${what} not found: install the Debian package ${package} "
                      "(apt-get install ${package}), or run ./run-tests, which installs "
                      "everything the build and the tests need.")
endfunction()

find_package(PkgConfig QUIET)
if(NOT PKG_CONFIG_FOUND)
  suite_need("pkg-config" pkg-config)
endif()

# pkg-config module, Debian package
foreach(pair "sdl2;libsdl2-dev" "libpng;libpng-dev" "sqlite3;libsqlite3-dev")
  list(GET pair 0 module)
  list(GET pair 1 package)
  pkg_check_modules(SUITE_CHECK_${module} QUIET ${module})
  if(NOT SUITE_CHECK_${module}_FOUND)
    suite_need("The library ${module} (pkg-config module ${module})" ${package})
  endif()
endforeach()

# WildMIDI comes as a library and a header without a pkg-config file.
find_path(WILDMIDI_INCLUDE_DIR wildmidi_lib.h)
find_library(WILDMIDI_LIBRARY NAMES WildMidi wildmidi)
if(NOT WILDMIDI_INCLUDE_DIR OR NOT WILDMIDI_LIBRARY)
  suite_need("The WildMIDI library (wildmidi_lib.h, libWildMidi)" libwildmidi-dev)
endif()
# The patch set is read at run time; without it the music is silent and its tests skip.
if(NOT EXISTS /etc/wildmidi/wildmidi.cfg AND NOT EXISTS /usr/share/midi/freepats/freepats.cfg)
  message(WARNING "No MIDI patch set (/etc/wildmidi/wildmidi.cfg): the background music "
                  "stays silent and its tests are skipped. Install the Debian packages "
                  "freepats and libwildmidi-config.")
endif()

find_package(Threads REQUIRED)

find_package(GTest QUIET)
if(NOT GTest_FOUND)
  suite_need("GoogleTest (GTestConfig.cmake, gtest/gtest.h)" libgtest-dev)
endif()
# Debian's GoogleTest package file names no gmock target: the tests take it from here.
find_path(GMOCK_INCLUDE_DIR gmock/gmock.h)
find_library(GMOCK_LIBRARY gmock)
if(NOT GMOCK_INCLUDE_DIR OR NOT GMOCK_LIBRARY)
  suite_need("GoogleMock (gmock/gmock.h, libgmock)" libgmock-dev)
endif()
if(NOT TARGET GTest::gmock)
  add_library(GTest::gmock UNKNOWN IMPORTED)
  set_target_properties(GTest::gmock PROPERTIES
    IMPORTED_LOCATION ${GMOCK_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${GMOCK_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES GTest::gtest)
endif()
