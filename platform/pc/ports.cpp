#include "platform/pc/ports.h"

#include "platform/core/clock.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/retrace.h"
#include "platform/pc/video.h"

namespace pc {
namespace {

int64_t g_reported = -1;  // the frame whose retrace a read has reported set
int64_t g_reached = -1;   // the frame whose retrace a read waited for, not read since
uint8_t g_write_index = 0, g_read_index = 0;
int g_write_part = 0, g_read_part = 0;
uint8_t g_write_rgb[3] = {};

void sleep_until(int64_t t) {
  core::Clock& c = core::clock();
  const int64_t now = c.monotonic_us();
  if (t > now) c.sleep_us(t - now);
}

uint8_t input_status() {
  const int64_t now = core::clock().monotonic_us();
  const int64_t frame = frame_number(now);
  // The retrace waited for counts as seen by the next read even when the host woke late.
  const bool in_retrace = now - frame_start_us(frame) < kRetraceUs || g_reached == frame;
  g_reached = -1;
  if (in_retrace && g_reported != frame) {
    g_reported = frame;
    return kStatusRetrace | kStatusDisplayOff;
  }
  if (in_retrace) {
    sleep_until(frame_start_us(frame) + kRetraceUs);
  } else {
    sleep_until(frame_start_us(frame + 1));
    g_reached = frame + 1;
    present_frame();
  }
  // The machine has waited: the polls before this one no longer count as a run.
  poll_found();
  return 0;
}

uint8_t dac_data_in() {
  uint8_t rgb[3];
  dac_read(g_read_index, 1, rgb);
  const uint8_t v = rgb[g_read_part];
  if (++g_read_part == 3) {
    g_read_part = 0;
    ++g_read_index;
  }
  return v;
}

void dac_data_out(uint8_t value) {
  g_write_rgb[g_write_part] = value;
  if (++g_write_part == 3) {
    g_write_part = 0;
    dac_write(g_write_index, 1, g_write_rgb);
    ++g_write_index;
  }
}

}  // namespace

uint8_t port_in(uint16_t port) {
  switch (port) {
    case kPortInputStatus: return input_status();
    case kPortDacData: return dac_data_in();
    case kPortDacWriteIndex: return g_write_index;
    case kPortKeyboardData: return keyboard_port();
    default: return 0xFF;
  }
}

void port_out(uint16_t port, uint8_t value) {
  switch (port) {
    case kPortDacReadIndex:
      g_read_index = value;
      g_read_part = 0;
      break;
    case kPortDacWriteIndex:
      g_write_index = value;
      g_write_part = 0;
      break;
    case kPortDacData: dac_data_out(value); break;
    default: break;
  }
}

void ports_reset() {
  g_reported = g_reached = -1;
  g_write_index = g_read_index = 0;
  g_write_part = g_read_part = 0;
}

}  // namespace pc
