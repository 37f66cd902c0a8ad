// The sound side of the virtual PC: which resident sound drivers the machine has loaded
// (interrupt 66h) and where their output goes.
//
// The drivers play in the background as on the PC. Whether a sample still plays is told
// by core::clock(): a sample of n samples at rate r plays for n / r seconds from its start,
// so under a virtual clock a sound "finishes" when the clock is moved on, whether or not a
// sound card is there. The output goes to an SDL audio device when one opens, else to a
// null sink; either way the state the programs see is the same.
#pragma once
#include <cstdint>

namespace snd {

// The drivers resident at interrupt 66h.
enum class Drivers {
  kNone,      // no driver: vector 66h holds 0000:0000
  kDigital,   // the digitised-sound driver alone (marks "KERN")
  kMusic,     // the music driver without digitised sound (marks "MIDI", 0701h answers 0)
  kBoth,      // the music driver carrying digitised sound (marks "MIDI", 0701h answers 1)
};

enum class Output {
  kDevice,  // an SDL audio device (the null sink when none opens)
  kNull,    // nothing is played; mix() gives the output on demand
};

struct Setup {
  Drivers drivers = Drivers::kBoth;
  Output output = Output::kDevice;
  // Answer of the music driver's register call: true 1 (it keeps its own copy of the
  // music), false 2 (it plays from the caller's data, which must stay in memory).
  bool music_driver_copies = true;
};

// Output rate in frames a second (16-bit stereo).
constexpr int kMixRate = 22050;

// Starts sound from the environment: SUITE_SOUND_DRIVERS = none | digital | music | both
// (default both) and SUITE_SOUND_OUTPUT = device | null (default device; null under the
// scripted display, SUITE_SCRIPT). Called by main after pc::startup; a service used
// before it starts sound this way on its own. Registers shutdown at exit.
void startup();
// Puts the sound side as at power-on with `setup`: nothing plays, nothing is registered.
// Used by startup and by tests.
void power_on(const Setup& setup);
// Stops everything, closes the audio device and frees the music synthesiser.
void shutdown();

// The setup in force (starting sound from the environment if it is not started yet).
const Setup& setup();
// True when an SDL audio device is open.
bool device_open();

// Mixes the next `frames` frames of output (16-bit stereo, interleaved) of the digitised
// sample and the music that play. The audio device calls it; with the null sink tests
// call it to hear what would be played.
void mix(int16_t* stereo, int frames);

}  // namespace snd
