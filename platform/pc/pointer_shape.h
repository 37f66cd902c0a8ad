// The mouse pointer's look: an arrow with its hot spot at the tip (top left).
#pragma once

namespace pc {

constexpr int kPointerWidth = 10;
constexpr int kPointerHeight = 16;
// One row a string: 'X' outline (black), 'o' fill (white), '.' clear.
extern const char* const kPointerShape[kPointerHeight];

}  // namespace pc
