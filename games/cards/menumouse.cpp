#include "games/cards/menumouse.h"

#include <initializer_list>

#include "kit/input.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/mouse.h"

MenuMouse menu_mouse;

namespace {

constexpr int kButtons = pc::kMouseLeft | pc::kMouseRight;

// Reads the driver; the driver counts in a 640-pixel-wide space.
int ReadDriver() {
  int col = 0, row = 0, buttons = 0;
  pc::mouse_get(&col, &row, &buttons);
  menu_mouse.x = col / 2;
  menu_mouse.y = row;
  return buttons;
}

// The first of left, right whose bit changed to `down`; the bits are taken as seen.
int Edge(bool down) {
  const int now = ReadDriver() & kButtons;
  for (int button : {pc::kMouseLeft, pc::kMouseRight}) {
    const bool was = (menu_mouse.buttons & button) != 0;
    const bool is = (now & button) != 0;
    if (was == is || is != down) continue;
    menu_mouse.buttons ^= button;
    return button == pc::kMouseLeft ? kMenuLeft : kMenuRight;
  }
  return 0;
}

}  // namespace

int InitMouse() {
  int count = 0;
  const bool found = pc::mouse_reset(&count) == 0xFFFF;
  menu_mouse = MenuMouse();
  menu_mouse.present = found ? 1 : 0;
  SetMouseLimits(4, 19, 315, 196);
  return menu_mouse.present;
}

void ShowMouse() {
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
    const int pressed = Edge(true);
    if (pressed != 0) {
      ++menu_mouse.press_count;
      menu_mouse.press_x = menu_mouse.x;
      menu_mouse.press_y = menu_mouse.y;
      menu_mouse.last_event = pressed;
      return pressed;
    }
  } else {
    menu_mouse.x = menu_mouse.y = 0;
  }
  const int key = PollKey();
  if (key == 0) return 0;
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
  const int released = Edge(false);
  if (released != 0) {
    ++menu_mouse.release_count;
    menu_mouse.release_x = menu_mouse.x;
    menu_mouse.release_y = menu_mouse.y;
  }
  return released;
}

void SetMouseLimits(int x1, int y1, int x2, int y2) {
  if (!menu_mouse.present) return;
  pc::mouse_set_hlimits(2 * x1, 2 * x2);
  pc::mouse_set_vlimits(y1, y2);
  menu_mouse.x1 = x1;
  menu_mouse.y1 = y1;
  menu_mouse.x2 = x2;
  menu_mouse.y2 = y2;
}
