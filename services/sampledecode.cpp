/*
 * Unpacks a sample file into unsigned 8-bit samples, one byte each. The nine-byte header holds the
 * count at offset 0, the rate at 2, the delta block length at 4 and, in its last byte, the first
 * sample. SndDecodeSample checks header and target, then SampleDecoder walks the codes, each
 * continuing from previous_, until the count is reached or the file ends.
 */
#include <algorithm>

#include "services/sounddrv.h"

namespace {

uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The steps of a delta block: `count` entries from −(count / 2)·s upwards by s, skipping
// 0, each kept as an 8-bit two's-complement value (so +128 reads as −128).
int build_steps(int count, int step, int steps[16]) {
  // A count of 4 with step 3 gives -6, -3, 3, 6.
  int value = -(count / 2) * step;
  for (int i = 0; i < count; ++i) {
    if (value == 0) value += step;
    steps[i] = static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF));
    value += step;
  }
  return count;
}

// Reads the file a byte at a time and writes at most `limit` samples.
class SampleDecoder {
 public:
  SampleDecoder(const uint8_t* file, uint32_t size, uint8_t* target, uint16_t limit)
      : file_(file), size_(size), target_(target), limit_(limit) {}

  uint16_t run(uint8_t block) {
    pos_ = kSampleHeaderSize - 1;
    previous_ = file_[pos_++];
    put(previous_);
    while (written_ < limit_ && pos_ < size_) {
      const uint8_t code = file_[pos_++];
      if (code >= 0x80) {
        // The low seven bits doubled become the new sample: 0xC0 gives 0x80.
        previous_ = static_cast<uint8_t>(code << 1);
        put(previous_);
      } else if (code >= 0x40) {
        // 0x43 repeats the last sample three times.
        for (int n = code - 0x40; n > 0 && written_ < limit_; --n) put(previous_);
      } else {
        delta_block(code, block);
      }
    }
    return written_;
  }

 private:
  void put(uint8_t sample) { target_[written_++] = sample; }

  void delta_block(uint8_t code, uint8_t block) {
    const int kind = code >> 4;
    const int step = (code & 0x0F) + 1;
    const int width = kind == 1 ? 1 : kind == 2 ? 2 : 4;
    int steps[16];
    build_steps(1 << width, step, steps);
    int value = previous_;
    int bits = 0;
    uint8_t byte = 0;
    for (int i = 0; i < block && written_ < limit_; ++i) {
      if (bits == 0) {
        if (pos_ >= size_) break;
        byte = file_[pos_++];
        bits = 8;
      }
      bits -= width;
      // Indexes come from the high bits down: at width 2, byte 0x1B yields 0, 1, 2, 3.
      const int index = (byte >> bits) & ((1 << width) - 1);
      value = std::clamp(value + steps[index], 0, 255);
      put(static_cast<uint8_t>(value));
    }
    // The next code continues from the clamped value; bits left over in the last byte are dropped.
    previous_ = static_cast<uint8_t>(value);
  }

  const uint8_t* file_;
  uint32_t size_;
  uint8_t* target_;
  uint16_t limit_;
  uint32_t pos_ = 0;
  uint16_t written_ = 0;
  uint8_t previous_ = 0;
};

}  // namespace

uint16_t SndSampleCount(const uint8_t* file, uint32_t size) {
  return file && size >= kSampleHeaderSize ? read16(file) : 0;
}

uint16_t SndSampleRate(const uint8_t* file, uint32_t size) {
  return file && size >= 4 ? read16(file + 2) : 0;
}

uint16_t SndDecodeSample(const uint8_t* file, uint32_t size, uint8_t* target) {
  const uint16_t count = SndSampleCount(file, size);
  if (count == 0 || !target) return 0;
  // A non-zero count proves the header complete, so offset 4 is readable and the unconditional
  // first put has room.
  return SampleDecoder(file, size, target, count).run(file[4]);
}
