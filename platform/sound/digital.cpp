/*
 * Plays one digitised sound at a time for the program. digital_play copies the samples into the
 * shared state, where the mixer steps through them, and works out from the clock when the sound
 * ends. No timer runs here: the program's flag drops when a later call finds that time passed.
 * Each service holds the state's lock and does nothing without a digital driver.
 */
#include "platform/sound/digital.h"

#include "platform/core/clock.h"
#include "platform/sound/state.h"

namespace snd {

namespace {

bool has_digital(const detail::State& s) {
  return s.setup.drivers == Drivers::kDigital || s.setup.drivers == Drivers::kBoth;
}

// Ends the sound that plays: its flag drops to 0 and the mixer lets it go.
void end_sound(detail::State& s) {
  if (s.digital.flag) *s.digital.flag = 0;
  // The flag is the program's memory, so it is not written again once its sound has ended.
  s.digital.flag = nullptr;
  s.digital.playing = false;
  s.digital.end_us = 0;
}

}  // namespace

namespace detail {

void update_digital(State& s) {
  if (s.digital.playing && core::clock().monotonic_us() >= s.digital.end_us) end_sound(s);
}

}  // namespace detail

uint16_t digital_status() {
  auto& s = detail::ready();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  if (!has_digital(s)) return 0;
  detail::update_digital(s);
  return s.digital.playing ? 1 : 0;
}

void digital_prepare(const SoundRecord& record) {
  auto& s = detail::ready();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  if (!has_digital(s)) return;
  detail::update_digital(s);
  s.digital.prepared = record.samples != nullptr;
}

void digital_play(const SoundRecord& record) {
  auto& s = detail::ready();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  if (!has_digital(s)) return;
  detail::update_digital(s);
  // The old sound ends before the new flag is set, so two records sharing one flag leave it at 1.
  // An empty record just stops the old sound.
  end_sound(s);
  s.digital.voice.clear();
  s.digital.voice_pos = 0;
  if (!record.samples || record.count == 0) return;
  // The driver keeps its own copy, so the mixer never reads memory the program frees.
  s.digital.voice.assign(record.samples, record.samples + record.count);
  const uint16_t rate = record.rate ? record.rate : 1;
  s.digital.voice_step = static_cast<double>(rate) / kMixRate;
  s.digital.playing = true;
  s.digital.flag = record.playing;
  if (s.digital.flag) *s.digital.flag = 1;
  // 4000 samples at 8000 a second give 500000 microseconds; the product can pass 32 bits, hence
  // the cast.
  const int64_t length_us = static_cast<int64_t>(record.count) * 1000000 / rate;
  s.digital.end_us = core::clock().monotonic_us() + length_us;
}

void digital_stop() {
  auto& s = detail::ready();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  if (!has_digital(s)) return;
  end_sound(s);
  s.digital.voice.clear();
}

}  // namespace snd
