// Input events and the stack of input states, on the scripted display's virtual clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "kit/alpha.h"
#include "kit/exitcheck.h"
#include "kit/input.h"
#include "kit/program.h"
#include "platform/dos/crt.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/scripted_display.h"

// Has external linkage, unlike the helpers below. No test calls it directly: the count shows that
// the input code did, on a remote exit request.
int g_abt_calls = 0;
void abt(int, int) { ++g_abt_calls; }
int instructions() { return 0; }

namespace {

// Powers up a fresh scripted machine for each test and puts back the process-wide settings an
// earlier test may have changed: NID, the exit check's memory and the button variant.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("TZ", "UTC", 1);
    tzset();
    unsetenv("NID");
    ResetExitCheck();
    g_abt_calls = 0;
    SetButtonBitsVariant(ButtonBits::kLive);
    start(true);
  }
  void TearDown() override { pc::shutdown(); }

  // The order matters: the mouse driver's presence is set before power-on, and the input code
  // starts on a machine that is already running.
  void start(bool mouse) {
    pc::set_mouse_driver_loaded(mouse);
    auto d = std::make_unique<pc::ScriptedDisplay>();
    // The raw pointer is taken before ownership moves to the machine; it must not be used after
    // pc::shutdown.
    display_ = d.get();
    pc::power_on(std::move(d));
    InputStartup();
  }
  void script(const char* text) {
    std::string error;
    ASSERT_TRUE(display_->add_script(text, &error)) << error;
  }
  void advance_seconds(int s) { display_->virtual_clock().advance(s * 1000000LL); }

  pc::ScriptedDisplay* display_ = nullptr;
};

// Sets the eleven lowest mask bits, so that no event these tests feed in is filtered out.
constexpr int kAll = 0x7FF;

// All five inputs are waiting before the first poll, so the order of the results comes from Get
// and not from the order of arrival: the key was fed in after the move but is reported first.
TEST_F(InputTest, OnePollReportsOneEventKeyFirstThenMoveThenButtonsInOrder) {
  InputState st;
  InputEvent ev;
  st.Get(ev, kAll);  // takes the first position (the driver starts at the centre)
  pc::mouse_input_position(40, 30);
  pc::keyboard_input(0x1E, 0, true);
  pc::mouse_input_button(0, true);
  pc::mouse_input_button(1, true);
  pc::mouse_input_button(2, true);

  const struct { int type, key, x, y; } expect[] = {
      {EV_KEY, 'a', -1, -1},
      {EV_MOVE, -1, 40, 30},
      {EV_LBUTTON_DOWN, -1, 40, 30},
      {EV_RBUTTON_DOWN, -1, 40, 30},
      {EV_MBUTTON_DOWN, -1, 40, 30},
  };
  for (const auto& e : expect) {
    ASSERT_EQ(st.Get(ev, kAll), e.type);
    if (e.key >= 0) {
      EXPECT_EQ(ev.key, e.key);
    }
    if (e.x >= 0) {
      EXPECT_EQ(ev.x, e.x);
      EXPECT_EQ(ev.y, e.y);
    }
  }
  EXPECT_EQ(st.Get(ev, kAll), 0);
  pc::mouse_input_button(1, false);
  EXPECT_EQ(st.Get(ev, kAll), EV_RBUTTON_UP);
  // Left counts 1, right 2 and middle 4; with the right button released, 7 becomes 5.
  EXPECT_EQ(st.butstate, 5);
}

// A masked event is used up, not kept for later: the move updates the state's position, and a
// following Get with the full mask does not report it.
TEST_F(InputTest, MaskedEventsAreDroppedInsideTheSameCall) {
  InputState st;
  InputEvent ev;
  st.Get(ev, kAll);
  pc::mouse_input_position(200, 150);
  EXPECT_EQ(st.Get(ev, EV_KEY), 0);
  EXPECT_EQ(st.mousex, 200) << "the move was seen and dropped";
  EXPECT_EQ(st.Get(ev, kAll), 0);
  pc::mouse_input_position(10, 10);
  pc::keyboard_input(0x1C, 0, true);
  // The move must not cost a poll: the same call drops it and goes on to the key.
  EXPECT_EQ(st.Get(ev, EV_KEY), EV_KEY);
  EXPECT_EQ(ev.key, 13);
}

