#include "platform/sound/musiccheck.h"

#include <cstring>

#include "platform/sound/musicbytes.h"

namespace snd {

namespace {

using detail::ByteWalk;

constexpr uint32_t kHeaderSize = 14;
constexpr uint32_t kChunkHeader = 8;
constexpr uint8_t kMetaEndOfTrack = 0x2F;
constexpr uint8_t kMetaTempo = 0x51;
constexpr uint8_t kMetaCopyright = 0x02;
constexpr uint8_t kMetaText = 0x01;

// A system-exclusive message as the library takes it apart: it checksums a whole Roland
// GS message (41 10 42 12 ... F7) by a scan that stops only at an F7 from its seventh
// byte on, so a shorter one would send the scan past the message.
bool sysex_well_formed(const uint8_t* data, uint32_t size) {
  static const uint8_t kRolandGs[] = {0x41, 0x10, 0x42, 0x12};
  if (size < sizeof kRolandGs || data[size - 1] != 0xF7 || std::memcmp(data, kRolandGs, 4) != 0) return true;
  return size >= 7;
}

// The events of one track, delta time and event in turn, up to the end-of-track event,
// which must close the track. Running status carries over channel messages only, as a
// system-exclusive or meta event cancels it.
bool track_well_formed(ByteWalk w, std::vector<uint32_t>* notices) {
  uint8_t running = 0;
  while (w.more()) {
    uint32_t delta = 0;
    uint8_t status = 0;
    if (!w.vlq(&delta) || !w.peek(&status)) return false;
    if (status & 0x80) {
      w.skip(1);
    } else if (running) {
      status = running;
    } else {
      return false;
    }
    if (status < 0xF0) {
      running = status;
      const int kind = status >> 4;
      const int count = kind == 0xC || kind == 0xD ? 1 : 2;
      for (int i = 0; i < count; ++i)
        if (!w.data_byte()) return false;
      continue;
    }
    running = 0;
    uint8_t type = 0;
    const uint32_t type_at = w.at;
    if (status == 0xFF && (!w.byte(&type) || type >= 0x80)) return false;
    if (status == 0xFF && type == kMetaCopyright && notices) notices->push_back(type_at);
    if (status != 0xFF && status != 0xF0 && status != 0xF7) return false;
    uint32_t size = 0;
    if (!w.vlq(&size) || size > w.end - w.at) return false;
    if (status == 0xF0 && !sysex_well_formed(w.data + w.at, size)) return false;
    w.skip(size);
    if (status != 0xFF) continue;
    if (type == kMetaTempo && size != 3) return false;
    if (type == kMetaEndOfTrack) return size == 0 && !w.more();
  }
  return false;
}

}  // namespace

bool midi_well_formed(const uint8_t* data, uint32_t length, std::vector<uint32_t>* notices) {
  using detail::be16;
  using detail::be32;
  if (!data || length < kHeaderSize || !detail::tag_is(data, "MThd") || be32(data + 4) != 6)
    return false;
  const uint16_t format = be16(data + 8);
  const uint16_t tracks = be16(data + 10);
  const uint16_t division = be16(data + 12);
  if (format > 2 || tracks == 0 || (format == 0 && tracks != 1)) return false;
  // Time-code divisions are not played; a division of 0 has no tick length.
  if (division == 0 || (division & 0x8000)) return false;
  uint32_t at = kHeaderSize;
  for (uint16_t t = 0; t < tracks; ++t) {
    if (length - at < kChunkHeader || !detail::tag_is(data + at, "MTrk")) return false;
    const uint32_t size = be32(data + at + 4);
    at += kChunkHeader;
    if (size > length - at || !track_well_formed(ByteWalk{data, at, at + size}, notices)) return false;
    at += size;
  }
  return true;
}

void drop_copyright_notices(uint8_t* data, const std::vector<uint32_t>& notices) {
  for (uint32_t at : notices) data[at] = kMetaText;
}

}  // namespace snd
