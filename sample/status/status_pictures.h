// The two pictures of the pupil status screen, drawn from the screen's own layout.
#pragma once

#include "sample/pictures/pcx_writer.h"

namespace sample {

// The window shown at (50, 61): a bevelled frame, two black text strips for the name and
// the objective, the groove the snake grows in with a scale of ten steps below it, and
// room for the OK button.
Picture status_window();
// The snake, 210 x 13: tail at the left, head at the right; its last column and last row
// are never shown and stay the groove's colour.
Picture status_snake();

}  // namespace sample
