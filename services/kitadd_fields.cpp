// Field-group operations of the games: the idle time-out test, taking a field out of the
// group, and the key wait that keeps the hot keys live.
#include "kit/fields.h"
#include "kit/input.h"
#include "platform/dos/crt.h"

int Fields::CheckTimeOut() {
  if (next_timeout < 0) return 0;
  return dos::time(nullptr) <= next_timeout ? 1 : 0;
}

void Fields::remove(Field* f) {
  if (f == nullptr) return;
  for (Field** link = &first; *link != nullptr; link = &(*link)->next) {
    if (*link != f) continue;
    *link = f->next;
    // The group is left without an active field; the field is not told, since it is no
    // longer the group's business.
    if (active == f) active = nullptr;
    return;
  }
}

int Fields::WaitKey(int32_t seconds) {
  InputState state;
  state.Time(seconds);
  state.TimeOut(next_timeout, timeoutfunc);
  InputEvent event;
  for (;;) {
    const int type = state.Wait(event, EV_KEY);
    if (type == EV_TIMEOUT) return EV_TIMEOUT;
    if (type != EV_KEY) continue;
    const int r = hotkey != nullptr ? hotkey->CheckKey(event.key) : 0;
    if (next_timeout >= 0) {
      ReArm();
      state.TimeOut(next_timeout, timeoutfunc);
    }
    if (r == 0) return event.key;
    if (r < 0) return r;
  }
}
