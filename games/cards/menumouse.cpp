/*
 * Polls the mouse driver and keeps what it says in one shared record, menu_mouse. InitMouse has to
 * run first, because the mouse calls test the present flag that it sets. PollMouse asks for
 * presses before it looks for a key, and MouseReleased then tells when a press ends. Columns are
 * halved on the way in and doubled on the way out, so callers work in 320-pixel coordinates, while
 * rows pass unchanged.
 */
#include "games/cards/menumouse.h"

#include <initializer_list>

#include "kit/input.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/mouse.h"

MenuMouse menu_mouse;

namespace {

// Reads the driver; the driver counts in a 640-pixel-wide space.
int ReadDriver() {
  int col = 0, row = 0, buttons = 0;
  pc::mouse_get(&col, &row, &buttons);
  menu_mouse.x = col / 2;
  menu_mouse.y = row;
  return buttons;
}

using ButtonInfo = int (*)(int button, int* count, int* col, int* row);

// Asks the driver (function 5 or 6) for the left button and then the right: the first
// that went down (or up) since the last question gives its count and position, and
// kMenuLeft or kMenuRight; 0 when neither did.
int AskButtons(ButtonInfo info, int* count, int* x, int* y) {
  // When both buttons have counts, the left one is returned and the right one's count stays in the
  // driver for a later call.
  for (int button : {0, 1}) {
    int n = 0, col = 0, row = 0;
    info(button, &n, &col, &row);
    if (n == 0) continue;
    *count = n;
    *x = col / 2;
    *y = row;
    return button == 0 ? kMenuLeft : kMenuRight;
  }
  return 0;
}

}  // namespace

int InitMouse() {
  int count = 0;
  const bool found = pc::mouse_reset(&count) == 0xFFFF;
  // This clears the limits and the shown flag too, so present is set after it, and SetMouseLimits,
  // which tests present, comes last.
  menu_mouse = MenuMouse();
  menu_mouse.present = found ? 1 : 0;
  SetMouseLimits(4, 19, 315, 196);
  return menu_mouse.present;
}

void ShowMouse() {
  // The driver counts hides against shows; the flag lets only the first of repeated calls through
  // and keeps them balanced.
  if (!menu_mouse.present || menu_mouse.shown) return;
  pc::mouse_show();
  menu_mouse.shown = 1;
}

void HideMouse() {
  if (!menu_mouse.present || !menu_mouse.shown) return;
  pc::mouse_hide();
  menu_mouse.shown = 0;
}

int PollMouse() {
  if (menu_mouse.present) {
    const int pressed =
        AskButtons(pc::mouse_press_info, &menu_mouse.press_count, &menu_mouse.press_x, &menu_mouse.press_y);
    if (pressed != 0) {
      menu_mouse.x = menu_mouse.press_x;
      menu_mouse.y = menu_mouse.press_y;
      menu_mouse.last_event = pressed;
      return pressed;
    }
  } else {
    menu_mouse.x = menu_mouse.y = 0;
  }
  const int key = PollKey();
  if (key == 0) return 0;
  // A key brings no position, so x and y are refreshed here.
  if (menu_mouse.present) ReadDriver();
  menu_mouse.last_key = key;
  menu_mouse.last_event = kMenuKey;
  return kMenuKey;
}

int PollKey() {
  if (!pc::bios_key_check()) return 0;
  return KeyCodeOf(pc::bios_key_read());
}

int GetMousePosition() {
  if (!menu_mouse.present) return 0;
  return ReadDriver();
}

int MouseReleased() {
  if (!menu_mouse.present) return 0;
  const int released = AskButtons(pc::mouse_release_info, &menu_mouse.release_count,
                                  &menu_mouse.release_x, &menu_mouse.release_y);
  if (released != 0) {
    menu_mouse.x = menu_mouse.release_x;
    menu_mouse.y = menu_mouse.release_y;
  }
  return released;
}

void SetMouseLimits(int x1, int y1, int x2, int y2) {
  if (!menu_mouse.present) return;
  // Limits of 4 and 315 reach the driver as 8 and 630.
  pc::mouse_set_hlimits(2 * x1, 2 * x2);
  pc::mouse_set_vlimits(y1, y2);
  menu_mouse.x1 = x1;
  menu_mouse.y1 = y1;
  menu_mouse.x2 = x2;
  menu_mouse.y2 = y2;
}
