// What the virtual PC needs from a display: the time, the next key or mouse event, a way
// to show the picture, and a way to wait. Two displays implement it: the SDL window
// (sdl_display.h) and the scripted headless display (scripted_display.h).
#pragma once
#include <cstdint>

#include "platform/core/clock.h"

namespace pc {

// The character a key typed on the host's keyboard layout, in HostEvent::host_char: a
// code page 437 byte (0..255), or one of these.
// The host gave none: the PC's own (US) layout gives the character.
constexpr int16_t kNoHostChar = -1;
// The host typed a character that code page 437 does not have, or none yet (a dead key).
constexpr int16_t kHostCharNone = -2;

// One event from the host: a key (PC scan code), a pointer move or button, or the user
// closing the window.
struct HostEvent {
  enum Kind : uint8_t { kNone, kKey, kMouseMove, kMouseButton, kQuit };
  Kind kind = kNone;
  uint8_t scan = 0;    // kKey: scan code set 1, without the release bit
  uint8_t prefix = 0;  // kKey: 0, 0xE0 (grey keys) or 0xE1 (Pause)
  bool down = false;   // kKey, kMouseButton: pressed (or repeating) rather than released
  int16_t host_char = kNoHostChar;  // kKey going down: the character it typed on the host
  int x = 0, y = 0;    // kMouseMove: screen pixel, 0..319 and 0..199
  int button = 0;      // kMouseButton: 0 left, 1 right, 2 middle
};

class Backend {
 public:
  virtual ~Backend() = default;
  // The clock this display runs on; the machine installs it as core::clock().
  virtual core::Clock& clock() = 0;
  // The next event waiting, without blocking; false when there is none.
  virtual bool poll_event(HostEvent* ev) = 0;
  // Whether present() is worth calling (a headless display composes on demand instead).
  virtual bool shows_frames() const = 0;
  // Shows a picture of width x height pixels of 3 bytes (red, green, blue, 0..255), pointer
  // included: 320 x 200 in mode 13h, 640 x 200 in text mode (frame.h). Called only when
  // something changed, at the VGA's vertical retrace, at most 70 times a second.
  virtual void present(const uint8_t* rgb, int width, int height) = 0;
  // The program has nothing to do: returns when an event may be waiting or when the
  // monotonic time reaches `deadline_us`, whichever is first.
  virtual void wait_until(int64_t deadline_us) = 0;
};

}  // namespace pc
