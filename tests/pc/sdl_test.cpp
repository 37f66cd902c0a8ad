// The SDL window under SDL's offscreen driver: keys and the pointer reach the PC, the
// picture is shown, and closing the window is reported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/sdl_display.h"
#include "platform/pc/video.h"

namespace {

class SdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    auto d = pc::open_sdl_display("test", &error);
    ASSERT_NE(d, nullptr) << error;
    display_ = d.get();
    pc::set_mouse_driver_loaded(true);
    pc::power_on(std::move(d));
  }
  void TearDown() override { pc::shutdown(); }
  pc::Backend* display_ = nullptr;
};

TEST_F(SdlTest, KeysArriveAsBiosWords) {
  ASSERT_TRUE(pc::sdl_post_key("Left Shift", true));
  ASSERT_TRUE(pc::sdl_post_key("A", true));
  ASSERT_TRUE(pc::sdl_post_key("A", false));
  ASSERT_TRUE(pc::sdl_post_key("Left Shift", false));
  ASSERT_TRUE(pc::sdl_post_key("F5", true));
  ASSERT_TRUE(pc::sdl_post_key("Keypad 8", true));
  ASSERT_TRUE(pc::sdl_post_key("Up", true));
  pc::bios_keyboard_flags()[0] |= pc::kKbNumLock;
  pc::pump();
  EXPECT_EQ(pc::bios_key_read(), 0x1E41);
  EXPECT_EQ(pc::bios_key_read(), 0x3F00);
  EXPECT_EQ(pc::bios_key_read(), 0x4838);  // the keypad types digits with NumLock
  EXPECT_EQ(pc::bios_key_read(), 0x4800);  // the grey arrow still moves
}

TEST_F(SdlTest, PointerIsInScreenPixels) {
  int buttons;
  pc::mouse_reset(&buttons);
  // The window is 960 x 720 for a 320 x 240 (4:3) view of the 320 x 200 picture.
  pc::sdl_post_mouse(480, 360, -1, false);
  pc::sdl_post_mouse(480, 360, 0, true);
  pc::pump();
  int col, row, b;
  pc::mouse_get(&col, &row, &b);
  EXPECT_EQ(col, 320);
  EXPECT_EQ(row, 100);
  EXPECT_EQ(b, pc::kMouseLeft);
}

TEST_F(SdlTest, ShowsThePictureAndReportsClosing) {
  pc::bios_set_video_mode(0x13);
  pc::video_memory()[100] = 15;
  pc::pump();  // presents without trouble
  const int64_t start = display_->clock().monotonic_us();
  display_->wait_until(start + 20000);
  EXPECT_LT(display_->clock().monotonic_us() - start, 500000);
  pc::sdl_post_quit();
  pc::HostEvent ev;
  bool quit = false;
  while (display_->poll_event(&ev)) quit = quit || ev.kind == pc::HostEvent::kQuit;
  EXPECT_TRUE(quit);
}

}  // namespace
