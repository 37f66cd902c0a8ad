/*
 * Fills a buffer of interleaved 16-bit stereo with the song and the digitised sound. The music is
 * rendered first into a scratch buffer, then the sound is added equally to both channels, all
 * under the state's lock.
 */
#include <wildmidi_lib.h>

#include <algorithm>
#include <cstring>

#include "platform/sound/setup.h"
#include "platform/sound/state.h"

namespace snd {

namespace {

// Renders `frames` frames of the song into the scratch buffer, starting it again at its
// end: background music repeats until it is stopped.
const int16_t* render_music(detail::State& s, int frames) {
  auto& m = s.music;
  m.scratch.assign(static_cast<size_t>(frames) * 2, 0);
  if (!m.playing || !m.song) return m.scratch.data();
  size_t done = 0;
  bool restarted = false;
  while (done < m.scratch.size()) {
    auto* out = reinterpret_cast<int8_t*>(m.scratch.data() + done);
    // The scratch buffer counts 16-bit values but the library counts bytes, hence the doubling
    // here and the halving below.
    const int got = WildMidi_GetOutput(m.song, out, static_cast<uint32_t>((m.scratch.size() - done) * 2));
    if (got > 0) {
      done += static_cast<size_t>(got) / 2;
      restarted = false;
      continue;
    }
    // Output clears the mark, so a short song can repeat within one buffer, while two empty reads
    // in a row end the loop.
    if (restarted || !detail::open_song(s)) break;  // an empty song
    restarted = true;
  }
  return m.scratch.data();
}

}  // namespace

void mix(int16_t* stereo, int frames) {
  if (!stereo || frames <= 0) return;
  auto& s = detail::state();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  const int16_t* music = render_music(s, frames);
  const int volume = s.music.volume;
  auto& d = s.digital;
  for (int i = 0; i < frames; ++i) {
    int sample = 0;
    if (!d.voice.empty()) {
      const size_t at = static_cast<size_t>(d.voice_pos);
      if (at < d.voice.size()) {
        // Centres the unsigned byte on zero: 0 gives -32768, 128 gives 0 and 255 gives 32512.
        sample = (static_cast<int>(d.voice[at]) - 128) * 256;
        d.voice_pos += d.voice_step;
      } else {
        d.voice.clear();
      }
    }
    for (int c = 0; c < 2; ++c) {
      const int v = sample + music[i * 2 + c] * volume / 100;
      stereo[i * 2 + c] = static_cast<int16_t>(std::clamp(v, -32768, 32767));
    }
  }
}

}  // namespace snd