// Keys without a character get 256 plus the scan code: F5 has scan code 63, giving 319, and Up has
// 72, giving 328.
TEST_F(InputTest, KeyCodesAreTheCharacterOr256PlusTheScanCode) {
  const struct { const char* key; int code; } cases[] = {
      {"F5", 319}, {"F1", 315}, {"Esc", 27}, {"a", 97}, {"Enter", 13}, {"Backspace", 8},
      {"Up", 328}, {"Left", 331}, {"Right", 333}, {"Down", 336}, {"F4", 318}};
  InputState st;
  for (const auto& c : cases) {
    script((std::string("key ") + c.key).c_str());
    InputEvent ev;
    ASSERT_EQ(st.Wait(ev, EV_KEY), EV_KEY) << c.key;
    EXPECT_EQ(ev.key, c.code) << c.key;
  }
}

int g_timeouts = 0;
int count_timeout() {
  ++g_timeouts;
  return 0;
}

TEST_F(InputTest, IdleTimeOutIsDeliveredWhateverTheMaskAfterItsHandler) {
  g_timeouts = 0;
  InputState st;
  InputEvent ev;
  st.Get(ev, kAll);
  // TimeOut takes an absolute time, whereas Time counts seconds from now.
  st.TimeOut(dos::time(nullptr) + 10, count_timeout);
  st.Time(5);
  // Nothing is due yet; the mask of 0 shows below that time-outs are not subject to it.
  EXPECT_EQ(st.Get(ev, 0), 0);
  advance_seconds(10);
  // Both are due: the idle time-out goes first.
  EXPECT_EQ(st.Get(ev, 0), EV_TIMEOUT);
  EXPECT_EQ(g_timeouts, 1);
  // Delivery clears the idle time-out, but the alarm stays pending for the next call.
  EXPECT_EQ(st.next_timeout, 0);
  EXPECT_NE(st.alarmtime, 0);
  st.TimeOut(-1, nullptr);
  EXPECT_EQ(st.Get(ev, 0), EV_TIMEOUT);
  EXPECT_EQ(st.alarmtime, 0);
  // The alarm came as the same event type without running the idle handler again.
  EXPECT_EQ(g_timeouts, 1);
  EXPECT_EQ(st.Get(ev, 0), 0);
}

// The wait itself moves the virtual clock on, so five minutes pass without real waiting and end
// exactly on the alarm's second.
TEST_F(InputTest, WaitEndsAtTheAlarmOnTheVirtualClock) {
  InputState st;
  st.Time(300);
  const int32_t start = dos::time(nullptr);
  InputEvent ev;
  EXPECT_EQ(st.Wait(ev, EV_KEY), EV_TIMEOUT);
  EXPECT_EQ(dos::time(nullptr) - start, 300);
}

// The newest state is the current one. It copies the idle time-out and handler of the state below
// but starts without an alarm, and its destructor makes the lower state current again with its own
// mouse limits.
TEST_F(InputTest, NestedStateInheritsTimeOutButNotAlarmAndPopsBack) {
  InputState outer;
  outer.Time(30);
  outer.TimeOut(12345, count_timeout);
  outer.SetHotBounds(0, 0, 320, 200);
  {
    InputState inner;
    EXPECT_EQ(curstate, &inner);
    EXPECT_EQ(inner.prevstate, &outer);
    EXPECT_EQ(inner.alarmtime, 0);
    EXPECT_EQ(inner.next_timeout, 12345);
    EXPECT_EQ(inner.timeoutfunc, &count_timeout);
    inner.SetHotBounds(100, 50, 40, 30);
    int c0, c1, r0, r1;
    // Columns reach the driver doubled, rows as they are: x 100 to 139 becomes 200 to 278, and y
    // 50 to 79 stays.
    pc::mouse_limits(&c0, &c1, &r0, &r1);
    EXPECT_EQ(c0, 200);
    EXPECT_EQ(c1, 278);
    EXPECT_EQ(r0, 50);
    EXPECT_EQ(r1, 79);
    // A state that is not on top does not count as active.
    EXPECT_EQ(outer.act(), 0);
  }
  EXPECT_EQ(curstate, &outer);
  int c0, c1, r0, r1;
  pc::mouse_limits(&c0, &c1, &r0, &r1);
  EXPECT_EQ(c0, 0);
  EXPECT_EQ(c1, 638);
  EXPECT_EQ(r0, 0);
  EXPECT_EQ(r1, 199);
  EXPECT_NE(outer.alarmtime, 0);
}

TEST_F(InputTest, AStateDestroyedOutOfOrderLeavesTheStackWhole) {
  InputState base;
  auto* a = new InputState;
  ASSERT_NE(a, nullptr);
  {
    InputState b;
    // Removes the middle of three states, so b has to be linked to base; otherwise leaving the
    // block would restore a deleted state.
    delete a;
    EXPECT_EQ(curstate, &b);
    EXPECT_EQ(b.prevstate, &base) << "no pointer to the destroyed state is left";
  }
  EXPECT_EQ(curstate, &base);
}

