// The SDL window under SDL's offscreen driver: keys and the pointer reach the PC, the
// picture is shown, and closing the window is reported.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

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

// Each key goes to the PC by its position (the scan code) with the character that the
// host's layout gives it (German and US layouts here), as code page 437.
TEST_F(SdlTest, TypedCharactersFollowTheHostLayout) {
  struct Case {
    const char* what;
    std::vector<const char*> held;  // modifier keys held, by position
    const char* key;                // the key's position
    const char* shows;              // what the key shows on the host's layout (null: as US)
    const char* text;               // what the host typed (null: nothing)
    int word;                       // the BIOS word; -1 none
  };
  const Case cases[] = {
      {"German z on the Y key", {}, "Y", "Z", "z", 0x157A},
      {"German Y on the Z key", {"Left Shift"}, "Z", "Y", "Y", 0x2C59},
      {"Shift 7 is a slash", {"Left Shift"}, "7", nullptr, "/", 0x082F},
      {"an umlaut", {}, ";", nullptr, "\xc3\xb6", 0x2794},
      {"sharp s", {}, "-", nullptr, "\xc3\x9f", 0x0CE1},
      {"the key beside Left Shift", {}, "NonUSBackslash", nullptr, "<", 0x563C},
      {"the hash key", {}, "\\", nullptr, "#", 0x2B23},
      {"AltGr adds the at sign", {"Right Alt"}, "Q", nullptr, "@", 0x1040},
      {"no code page 437 byte for the euro", {"Right Alt"}, "E", nullptr, "\xe2\x82\xac", -1},
      {"Ctrl with the letter the key shows", {"Left Ctrl"}, "Y", "Z", nullptr, 0x151A},
      {"Alt keeps the PC's word", {"Left Alt"}, "Y", "Z", "z", 0x1500},
      {"Right Alt as plain Alt on a US layout", {"Right Alt"}, "Q", nullptr, "q", 0x1000},
      {"no text from the host: the US character", {}, "A", nullptr, nullptr, 0x1E61},
      {"the keypad keeps the PC's NumLock", {}, "Keypad 8", nullptr, "8", 0x4800},
  };
  for (const Case& c : cases) {
    for (const char* m : c.held) ASSERT_TRUE(pc::sdl_post_key(m, true)) << m;
    ASSERT_TRUE(pc::sdl_post_key(c.key, true, c.text, c.shows)) << c.what;
    ASSERT_TRUE(pc::sdl_post_key(c.key, false)) << c.what;
    for (const char* m : c.held) ASSERT_TRUE(pc::sdl_post_key(m, false)) << m;
    pc::pump();
    uint16_t word = 0;
    const bool typed = pc::bios_key_check(&word);
    EXPECT_EQ(typed ? word : -1, c.word) << c.what;
    pc::bios_key_flush();
  }
}

TEST_F(SdlTest, AltEnterSwitchesToTheWholeScreenAndBack) {
  pc::bios_set_video_mode(0x13);
  for (bool full : {true, false}) {
    ASSERT_TRUE(pc::sdl_post_key("Left Alt", true));
    ASSERT_TRUE(pc::sdl_post_key("Return", true));
    ASSERT_TRUE(pc::sdl_post_key("Return", false));
    ASSERT_TRUE(pc::sdl_post_key("Left Alt", false));
    pc::pump();
    EXPECT_EQ(pc::sdl_full_screen(), full);
    EXPECT_FALSE(pc::bios_key_check()) << "the program never sees the Alt+Enter";
    EXPECT_EQ(pc::bios_shift_status() & pc::kKbAlt, 0);
    int w, h;
    pc::sdl_logical_size(&w, &h);
    EXPECT_EQ(w * 1000 + h, 320240) << "the picture stays 4:3";
  }
  ASSERT_TRUE(pc::sdl_post_key("Return", true));
  ASSERT_TRUE(pc::sdl_post_key("Return", false));
  pc::pump();
  EXPECT_EQ(pc::bios_key_read(), 0x1C0D) << "Enter alone is the program's";
}

TEST_F(SdlTest, TheTextModeIsShownAt4To3) {
  pc::bios_set_video_mode(0x03);
  pc::pump();
  int w, h;
  pc::sdl_logical_size(&w, &h);
  EXPECT_EQ(w * 1000 + h, 640480);
  int buttons;
  pc::mouse_reset(&buttons);
  pc::sdl_post_mouse(480, 360, -1, false);  // the window's middle, 960 x 720
  pc::pump();
  int col, row, b;
  pc::mouse_get(&col, &row, &b);
  EXPECT_EQ(col, 320);
  EXPECT_EQ(row, 100);
  pc::bios_set_video_mode(0x13);
  pc::present_frame();  // the next retrace
  pc::sdl_logical_size(&w, &h);
  EXPECT_EQ(w * 1000 + h, 320240);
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
