/*
 * Passes bytes to the BIOS teletype; a tab becomes one to eight spaces, so column 8 moves to 16.
 */
#include "platform/pc/console.h"

#include "platform/pc/bios_text.h"

namespace pc {

void console_output(uint8_t ch) {
  if (ch != '\t') {
    bios_teletype(ch, kConsoleColour);
    return;
  }
  int row, col;
  bios_get_cursor(0, &row, &col);
  do {
    bios_teletype(' ', kConsoleColour);
    ++col;
  } while (col % 8 != 0);
}

}  // namespace pc
