// The record of the text a program drew (the GX Text record named by SUITE_TEXT_LOG), read
// back line by line.
#pragma once
#include <string>
#include <vector>

namespace gallery {

// A rectangle of screen pixels, corners inclusive; empty when x1 < x0.
struct Area {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  bool empty() const { return x1 < x0 || y1 < y0; }
  bool holds(const Area& a) const { return a.x0 >= x0 && a.x1 <= x1 && a.y0 >= y0 && a.y1 <= y1; }
  bool holds(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

std::string Show(const Area& a);

// One drawing of a string.
struct DrawnText {
  long seq = 0;
  std::string font;
  int face = 0, fg = 0, bg = 0;
  Area cell, ink, view;
  long lost = 0;          // pixels that fell outside the view port or the screen
  double contrast = 0;    // ink against what lies round it
  std::vector<long> over; // earlier texts, still whole on the screen, that it covers in part
  std::string text;
  bool background() const { return (face & 32) != 0; }
};

// The drawings of the record file, in order; empty when it cannot be read. A line that
// does not parse is kept with seq 0 and the line as its text, so that a check reports it.
std::vector<DrawnText> ReadTextRecord(const std::string& path);

}  // namespace gallery
