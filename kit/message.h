// The kit's message box: a few lines of text in a framed box in the middle of the screen,
// with the buttons of its kind; it waits for the answer and puts back what it covered.
#pragma once

#include <cstdint>
#include <initializer_list>

// Kinds of message box and their answers.
enum : int {
  kMessageOk = 0,        // "OK": 13 for OK, O, Enter or Esc
  kMessageYesNo = 1,     // "YES" "NO": 'Y' or 'N' (the buttons or the keys)
  kMessageYesNoCancel = 2,  // as kind 1, and 27 for "CANCEL", c or Esc
  kMessageStay = 3,      // no buttons: stays until the program leaves
  kMessageAnyKey = 4,    // any key (its code, letters upper case), a click on the box 13
};

// Shows the box of `kind` with the text lines in the font file `font` (looked up in
// FONTS\); the lines follow as separate arguments and end with a null pointer. The box
// grows with its widest line; a line too wide for the box to stay on the screen is broken
// at spaces into lines that fit (a word too long for a line is cut). Returns the answer,
// or 0 when no line is given.
int16_t message(int kind, const char* font, ...);
// The same with the lines as a list.
int16_t message(int kind, const char* font, std::initializer_list<const char*> lines);
// The same with `count` lines from an array.
int16_t message_lines(int kind, const char* font, const char* const* lines, int count);
