/*
 * Keeps the state of one mouse driver between a display, which reports pointer moves and button
 * changes, and the program, which reads the position and buttons and sets limits and visibility.
 * Both sides work on the single Driver g. A move is stored as the host position, from which
 * clamp_position derives the position the program sees. Position and button reads call pump first,
 * so that waiting events reach g before it is read, and then tell the machine whether the poll was
 * empty. Without a loaded driver they give zeros, and input is ignored.
 */
#include "platform/pc/mouse.h"

#include <algorithm>

#include "platform/pc/machine.h"

namespace pc {
namespace {

struct Driver {
  bool loaded = true;
  int col = 320, row = 100;  // the driver's position, 640 x 200 space
  int host_col = 320, host_row = 100;  // where the host pointer is, unclamped
  int buttons = 0;
  int counter = -1;  // shown while 0
  int min_col = 0, max_col = 639, min_row = 0, max_row = 199;
  int mickey_x = 8, mickey_y = 16;
  // What the last read returned, to tell an empty poll.
  int last_col = -1, last_row = -1, last_buttons = -1;
  // Presses [0] and releases [1] per button since functions 05h / 06h last asked.
  struct Count {
    int count = 0, col = 0, row = 0;
  } counts[2][3];
};

Driver g;

// Starts from the host position each time, so a pointer held back by narrow limits returns when
// they widen: host column 600 gives 400 under 0..400 and 600 again under 0..639.
void clamp_position() {
  g.col = std::clamp(g.host_col, g.min_col, g.max_col);
  g.row = std::clamp(g.host_row, g.min_row, g.max_row);
}

}  // namespace

void set_mouse_driver_loaded(bool loaded) { g.loaded = loaded; }
bool mouse_driver_loaded() { return g.loaded; }

// The loaded flag is carried over, because a fresh Driver would turn a mouse switched off
// beforehand on again.
void mouse_power_on() {
  const bool loaded = g.loaded;
  g = Driver{};
  g.loaded = loaded;
}

uint16_t mouse_reset(int* buttons) {
  if (!g.loaded) {
    if (buttons) *buttons = 0;
    return 0;
  }
  g.counter = -1;
  g.min_col = 0;
  g.max_col = 639;
  g.min_row = 0;
  g.max_row = 199;
  g.mickey_x = 8;
  g.mickey_y = 16;
  g.host_col = 320;
  g.host_row = 100;
  clamp_position();
  // No position or button state is -1, so the first mouse_get after a reset counts as something
  // new.
  g.last_col = g.last_row = g.last_buttons = -1;
  for (auto& kind : g.counts)
    for (Driver::Count& c : kind) c = Driver::Count{};
  if (buttons) *buttons = 3;
  return 0xFFFF;
}

void mouse_show() {
  if (g.loaded && g.counter < 0) ++g.counter;
}

// Hides add up: two of them from 0 give -2, and it then takes two shows to bring the pointer back.
void mouse_hide() {
  if (g.loaded) --g.counter;
}

void mouse_get(int* col, int* row, int* buttons) {
  pump();
  if (!g.loaded) {
    *col = *row = *buttons = 0;
    empty_poll();
    return;
  }
  *col = g.col;
  *row = g.row;
  *buttons = g.buttons;
  if (g.col == g.last_col && g.row == g.last_row && g.buttons == g.last_buttons) {
    empty_poll();
  } else {
    poll_found();
    g.last_col = g.col;
    g.last_row = g.row;
    g.last_buttons = g.buttons;
  }
}

namespace {

int button_info(int kind, int button, int* count, int* col, int* row) {
  pump();
  if (!g.loaded || button < 0 || button > 2) {
    *count = *col = *row = 0;
    empty_poll();
    return 0;
  }
  Driver::Count& c = g.counts[kind][button];
  *count = c.count;
  *col = c.col;
  *row = c.row;
  if (c.count != 0) poll_found();
  else empty_poll();
  // c refers into g.counts, so only the count restarts; column and row stay for the next call.
  c.count = 0;
  return g.buttons;
}

}  // namespace

int mouse_press_info(int button, int* count, int* col, int* row) {
  return button_info(0, button, count, col, row);
}

int mouse_release_info(int button, int* count, int* col, int* row) {
  return button_info(1, button, count, col, row);
}

void mouse_set_position(int col, int row) {
  if (!g.loaded) return;
  g.host_col = col;
  g.host_row = row;
  clamp_position();
}

void mouse_set_hlimits(int min_col, int max_col) {
  if (!g.loaded) return;
  // Sorting comes before clamping, so 700 and 100 give 100..639; std::clamp in clamp_position
  // needs min <= max.
  g.min_col = std::clamp(std::min(min_col, max_col), 0, 639);
  g.max_col = std::clamp(std::max(min_col, max_col), 0, 639);
  clamp_position();
}

void mouse_set_vlimits(int min_row, int max_row) {
  if (!g.loaded) return;
  g.min_row = std::clamp(std::min(min_row, max_row), 0, 199);
  g.max_row = std::clamp(std::max(min_row, max_row), 0, 199);
  clamp_position();
}

void mouse_set_mickeys(int x, int y) {
  if (!g.loaded) return;
  g.mickey_x = x;
  g.mickey_y = y;
}

void mouse_get_mickeys(int* x, int* y) {
  *x = g.mickey_x;
  *y = g.mickey_y;
}

bool mouse_pointer_shown() { return g.loaded && g.counter == 0; }

void mouse_pointer_pixel(int* x, int* y) {
  *x = g.col / 2;
  *y = g.row;
}

void mouse_limits(int* min_col, int* max_col, int* min_row, int* max_row) {
  *min_col = g.min_col;
  *max_col = g.max_col;
  *min_row = g.min_row;
  *max_row = g.max_row;
}

void mouse_input_position(int x, int y) {
  if (!g.loaded) return;
  // Pixel 319 becomes column 638.
  g.host_col = std::clamp(x, 0, 319) * 2;
  g.host_row = std::clamp(y, 0, 199);
  clamp_position();
}

void mouse_input_button(int button, bool down) {
  if (!g.loaded || button < 0 || button > 2) return;
  const int bit = 1 << button;
  if (((g.buttons & bit) != 0) == down) return;  // no change: nothing to count
  if (down) g.buttons |= bit;
  else g.buttons &= ~bit;
  Driver::Count& c = g.counts[down ? 0 : 1][button];
  ++c.count;
  c.col = g.col;
  c.row = g.row;
}

}  // namespace pc
