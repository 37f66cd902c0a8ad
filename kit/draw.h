// The kit's drawing colour and its screen drawing: filled and outlined rectangles, the
// bevelled boxes, and two screen queries. Coordinates are screen pixels; what would fall
// off the screen is cut off.
#pragma once
#include <cstdint>

// The drawing colour of rect and q_rectangle.
extern int16_t curcolor;

void q_setcolor(int colour);
int q_getcolor();
// The screen pixel at (x, y) (0 off the screen).
int q_getpixel(int x, int y);

// Fills the rectangle between two corners given in any order (compared as unsigned).
void rect(int x1, int y1, int x2, int y2);
// Mode 2: the outline (top, bottom, left, right); any other mode: filled.
constexpr int kOutline = 2;
void q_rectangle(int mode, int x1, int y1, int x2, int y2);
void q_rectwh(int mode, int x, int y, int w, int h);

// A raised frame around the box (x, y, w, h): outline c3 at one pixel outside the inner
// outline c1, the inside c2, four corner pixels squaring it off.
void ThreeDBox(int x, int y, int w, int h, int c1, int c2, int c3);
// A filled bevelled rectangle: top and left edge c3, bottom and right edge c1, inside c2.
void ThreeDRect(int x, int y, int w, int h, int c1, int c2, int c3);
