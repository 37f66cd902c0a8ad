// The headless display: no window, a virtual clock, and input from a script, so that a
// program runs the same way every time and a 300-second time-out passes in milliseconds.
//
// The script is named by the environment setting SUITE_SCRIPT (pc::startup reads it).
// One command a line; blank lines and lines starting with # are skipped; names are not
// case-sensitive. The full language is in platform/pc/SCRIPT.md:
//
//   mouse none            no mouse driver (before any other command)
//   key NAME              press and release a key: Enter, Esc, Tab, Backspace, Space,
//                         F1..F12, Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del,
//                         KP0..KP9, KP., KP+, KP-, KP*, KPEnter, NumLock, CapsLock,
//                         ScrollLock, Pause, PrtSc, a single character (a, Z, 5, ?), and
//                         any of them after Shift-, Ctrl- or Alt- (Ctrl-C, Ctrl-Break,
//                         Shift-Tab, Alt-X)
//   down NAME / up NAME   holds / lets go a key (Shift, Ctrl, Alt and the keys above)
//   type TEXT             types the rest of the line, Shift added where needed
//   move X Y              the pointer to screen pixel X, Y (0..319, 0..199)
//   press [BUTTON]        button down (left, right or middle; left if not named)
//   release [BUTTON]      button up
//   click X Y [BUTTON]    move there, press and release
//   wait N s|ms|ticks     lets time pass (also 300s, 250ms, 5ticks)
//   wait until N s|ms     lets time pass until the clock reads N since the start
//   idle                  lets the program reach its next wait with no input given
//   shot FILE [pointer]   writes the picture as a PNG (320 x 200; 640 x 200 in text mode),
//                         with the pointer if asked
//   end                   ends the program through its orderly exit, as closing the window
//   clock FILE N K        runs as station K of N on the clock kept in FILE, shared with
//                         the other stations (shared_clock.h); first lines of a file only
//
// Each input event (a key going down, a key going up, a move, a button) is handed over
// at the program's next wait for input, one event a wait, so the program sees them in
// order; a key waits until the program has taken every key before it, so its key buffer
// never overflows. Time passes only while the program waits: a wait moves the clock on
// to the next tick (or to the end of a `wait` command). When a script file runs out the
// program is ended as by `end`.
#pragma once
#include <deque>
#include <memory>
#include <string>

#include "platform/core/clock.h"
#include "platform/pc/backend.h"
#include "platform/pc/shared_clock.h"

namespace pc {

// The environment setting that names the script.
constexpr const char* kScriptSetting = "SUITE_SCRIPT";

class ScriptedDisplay final : public Backend {
 public:
  ScriptedDisplay();
  ~ScriptedDisplay() override;

  // Adds the commands of a script text; false with "line N: why" in *error on a bad line
  // (nothing of that text is added then).
  bool add_script(const std::string& text, std::string* error);
  // Reads a script file; also makes the end of the script end the program.
  bool load_script_file(const char* path, std::string* error);
  // Whether running out of commands ends the program (on for script files; off for tests
  // that drive the display themselves, where the time then just goes on).
  void set_end_when_done(bool on) { end_when_done_ = on; }

  // True when every command has been carried out.
  bool done() const;
  // How many times the program waited for input.
  long waits() const { return waits_; }
  // The display's own clock; not the one in use when the script joined a shared clock.
  core::VirtualClock& virtual_clock() { return clock_; }
  // The shared clock the script joined, or null.
  SharedClock* shared_clock() { return shared_.get(); }
  // The picture as a shot gives it: frame_size() pixels of 3 bytes (frame.h).
  void grab(uint8_t* rgb, bool with_pointer) const;

  core::Clock& clock() override;
  bool poll_event(HostEvent* ev) override;
  bool shows_frames() const override { return false; }
  void present(const uint8_t*, int, int) override {}
  void wait_until(int64_t deadline_us) override;

  // One command as carried out: an input event, or one of the others.
  struct Action {
    enum Kind { kInput, kWaitUs, kWaitTicks, kWaitUntilUs, kIdle, kShot, kEnd, kClock };
    Kind kind = kInput;
    HostEvent ev;
    int64_t amount = 0;
    std::string path;
    int stations = 0, station = 0;  // kClock
    bool pointer = false;
  };

 private:
  // Moves the clock in use on to monotonic time `t`.
  void advance_to(int64_t t);

  core::VirtualClock clock_;
  std::unique_ptr<SharedClock> shared_;
  std::deque<Action> actions_;
  std::deque<HostEvent> ready_;
  int64_t wait_end_ = -1;  // monotonic end of the `wait` in progress, -1 none
  bool end_when_done_ = false;
  bool ended_ = false;
  int64_t ended_at_ = 0;
  long waits_ = 0;
};

// Writes a 320 x 200 RGB picture as a PNG file; 0 or -1 (with a message on stdout).
int write_png(const char* path, const uint8_t* rgb, int width, int height);

}  // namespace pc
