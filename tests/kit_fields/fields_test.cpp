// Field groups through the scripted display on the virtual clock: dispatch of keys and
// clicks, the results of DoKey, the standard group's F1 and F5, and the idle time-out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/fields.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::calls;

// A field that records what reaches it and answers as told.
class Probe : public Field {
 public:
  // The two answers are fixed for the probe's life: nonzero takes the click or key, 0 refuses it.
  Probe(Fields& group, int x, int y, int w, int h, int click_answer, int key_answer)
      : click_answer_(click_answer), key_answer_(key_answer) {
    group.add(this);
    hit = Rect(x, y, w, h);
  }
  void deactivate() override { ++deactivations; }
  int ClickWork(int x, int y) override {
    clicks.push_back({x, y});
    return click_answer_;
  }
  int Key(int key) override {
    // Recorded before answering, so a refused key is seen as well.
    keys.push_back(key);
    return key_answer_;
  }

  std::vector<std::pair<int, int>> clicks;
  std::vector<int> keys;
  int deactivations = 0;

 private:
  int click_answer_;
  int key_answer_;
};

int g_handler_calls = 0;
int CountingHandler() {
  ++g_handler_calls;
  return 0;
}
// Only a negative result ends the wait; a handler that returns 0 leaves the group waiting.
int EndsWaitWithMinus5() { return -5; }

// Links the binding in at the head, ahead of any already in the table. Keys are held as 16-bit
// codes, hence the cast.
void BindFirst(Fields& group, int key, int (*handler)()) {
  group.hotkey->first = new KeyFunc{static_cast<int16_t>(key), handler, group.hotkey->first};
}

class FieldsTest : public fieldtest::Screen {};

}  // namespace

TEST_F(FieldsTest, StandardGroupRunsHelpAndStatusAndGoesOnWaiting) {
  Fields group(kFieldsStandard);
  // The first three keys are used up by the bindings. Nothing is bound to x and no field is
  // active, so x ends the wait.
  Script("key F1\nkey F5\nkey F1\nkey x\n");
  const FieldsResult r = group.DoKey(0);
  EXPECT_EQ(r.field, nullptr);
  EXPECT_EQ(r.code, kFieldsKey);
  EXPECT_EQ(group.GetKey(), 'x');
  EXPECT_EQ(calls().instructions, 2);
  EXPECT_EQ(calls().status, 1);
  EXPECT_EQ(calls().abt, 0);
}

TEST_F(FieldsTest, HotKeyIsNeverOfferedToTheActiveField) {
  Fields group(kFieldsStandard);
  Probe field(group, 0, 0, 10, 10, 0, 1);
  group.active = &field;
  Script("key F1\nkey a\n");
  const FieldsResult r = group.DoKey(0);
  EXPECT_EQ(r.field, &field);
  // F1 is missing from the list because the hot-key table is asked before the active field.
  EXPECT_EQ(field.keys, std::vector<int>{'a'});
  EXPECT_EQ(calls().instructions, 1);
}

TEST_F(FieldsTest, KeyRefusedByActiveFieldEndsWaitAsUntakenKey) {
  Fields group(0);
  Probe field(group, 0, 0, 10, 10, 0, 0);
  group.active = &field;
  Script("key Left\n");
  const FieldsResult r = group.DoKey(0);
  EXPECT_EQ(r.code, kFieldsKey);
  // Left has no character, so its code is 256 plus the scan code: 256 + 75 = 331.
  EXPECT_EQ(group.GetKey(), 331);
  EXPECT_EQ(field.keys, std::vector<int>{331});
}

TEST_F(FieldsTest, FieldThatLeavesOnTheKeyIsStillTheAnswer) {
  // A field that gives up being active when it takes Enter, as an answer box does.
  class LeavesOnEnter : public Probe {
   public:
    using Probe::Probe;
    int Key(int key) override {
      Probe::Key(key);
      // Once this has run, DoKey can no longer learn from active which field took the key; it has
      // to remember the field it asked.
      if (key == 13) fields->active = nullptr;
      return 1;
    }
  };
  Fields group(0);
  LeavesOnEnter field(group, 0, 0, 10, 10, 0, 1);
  group.active = &field;
  Script("key Enter\n");
  const FieldsResult r = group.DoKey(0);
  EXPECT_EQ(r.field, &field);
  EXPECT_EQ(group.active, nullptr);
}

TEST_F(FieldsTest, NegativeHotKeyResultEndsTheWaitWithIt) {
  Fields group(0);
  BindFirst(group, 'q', EndsWaitWithMinus5);
  Script("key q\n");
  const FieldsResult r = group.DoKey(0);
  EXPECT_EQ(r.field, nullptr);
  EXPECT_EQ(r.code, -5);
  EXPECT_EQ(group.GetKey(), 'q');
}

