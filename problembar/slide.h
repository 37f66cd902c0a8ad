// The decimal-slide problem: a x b = p with p shown with its point at a random place,
// which the pupil slides to the right place with the movement keys.
#pragma once

#include "problembar/layout.h"

namespace probdraw {

// Draws the column a x b = p with p as a value, keeps p's correct value in operand 3 and
// shows p with its point moved to a random place and a caret under the point.
void DrawSlideProblem(const LayoutCall& c, const char* op);

}  // namespace probdraw
