// The field-group waits of the card game: a key test that never blocks, and the wait for
// a key or a mouse press with the hot keys live.
#include "kit/fields.h"

namespace {
constexpr int kPressMask = EV_KEY | EV_LBUTTON_DOWN | EV_RBUTTON_DOWN | EV_MBUTTON_DOWN;
}

int Fields::KeyPressed() {
  InputState state;
  InputEvent event;
  if (state.Get(event, EV_KEY) != EV_KEY) return 0;
  const int taken = hotkey != nullptr ? hotkey->CheckKey(event.key) : 0;
  ReArm();
  return taken == 0 ? event.key : 0;
}

int Fields::WaitKeyOrMousePress(InputEvent& event, int32_t seconds) {
  InputState state;
  state.Time(seconds);
  state.TimeOut(next_timeout, timeoutfunc);
  for (;;) {
    const int type = state.OnWait(event, kPressMask);
    if (type < 0) return type;
    if (type == EV_KEY) {
      const int taken = hotkey != nullptr ? hotkey->CheckKey(event.key) : 0;
      if (next_timeout >= 0) {
        ReArm();
        state.TimeOut(next_timeout, timeoutfunc);
      }
      if (taken == 0) return EV_KEY;
      continue;
    }
    if (type == EV_LBUTTON_DOWN || type == EV_RBUTTON_DOWN || type == EV_MBUTTON_DOWN) return type;
    if (type == EV_TIMEOUT) return EV_TIMEOUT;
  }
}
