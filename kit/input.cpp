/*
 * Turns the clock, keyboard and mouse into single events for the InputState that polls. States
 * form a stack linked through prevstate, with curstate at the top: construction copies the state
 * below and pushes, destruction unlinks and has the state below re-apply its settings. Only the
 * top state polls the mouse, while mouseactive and globcurson are shared by all. InputStartup
 * comes first, as it resets the driver and gives the bottom state the pointer drawer that later
 * states inherit.
 */
#include "kit/input.h"

#include <cstdlib>

#include "kit/exitcheck.h"
#include "kit/program.h"
#include "platform/dos/crt.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"

InputState* curstate = nullptr;
InputState topstate{InputState::FirstTag{}};
int16_t mouseactive = 0;
int16_t globcurson = 0;
DefaultPointer defptr;

namespace {

ButtonBits g_button_bits = ButtonBits::kLive;

int32_t now_seconds() { return dos::time(nullptr); }

// The driver's live button bits (function 03h, bits 0..2).
int16_t live_buttons() {
  int col, row, buttons;
  pc::mouse_get(&col, &row, &buttons);
  return static_cast<int16_t>(buttons & 7);
}

void leave_through_exitabt() { exitabt(); }

}  // namespace

// The low byte wins when it is set: 0x1C0D gives 13 (Enter), while 0x3B00 has no character and
// gives 256 + 59 = 315 (F1).
int KeyCodeOf(uint16_t bios_word) {
  const int ch = bios_word & 0xFF;
  return ch ? ch : 256 + (bios_word >> 8);
}

void DefaultPointer::move(int, int) {
  if (mouseactive && !globcurson) {
    pc::mouse_show();
    globcurson = 1;
  }
}

void DefaultPointer::clear() {
  if (mouseactive && globcurson) {
    pc::mouse_hide();
    globcurson = 0;
  }
}

void SetButtonBitsVariant(ButtonBits variant) { g_button_bits = variant; }

void* InputState::operator new(std::size_t size) noexcept {
  return std::malloc(size);
}

void InputState::operator delete(void* p) noexcept { std::free(p); }

InputState::InputState() {
  virt.r.w = virt.r.h = 0;
  next_timeout = -1;
  timeoutfunc = nullptr;
  if (curstate) {
    if (mouseactive) curstate->pointer->clear();
    virt = curstate->virt;
    curson = curstate->curson;
    alarmtime = curstate->alarmtime;
    mousex = curstate->mousex;
    mousey = curstate->mousey;
    butstate = curstate->butstate;
    pointer = curstate->pointer;
    mickeyx = curstate->mickeyx;
    mickeyy = curstate->mickeyy;
    next_timeout = curstate->next_timeout;
    timeoutfunc = curstate->timeoutfunc;
    // With live bits, a button already held at this moment counts as down, so the new state
    // reports its release but not a second press.
    if (!mouseactive) butstate = 0;
    else if (g_button_bits == ButtonBits::kLive) butstate = live_buttons();
  } else {
    push_first();
    return;
  }
  prevstate = curstate;
  curstate = this;
  alarmtime = 0;
  mouseset();
}

void InputState::push_first() {
  int buttons = 0;
  mouseactive = pc::mouse_reset(&buttons) == 0xFFFF ? 1 : 0;
  globcurson = 0;
  pointer = &defptr;
  mickeyx = 15;
  mickeyy = 20;
  MouseOff();
  // curstate is not this state yet, so mact is 0 and only virt is recorded; no limits go to the
  // driver.
  ClearHotBounds();
  prevstate = curstate;
  curstate = this;
  alarmtime = 0;
  mouseset();
}

InputState::~InputState() {
  if (curstate != this) {
    // Destroyed out of order: the state above it must not keep pointing at it, so it is
    // taken out of the stack; nothing is re-applied, as the state on top stays in force.
    for (InputState* s = curstate; s; s = s->prevstate)
      if (s->prevstate == this) {
        s->prevstate = prevstate;
        break;
      }
    return;
  }
  if (!prevstate) return;
  if (mouseactive) pointer->clear();
  // virtset and mouseset do nothing unless their state is the current one, so curstate must change
  // before they are called.
  curstate = prevstate;
  prevstate->virtset();
  prevstate->mouseset();
  prevstate->setmick();
}

void InputStartup() {
  // Cleared before push_first, which copies curstate into prevstate; on a repeated call topstate
  // could otherwise link to itself.
  curstate = nullptr;
  topstate.prevstate = nullptr;
  topstate.virt = Rect();
  topstate.curson = 0;
  topstate.alarmtime = 0;
  topstate.mousex = topstate.mousey = 0;
  topstate.butstate = 0;
  topstate.next_timeout = -1;
  topstate.timeoutfunc = nullptr;
  topstate.push_first();
  pc::set_exit_hook(leave_through_exitabt);
}

