/*
 * Gives host buffers real-mode addresses through a table of eight slots, each tied to one fixed 64
 * KiB segment. A FarBuffer claims the first free slot and its destructor frees it; far_span
 * searches the table to turn an address back into a host pointer, and far_bytes adds a length
 * check. The mutex covers the table only, so a returned pointer is good just as long as the host
 * buffer behind it.
 */
#include "platform/pc/far_memory.h"

#include <mutex>

namespace pc {

namespace {

// Each visible buffer has a segment of its own, from 2000h up to 9000h, below video
// memory, with the buffer at offset 0.
constexpr int kSlots = 8;
constexpr uint16_t kFirstSegment = 0x2000;
constexpr uint16_t kSegmentStep = 0x1000;
constexpr size_t kSegmentBytes = 0x10000;

struct Slot {
  uint8_t* host = nullptr;
  size_t size = 0;
};

std::mutex g_lock;
Slot g_slots[kSlots];

uint16_t segment_of(int slot) { return static_cast<uint16_t>(kFirstSegment + slot * kSegmentStep); }

}  // namespace

uint32_t linear(FarPtr p) { return static_cast<uint32_t>(p.segment) * 16u + p.offset; }

FarPtr get_far(const uint8_t* b) {
  return FarPtr{static_cast<uint16_t>(b[0] | b[1] << 8), static_cast<uint16_t>(b[2] | b[3] << 8)};
}

void put_far(uint8_t* b, FarPtr p) {
  b[0] = static_cast<uint8_t>(p.offset & 0xFF);
  b[1] = static_cast<uint8_t>(p.offset >> 8);
  b[2] = static_cast<uint8_t>(p.segment & 0xFF);
  b[3] = static_cast<uint8_t>(p.segment >> 8);
}

FarBuffer::FarBuffer(void* host, size_t size) {
  if (!host || size == 0 || size > kSegmentBytes) return;
  std::lock_guard<std::mutex> hold(g_lock);
  for (int i = 0; i < kSlots; ++i) {
    if (g_slots[i].host) continue;
    g_slots[i] = Slot{static_cast<uint8_t*>(host), size};
    slot_ = i;
    return;
  }
}

FarBuffer::~FarBuffer() {
  if (slot_ < 0) return;
  std::lock_guard<std::mutex> hold(g_lock);
  g_slots[slot_] = Slot{};
}

FarPtr FarBuffer::address(size_t offset) const {
  if (slot_ < 0 || offset >= kSegmentBytes) return FarPtr{};
  return FarPtr{static_cast<uint16_t>(offset), segment_of(slot_)};
}

uint8_t* far_span(FarPtr p, size_t* left) {
  *left = 0;
  // The search uses the linear address, so 2000:0010 and 2001:0000 both reach byte 16 of slot 0.
  const uint32_t at = linear(p);
  std::lock_guard<std::mutex> hold(g_lock);
  for (int i = 0; i < kSlots; ++i) {
    const Slot& s = g_slots[i];
    const uint32_t base = linear(FarPtr{0, segment_of(i)});
    // Testing at < base first keeps the unsigned subtraction from wrapping round.
    if (!s.host || at < base || at - base >= s.size) continue;
    *left = s.size - (at - base);
    return s.host + (at - base);
  }
  return nullptr;
}

uint8_t* far_bytes(FarPtr p, size_t size) {
  size_t left = 0;
  uint8_t* host = far_span(p, &left);
  return host && size <= left ? host : nullptr;
}

}  // namespace pc