TEST_F(FieldsTest, OnlyTheFieldAddedLastUnderTheClickIsOffered) {
  Fields group(0);
  Probe below(group, 10, 10, 50, 50, 1, 0);
  Probe above(group, 30, 30, 50, 50, 0, 0);  // rejects every click
  // The point (40, 40) lies in both boxes, but the refusal by the upper field is final and the
  // lower one is not asked. (20, 20) lies in the lower box alone.
  Script("click 40 40\nclick 20 20\n");
  const FieldsResult r = group.DoKey(0);
  EXPECT_EQ(r.field, &below);
  EXPECT_EQ(above.clicks, (std::vector<std::pair<int, int>>{{40, 40}}));
  EXPECT_EQ(below.clicks, (std::vector<std::pair<int, int>>{{20, 20}}));
  EXPECT_EQ(group.Hit(40, 40), &above);
  // With a field as third argument the search goes on beneath that field.
  EXPECT_EQ(group.Hit(40, 40, &above), &below);
  EXPECT_EQ(group.Hit(5, 5), nullptr);
}

TEST_F(FieldsTest, ClickOnNothingAndReleasesKeepTheWaitGoing) {
  Fields group(0);
  Button button(group, 100, 100, 20, 10);
  // The first click hits no field, and neither it nor its release ends the wait. The second shows
  // that the right mouse button works a button too.
  Script("click 5 5\nclick 110 105 right\n");
  const FieldsResult r = group.DoKey(0);
  EXPECT_EQ(r.field, &button);
}

TEST_F(FieldsTest, AlarmEndsTheWaitWithZero) {
  Fields group(0);
  const FieldsResult r = group.DoKey(10);
  EXPECT_TRUE(r.empty());
  EXPECT_EQ(Elapsed(), 10);
  EXPECT_EQ(calls().abt, 0);
}

TEST_F(FieldsTest, PollCallBackEndsTheWait) {
  Fields group(0);
  static int polls;
  polls = 0;
  // The call-back runs on each poll, and its first nonzero answer, on the third poll, ends the
  // wait.
  const FieldsResult r = group.DoKey(0, [] { return ++polls == 3 ? 1 : 0; });
  EXPECT_EQ(r.code, kFieldsCallBack);
  Fields other(0);
  // 256 is not zero but its low byte is, and the wait ends with an empty result instead of
  // kFieldsCallBack.
  const FieldsResult t = other.DoKey(0, [] { return 256; });
  EXPECT_TRUE(t.empty());
}

TEST_F(FieldsTest, StandardGroupLeavesThroughExitabtAfter300IdleSeconds) {
  Fields group(kFieldsStandard);
  const FieldsResult r = group.DoKey(0);
  EXPECT_TRUE(r.empty());
  EXPECT_EQ(calls().abt, 1);
  EXPECT_EQ(calls().abt_code, 0);
  EXPECT_EQ(Elapsed(), 300);
}

// Every input the group takes pushes the idle time-out back, within the running wait too:
// a pupil who keeps using the hot keys or clicking is not thrown out.
TEST_F(FieldsTest, HotKeysAndClicksReArmTheIdleTimeOutDuringTheWait) {
  struct Case {
    const char* script;
    int64_t timed_out_at;
  };
  // Each time-out falls 300 seconds after the last input: 200 + 200 + 300 = 700, and 250 + 300 =
  // 550 even though that click hits no field.
  const Case cases[] = {
      {"wait 200s\nkey F1\nwait 200s\nkey F5\n", 700},
      {"wait 250s\nclick 3 3\n", 550},
      {"wait 299s\nkey F1\nwait 299s\nkey F1\nwait 299s\nkey F5\n", 299 * 3 + 300},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Gives each case its own display, clock and counts; otherwise abt would already stand at 1
    // when the second case starts.
    SetUp();
    Fields group(kFieldsStandard);
    Script(c.script);
    const FieldsResult r = group.DoKey(0);
    EXPECT_TRUE(r.empty());
    EXPECT_EQ(calls().abt, 1);
    EXPECT_EQ(calls().last_abt_wall_s - start_wall_s, c.timed_out_at);
  }
}

TEST_F(FieldsTest, ZeroLengthTimeOutIsDueAtOnceOnlyWhenArmed) {
  g_handler_calls = 0;
  Fields armed(0);
  // Arms the time-out first, since a length of 0 takes effect only on one that is already running.
  armed.TimeOut(60, nullptr);
  armed.TimeOut(0, CountingHandler);
  EXPECT_TRUE(armed.DoKey(0).empty());
  EXPECT_EQ(g_handler_calls, 1);
  EXPECT_EQ(Elapsed(), 0);

  Fields disarmed(0);
  disarmed.TimeOut(0, CountingHandler);
  EXPECT_LT(disarmed.next_timeout, 0);
  // The alarm ends this wait after 5 seconds, and the handler count stays at 1.
  EXPECT_TRUE(disarmed.DoKey(5).empty());
  EXPECT_EQ(g_handler_calls, 1);
  EXPECT_EQ(Elapsed(), 5);
}

TEST_F(FieldsTest, KeyAndClickReArmAnArmedTimeOutButNeverArmADisarmedOne) {
  Fields group(0);
  group.Key('a');
  EXPECT_EQ(group.next_timeout, -1);
  group.TimeOut(40, nullptr);
  const int32_t armed_at = group.next_timeout;
  // Lets 30 of the 40 seconds pass. The click then sets the time-out to 40 seconds from that
  // moment, which is 30 later than before.
  group.DoKey(30);
  group.HitClickWork(1, 1);
  EXPECT_EQ(group.next_timeout, armed_at + 30);
  EXPECT_EQ(group.delta_timeout, 40);
}
