// The mouse driver of the virtual PC (INT 33h), in its 640 x 200 coordinate space of mode
// 13h: columns are twice the screen's pixel column. The pointer, a plain arrow, is shown
// over the picture by the display while the driver's show counter is 0; it is never drawn
// into video memory.
#pragma once
#include <cstdint>

namespace pc {

// Button bits, as function 03h reports them.
enum : int { kMouseLeft = 1, kMouseRight = 2, kMouseMiddle = 4 };

// Function 00h: resets the driver (pointer hidden, counter -1, at the centre, limits the
// whole screen, ratio 8/16, press and release counts 0); returns 0xFFFF and the button count when a mouse is there,
// 0 without one.
uint16_t mouse_reset(int* buttons);
// Functions 01h and 02h: the show counter goes up (to at most 0) and down.
void mouse_show();
void mouse_hide();
// Function 03h: position (column 0..639, row 0..199) and the button bits.
void mouse_get(int* col, int* row, int* buttons);
// Functions 05h and 06h, for button 0 (left), 1 (right) or 2 (middle): how many times
// it went down (05h) or up (06h) since the last such call for it or the last reset, and
// the position (column, row) at the last of them; the count then starts again from 0.
// The position stays that of the last press or release ever made (0, 0 after a reset).
// Returns the button bits, as function 03h.
int mouse_press_info(int button, int* count, int* col, int* row);
int mouse_release_info(int button, int* count, int* col, int* row);
// Function 04h: moves the pointer (kept within the limits).
void mouse_set_position(int col, int row);
// Functions 07h and 08h: column and row limits (either order; the position is kept inside).
void mouse_set_hlimits(int min_col, int max_col);
void mouse_set_vlimits(int min_row, int max_row);
// Function 0Fh: the mickey-to-pixel ratio (kept; the host pointer is absolute).
void mouse_set_mickeys(int x, int y);
void mouse_get_mickeys(int* x, int* y);

// Whether a mouse driver is loaded; set before the program starts (default: loaded).
void set_mouse_driver_loaded(bool loaded);
bool mouse_driver_loaded();

// For the displays: the pointer is shown (counter 0 after a reset) and its screen pixel.
bool mouse_pointer_shown();
void mouse_pointer_pixel(int* x, int* y);
// The driver's limits in its own space, for tests and the displays.
void mouse_limits(int* min_col, int* max_col, int* min_row, int* max_row);

// From a display back-end: the host pointer is at screen pixel x, y (0..319, 0..199), or
// button 0 (left), 1 (right), 2 (middle) went down or up.
void mouse_input_position(int x, int y);
void mouse_input_button(int button, bool down);

// Puts the driver as before any reset (loaded as set, pointer hidden, no buttons down).
void mouse_power_on();

}  // namespace pc
