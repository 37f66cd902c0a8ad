// GX Graphics: lines and rectangle outlines with a drawing colour, a line style (16-bit
// dash pattern, most significant bit first, and a thickness) and a current point.
// Everything is clipped to the screen.
#pragma once

int GRSETCOLOR(int colour);
int GRGETCOLOR();
// Pattern FFFFh is a solid line; thickness 1 or more, centred on the line.
int GRSETLINESTYLE(unsigned pattern, int thickness);
int GRMOVETO(int x, int y);
int GRGETPOS(int* x, int* y);
// A line from (x1, y1) to (x2, y2), both ends drawn; the current point moves to (x2, y2).
int GRLINE(int x1, int y1, int x2, int y2);
// A line from the current point by (dx, dy); the current point moves to its end.
int GRLINEREL(int dx, int dy);
// The outline of the rectangle between two corners (any order).
int GRDRAWRECT(int x1, int y1, int x2, int y2);
