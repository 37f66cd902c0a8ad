// Reading a text back from a screenshot: the text is drawn afresh with the sample tree's
// font on a virtual PC of the test's own, and the shot must show the text's colour at
// every pixel of it, and at few of the other pixels of its area.
#pragma once
#include <string>

#include "tests/support/screenshot.h"

namespace twintest {

// Whether `shot` shows `text` in colour 15 of the suite palette as the font (font folder
// of the sample tree) draws it with Font::Set(15, 0, 2, 4, 32, -1, -1) at (x, y).
bool ShownText(const suitetest::Screenshot& shot, const std::string& text, int x, int y,
               const char* font = "smt18.gft");

}  // namespace twintest
