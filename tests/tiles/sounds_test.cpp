#include <gtest/gtest.h>

#include "games/tiles/sounds.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

class TileSounds : public fieldtest::Screen {};

TEST_F(TileSounds, StartThudAndStopWithoutSoundFilesOrDrivers) {
  play_thud();  // before the sounds exist: nothing
  stop_sounds();
  initial_sound();
  play_thud();
  stop_sounds();
  play_thud();
  stop_sounds();  // a second stop finds nothing to free
}

}  // namespace
