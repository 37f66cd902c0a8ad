// The size of the picture the displays show: 320 x 200 in mode 13h; 640 x 200 in text
// mode, 80 x 25 cells of 8 x 8 pixels. Both fill a 4:3 screen.
#pragma once

namespace pc {

constexpr int kTextFrameWidth = 640;
constexpr int kTextFrameHeight = 200;
// Bytes of the largest picture, 3 a pixel.
constexpr int kMaxFrameBytes = kTextFrameWidth * kTextFrameHeight * 3;

// The picture's size in the mode in use.
void frame_size(int* width, int* height);

}  // namespace pc
