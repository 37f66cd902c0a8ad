// The checks a music file passes before any of it reaches the synthesiser library: the
// library's XMI converter and MIDI parser trust every length and every event they meet,
// so the driver hands them only files whose every chunk, track and event lies inside the
// data and ends where the library expects it to.
#pragma once
#include <cstdint>
#include <vector>

namespace snd {

// An XMI file the converter can take: an XDIR form whose INFO chunk counts the sequences,
// followed by a CAT of XMID forms (or one lone XMID form), each chunk inside its parent
// and the data, and the event list of every sequence the converter reads made of whole
// events up to its end-of-track event.
bool xmi_well_formed(const uint8_t* data, uint32_t length);

// A standard MIDI file the parser can take: the 6-byte header (format 0, 1 or 2, at least
// one track, a division in ticks per quarter note), then as many MTrk chunks inside the
// data, each made of whole events and ending with its end-of-track event. With `notices`
// it also lists where the type bytes of the file's copyright notices (meta events 02h)
// lie: the library keeps every notice it reads and never frees it.
bool midi_well_formed(const uint8_t* data, uint32_t length, std::vector<uint32_t>* notices = nullptr);

// Turns the copyright notices that midi_well_formed listed into plain text events, which
// the library passes over.
void drop_copyright_notices(uint8_t* data, const std::vector<uint32_t>& notices);

}  // namespace snd
