#include "platform/pc/retrace.h"

namespace pc {

namespace {
constexpr int64_t kUsPerSecond = 1000000;

int64_t floor_div(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int64_t frame_number(int64_t us) { return floor_div(us * kFramesPerSecond, kUsPerSecond); }

int64_t frame_start_us(int64_t frame) {
  // The first microsecond that belongs to the frame: the ceiling of frame / 70 seconds.
  return -floor_div(-frame * kUsPerSecond, kFramesPerSecond);
}

}  // namespace pc
