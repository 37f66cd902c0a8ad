// The video BIOS text services in the graphics mode (INT 10h functions 02h, 03h, 09h, 0Ah,
// 0Eh): a cursor per page and characters drawn into video memory from the 8 x 8 set of
// font8x8.h, 40 columns by 25 rows in mode 13h, as the BIOS draws them.
#pragma once

namespace pc {

// Function 02h: places the cursor of `page` at row, column (no check, as the BIOS).
void bios_set_cursor(int page, int row, int col);
// Function 03h: the cursor of `page`.
void bios_get_cursor(int page, int* row, int* col);

// Functions 09h/0Ah in mode 13h: draws `ch` `count` times from the cursor on, along the
// row, in `colour` on colour 0; the cursor does not move. Cells past the screen are left
// out. In the text mode nothing is drawn (there is no text memory on this PC).
void bios_write_char(int ch, int page, int colour, int count);
// Function 0Eh: draws `ch` at the cursor and moves it on; CR, LF, BS and BEL act as on a
// terminal, and the picture scrolls up by one text row past the last one.
void bios_teletype(int ch, int colour);

}  // namespace pc
