// The video BIOS text services (INT 10h functions 02h, 03h, 09h, 0Ah, 0Eh): a cursor per
// page, and characters written at it: in text mode 03h into text memory (80 x 25), in mode
// 13h drawn into video memory from the 8 x 8 set of font8x8.h (40 x 25), as the BIOS does.
#pragma once

namespace pc {

// Function 02h: places the cursor of `page` at row, column (no check, as the BIOS).
void bios_set_cursor(int page, int row, int col);
// Function 03h: the cursor of `page`.
void bios_get_cursor(int page, int* row, int* col);

// Functions 09h/0Ah: writes `ch` `count` times from the cursor on, along the row; the
// cursor does not move, and cells past the screen are left out. In mode 13h the character
// is drawn in `colour` on colour 0; in text mode `colour` is its attribute.
void bios_write_char(int ch, int page, int colour, int count);
// Function 0Eh, on page 0: writes `ch` at the cursor and moves the cursor on, to the next
// row after the last column. CR goes to column 0, LF one row down (the column stays), BS
// one column left (nothing is erased) and BEL only sounds. Past the last row the screen
// scrolls up by one row: in mode 13h the new row is colour 0; in text mode it is blanks in
// the attribute found at the cursor. `colour` is the character's colour in mode 13h; in
// text mode the cell keeps its attribute.
void bios_teletype(int ch, int colour);

}  // namespace pc
