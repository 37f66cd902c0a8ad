// The boxes in the real window (SDL's offscreen driver): keys typed into the window answer
// the message box and close the status screen, and the picture under each comes back.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "kit/message.h"
#include "kit/sstatus.h"
#include "platform/pc/machine.h"
#include "platform/pc/sdl_display.h"
#include "platform/pc/video.h"
#include "tests/kit_boxes/box_fixture.h"

namespace {

using boxtest::Grab;

class SdlBoxTest : public boxtest::Screen {
 protected:
  void SetUp() override {
    boxtest::Screen::SetUp();
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto d = pc::open_sdl_display("boxes", &error);
    ASSERT_NE(d, nullptr) << error;
    pc::power_on(std::move(d));
    pc::bios_set_video_mode(0x13);
    boxtest::PaintPattern();
  }
  void TearDown() override {
    pc::shutdown();
    boxtest::Screen::TearDown();
  }
  static void Type(const char* key) {
    ASSERT_TRUE(pc::sdl_post_key(key, true));
    ASSERT_TRUE(pc::sdl_post_key(key, false));
  }
};

TEST_F(SdlBoxTest, MessageBoxTakesItsAnswerFromTheWindow) {
  const boxtest::Screenshot before = Grab();
  Type("N");
  EXPECT_EQ(message(kMessageYesNo, "text.gft", "Again?", nullptr), 'N');
  EXPECT_EQ(Grab(), before);
}

TEST_F(SdlBoxTest, StatusScreenClosesOnAKeyFromTheWindow) {
  boxtest::WriteStatusPictures();
  boxtest::WriteStatusKeys("Ann", "Lee", "Adding facts", "3", "7");
  const boxtest::Screenshot before = Grab();
  Type("Return");
  EXPECT_EQ(show_status(), 0);
  EXPECT_EQ(Grab(), before);
}

}  // namespace
