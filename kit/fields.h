// Fields: the field group of a screen, its list of fields with the active one, its
// hot keys, its idle time-out and its sprites; DoKey is the event loop of every screen.
#pragma once
#include <cstdint>

#include "kit/field.h"
#include "kit/fields_result.h"
#include "kit/hotkey.h"
#include "kit/input.h"
#include "kit/sprites.h"

// The mode of a standard group: F1 help and F5 status screen as hot keys, and an idle
// time-out that leaves the program through exitabt.
constexpr int kFieldsStandard = 2;
// The idle time-out of a standard group, in seconds.
constexpr int32_t kStandardIdleSeconds = 300;

class Fields {
 public:
  // An empty group with its own hot-key table (mode 2: the standard table and the idle
  // time-out of 300 seconds calling exitabt) and a sprite set on the screen.
  explicit Fields(int mode);
  // Frees the hot-key table and the sprites; the fields belong to their owners.
  ~Fields();
  Fields(const Fields&) = delete;
  Fields& operator=(const Fields&) = delete;

  // Puts the field at the head of the list and makes this group its owner.
  void add(Field* f);
  // The first field after `after` (null: from the head) whose hit rectangle holds (x, y).
  Field* Hit(int x, int y, Field* after = nullptr);
  // Re-arms the idle time-out and offers the click to the first field under (x, y):
  // that field when it accepted, else null.
  Field* HitClickWork(int x, int y);
  // Offers a key to the hot keys, then to the active field (below).
  FieldsResult Key(int key);
  // A key to Key, a button press to HitClickWork, anything else: nothing.
  FieldsResult Event(InputEvent& event);
  // The last key that Key saw.
  int GetKey() const { return LastKey; }
  // Sets the idle time-out's length and handler: a non-zero length arms it from now; 0
  // leaves a disarmed group disarmed and makes an armed one due at once.
  void TimeOut(int32_t seconds, int (*handler)());
  // Re-arms an armed idle time-out from now.
  void ReArm();

  // Waits for a key, a click or a time-out (seconds = 0: no alarm) and hands it on:
  // the field that took it; code 1 a key nobody took; 0 the alarm or idle time-out;
  // a negative code from a hot key's handler.
  FieldsResult DoKey(int32_t seconds);
  // The same, with `poll` called after every empty poll: code 1024 when it ended the wait.
  FieldsResult DoKey(int32_t seconds, int (*poll)());

  // Makes `f` (may be null) the active field, telling the one active before.
  void activate(Field* f);
  HotKey* GetHotKey() { return hotkey; }
  // Forgets every field, and with them the active one, without destroying them.
  void ResetList();
  // Waits for Enter or Esc (their code), the alarm or idle time-out (256) or a hot key's
  // negative result; other keys and hot keys are taken and the wait goes on.
  int WaitEnter(int32_t seconds);

  // Defined with the game services: the idle time-out test, removing a field, and the
  // key wait that keeps the hot keys live.
  int CheckTimeOut();
  void remove(Field* f);
  int WaitKey(int32_t seconds);
  // Defined with the card game: the key test without waiting, and the wait for a key or
  // a mouse press.
  int KeyPressed();
  int WaitKeyOrMousePress(InputEvent& event, int32_t seconds);

  Field* first = nullptr;
  Field* active = nullptr;
  int16_t LastKey = 0;
  int32_t next_timeout = -1;  // absolute time in seconds; negative: no idle time-out
  int32_t delta_timeout = 0;  // the length, to re-arm it
  int (*timeoutfunc)() = nullptr;
  HotKey* hotkey = nullptr;
  SaveAnim an;

 private:
  FieldsResult WaitLoop(int32_t seconds, int (*poll)());
};
