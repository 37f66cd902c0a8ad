#include "problembar/numbertext.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int kPrintedDecimals = 8;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Adds one to the last digit before index `end`, carrying through nines and over the point;
// a carry out of the first digit puts a leading "1" in front of it.
void CarryUp(char* text, int end) {
  int i = end - 1;
  for (; i >= 0; --i) {
    if (text[i] == '.') continue;
    if (!IsDigit(text[i])) break;
    if (text[i] != '9') {
      ++text[i];
      return;
    }
    text[i] = '0';
  }
  const int at = i + 1;  // the first digit
  const size_t len = std::strlen(text);
  if (len + 1 >= static_cast<size_t>(kNumberTextSize)) return;
  std::memmove(text + at + 1, text + at, len - static_cast<size_t>(at) + 1);
  text[at] = '1';
}

}  // namespace

int decimal_to_string(double value, int precision, char* text) {
  char printed[64];
  std::snprintf(printed, sizeof printed, "%-15.8f", value);
  if (std::strlen(printed) >= static_cast<size_t>(kNumberTextSize)) printed[kNumberTextSize - 1] = '\0';
  std::memcpy(text, printed, std::strlen(printed) + 1);

  const char* point = std::strchr(text, '.');
  int p = point ? static_cast<int>(point - text) : static_cast<int>(std::strlen(text));
  if (precision < 0) return p;
  if (precision > kPrintedDecimals) precision = kPrintedDecimals;

  const int end = p + 1 + precision;  // the first dropped character
  // A value too long for the text keeps what fits, unrounded.
  if (point == nullptr || end >= static_cast<int>(std::strlen(text))) {
    if (precision == 0 && point) text[p] = '\0';
    return p;
  }
  const char dropped = text[end];
  bool up = false;
  if (IsDigit(dropped) && dropped > '5') {
    up = true;
  } else if (dropped == '5') {
    bool only_zeros = true;
    for (int i = end + 1; IsDigit(text[i]); ++i) {
      if (text[i] != '0') only_zeros = false;
    }
    if (!only_zeros) {
      up = true;
    } else {
      // Half way: to even, by the last kept character (the point counts as even).
      const char last = text[end - 1];
      up = IsDigit(last) && ((last - '0') % 2 == 1);
    }
  }
  text[end] = '\0';
  if (up) CarryUp(text, end);
  point = std::strchr(text, '.');
  p = point ? static_cast<int>(point - text) : static_cast<int>(std::strlen(text));
  if (precision == 0 && point) text[p] = '\0';
  return p;
}
