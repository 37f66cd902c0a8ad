// A bounded walk over the bytes of a music file, shared by the XMI and MIDI checks: every
// read fails instead of going past the end it was given.
#pragma once
#include <cstdint>
#include <cstring>

namespace snd::detail {

inline uint32_t be32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 |
         static_cast<uint32_t>(p[2]) << 8 | p[3];
}
inline uint16_t be16(const uint8_t* p) { return static_cast<uint16_t>(p[0] << 8 | p[1]); }
inline uint16_t le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
inline bool tag_is(const uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

struct ByteWalk {
  const uint8_t* data;
  uint32_t at;
  uint32_t end;

  bool more() const { return at < end; }
  // The next byte without taking it.
  bool peek(uint8_t* b) const {
    if (at >= end) return false;
    *b = data[at];
    return true;
  }
  bool byte(uint8_t* b) {
    if (!peek(b)) return false;
    ++at;
    return true;
  }
  // A byte below 80h, as the data bytes of a channel message are.
  bool data_byte() {
    uint8_t b;
    return byte(&b) && b < 0x80;
  }
  bool skip(uint32_t n) {
    if (n > end - at) return false;
    at += n;
    return true;
  }
  // A variable-length number of at most four bytes, seven bits a byte.
  bool vlq(uint32_t* value) {
    *value = 0;
    for (int i = 0; i < 4; ++i) {
      uint8_t b;
      if (!byte(&b)) return false;
      *value = *value << 7 | (b & 0x7F);
      if (!(b & 0x80)) return true;
    }
    return false;
  }
};

}  // namespace snd::detail
