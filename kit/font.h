// Font: the kit's handle on one GX Text font, its header and a validity marker. Every
// drawing and measuring call first makes the font current and applies its settings, so
// fonts used side by side keep their own colours and alignment. A Font that holds no
// loaded font draws and measures nothing (results 0).
#pragma once
#include <cstdint>

#include "platform/gx/gxtext.h"

constexpr uint32_t kFontLoaded = 0xAAAAAAAAu;
constexpr uint32_t kFontEmpty = 0xBBBBBBBBu;
constexpr uint32_t kFontDestroyed = 0u;

class Font {
 public:
  // Empty.
  Font();
  // Empty, then loaded from the file.
  explicit Font(const char* file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Loads the file (the path as the lookups give it). A failure prints its line on
  // standard output, waits for a key and leaves the font as it was.
  Font& operator=(const char* file);

  // Makes the font current and applies every value that is not negative.
  void Set(int fg, int bg, int halign, int valign, int face, int spacing, int underline);
  // Draws a string / one character at (x, y) after Set(fg .. spacing, underline kept).
  void Plot(const char* text, int x, int y, int fg = -1, int bg = -1, int halign = -1,
            int valign = -1, int face = -1, int spacing = -1);
  void Plot(char c, int x, int y, int fg = -1, int bg = -1, int halign = -1, int valign = -1,
            int face = -1, int spacing = -1);
  // Word-wraps the text inside the box (x, y, w, h) with the font's settings; a GX Text
  // failure ends the program with code 1 after its message.
  void WrapPlot(const char* text, int x, int y, int w, int h);

  // Width in pixels of a string / one character.
  int Width(const char* text);
  int Width(char c);
  int CellHeight();
  int CellWidth();
  void GetCell(int* w, int* h);
  void GetColor(int* fg, int* bg);
  // The text position after the last drawing.
  void GetPos(int* x, int* y);
  int GetFace(int* face);
  void GetAlign(int* horizontal, int* vertical);

  TXHEADER txhdr;
  uint32_t Valid = kFontEmpty;

 private:
  // Makes the font current; false when it holds no loaded font.
  bool current();
};

// The wait for a key after a font failure line (a direct console read); tests and the
// start-up may replace it. Null: no wait.
using FontKeyWait = void (*)();
void SetFontKeyWait(FontKeyWait wait);
