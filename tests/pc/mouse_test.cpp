// The mouse driver: reset, its 640-column space, limits, the show counter, the pointer.
#include <vector>

#include "pc_fixture.h"
#include "platform/pc/mouse.h"
#include "platform/pc/video.h"

namespace {

class MouseTest : public PcTest {};

TEST_F(MouseTest, ResetReportsTheMouseAndCentresIt) {
  int buttons = 0;
  EXPECT_EQ(pc::mouse_reset(&buttons), 0xFFFF);
  EXPECT_EQ(buttons, 3);
  int col, row, b;
  pc::mouse_get(&col, &row, &b);
  EXPECT_EQ(col, 320);
  EXPECT_EQ(row, 100);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(pc::mouse_pointer_shown());
}

TEST_F(MouseTest, NoDriverMeansNoMouse) {
  pc::set_mouse_driver_loaded(false);
  int buttons = 7;
  EXPECT_EQ(pc::mouse_reset(&buttons), 0);
  EXPECT_EQ(buttons, 0);
  pc::mouse_show();
  pc::mouse_input_position(10, 10);
  pc::mouse_input_button(0, true);
  int col, row, b;
  pc::mouse_get(&col, &row, &b);
  EXPECT_EQ(col + row + b, 0);
  EXPECT_FALSE(pc::mouse_pointer_shown());
}

TEST_F(MouseTest, ColumnsAreDoubledAndKeptWithinLimits) {
  int buttons;
  pc::mouse_reset(&buttons);
  pc::mouse_input_position(100, 50);
  int col, row, b;
  pc::mouse_get(&col, &row, &b);
  EXPECT_EQ(col, 200);
  EXPECT_EQ(row, 50);

  pc::mouse_set_hlimits(400, 100);  // either order
  pc::mouse_set_vlimits(20, 60);
  struct { int x, y, col, row; } cases[] = {
      {10, 10, 100, 20}, {300, 199, 400, 60}, {120, 40, 240, 40}};
  for (auto& c : cases) {
    pc::mouse_input_position(c.x, c.y);
    pc::mouse_get(&col, &row, &b);
    EXPECT_EQ(col, c.col) << c.x;
    EXPECT_EQ(row, c.row) << c.y;
  }
  // The pointer already there is moved inside when the limits shrink.
  pc::mouse_set_hlimits(0, 639);
  pc::mouse_set_vlimits(0, 199);
  pc::mouse_input_position(300, 150);
  pc::mouse_set_hlimits(0, 99);
  pc::mouse_get(&col, &row, &b);
  EXPECT_EQ(col, 99);

  pc::mouse_input_button(1, true);
  pc::mouse_input_button(2, true);
  pc::mouse_get(&col, &row, &b);
  EXPECT_EQ(b, pc::kMouseRight | pc::kMouseMiddle);
}

TEST_F(MouseTest, PressAndReleaseCountsAreKeptUntilAsked) {
  int buttons;
  pc::mouse_reset(&buttons);
  pc::mouse_input_position(10, 20);
  pc::mouse_input_button(0, true);
  pc::mouse_input_button(0, false);
  pc::mouse_input_position(30, 40);
  pc::mouse_input_button(0, true);
  pc::mouse_input_button(0, true);  // still down: not a second press
  pc::mouse_input_button(1, true);
  pc::mouse_input_button(1, false);

  struct Ask {
    int (*info)(int, int*, int*, int*);
    int button, count, col, row;
  } asks[] = {
      {pc::mouse_press_info, 0, 2, 60, 40},    // two presses, the last at 30, 40
      {pc::mouse_press_info, 0, 0, 60, 40},    // asked: the count starts again, the place stays
      {pc::mouse_release_info, 0, 1, 20, 20},  // the left release came at 10, 20
      {pc::mouse_press_info, 1, 1, 60, 40},
      {pc::mouse_release_info, 1, 1, 60, 40},
      {pc::mouse_press_info, 2, 0, 0, 0},      // the middle button never moved
  };
  for (const Ask& a : asks) {
    int n = -1, col = -1, row = -1;
    EXPECT_EQ(a.info(a.button, &n, &col, &row), pc::kMouseLeft) << "the buttons down now";
    EXPECT_EQ(n, a.count) << a.button;
    EXPECT_EQ(col, a.col) << a.button;
    EXPECT_EQ(row, a.row) << a.button;
  }

  // A reset forgets counts and places.
  pc::mouse_input_button(0, false);
  pc::mouse_reset(&buttons);
  int n, col, row;
  pc::mouse_release_info(0, &n, &col, &row);
  EXPECT_EQ(n + col + row, 0);
}

TEST_F(MouseTest, ShowCounterAndPointerOverThePicture) {
  int buttons;
  pc::mouse_reset(&buttons);
  pc::bios_set_video_mode(0x13);
  pc::mouse_input_position(50, 60);
  pc::mouse_hide();  // -2
  pc::mouse_show();  // -1
  EXPECT_FALSE(pc::mouse_pointer_shown());
  pc::mouse_show();
  EXPECT_TRUE(pc::mouse_pointer_shown());
  pc::mouse_show();  // never above 0
  pc::mouse_hide();
  EXPECT_FALSE(pc::mouse_pointer_shown());
  pc::mouse_show();

  std::vector<uint8_t> before(pc::video_memory(), pc::video_memory() + pc::kVideoBytes);
  std::vector<uint8_t> rgb(pc::kVideoBytes * 3);
  display_->grab(rgb.data(), true);
  auto px = [&](int x, int y) { return rgb[(y * 320 + x) * 3]; };
  EXPECT_EQ(px(50, 60), 0);     // the arrow's tip: outline
  EXPECT_EQ(px(51, 62), 255);   // its fill
  EXPECT_EQ(px(49, 60), 0);     // the picture (black) beside it
  EXPECT_EQ(std::vector<uint8_t>(pc::video_memory(), pc::video_memory() + pc::kVideoBytes), before)
      << "the pointer must never be drawn into video memory";

  pc::video_memory()[62 * 320 + 51] = 1;  // blue under the fill is hidden by the pointer
  display_->grab(rgb.data(), false);
  EXPECT_EQ(rgb[(62 * 320 + 51) * 3 + 2], 170);
}

}  // namespace
