// Input events and the stack of input states: every screen reads the keyboard (BIOS), the
// mouse (driver) and the clock through one polling layer. Each wait pushes its own state
// (a local object) and pops it when it ends, so whatever a nested wait changes (mouse
// limits, pointer, time-outs) is undone when it returns.
#pragma once
#include <cstddef>
#include <cstdint>

#include "kit/rect.h"

// Event kinds: one bit of InputEvent::type each.
enum : uint16_t {
  EV_KEY = 1,
  EV_MOVE = 2,
  EV_LBUTTON_DOWN = 4,
  EV_LBUTTON_UP = 8,
  EV_RBUTTON_DOWN = 16,
  EV_RBUTTON_UP = 32,
  EV_MBUTTON_DOWN = 64,
  EV_MBUTTON_UP = 128,
  EV_TIMEOUT = 256,   // always delivered, whatever the mask
  EV_ABORT = 512,     // Wait: a remote exit request was found and exitabt returned
  EV_CALLBACK = 1024  // Wait: the poll call-back ended the wait
};

// One input event. Key codes: the character, or 256 + scan code for keys without one
// (F1 315, F5 319, Up 328, Left 331, Right 333, Down 336; Enter 13, Esc 27).
struct InputEvent {
  uint16_t type = 0;  // one EV_ bit; 0 = nothing happened
  int16_t key = 0;    // EV_KEY: the key code
  int16_t x = 0;      // mouse events: column 0..319
  int16_t y = 0;      // mouse events: row 0..199
};

// The key code of a BIOS keyboard word (character low, scan code high).
int KeyCodeOf(uint16_t bios_word);

// The drawer of the mouse pointer.
class InputPointer {
 public:
  virtual ~InputPointer() = default;
  // Shows the pointer at x, y.
  virtual void move(int x, int y) = 0;
  // Hides it.
  virtual void clear() = 0;
};

// The mouse driver's own pointer; keeps globcurson so the driver's show counter never
// goes out of step.
class DefaultPointer final : public InputPointer {
 public:
  void move(int x, int y) override;
  void clear() override;
};

using InputFunc = int (*)();

class InputState {
 public:
  // Pushes a new state on the stack: it copies the current state (limits, pointer,
  // pointer shown, mickey ratio, idle time-out and handler) but never its alarm.
  InputState();
  // Pops the state when it is on top (the state below re-applies its limits, pointer
  // and ratio). A state destroyed out of order is only taken out of the stack, and the
  // first state changes nothing.
  ~InputState();
  InputState(const InputState&) = delete;
  InputState& operator=(const InputState&) = delete;

  // A state made with new: null when there is no memory (nothing is pushed then).
  static void* operator new(std::size_t size) noexcept;
  static void operator delete(void* p) noexcept;

  // One poll: the next event allowed by `mask` (EV_TIMEOUT always) into ev; returns its
  // type, 0 when nothing happened. Never blocks.
  int Get(InputEvent& ev, int mask);
  // Polls until an event comes; between polls runs the remote exit check (EV_ABORT when
  // a request was found and exitabt returned).
  int Wait(InputEvent& ev, int mask);
  // The same, calling `callback` after every empty poll: a result of 256 ends the wait
  // with EV_TIMEOUT, another non-zero result with EV_CALLBACK.
  int Wait(InputEvent& ev, int mask, InputFunc callback);
  // MouseOn, Wait, MouseOff.
  int OnWait(InputEvent& ev, int mask);
  int OnWait(InputEvent& ev, int mask, InputFunc callback);

  // Arms the alarm at now + seconds (as dos::time); 0 disarms it.
  void Time(int32_t seconds);
  // The idle time-out: absolute time in seconds (negative = none) and its handler.
  void TimeOut(int32_t when, InputFunc handler);

  void MouseOn();
  void MouseOff();
  // Confines the mouse to a screen rectangle / frees it (0, 0, 320, 200).
  void SetHotBounds(int x, int y, int w, int h);
  void ClearHotBounds();

  // 1 when this state is the current one.
  int act() const;
  // 1 when the mouse is present and this state is the current one.
  int mact() const;
  // Apply the limits, the pointer and the mickey ratio to the driver (when mact).
  void virtset();
  void mouseset();
  void setmick();

  // The first state: `topstate` is built empty at load time and set up by InputStartup.
  struct FirstTag {};
  explicit InputState(FirstTag) {}

  // The fields, in the kit's order.
  InputState* prevstate = nullptr;
  Rect virt;
  int16_t curson = 0;
  int32_t alarmtime = 0;
  int16_t mousex = 0, mousey = 0;
  int16_t butstate = 0;
  InputPointer* pointer = nullptr;
  int16_t mickeyx = 0, mickeyy = 0;
  int32_t next_timeout = -1;
  InputFunc timeoutfunc = nullptr;

 private:
  friend void InputStartup();
  void push_first();
};

// The current (topmost) state, the first state, whether the mouse reset reported a
// mouse, whether the driver's pointer is shown, and the one pointer drawer.
extern InputState* curstate;
extern InputState topstate;
extern int16_t mouseactive;
extern int16_t globcurson;
extern DefaultPointer defptr;

// Which button bits a new state starts with. Live: read from the driver (the board game,
// the tile game, the time-limit tool). Copied: kept from the state below (the card game,
// the mastery drill and the tips viewer carry this older variant). Set in main before
// InputStartup.
enum class ButtonBits { kLive, kCopied };
void SetButtonBitsVariant(ButtonBits variant);

// Builds the first state (resets the mouse driver) and makes closing the window or the
// end of a script leave through exitabt. Called once after pc::startup, before any other
// state is made.
void InputStartup();
