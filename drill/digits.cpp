/*
 * Draws a whole number from two strips of digit pictures, starting with the units digit and
 * stepping left. DrawDigits has the strips loaded on first use and turns the alignment into the
 * place of the units digit. Both strips hang on file-level pointers that are null while nothing is
 * loaded; FreeDigitPictures resets them, so a later draw can load again.
 */
#include "drill/digits.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "kit/findfile.h"
#include "kit/qmath.h"
#include "kit/tempbuffer.h"

namespace {

// Digits 0..4 and 5..9, each picture five bands of kDigitRows rows.
TempBuffer* low_digits = nullptr;
TempBuffer* high_digits = nullptr;
bool exit_routine_set = false;

void Load(TempBuffer*& buffer, const char* name) {
  buffer = new (std::nothrow) TempBuffer;
  // The pointer stays null, and DrawDigits then leaves out this strip's digits.
  if (buffer == nullptr) return;
  char path[kFindPathSize];
  std::strncpy(path, FindImage(name, kLayoutMath), sizeof path - 1);
  path[sizeof path - 1] = '\0';
  *buffer = path;
}

void LoadPictures() {
  if (low_digits != nullptr) return;
  Load(low_digits, "digit04.pcc");
  Load(high_digits, "digit59.pcc");
  // Freed before the far heap goes away: an exit routine registered after the heap's own
  // set-up runs before its teardown.
  if (!exit_routine_set) {
    std::atexit(FreeDigitPictures);
    exit_routine_set = true;
  }
}

}  // namespace

void FreeDigitPictures() {
  delete low_digits;
  delete high_digits;
  low_digits = nullptr;
  high_digits = nullptr;
}

void DrawDigits(int32_t n, int x, int y, int halign, int valign) {
  if (n < 0) return;
  LoadPictures();
  const int k = Digits(n);
  if (halign == 4) {
    x -= 16;
  } else {
    int left = x;
    // For two digits at x = 100, left is 84 and the units digit starts at 102.
    if (halign == 2) left = x - 9 * k + 2;
    else if (halign == 1) left = x + 2;
    x = left + kDigitAdvance * (k - 1);
  }
  if (valign == 4) y -= 13;
  // Tests at the end, so that 0 still draws one digit.
  do {
    const int d = static_cast<int>(n % 10);
    TempBuffer* picture = d < 5 ? low_digits : high_digits;
    // A 7 is the third band of the second strip, from row 52.
    if (picture != nullptr) picture->PlotTransPart(x, y, (d % 5) * kDigitRows, kDigitRows);
    x -= kDigitAdvance;
    n /= 10;
  } while (n != 0);
}
