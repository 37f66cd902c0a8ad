/*
 * Plays one named sample through the resident driver, decoding it on first use and keeping the
 * samples for later plays. SetName must come first: it stores the path DoPlay loads and sets the
 * driver flag that Play tests. A non-null record_.samples means loaded. The driver and
 * sound_status are shared by all objects, so stopping or polling concerns whatever sample is
 * playing.
 */
#include "services/soundobj.h"

#include <cctype>
#include <cstring>

#include "kit/farheap.h"
#include "services/soundswitch.h"

namespace {

bool digital_found() { return (sound_status & kSoundDigitalFound) != 0; }

}  // namespace

SoundObject::SoundObject() {
  if (SndDriverPresent() == 1) sound_status |= kSoundDigitalFound;
}

SoundObject::~SoundObject() {
  // The driver is stopped before the samples it may be reading are freed.
  if (digital_found()) SndStopSample();
  free_samples();
}

void SoundObject::free_samples() {
  farfree(const_cast<uint8_t*>(record_.samples));
  // Null makes the next DoPlay load the file again.
  record_.samples = nullptr;
  record_.count = 0;
}

int SoundObject::SetName(const char* name, int tag, int rate) {
  if (SndDriverPresent() == 1) sound_status |= kSoundDigitalFound | kSoundDriverFound;
  if (!digital_found()) return 0;
  char upper[kMaxName + 1];
  size_t n = 0;
  for (; name && name[n] && n < static_cast<size_t>(kMaxName); ++n)
    upper[n] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[n])));
  upper[n] = '\0';
  // Names are compared after upper-casing and cutting, so the same path in another case keeps its
  // loaded samples and rate.
  if (std::strcmp(upper, name_) != 0) {
    if (record_.samples) {
      Stop();
      free_samples();
    }
    record_.rate = static_cast<uint16_t>(rate);
    record_.playing = &playing_;
  }
  tag_ = static_cast<int16_t>(tag);
  std::memcpy(name_, upper, n + 1);
  return 0;
}

int SoundObject::DoPlay() {
  if (!record_.samples) {
    record_.playing = &playing_;
    int32_t size = 0;
    uint8_t* file = SndLoadFile(name_, &size);
    const auto length = static_cast<uint32_t>(size);
    // A file too short for its header, or of no samples, cannot be played.
    const uint16_t count = file ? SndSampleCount(file, length) : 0;
    if (count == 0) {
      farfree(file);
      return 2;
    }
    auto* samples = static_cast<uint8_t*>(farmalloc(count));
    if (!samples) {
      farfree(file);
      return 3;
    }
    record_.rate = SndSampleRate(file, length);
    // The decoded count can be below the allocated one when the codes end early.
    record_.count = SndDecodeSample(file, length, samples);
    record_.samples = samples;
    farfree(file);
    SndPrepareSample(&record_);
  }
  SndPlayPrepared(&record_);
  return 0;
}

const char* SoundObject::GetName() { return name_; }

int SoundObject::Play() {
  if ((sound_status & (kSoundDigitalFound | kSoundDriverFound)) !=
      (kSoundDigitalFound | kSoundDriverFound))
    return 0;
  SndStopSample();
  playing_ = 0;
  return DoPlay();
}

int SoundObject::Stop() {
  if (digital_found()) SndStopSample();
  return 0;
}

int SoundObject::PlayWait() {
  if ((sound_status & (kSoundDigitalFound | kSoundDriverFound)) !=
      (kSoundDigitalFound | kSoundDriverFound))
    return 0;
  // The qualified call bypasses an override of Play, though DoPlay inside it is still virtual. If
  // loading fails, the wait ends at once, because Play has already stopped any earlier sample.
  const int result = SoundObject::Play();
  SndWaitSample();
  return result;
}

int SoundObject::Unload() {
  if (!digital_found()) return 0;
  // Another object's playing sample also blocks the unload, as the status does not tell whose it
  // is.
  if (SndSampleStatus() != 0) return 2;
  if (!record_.samples) return 0;
  free_samples();
  return 1;
}

int SoundObject::IsPlaying() {
  // The driver updates the flag when it sees the sample's end.
  if (digital_found()) SndSampleStatus();
  return playing_;
}

int SoundObject::Busy() { return digital_found() ? SndSampleStatus() : 0; }
