// A segment:offset view of the program's memory. The programs run natively, so their
// buffers lie wherever the host put them; a buffer that is handed to a resident service
// through a far pointer (a call block and the buffers it points to) is made visible at a
// real-mode address for as long as a FarBuffer for it lives, and the service reads the
// bytes behind an address through far_span. An address outside every visible buffer
// reads as nothing, so a service never touches memory it was not given.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc {

// A real-mode address; in memory a far pointer is the offset, then the segment.
struct FarPtr {
  uint16_t offset = 0;
  uint16_t segment = 0;
  bool null() const { return offset == 0 && segment == 0; }
};

// Segment * 16 + offset.
uint32_t linear(FarPtr p);

// A far pointer as stored in memory (4 bytes, little-endian) and back.
FarPtr get_far(const uint8_t* bytes);
void put_far(uint8_t* bytes, FarPtr p);

// Makes `size` bytes at `host` visible at a real-mode address until destroyed. A null
// host, a size of 0 or over 64 KiB, or no free place leaves it at 0000:0000, where
// nothing is visible.
class FarBuffer {
 public:
  FarBuffer(void* host, size_t size);
  ~FarBuffer();
  FarBuffer(const FarBuffer&) = delete;
  FarBuffer& operator=(const FarBuffer&) = delete;

  // The address of byte `offset` of the buffer (0000:0000 when it is not visible).
  FarPtr address(size_t offset = 0) const;

 private:
  int slot_ = -1;
};

// The host bytes at `p` and, in *left, how many of the visible buffer's bytes follow
// from there; null (and *left 0) when no visible buffer holds `p`.
uint8_t* far_span(FarPtr p, size_t* left);
// The host bytes of [p, p + size) when one visible buffer holds them all, else null.
uint8_t* far_bytes(FarPtr p, size_t size);

}  // namespace pc