bool g_shown_in_wait = false;
int note_pointer() {
  // Samples the pointer from inside the wait, since it is hidden again by the time OnWait returns.
  g_shown_in_wait = pc::mouse_pointer_shown();
  return 0;
}
// What a wait callback returns decides how the wait goes on: 0 keeps waiting, 256 ends it as
// EV_TIMEOUT, and 7 ends it as EV_CALLBACK.
int end_with_256() { return 256; }
int end_with_7() { return 7; }

TEST_F(InputTest, OnWaitShowsThePointerOnlyWhileWaiting) {
  InputState st;
  g_shown_in_wait = false;
  script("idle\nkey x");
  InputEvent ev;
  EXPECT_EQ(st.OnWait(ev, EV_KEY, note_pointer), EV_KEY);
  EXPECT_TRUE(g_shown_in_wait);
  EXPECT_FALSE(pc::mouse_pointer_shown());
  EXPECT_EQ(st.Wait(ev, EV_KEY, end_with_256), EV_TIMEOUT);
  EXPECT_EQ(st.Wait(ev, EV_KEY, end_with_7), EV_CALLBACK);
  EXPECT_EQ(ev.type, EV_CALLBACK);
}

TEST_F(InputTest, WithoutAMouseOnlyKeysComeAndNoPointerIsShown) {
  // SetUp has already started a machine with a mouse, which must be shut down before one without
  // it can start.
  pc::shutdown();
  start(false);
  EXPECT_EQ(mouseactive, 0);
  InputState st;
  // Starts as true, so a false afterwards proves that the callback ran and saw no pointer.
  g_shown_in_wait = true;
  script("click 10 10\nkey F5");
  InputEvent ev;
  // The click stands first in the script, yet the key is the first event to come out.
  EXPECT_EQ(st.OnWait(ev, 0x1FF, note_pointer), EV_KEY);
  EXPECT_EQ(ev.key, 319);
  EXPECT_FALSE(g_shown_in_wait);
  EXPECT_EQ(globcurson, 0);
}

// Live bits make a new state start from the buttons as they are now; copied bits make it start
// from what the outer state last saw. A press the outer state has not polled yet tells the two
// apart.
TEST_F(InputTest, ButtonBitsOfANewStateFollowTheProgramsVariant) {
  for (ButtonBits v : {ButtonBits::kLive, ButtonBits::kCopied}) {
    SetButtonBitsVariant(v);
    InputState outer;
    InputEvent ev;
    outer.Get(ev, kAll);
    pc::mouse_input_button(0, true);  // down before the outer state saw it
    {
      InputState inner;
      const int type = inner.Get(ev, kAll);
      if (v == ButtonBits::kLive) {
        EXPECT_EQ(inner.butstate, 1);
        EXPECT_EQ(type, 0) << "live bits: the press is not reported again";
      } else {
        EXPECT_EQ(type, EV_LBUTTON_DOWN) << "copied bits: the new state reports the press";
      }
    }
    pc::mouse_input_button(0, false);
    // Lets the outer state take the release, so the next variant starts with no button down.
    outer.Get(ev, kAll);
  }
}

// Builds a request file in a real folder mapped to drive Q:, then waits for a key that does not
// come. The request has to end the wait by itself.
TEST_F(InputTest, RemoteExitRequestLeadsToExitabtAndAbort) {
  char dir[] = "/tmp/kitinXXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  mkdir((std::string(dir) + "/ALPHA").c_str(), 0755);
  char name[16];
  TextIdToFilename("5", name);
  std::ofstream(std::string(dir) + "/ALPHA/" + name + ".EXT") << "E";
  setenv("DOSDRIVE_Q", dir, 1);
  setenv("QUILLMOOR", "Q:", 1);
  setenv("NID", "5", 1);
  InputState st;
  InputEvent ev;
  int type = 0;
  // Other results may come before the abort, so a few waits are allowed; the limit keeps a failure
  // from looping for ever.
  for (int i = 0; i < 5 && type != EV_ABORT; ++i) type = st.Wait(ev, EV_KEY);
  EXPECT_EQ(type, EV_ABORT);
  // The abort is told by the return value alone; the event's own type stays 0.
  EXPECT_EQ(ev.type, 0);
  EXPECT_GE(g_abt_calls, 1);
  unsetenv("NID");
  unsetenv("QUILLMOOR");
  std::system((std::string("rm -rf ") + dir).c_str());
}

}  // namespace
