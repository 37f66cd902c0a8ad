#include "games/tiles/fliplay.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "platform/dos/file.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/ports.h"
#include "platform/pc/ticks.h"
#include "platform/pc/video.h"

namespace {

// Each changed colour goes to the DAC: its index to port 3C8h, then red, green and blue to
// port 3C9h.
void dac_ports(int first, int count, const uint8_t* rgb) {
  pc::port_out(pc::kPortDacWriteIndex, static_cast<uint8_t>(first));
  for (int i = 0; i < count * 3; ++i) pc::port_out(pc::kPortDacData, rgb[i]);
}

// The animation screen: video memory and the DAC.
FliScreen& fli_screen() {
  static FliScreen s;
  s.pixels = pc::video_memory();
  s.set_dac = dac_ports;
  return s;
}

// Decoding starts in the vertical retrace, so that the palette changes while nothing is
// drawn on the monitor.
void wait_for_retrace() {
  while (!(pc::port_in(pc::kPortInputStatus) & pc::kStatusRetrace)) {
  }
}

// Reads exactly n bytes; false when the file has fewer.
bool read_exact(int handle, uint8_t* buf, uint32_t n) {
  uint32_t done = 0;
  return dos::read(handle, buf, n, &done) == 0 && done == n;
}

// Closes the handle when it goes out of scope.
struct FileCloser {
  int handle;
  ~FileCloser() { dos::close(handle); }
};

}  // namespace

FliAnim::FliAnim(const char* file, int px, int py, int frame_speed, uint8_t key)
    : speed(static_cast<int16_t>(frame_speed)), x(static_cast<int16_t>(px)),
      y(static_cast<int16_t>(py)), stop_key(key) {
  // A longer path is not cut to another file's name: it opens nothing.
  if (file != nullptr && std::strlen(file) < sizeof name) std::snprintf(name, sizeof name, "%s", file);
}

FliAnim::~FliAnim() {
  if (handle != 0) dos::close(handle);
}

namespace {

// The key test: true when the play must stop; with the any-key stop key, *code gets the
// key's BIOS code. Other keys are swallowed.
bool key_stops(uint8_t stop_key, int* code) {
  if (!pc::bios_key_check()) return false;
  const uint16_t word = pc::bios_key_read();
  if (stop_key == kFliAnyKey) {
    *code = word;
    return true;
  }
  return (word & 0xFF) == stop_key;
}

int show_frame(int handle, int x, int y) {
  uint8_t head[kFliFrameHeaderSize];
  uint32_t done = 0;
  if (dos::read(handle, head, sizeof head, &done) != 0) return kFliShort;
  FliFrameHeader fh;
  const int rc = fli_parse_frame_header(head, done, &fh);
  if (rc != kFliOk) return rc;
  const uint32_t rest = fh.size - kFliFrameHeaderSize;
  if (rest == 0) return kFliOk;
  if (rest > kFliMaxFrame) return kFliFrameTooLarge;
  std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[rest]);
  if (data == nullptr) return kFliNoMemory;
  if (!read_exact(handle, data.get(), rest)) return kFliShort;
  wait_for_retrace();
  return fli_decode_frame(data.get(), rest, fh.chunks, x, y, fli_screen());
}

}  // namespace

int FliAnim::Play() {
  int file = 0;
  if (dos::open(name, dos::kAccessRead, &file) != 0) return kFliNoFile;
  FileCloser closer{file};
  uint8_t head[kFliHeaderSize];
  uint32_t done = 0;
  FliFileHeader fh;
  if (dos::read(file, head, sizeof head, &done) != 0 ||
      fli_parse_header(head, done, &fh) != kFliOk) {
    return kFliBadHeader;
  }

  int code = 0;
  if (key_stops(stop_key, &code)) return code;
  // The first frame is shown whatever the frame count says.
  int rc = show_frame(file, x, y);
  if (rc != kFliOk) return rc;

  uint32_t t = pc::bios_ticks();
  // 1/70 s units in whole ticks of 1/18.2 s.
  const int units = speed == -1 ? fh.speed : speed;
  const uint32_t delay = units > 0 ? static_cast<uint32_t>(units) / 4u : 0u;
  for (int f = 1; f < fh.frames; ++f) {
    uint32_t now;
    for (;;) {
      if (key_stops(stop_key, &code)) return code;
      now = pc::bios_ticks();
      if (now - t >= delay) break;
    }
    t = now;
    rc = show_frame(file, x, y);
    if (rc != kFliOk) return rc;
  }
  return code;
}
