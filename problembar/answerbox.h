// One answer box of the problem bar as the drawing and check-answer handlers see it: the
// bar owns three and hands the handlers the array.
#pragma once
#include <cstdint>

class StringBox;

constexpr int kNumAnswerBoxes = 3;

struct AnswerBox_t {
  StringBox* box = nullptr;
  uint8_t in_use = 0;  // 1 while the box belongs to the current problem
};
