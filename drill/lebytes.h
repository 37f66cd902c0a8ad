// Little-endian readers and writers over byte arrays, for the drill's file records.
#pragma once
#include <cstdint>

namespace drill_bytes {

// Each read moves the pointer on by the size of the value, so the order of calls must be the order
// of the fields. No length is kept: the caller vouches for enough bytes.
class LeReader {
 public:
  explicit LeReader(const uint8_t* p) : p_(p) {}
  int8_t s8() { return static_cast<int8_t>(*p_++); }
  int16_t s16() {
    uint16_t v = static_cast<uint16_t>(p_[0] | (p_[1] << 8));
    p_ += 2;
    return static_cast<int16_t>(v);
  }
  uint32_t u32() {
    // Widened before the shift, because a byte of 0x80 or more shifted by 24 does not fit an int.
    uint32_t v = static_cast<uint32_t>(p_[0]) | (static_cast<uint32_t>(p_[1]) << 8) |
                 (static_cast<uint32_t>(p_[2]) << 16) | (static_cast<uint32_t>(p_[3]) << 24);
    p_ += 4;
    return v;
  }
  int32_t s32() { return static_cast<int32_t>(u32()); }

 private:
  const uint8_t* p_;
};

class LeWriter {
 public:
  explicit LeWriter(uint8_t* p) : p_(p) {}
  void s8(int8_t v) { *p_++ = static_cast<uint8_t>(v); }
  void s16(int16_t v) {
    uint16_t u = static_cast<uint16_t>(v);
    *p_++ = static_cast<uint8_t>(u);
    *p_++ = static_cast<uint8_t>(u >> 8);
  }
  void u32(uint32_t v) {
    // Low byte first: 0x12345678 is stored as 78 56 34 12.
    for (int i = 0; i < 4; ++i) *p_++ = static_cast<uint8_t>(v >> (8 * i));
  }
  void s32(int32_t v) { u32(static_cast<uint32_t>(v)); }

 private:
  uint8_t* p_;
};

}  // namespace drill_bytes
