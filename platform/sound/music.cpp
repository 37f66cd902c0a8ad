#include "platform/sound/music.h"

#include <wildmidi_lib.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/sound/musiccheck.h"
#include "platform/sound/state.h"

namespace snd {

namespace {

bool has_music(const detail::State& s) {
  return s.setup.drivers == Drivers::kMusic || s.setup.drivers == Drivers::kBoth;
}

bool file_exists(const char* path) {
  if (FILE* f = std::fopen(path, "r")) {
    std::fclose(f);
    return true;
  }
  return false;
}

// The patch set's configuration: SUITE_WILDMIDI_CFG, else Debian's own places.
const char* patch_config() {
  if (const char* c = std::getenv("SUITE_WILDMIDI_CFG"); c && *c) return c;
  for (const char* c : {"/etc/wildmidi/wildmidi.cfg", "/usr/share/midi/freepats/freepats.cfg"})
    if (file_exists(c)) return c;
  return nullptr;
}

// The synthesiser, started on the first registration and kept for the whole run (the
// library cannot be started again once shut down). False when no patch set loads: the
// music then plays silently.
bool synth_ready() {
  static bool tried = false, ok = false;
  if (!tried) {
    tried = true;
    const char* cfg = patch_config();
    ok = cfg && WildMidi_Init(cfg, static_cast<uint16_t>(kMixRate), 0) == 0;
  }
  return ok;
}

void close_song(detail::State& s) {
  if (s.music.song) WildMidi_Close(s.music.song);
  s.music.song = nullptr;
}

// Whether the data is XMI (an IFF form); anything else is taken for a MIDI file.
bool is_xmi(const uint8_t* data, uint32_t length) {
  return length >= 4 && std::memcmp(data, "FORM", 4) == 0;
}

// Music data the driver can take: a well-formed XMI or standard MIDI file. Nothing else
// reaches the synthesiser, whose readers trust the lengths they find.
bool usable_music(const uint8_t* data, uint32_t length) {
  return is_xmi(data, length) ? xmi_well_formed(data, length) : midi_well_formed(data, length);
}

// The song as a standard MIDI file, or false. XMI goes through the library's converter:
// it plays XMI reliably only that way. What the converter makes is checked as a MIDI file
// from outside would be, and the song loses its copyright notices, which the library
// would keep each time the song is opened.
bool to_midi(const uint8_t* data, uint32_t length, std::vector<uint8_t>& midi) {
  std::vector<uint8_t> song;
  if (is_xmi(data, length)) {
    if (!xmi_well_formed(data, length)) return false;
    std::vector<uint8_t> copy(data, data + length);
    uint8_t* out = nullptr;
    uint32_t out_length = 0;
    if (WildMidi_ConvertBufferToMidi(copy.data(), length, &out, &out_length) != 0 || !out) {
      WildMidi_ClearError();
      return false;
    }
    song.assign(out, out + out_length);
    std::free(out);
  } else {
    song.assign(data, data + length);
  }
  std::vector<uint32_t> notices;
  if (!midi_well_formed(song.data(), static_cast<uint32_t>(song.size()), &notices)) return false;
  drop_copyright_notices(song.data(), notices);
  midi = std::move(song);
  return true;
}

}  // namespace

namespace detail {

bool open_song(State& s) {
  close_song(s);
  // The song is parsed whole; starting it again means opening it again, as the library's
  // seek back to the start leaves it silent.
  if (!s.music.midi.empty())
    s.music.song = WildMidi_OpenBuffer(s.music.midi.data(), static_cast<uint32_t>(s.music.midi.size()));
  if (!s.music.song) WildMidi_ClearError();
  return s.music.song != nullptr;
}

void release_music(State& s) {
  close_song(s);
  s.music = MusicState{};
}

}  // namespace detail

uint16_t music_digital_query() {
  auto& s = detail::ready();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  return s.setup.drivers == Drivers::kBoth ? 1 : 0;
}

uint16_t music_register(const uint8_t* data, uint32_t length) {
  auto& s = detail::ready();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  if (!has_music(s) || !data) return 0;
  s.music.playing = false;
  close_song(s);
  s.music.registered = false;
  if (synth_ready()) {
    if (!to_midi(data, length, s.music.midi) || !detail::open_song(s)) return 0;
  } else if (!usable_music(data, length)) {
    return 0;
  }
  s.music.registered = true;
  return s.setup.music_driver_copies ? 1 : 2;
}

uint16_t music_play(uint16_t sequence) {
  auto& s = detail::ready();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  if (!has_music(s) || !s.music.registered || sequence != 0) return 0;
  if (!s.music.midi.empty()) detail::open_song(s);
  s.music.playing = true;
  return 1;
}

void music_stop() {
  auto& s = detail::ready();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  s.music.playing = false;
}

void music_volume(uint16_t percent, uint16_t) {
  auto& s = detail::ready();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  if (!has_music(s)) return;
  s.music.volume = percent > 100 ? 100 : percent;
}

bool music_playing() {
  auto& s = detail::ready();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  return s.music.playing;
}

uint16_t music_volume_percent() {
  auto& s = detail::ready();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  return s.music.volume;
}

}  // namespace snd
