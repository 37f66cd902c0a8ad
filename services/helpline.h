// One line of a help window: a piece of text with its place and attributes, or one
// line-high slice of a picture.
#pragma once
#include <cstdint>
#include <memory>

#include "kit/bitmap.h"
#include "kit/tempbuffer.h"

class Font;

class HelpLine {
 public:
  // A text line: the text is copied ("help: no malloc!" when it cannot be; such a line
  // draws nothing).
  HelpLine(const char* text, int x, int y, int fg, int bg, int halign, int valign, int face);
  // The first slice of a picture: it takes the picture and its BitMap over and shows the
  // rows 0 .. height - 1 at (x, y).
  HelpLine(TempBuffer* picture, BitMap* bitmap, int x, int y, int height);
  // A further slice: w x h pixels from (sx, sy) of the first slice's BitMap, at (x, y).
  HelpLine(BitMap* bitmap, int x, int y, int sx, int sy, int w, int h);
  ~HelpLine();
  HelpLine(const HelpLine&) = delete;
  HelpLine& operator=(const HelpLine&) = delete;

  // Draws the line shifted up by `offset` rows.
  void Draw(Font& font, int offset);
  int GetY() const { return y; }
  bool IsPicture() const { return bitmap != nullptr; }

  // Text line.
  char* text = nullptr;
  int16_t fg = -1, bg = -1, halign = 1, valign = 8, face = 0;
  // Both kinds.
  int16_t x = 0, y = 0;
  // Picture slice.
  BitMap* bitmap = nullptr;
  int16_t sx = 0, sy = 0, w = 0, h = 0;

 private:
  // Held by the first slice of a picture only.
  std::unique_ptr<TempBuffer> owned_picture_;
  std::unique_ptr<BitMap> owned_bitmap_;
};
