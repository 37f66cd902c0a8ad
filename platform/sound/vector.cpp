/*
 * Answers a program that looks for a resident sound driver: one fixed entry point, or 0000:0000
 * without a driver, and the marks found before that entry.
 */
#include "platform/sound/vector.h"

#include <cstring>

#include "platform/sound/state.h"

namespace snd {

namespace {

// Where the resident driver's handler lies in this machine's memory.
constexpr FarVector kDriverEntry{0x0106, 0x1F40};

}  // namespace

FarVector sound_vector() {
  auto& s = detail::ready();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  if (s.setup.drivers == Drivers::kNone) return FarVector{};
  return kDriverEntry;
}

void handler_marks(FarVector handler, char marks[4]) {
  std::memset(marks, 0, 4);
  auto& s = detail::ready();
  std::lock_guard<std::recursive_mutex> hold(s.lock);
  if (s.setup.drivers == Drivers::kNone) return;
  // Offset and segment must both match; another pair for the same linear address gets zeros.
  if (handler.offset != kDriverEntry.offset || handler.segment != kDriverEntry.segment) return;
  std::memcpy(marks, s.setup.drivers == Drivers::kDigital ? "KERN" : "MIDI", 4);
}

}  // namespace snd
