// The picture menu's own small mouse and keyboard module over the mouse driver and the
// BIOS keyboard. Until InitMouse finds a mouse every mouse operation does nothing, and
// PollMouse reports keys only (the card game never starts it: the kit's input layer owns
// the driver there).
#pragma once

// Values of MenuMouse::last_event.
enum : int {
  kMenuNoEvent = 0,
  kMenuLeft = 1,
  kMenuRight = 2,
  kMenuKey = 3,
  kMenuCallBackStop = -1
};

struct MenuMouse {
  int present = 0;         // 1 once InitMouse found a mouse
  int x = 0, y = 0;        // pointer position, screen pixels
  int press_x = 0, press_y = 0, press_count = 0;
  int release_x = 0, release_y = 0, release_count = 0;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // limits
  int shown = 0;
  int last_key = 0;
  int last_event = kMenuNoEvent;
};
extern MenuMouse menu_mouse;

// Resets the driver; 1 when there is a mouse. The state is cleared and the limits set to
// x 4..315, y 19..196.
int InitMouse();
void ShowMouse();
void HideMouse();
// A left or right press since the last poll (driver function 5, kMenuLeft or
// kMenuRight, with its count and position kept), else a key (kMenuKey), else 0.
int PollMouse();
// A waiting key: its character, or 256 + its scan code; 0 when none.
int PollKey();
// The pointer position (stored) and the button bits; 0 without a mouse.
int GetMousePosition();
// A left or right release since the last test (driver function 6, kMenuLeft or
// kMenuRight, with its count and position kept), else 0.
int MouseReleased();
void SetMouseLimits(int x1, int y1, int x2, int y2);
