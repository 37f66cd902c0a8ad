// The VGA's frame clock: 70 frames a second, each beginning with its vertical retrace,
// counted on the monotonic time of core::clock() (the virtual clock under a script, so a
// scripted run is the same every time). The display shows a new picture at a retrace.
#pragma once
#include <cstdint>

namespace pc {

constexpr int64_t kFramesPerSecond = 70;
// How long the retrace lasts: two of the 449 lines of a 70 Hz frame.
constexpr int64_t kRetraceUs = 64;

// The frame that monotonic time `us` falls in.
int64_t frame_number(int64_t us);
// The monotonic time at which frame `frame` and its retrace begin.
int64_t frame_start_us(int64_t frame);

}  // namespace pc