int InputState::act() const { return curstate == this ? 1 : 0; }
int InputState::mact() const { return mouseactive && act() ? 1 : 0; }

void InputState::virtset() {
  if (!mact()) return;
  // The driver's columns are twice the screen's: the full width gives limits 0 and 638, which Get
  // halves back to 0..319.
  pc::mouse_set_hlimits(2 * virt.r.x, 2 * (virt.r.x + virt.r.w - 1));
  pc::mouse_set_vlimits(virt.r.y, virt.r.y + virt.r.h - 1);
}

void InputState::mouseset() {
  if (!mact()) return;
  if (curson) {
    int col, row, buttons;
    pc::mouse_get(&col, &row, &buttons);
    pointer->move(col / 2, row);
  } else {
    pointer->clear();
  }
}

void InputState::setmick() {
  if (mouseactive) pc::mouse_set_mickeys(mickeyx, mickeyy);
}

void InputState::MouseOn() {
  curson = 1;
  pointer->move(0, 0);
}

void InputState::MouseOff() {
  curson = 0;
  pointer->clear();
}

void InputState::SetHotBounds(int x, int y, int w, int h) {
  virt = Rect(x, y, w, h);
  virtset();
}

void InputState::ClearHotBounds() { SetHotBounds(0, 0, 320, 200); }

void InputState::Time(int32_t seconds) { alarmtime = seconds ? now_seconds() + seconds : 0; }

void InputState::TimeOut(int32_t when, InputFunc handler) {
  next_timeout = when;
  timeoutfunc = handler;
}

int InputState::Get(InputEvent& ev, int mask) {
  for (;;) {
    ev.type = 0;
    if (ExitCheck(0, 5) == 1) exitabt();
    if (next_timeout >= 0 && now_seconds() >= next_timeout) {
      // Set to 0 before the handler runs, so that a new time set by the handler is kept. Without a
      // new one the time-out stays due, and the next Get reports EV_TIMEOUT again.
      next_timeout = 0;
      if (timeoutfunc) timeoutfunc();
      ev.type = EV_TIMEOUT;
    } else if (alarmtime != 0 && now_seconds() >= alarmtime) {
      alarmtime = 0;
      ev.type = EV_TIMEOUT;
    } else if (pc::bios_key_check()) {
      ev.key = static_cast<int16_t>(KeyCodeOf(pc::bios_key_read()));
      ev.type = EV_KEY;
    } else if (mact()) {
      int col, row, buttons;
      pc::mouse_get(&col, &row, &buttons);
      const int x = col / 2, y = row;
      // Movement goes ahead of buttons. A button change seen in the same pass is left for a later
      // one, as butstate is not touched here.
      if (x != mousex || y != mousey) {
        mousex = static_cast<int16_t>(x);
        mousey = static_cast<int16_t>(y);
        ev.x = mousex;
        ev.y = mousey;
        ev.type = EV_MOVE;
        if (curson) pointer->move(x, y);
      } else {
        for (int b = 0; b < 3; ++b) {
          const int bit = 1 << b;
          if ((buttons & bit) == (butstate & bit)) continue;
          butstate = static_cast<int16_t>(butstate ^ bit);
          // Each button owns two neighbouring EV_ bits: for b = 1 a press gives 4 << 2 = 16, a
          // release 8 << 2 = 32. One change is taken per pass; others still differ from butstate
          // and follow later.
          ev.type = static_cast<uint16_t>((buttons & bit) ? (4 << (2 * b)) : (8 << (2 * b)));
          ev.x = mousex;
          ev.y = mousey;
          break;
        }
      }
    }
    if (ev.type == 0) return 0;
    // An event outside mask is used up, not kept: a key read while only mouse events are wanted is
    // dropped, and the loop polls again.
    if ((ev.type & EV_TIMEOUT) || (ev.type & mask)) return ev.type;
  }
}

int InputState::Wait(InputEvent& ev, int mask) {
  for (;;) {
    if (Get(ev, mask)) return ev.type;
    if (ExitCheck(0, 5) == 1) {
      exitabt();
      return EV_ABORT;
    }
  }
}

int InputState::Wait(InputEvent& ev, int mask, InputFunc callback) {
  for (;;) {
    if (Get(ev, mask)) return ev.type;
    if (ExitCheck(0, 5) == 1) {
      exitabt();
      return EV_ABORT;
    }
    if (callback) {
      const int r = callback();
      if (r) {
        ev.type = r == 256 ? EV_TIMEOUT : EV_CALLBACK;
        return ev.type;
      }
    }
  }
}

int InputState::OnWait(InputEvent& ev, int mask) {
  MouseOn();
  const int t = Wait(ev, mask);
  MouseOff();
  return t;
}

int InputState::OnWait(InputEvent& ev, int mask, InputFunc callback) {
  MouseOn();
  const int t = Wait(ev, mask, callback);
  MouseOff();
  return t;
}
