// Laying out and drawing a drill problem in a font: on one line, in a column with a rule
// under it, or as a long division; records where the answer box of the blank lies.
#pragma once

#include "drill/aparms.h"
#include "drill/probdef.h"
#include "kit/font.h"
#include "kit/rect.h"

// Lays out p with its top left corner at (x, y) in `font` and returns the bounding
// rectangle; sets x, y (right edge and centre of the answer box), Width and Height of p.
// draw != 0 draws it; drawbox != 0 also outlines the answer box of an operand blank.
// A font that holds no loaded font lays out nothing: p is left as it was and the result
// is (x, y, 0, 0).
Rectangle LayoutProblem(int x, int y, ProbDef* p, Font* font, int draw, int drawbox = 0);
