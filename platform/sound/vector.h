// Interrupt vector 66h and the marks a resident sound driver leaves before its entry point.
#pragma once
#include <cstdint>

namespace snd {

struct FarVector {
  uint16_t offset = 0;
  uint16_t segment = 0;
};

// The far pointer held in vector 66h (at 0000:0198).
FarVector sound_vector();
// The four bytes at segment:offset − 6 before a handler's entry: "KERN", "MIDI" or, where
// no driver lies, zeros.
void handler_marks(FarVector handler, char marks[4]);

}  // namespace snd
