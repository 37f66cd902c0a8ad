// The field-group additions: choosing the active field, forgetting the fields, and the
// wait for Enter or Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/fields.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::calls;

// One log for all fields, so it also shows the order of calls between different fields.
std::vector<std::string> g_log;

// A field that logs its virtual operations, and whether it was still the active one of
// its group when told to deactivate.
class Logged : public Field {
 public:
  Logged(Fields& group, std::string name) : name_(std::move(name)) {
    group.add(this);
    // Every field covers the whole screen, so a click lies inside all of them and only their
    // stacking decides which one gets it.
    hit = Rect(0, 0, 320, 200);
  }
  void deactivate() override {
    // The group's active pointer is read at the moment of the call. A group that still pointed at
    // this field would add "(active)" to the entry, and the expected logs would no longer match.
    g_log.push_back(name_ + (fields->active == this ? ".deactivate(active)" : ".deactivate"));
  }
  int ClickWork(int, int) override {
    g_log.push_back(name_ + ".click");
    return 1;
  }
  int Key(int key) override {
    g_log.push_back(name_ + ".key " + std::to_string(key));
    return 1;
  }

 private:
  std::string name_;
};

// A negative result from a hot key ends WaitEnter, which returns that same number.
int EndsWithMinus7() { return -7; }

class FieldsExtraTest : public fieldtest::Screen {
 protected:
  void SetUp() override {
    fieldtest::Screen::SetUp();
    g_log.clear();
  }
};

}  // namespace

TEST_F(FieldsExtraTest, ActivateDeactivatesThePreviousFieldFirst) {
  Fields group(0);
  Logged a(group, "a");
  Logged b(group, "b");
  group.activate(&a);
  EXPECT_TRUE(g_log.empty());
  group.activate(&b);
  // Activating the field that is already active still deactivates it once. Its entry carries no
  // "(active)", so the pointer must be cleared before the call; just setting the new field first
  // would leave it on b.
  group.activate(&b);
  group.activate(nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.deactivate", "b.deactivate", "b.deactivate"}));
  EXPECT_EQ(group.active, nullptr);
}

TEST_F(FieldsExtraTest, KeysGoThroughTheActiveFieldsVirtualKey) {
  Fields group(0);
  Logged a(group, "a");
  Logged b(group, "b");
  group.activate(&a);
  Script("key 5\n");
  // The scripted key 5 reaches the field as 53, the character code of '5'.
  EXPECT_EQ(group.DoKey(0).field, &a);
  Script("click 9 9\n");
  EXPECT_EQ(group.DoKey(0).field, &b);  // the field added last is on top
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.key 53", "b.click"}));
}

TEST_F(FieldsExtraTest, ResetListForgetsTheFieldsAndTheActiveOne) {
  Fields group(0);
  Logged a(group, "a");
  group.activate(&a);
  group.ResetList();
  EXPECT_EQ(group.first, nullptr);
  EXPECT_EQ(group.active, nullptr);
  EXPECT_EQ(group.GetHotKey(), group.hotkey);
  Script("key 5\nclick 9 9\n");
  // With no field left, the key comes back to the caller as a plain key, and the click in the next
  // call hits nothing and gives an empty result.
  EXPECT_EQ(group.DoKey(3).code, kFieldsKey);
  EXPECT_TRUE(group.DoKey(3).empty());
  EXPECT_TRUE(g_log.empty());
}

TEST_F(FieldsExtraTest, WaitEnterEndsOnEnterEscTimeOrANegativeHotKey) {
  struct Case {
    const char* script;
    int seconds;
    int result;
    int64_t elapsed;
    int help_calls;
  };
  // In turn: five seconds without input give 256; F1 calls the help once and the wait goes on to
  // Enter; Esc gives 27; F5 is passed over and q ends with its handler's -7; a click does not end
  // the wait, so Enter does after 3 of the 10 seconds.
  const Case cases[] = {
      {"", 5, 256, 5, 0},
      {"key a\nkey F1\nkey Enter\n", 0, 13, 0, 1},
      {"key x\nkey Esc\n", 0, 27, 0, 0},
      {"key F5\nkey q\n", 0, -7, 0, 0},
      {"click 5 5\nwait 3s\nkey Enter\n", 10, 13, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    // Each case needs a fresh screen, since the elapsed time and the call counts are checked from
    // zero.
    SetUp();
    Fields group(kFieldsStandard);
    group.hotkey->AddKey('q', EndsWithMinus7);
    Script(c.script);
    EXPECT_EQ(group.WaitEnter(c.seconds), c.result);
    EXPECT_EQ(Elapsed(), c.elapsed);
    EXPECT_EQ(calls().instructions, c.help_calls);
  }
}

TEST_F(FieldsExtraTest, WaitEnterPushesTheIdleTimeOutBackOnEveryKey) {
  Fields group(kFieldsStandard);
  // The three pauses add up to 600 seconds, twice the limit of 300 seen below, yet no single one
  // reaches it. The wait survives only if both the plain key and F1 restart the count.
  Script("wait 200s\nkey a\nwait 200s\nkey F1\nwait 200s\nkey Enter\n");
  EXPECT_EQ(group.WaitEnter(0), 13);
  EXPECT_EQ(calls().abt, 0);
  EXPECT_EQ(Elapsed(), 600);

  SetUp();
  Fields idle(kFieldsStandard);
  // Without any key, abt is called once after 300 seconds and the wait still returns 256.
  EXPECT_EQ(idle.WaitEnter(0), 256);
  EXPECT_EQ(calls().abt, 1);
  EXPECT_EQ(Elapsed(), 300);
}
