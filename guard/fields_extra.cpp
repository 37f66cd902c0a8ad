// Field-group operations of the games: choosing the active field, forgetting the
// fields, and the wait for Enter or Esc.
#include "kit/fields.h"
#include "kit/input.h"

namespace {

constexpr int kEnter = 13;
constexpr int kEsc = 27;

}  // namespace

void Fields::activate(Field* f) {
  Field* before = active;
  // Cleared first, so that the field being deactivated no longer counts as active while
  // it redraws itself.
  active = nullptr;
  if (before != nullptr) before->deactivate();
  active = f;
}

void Fields::ResetList() {
  first = nullptr;
  // The fields may be destroyed once the group has forgotten them; a forgotten active
  // field would otherwise still receive keys.
  active = nullptr;
}

int Fields::WaitEnter(int32_t seconds) {
  InputState state;
  state.Time(seconds);
  state.TimeOut(next_timeout, timeoutfunc);
  InputEvent event;
  for (;;) {
    const int type = state.Wait(event, EV_KEY);
    if (type == EV_TIMEOUT) return EV_TIMEOUT;
    if (type != EV_KEY) continue;
    const int r = hotkey != nullptr ? hotkey->CheckKey(event.key) : 0;
    ReArm();
    state.TimeOut(next_timeout, timeoutfunc);
    if ((event.key == kEnter || event.key == kEsc) && r == 0) return event.key;
    if (r < 0) return r;
  }
}
