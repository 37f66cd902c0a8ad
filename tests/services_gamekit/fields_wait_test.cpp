// The field-group operations of the games: the idle time-out test, taking a field out,
// the key wait that keeps the hot keys live, and the button drawn by a function.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/fields.h"
#include "platform/dos/crt.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

class Plain : public Field {
 public:
  void deactivate() override { ++deactivated; }
  int ClickWork(int, int) override { return 1; }
  int Key(int) override { return 1; }
  int deactivated = 0;
};

int g_hot = 0;
int HotGoesOn() {
  ++g_hot;
  return 1;
}
int HotEnds() { return -5; }
int g_idle = 0;
int IdleHandler() {
  ++g_idle;
  return 0;
}

std::vector<std::string> g_draws;
void RecordDraw(int pressed, int x, int y, int w, int h) {
  g_draws.push_back(std::to_string(pressed) + "@" + std::to_string(x) + "," + std::to_string(y) +
                    "," + std::to_string(w) + "," + std::to_string(h));
}

class FieldsWaitTest : public fieldtest::Screen {
 protected:
  void SetUp() override {
    fieldtest::Screen::SetUp();
    g_hot = g_idle = 0;
    g_draws.clear();
  }
  void PassSeconds(int s) { display->virtual_clock().advance(s * 1000000LL); }
};

TEST_F(FieldsWaitTest, CheckTimeOutHoldsUpToTheDueSecond) {
  Fields group(0);
  EXPECT_EQ(group.CheckTimeOut(), 0);  // never armed
  group.TimeOut(10, nullptr);
  EXPECT_EQ(group.CheckTimeOut(), 1);
  PassSeconds(10);
  EXPECT_EQ(dos::time(nullptr), group.next_timeout);
  EXPECT_EQ(group.CheckTimeOut(), 1);  // the very second it falls due
  PassSeconds(1);
  EXPECT_EQ(group.CheckTimeOut(), 0);
}

TEST_F(FieldsWaitTest, RemoveUnlinksAndForgetsTheActiveField) {
  Fields group(0);
  Plain a, b, c;
  group.add(&a);
  group.add(&b);
  group.add(&c);  // list: c, b, a
  group.activate(&b);
  group.remove(&b);
  EXPECT_EQ(group.first, &c);
  EXPECT_EQ(c.next, &a);
  EXPECT_EQ(group.active, nullptr);
  EXPECT_EQ(b.deactivated, 0);
  EXPECT_EQ(b.next, &a);  // the field itself is left as it was
  group.remove(&b);       // not in the list any more: nothing
  group.remove(&c);       // the head
  group.remove(&a);       // the last one
  EXPECT_EQ(group.first, nullptr);
}

TEST_F(FieldsWaitTest, WaitKeyReturnsTheFirstKeyNoHotKeyTakes) {
  struct Case {
    const char* script;
    int result;
    int hot_calls;
  };
  const Case cases[] = {
      {"key a\n", 'a', 0},
      {"key F2\nkey F2\nkey Enter\n", 13, 2},  // hot keys that return 1: the wait goes on
      {"key F3\nkey a\n", -5, 0},             // a negative hot-key result ends it
      {"key Left\n", 331, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    fieldtest::Screen::SetUp();
    g_hot = 0;
    Fields group(0);
    group.GetHotKey()->AddKey(316, HotGoesOn);
    group.GetHotKey()->AddKey(317, HotEnds);
    Script(c.script);
    EXPECT_EQ(group.WaitKey(0), c.result);
    EXPECT_EQ(g_hot, c.hot_calls);
  }
}

TEST_F(FieldsWaitTest, WaitKeyAlarm) {
  Fields group(0);
  const int64_t before = Elapsed();
  EXPECT_EQ(group.WaitKey(5), 256);
  EXPECT_EQ(Elapsed() - before, 5);
}

TEST_F(FieldsWaitTest, WaitKeyWithoutAlarmEndsOnlyAtTheIdleTimeOutWhichKeysPushBack) {
  Fields group(0);
  group.TimeOut(10, IdleHandler);
  // A hot key at 8 seconds re-arms the idle time-out of the running wait.
  Script("wait 8s\nkey F2\n");
  group.GetHotKey()->AddKey(316, HotGoesOn);
  const int64_t before = Elapsed();
  EXPECT_EQ(group.WaitKey(0), 256);
  EXPECT_EQ(g_hot, 1);
  EXPECT_EQ(g_idle, 1);
  EXPECT_EQ(Elapsed() - before, 18);
}

TEST_F(FieldsWaitTest, ButtonDrawnByAFunctionFollowsThePress) {
  struct Case {
    const char* script;
    std::vector<std::string> draws;
    bool accepted;
  };
  const std::string on = "1@40,50,30,12", off = "0@40,50,30,12";
  const Case cases[] = {
      {"click 45 55\n", {on, off}, true},
      {"move 45 55\npress\nmove 200 150\nrelease\n", {on, off}, false},
      {"move 45 55\npress\nmove 200 150\nmove 69 61\nrelease\n", {on, off, on, off}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    fieldtest::Screen::SetUp();
    fieldtest::PaintPattern();
    g_draws.clear();
    Fields group(0);
    Plain below;
    group.add(&below);
    Button b(group, RecordDraw, 40, 50, 30, 12);
    EXPECT_EQ(group.first, &b);
    EXPECT_EQ(b.image.ptr, nullptr);
    EXPECT_EQ(b.altimage.ptr, nullptr);
    EXPECT_TRUE(g_draws.empty());  // the constructor draws nothing
    EXPECT_EQ(fieldtest::Pixel(40, 50), fieldtest::PatternAt(40, 50));
    Script(std::string(c.script) + "key z\n");
    const FieldsResult r = group.DoKey(0);
    EXPECT_EQ(g_draws, c.draws);
    EXPECT_EQ(r.field, c.accepted ? &b : nullptr);
  }
}

}  // namespace
