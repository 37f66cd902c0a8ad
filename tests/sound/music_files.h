// Music files made byte by byte for the tests: standard MIDI files from their tracks, and
// broken XMI and MIDI files of the kinds that once crashed the synthesiser library.
#pragma once
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A track chunk: "MTrk", the big-endian length, the events, then the end-of-track event
// (delta 0, FF 2F 00) when `end` is set.
Bytes MidiTrack(const Bytes& events, bool end = true);
// A standard MIDI file: the 6-byte header (format, the number of track chunks given,
// division), then the track chunks.
Bytes MidiFile(uint16_t format, uint16_t division, const std::vector<Bytes>& tracks);
// A one-track file of two notes on channel 0.
Bytes TwoNoteMidi();

// 22 bytes: an XDIR form whose length is FFFFFFF5, its INFO chunk, and nothing else.
Bytes HugeFormXmi();
// 144 bytes: a whole XDIR form and CAT, but the sequence's EVNT chunk says 14 kB and its
// events end in a system-exclusive message as long, without an end-of-track event.
Bytes OverrunningXmi();
// 28 bytes: a MIDI header and one 4-byte track of junk bytes, then two more.
Bytes JunkTrackMidi();
// A MIDI file whose one system-exclusive message is a Roland GS message cut to 6 bytes.
Bytes ShortRolandMidi();
