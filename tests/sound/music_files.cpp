/*
 * Builds small MIDI and XMI files in memory, some sound and some broken in a chosen way. Helpers
 * append tags and big-endian numbers to a growing vector; MidiTrack wraps events in a chunk, and
 * MidiFile sets a header before finished tracks. Where a length or count has to be wrong, the
 * builders write it by hand. Nothing is shared: each call returns a new vector.
 */
#include "music_files.h"

namespace {

void put_be32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}
void put_be16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}
void put_tag(Bytes& out, const char* tag) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

}  // namespace

Bytes MidiTrack(const Bytes& events, bool end) {
  Bytes body = events;
  // The end event goes in before the length is taken, so a track without events has length 4.
  if (end) body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
  Bytes out;
  put_tag(out, "MTrk");
  put_be32(out, static_cast<uint32_t>(body.size()));
  out.insert(out.end(), body.begin(), body.end());
  return out;
}

Bytes MidiFile(uint16_t format, uint16_t division, const std::vector<Bytes>& tracks) {
  Bytes out;
  put_tag(out, "MThd");
  put_be32(out, 6);
  put_be16(out, format);
  put_be16(out, static_cast<uint16_t>(tracks.size()));
  put_be16(out, division);
  for (const Bytes& t : tracks) out.insert(out.end(), t.begin(), t.end());
  return out;
}

Bytes TwoNoteMidi() {
  // Program change, then two notes, each ended by a note-on of velocity 0 in running status.
  return MidiFile(0, 96, {MidiTrack({0x00, 0xC0, 0x00, 0x00, 0x90, 60, 100, 0x60, 60, 0,
                                     0x00, 64, 100, 0x60, 64, 0})});
}

Bytes HugeFormXmi() {
  Bytes out;
  put_tag(out, "FORM");
  // Adding just 12 to this length wraps to 1 in 32 bits, so a sum can look small although the file
  // has 22 bytes.
  put_be32(out, 0xFFFFFFF5u);
  put_tag(out, "XDIR");
  put_tag(out, "INFO");
  put_be32(out, 2);
  out.insert(out.end(), {1, 0});
  return out;
}

Bytes OverrunningXmi() {
  Bytes events = {0xC0, 0x00, 0xB0, 0x07, 0x64, 0x90, 60, 100, 0x3C, 0x3C};
  events.insert(events.end(), {0xF0, 0xED, 0x30});  // a system-exclusive message of 14000 bytes
  // Fills up to the 90 bytes that the form and CAT sizes count; the message claims far more.
  events.resize(90, 0x11);
  Bytes out;
  put_tag(out, "FORM");
  put_be32(out, 14);
  put_tag(out, "XDIR");
  put_tag(out, "INFO");
  put_be32(out, 2);
  out.insert(out.end(), {1, 0});
  put_tag(out, "CAT ");
  put_be32(out, 4 + 8 + 4 + 8 + 90);
  put_tag(out, "XMID");
  put_tag(out, "FORM");
  put_be32(out, 4 + 8 + 90);
  put_tag(out, "XMID");
  put_tag(out, "EVNT");
  put_be32(out, 0x3800);  // past its form, its CAT and the file
  out.insert(out.end(), events.begin(), events.end());
  return out;
}

Bytes JunkTrackMidi() {
  Bytes out = MidiFile(0, 96, {});
  // Low byte of the track count, which MidiFile wrote as 0 for the empty list.
  out[11] = 1;  // one track
  put_tag(out, "MTrk");
  put_be32(out, 4);
  // Every byte has its top bit set, so the delta time is still unfinished when the track's four
  // bytes run out.
  out.insert(out.end(), {0x81, 0x82, 0x83, 0x84, 0x85, 0x86});
  return out;
}

Bytes ShortRolandMidi() {
  return MidiFile(0, 96, {MidiTrack({0x00, 0xF0, 6, 0x41, 0x10, 0x42, 0x12, 0x40, 0xF7})});
}
