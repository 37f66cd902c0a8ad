// GX Text: bitmap fonts in the .gft layout, loaded into a font header that then stands for
// the font; one font is current, and the string and character output, measuring and
// settings calls work on it. Colours, alignment, face, spacing, underline and the text
// position live in the font's own header, so each font keeps its settings.
//
// .gft file (16-bit little-endian values): first character at 36, last at 38, ascent at
// 42, descent at 46, widest character at 52, offset of the column table at 72, offset of
// the glyph strip at 76, bytes per strip row at 80, height at 82. The column table holds
// last - first + 2 entries, the strip column where each character begins (the next entry
// ends it); the strip holds `height` rows of one bit a pixel, most significant bit leftmost.
//
// Text coordinates are relative to the text view port (the whole screen unless set) and
// output is clipped to it.
#pragma once
#include <cstdint>

// Horizontal alignment.
constexpr int txLEFT = 1;
constexpr int txCENTER = 2;
constexpr int txRIGHT = 4;
// Vertical alignment.
constexpr int txBOTTOM = 1;
constexpr int txBASELINE = 2;
constexpr int txMIDDLE = 4;
constexpr int txTOP = 8;
// Face bits; the others are accepted and kept but change nothing in the drawing.
constexpr int txUNDERLINE = 4;
constexpr int txBACKGROUND = 32;

// Marks a header that holds a loaded font.
constexpr uint32_t txLOADED = 0x54584654u;

// The font header: what the loader took from the file, the glyph block, and the settings.
struct TXHEADER {
  uint32_t txmark = 0;         // txLOADED while the header holds a font
  int16_t txfirst = 0, txlast = 0;
  int16_t txascent = 0, txdescent = 0, txheight = 0, txwidest = 0;
  int16_t txbytes = 0;         // bytes per strip row
  uint8_t* txdata = nullptr;   // one block: the column table, then the strip
  // A loaded font starts white on colour 24, the inside of the kit's bevelled windows,
  // where text that keeps the font's background is drawn.
  int16_t txfcolor = 15, txbcolor = 24;
  int16_t txhalign = txLEFT, txvalign = txTOP;
  int16_t txface = 0, txinter = 0, txunder = 0;
  int16_t txposx = 0, txposy = 0;  // the text position after the last output
};

// Loads a .gft file into the header (memory type gxCMM only). On failure the header is
// left as it was: gxERR_FILEOPEN, gxERR_FILEREAD, gxERR_BADFONT, gxERR_NOMEMORY,
// gxERR_MEMTYPE. A header that held a font has it freed first.
int TXFILEFONT(TXHEADER* header, const char* file, int memtype);
// Frees the font of the header; gxERR_NOFONT when it holds none.
int TXFREEFONT(TXHEADER* header);
// Makes the header's font current; gxERR_NOFONT when it holds none (the current stays).
int TXSETFONT(TXHEADER* header);
// The current font's header, or null.
TXHEADER* TXGETFONT();

// Settings of the current font (gxERR_NOFONT when there is none).
int TXSETCOLOR(int fg, int bg);
int TXGETCOLOR(int* fg, int* bg);
int TXSETALIGN(int horizontal, int vertical);
int TXGETALIGN(int* horizontal, int* vertical);
int TXSETFACE(int face);
int TXGETFACE();  // the face, or gxERR_NOFONT
int TXSETINTER(int spacing);
// Rows between the baseline and the underline.
int TXSETUNDER(int rows);

// Cell width (the widest character) and height of the current font.
int TXGETCELL(int* width, int* height);
// The text position after the last output of the current font.
int TXGETPOS(int* x, int* y);

// Width in pixels of a string / one character in the current font (0 without a font;
// characters outside the font have width 0).
int TXSTRWIDTH(const char* text);
int TXCHRWIDTH(int c);

// Draws a string / one character at (x, y) with the current font's alignment, colours,
// face, spacing and underline; the text position moves to the end of the text.
int TXPUTSTRING(const char* text, int x, int y);
int TXPUTCHAR(int c, int x, int y);
// Draws the text word-wrapped inside the view port, from the position (*x, *y) taken as
// the top-left of the first line; lines break at spaces (a word wider than the view port
// at any character) and at '\n'; the position moves on past the last character.
int TXWRAPSTRING(const char* text, int* x, int* y);

// The text view port, in screen pixels, inclusive corners.
int TXGETVIEW(int* x1, int* y1, int* x2, int* y2);
// Sets the view port, cut to the screen; gxERR_RANGE when x1 > x2, y1 > y2 or nothing of
// it lies on the screen.
int TXSETVIEW(int x1, int y1, int x2, int y2);
