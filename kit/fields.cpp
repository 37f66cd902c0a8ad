#include "kit/fields.h"

#include <new>

#include "kit/program.h"
#include "platform/dos/crt.h"

namespace {

// Keys, the three button presses and time-outs.
constexpr int kGroupMask = EV_KEY | EV_LBUTTON_DOWN | EV_RBUTTON_DOWN | EV_MBUTTON_DOWN;
constexpr int kPressBits = EV_LBUTTON_DOWN | EV_RBUTTON_DOWN | EV_MBUTTON_DOWN;

int32_t Now() { return dos::time(nullptr); }

}  // namespace

Fields::Fields(int mode) : hotkey(new (std::nothrow) HotKey(mode)) {
  if (mode == kFieldsStandard) TimeOut(kStandardIdleSeconds, exitabt);
}

Fields::~Fields() { delete hotkey; }

void Fields::add(Field* f) {
  if (f == nullptr) return;
  f->next = first;
  f->fields = this;
  first = f;
}

Field* Fields::Hit(int x, int y, Field* after) {
  for (Field* f = after != nullptr ? after->next : first; f != nullptr; f = f->next) {
    if (f->hit.in(x, y)) return f;
  }
  return nullptr;
}

Field* Fields::HitClickWork(int x, int y) {
  ReArm();
  // Only the topmost field under the point is asked: a field that rejects the click
  // does not pass it to one below.
  Field* f = Hit(x, y);
  if (f != nullptr && f->ClickWork(x, y) != 0) return f;
  return nullptr;
}

FieldsResult Fields::Key(int key) {
  LastKey = static_cast<int16_t>(key);
  const int r = hotkey != nullptr ? hotkey->CheckKey(key) : 0;
  ReArm();
  if (r < 0) return FieldsResult::Code(r);
  // The field that took the key is the answer, even when taking it (Enter, Tab, Esc)
  // made another field active or left none active.
  if (Field* taker = active; r == 0 && taker != nullptr && taker->Key(key) != 0) return taker;
  return {};
}

FieldsResult Fields::Event(InputEvent& event) {
  if (event.type & EV_KEY) return Key(event.key);
  if (event.type & kPressBits) return HitClickWork(event.x, event.y);
  return {};
}

void Fields::TimeOut(int32_t seconds, int (*handler)()) {
  delta_timeout = seconds;
  if (next_timeout >= 0 || seconds != 0) next_timeout = seconds != 0 ? Now() + seconds : 0;
  timeoutfunc = handler;
}

void Fields::ReArm() {
  if (next_timeout >= 0) next_timeout = Now() + delta_timeout;
}

FieldsResult Fields::DoKey(int32_t seconds) { return WaitLoop(seconds, nullptr); }

FieldsResult Fields::DoKey(int32_t seconds, int (*poll)()) { return WaitLoop(seconds, poll); }

FieldsResult Fields::WaitLoop(int32_t seconds, int (*poll)()) {
  InputState state;
  state.Time(seconds);
  InputEvent event;
  for (;;) {
    // The group's idle time-out goes to the state before every wait, so that each key
    // or click taken (hot keys included) pushes it back within this wait too.
    state.TimeOut(next_timeout, timeoutfunc);
    const int type = poll != nullptr ? state.OnWait(event, kGroupMask, poll)
                                     : state.OnWait(event, kGroupMask);
    if (type == EV_TIMEOUT) return {};
    if (type == EV_CALLBACK) return FieldsResult::Code(kFieldsCallBack);
    const FieldsResult r = Event(event);
    if ((event.type & EV_KEY) && r.empty() &&
        (hotkey == nullptr || hotkey->IsKey(event.key) == 0)) {
      LastKey = event.key;
      return FieldsResult::Code(kFieldsKey);
    }
    if (!r.empty()) return r;
  }
}
