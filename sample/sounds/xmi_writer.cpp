#include "xmi_writer.h"

#include <algorithm>
#include <cstring>

namespace {

void put_be32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void put_tag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

// An IFF chunk: tag, big-endian size, body, a pad byte to an even length.
void put_chunk(std::vector<uint8_t>& out, const char* tag, const std::vector<uint8_t>& body) {
  put_tag(out, tag);
  put_be32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() & 1) out.push_back(0);
}

// XMI delays: bytes below 80h that add up.
void put_delay(std::vector<uint8_t>& out, uint32_t ticks) {
  for (; ticks > 127; ticks -= 127) out.push_back(127);
  if (ticks) out.push_back(static_cast<uint8_t>(ticks));
}

// A MIDI variable-length number (the note durations of XMI).
void put_vlq(std::vector<uint8_t>& out, uint32_t v) {
  uint8_t bytes[5];
  int n = 0;
  do {
    bytes[n++] = static_cast<uint8_t>(v & 0x7F);
    v >>= 7;
  } while (v);
  while (n--) out.push_back(static_cast<uint8_t>(bytes[n] | (n ? 0x80 : 0)));
}

}  // namespace

std::vector<uint8_t> EncodeXmi(const std::vector<XmiNote>& notes, const std::vector<uint8_t>& programs) {
  std::vector<uint8_t> events;
  for (size_t ch = 0; ch < programs.size() && ch < 16; ++ch) {
    events.push_back(static_cast<uint8_t>(0xC0 | ch));
    events.push_back(programs[ch]);
    events.push_back(static_cast<uint8_t>(0xB0 | ch));  // channel volume
    events.push_back(7);
    events.push_back(110);
  }
  std::vector<XmiNote> sorted = notes;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const XmiNote& a, const XmiNote& b) { return a.start < b.start; });
  uint32_t now = 0, end = 0;
  for (const XmiNote& n : sorted) {
    put_delay(events, n.start - now);
    now = n.start;
    events.push_back(static_cast<uint8_t>(0x90 | (n.channel & 0x0F)));
    events.push_back(n.key & 0x7F);
    events.push_back(n.velocity & 0x7F);
    put_vlq(events, n.length);
    end = std::max(end, n.start + n.length);
  }
  put_delay(events, end - now);
  events.insert(events.end(), {0xFF, 0x2F, 0x00});
  // Some players step over chunks by their size alone and trip over the IFF pad byte,
  // so the events are kept to an even length with a harmless pan-centre at the start.
  if (events.size() & 1) events.insert(events.begin(), {0xB0, 0x0A, 0x40});

  std::vector<uint8_t> xmid;
  put_tag(xmid, "XMID");
  put_chunk(xmid, "EVNT", events);
  std::vector<uint8_t> cat;
  put_tag(cat, "XMID");
  put_chunk(cat, "FORM", xmid);

  std::vector<uint8_t> xdir;
  put_tag(xdir, "XDIR");
  put_chunk(xdir, "INFO", {1, 0});  // one sequence, little-endian

  std::vector<uint8_t> out;
  put_chunk(out, "FORM", xdir);
  put_chunk(out, "CAT ", cat);
  return out;
}
