#include "platform/sound/musiccheck.h"

#include "platform/sound/musicbytes.h"

namespace snd {

namespace {

using detail::ByteWalk;
using detail::tag_is;

constexpr uint32_t kChunkHeader = 8;
constexpr uint8_t kMetaEndOfTrack = 0x2F;
constexpr uint8_t kMetaTempo = 0x51;

// One IFF chunk: its tag, where its body starts, its size, and where the chunk after it
// starts (chunks are padded to an even length).
struct Chunk {
  const uint8_t* tag = nullptr;
  uint32_t body = 0;
  uint32_t size = 0;
  uint32_t next = 0;
};

// The chunk at `at`, whole (with its pad byte) inside [at, end).
bool chunk_at(const uint8_t* data, uint32_t at, uint32_t end, Chunk* c) {
  if (at > end || end - at < kChunkHeader) return false;
  c->tag = data + at;
  c->body = at + kChunkHeader;
  c->size = detail::be32(data + at + 4);
  const uint32_t room = end - c->body;
  if (c->size > room || (c->size & 1 && c->size == room)) return false;
  c->next = c->body + c->size + (c->size & 1);
  return true;
}

// A form or CAT: a chunk of at least its 4-byte type, with that type.
bool container(const Chunk& c, const uint8_t* data, const char* type) {
  return c.size >= 4 && tag_is(data + c.body, type);
}

// The division the converter gives the MIDI file for a sequence's first tempo (three
// bytes, microseconds a quarter note).
int converted_division(const uint8_t* tempo) {
  const int32_t us = tempo[0] << 16 | tempo[1] << 8 | tempo[2];
  return us * 9 / 25000;
}

// The event list of one sequence, walked as the converter reads it: a delay of up to four
// bytes below 80h, then an event; the converter reads on until the end-of-track event,
// whatever the chunk's size, so that event must lie inside the chunk.
bool events_well_formed(ByteWalk w) {
  bool tempo_seen = false;
  for (;;) {
    uint8_t b = 0;
    for (int i = 0; i < 4 && w.peek(&b) && b < 0x80; ++i) w.skip(1);
    uint8_t status = 0;
    if (!w.byte(&status)) return false;
    switch (status >> 4) {
      case 0x8:
      case 0xA:
      case 0xB:
      case 0xE:
        if (!w.data_byte() || !w.data_byte()) return false;
        break;
      case 0x9: {
        uint32_t duration = 0;
        if (!w.data_byte() || !w.data_byte() || !w.vlq(&duration)) return false;
        break;
      }
      case 0xC:
      case 0xD:
        if (!w.data_byte()) return false;
        break;
      case 0xF: {
        uint8_t type = 0;
        if (status == 0xFF && (!w.byte(&type) || type >= 0x80)) return false;
        if (status != 0xFF && status != 0xF0 && status != 0xF7) return false;
        uint32_t size = 0;
        if (!w.vlq(&size) || !w.skip(size)) return false;
        if (status != 0xFF) break;
        // The converter reads the first tempo's three bytes straight after its type and
        // makes the division from them; a tempo that gives none fails the conversion
        // half-way, which leaves the library's memory behind.
        if (type == kMetaTempo && !tempo_seen) {
          if (size != 3 || converted_division(w.data + w.at - 3) == 0) return false;
          tempo_seen = true;
        }
        if (type == kMetaEndOfTrack) return true;
        break;
      }
      default:
        // A fifth byte of a long delay: the converter passes over it.
        break;
    }
  }
}

// The chunks of one XMID form: none of them a form (the converter would step into it),
// each inside the form. Counts the EVNT chunks and checks those the converter reads,
// while *left of them remain to be read.
bool xmid_form_well_formed(const uint8_t* data, const Chunk& form, uint32_t* evnts, uint32_t* left) {
  const uint32_t end = form.body + form.size;
  uint32_t at = form.body + 4;
  if (at == end) return false;  // the converter reads a first chunk header
  while (at < end) {
    Chunk c;
    if (!chunk_at(data, at, end, &c) || tag_is(c.tag, "FORM")) return false;
    if (tag_is(c.tag, "EVNT")) {
      ++*evnts;
      if (*left > 0) {
        if (!events_well_formed(ByteWalk{data, c.body, c.body + c.size})) return false;
        --*left;
      }
    }
    at = c.next;
  }
  return at == end;
}

// The sequence count of an XDIR form's first INFO chunk, 0 when it has none.
uint32_t sequence_count(const uint8_t* data, const Chunk& xdir) {
  const uint32_t end = xdir.body + xdir.size;
  uint32_t count = 0;
  for (uint32_t at = xdir.body + 4; at < end;) {
    Chunk c;
    if (!chunk_at(data, at, end, &c)) return 0;
    if (count == 0 && tag_is(c.tag, "INFO")) {
      if (c.size < 2) return 0;
      count = detail::le16(data + c.body);
      if (count == 0) return 0;
    }
    at = c.next;
    if (at == end) return count;
  }
  return 0;
}

}  // namespace

bool xmi_well_formed(const uint8_t* data, uint32_t length) {
  Chunk top;
  if (!data || !chunk_at(data, 0, length, &top) || !tag_is(top.tag, "FORM")) return false;
  if (container(top, data, "XMID")) {
    uint32_t evnts = 0, left = 1;
    return xmid_form_well_formed(data, top, &evnts, &left) && evnts >= 1;
  }
  if (!container(top, data, "XDIR")) return false;
  const uint32_t sequences = sequence_count(data, top);
  if (sequences == 0) return false;

  Chunk cat;
  if (!chunk_at(data, top.next, length, &cat) || !tag_is(cat.tag, "CAT ") ||
      !container(cat, data, "XMID"))
    return false;
  const uint32_t end = cat.body + cat.size;
  uint32_t evnts = 0, left = sequences;
  for (uint32_t at = cat.body + 4; at < end;) {
    Chunk form;
    if (!chunk_at(data, at, end, &form) || !tag_is(form.tag, "FORM") ||
        !container(form, data, "XMID") || !xmid_form_well_formed(data, form, &evnts, &left))
      return false;
    at = form.next;
  }
  // The converter looks for as many event lists as the INFO chunk counts.
  return evnts >= sequences;
}

}  // namespace snd
