#include "services/sounddrv.h"

#include <cstring>

#include "platform/pc/machine.h"
#include "platform/sound/music.h"
#include "platform/sound/vector.h"

namespace {

// The four marks of the driver in vector 66h; false when the vector's offset is 0.
bool driver_marks(char marks[4]) {
  const snd::FarVector v = snd::sound_vector();
  if (v.offset == 0) return false;
  snd::handler_marks(v, marks);
  return true;
}

}  // namespace

int SndDriverPresent() {
  char marks[4];
  if (!driver_marks(marks)) return 0;
  if (std::memcmp(marks, "KERN", 4) == 0) return 1;
  if (std::memcmp(marks, "MIDI", 4) == 0 && snd::music_digital_query() != 0) return 1;
  return 0;
}

int SndMusicDriverPresent() {
  char marks[4];
  return driver_marks(marks) && std::memcmp(marks, "MIDI", 4) == 0 ? 1 : 0;
}

int SndSampleStatus() { return snd::digital_status(); }

void SndPrepareSample(SoundRecord* record) {
  if (record) snd::digital_prepare(*record);
}

void SndPlayPrepared(SoundRecord* record) {
  if (record) snd::digital_play(*record);
}

void SndStopSample() { snd::digital_stop(); }

void SndWaitSample() {
  // Each poll that finds the sample still playing lets the machine wait, as any polling
  // loop does, so the clock moves on to the sample's end.
  while (SndSampleStatus() != 0) pc::empty_poll();
}

int SndRegisterSequence(const void* data, int32_t length) {
  if (length < 0) return 0;
  return snd::music_register(static_cast<const uint8_t*>(data), static_cast<uint32_t>(length));
}

int SndPlaySequence(int n) { return snd::music_play(static_cast<uint16_t>(n)); }

void SndStopSequence() { snd::music_stop(); }

void SndSetMusicVolume(int percent, int second) {
  snd::music_volume(static_cast<uint16_t>(percent), static_cast<uint16_t>(second));
}
