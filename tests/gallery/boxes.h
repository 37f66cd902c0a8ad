// Where each text of the suite belongs: the box that its screen gives it, found by the
// program, the font, the text and the place where it was drawn.
#pragma once
#include <string>
#include <vector>

#include "tests/gallery/textrecord.h"

namespace gallery {

struct BoxRule {
  const char* program;  // "" for every program
  const char* font;     // "" for every font
  const char* text;     // a regular expression the whole text matches
  Area where;           // the rule is for texts whose cell centre lies here
  Area box;             // the ink must lie inside (for a grid, the first cell)
  const char* what;     // the box, for the failure message
  int pitch_x = 0, pitch_y = 0;  // a grid of boxes: the cell under the text's centre
  int rows = 0;         // more than 0: the ink lies in the first `rows` rows of the cell
  int fg = -1, bg = -1, face = -1;  // not negative: only texts drawn with these
  bool unseen = false;  // drawn to switch a display's segments off: not meant to be read
  bool unlit = false;   // a display's unlit segments: seen, fainter than text, and lit ones
                        // drawn over them in part
};

// The first rule for the text, or null.
const BoxRule* FindBox(const std::string& program, const DrawnText& t);
// The box that rule gives the text (the grid cell under its centre).
Area BoxFor(const BoxRule& rule, const DrawnText& t);

}  // namespace gallery
