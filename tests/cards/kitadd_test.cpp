// The card game's additions to the kit: the whole-bitmap colour swap, the key test without
// waiting, the wait for a key or a press, and the problem drawn with its answer.
#include <gtest/gtest.h>

#include <string>

#include "games/cards/problem_answer.h"
#include "games/cards/recolour.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "platform/pc/keyboard.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::Pixel;

// Counts the calls of Hot. The handler takes no argument through which a test could hand it a
// counter, so the count is global and has to be zeroed before every use.
int g_hot = 0;
int Hot() {
  ++g_hot;
  return 1;
}

class KitAddTest : public fieldtest::Screen {
 protected:
  void SetUp() override {
    fieldtest::Screen::SetUp();
    g_hot = 0;
  }
};

TEST(ChangeColor, SwapsAndRestoresAWholeBitmap) {
  uint8_t px[12] = {4, 1, 4, 2, 4, 4, 0, 3, 4, 9, 8, 4};
  uint8_t orig[12];
  std::copy(px, px + 12, orig);
  BitMap b;
  b.Attach(px, 4, 3);
  // No pixel holds 14 beforehand, which is what makes the way back exact: an original 14 would
  // become 4 in the second call.
  ChangeColor(b, 4, 14);
  // The copy decides what is expected, as px has been overwritten: px[0] was 4 and must be 14,
  // px[1] stays 1.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(px[i], orig[i] == 4 ? 14 : orig[i]);
  ChangeColor(b, 14, 4);
  EXPECT_TRUE(std::equal(px, px + 12, orig));
  BitMap empty;
  ChangeColor(empty, 4, 14);  // no pixels: nothing happens
}

TEST_F(KitAddTest, KeyPressedTakesOneKeyWithoutWaiting) {
  Fields group(0);
  // The kit's number for a key without a character is 256 plus its scan code: F3 has scan code
  // 0x3D, or 61, and 256 + 61 = 317.
  group.GetHotKey()->AddKey(317, Hot);
  EXPECT_EQ(group.KeyPressed(), 0) << "empty buffer";
  pc::bios_key_store(0x3D00);  // F3: a hot key
  // The high byte is the scan code and the low byte the character, 0x78 for x; F3 above has 0
  // there.
  pc::bios_key_store(0x2D78);  // x
  // One call takes one key. F3 is spent on its handler and the call gives 0, although x is already
  // waiting behind it.
  EXPECT_EQ(group.KeyPressed(), 0);
  EXPECT_EQ(g_hot, 1);
  EXPECT_EQ(group.KeyPressed(), 'x');
  EXPECT_EQ(group.KeyPressed(), 0);
}

TEST_F(KitAddTest, KeyPressedReArmsTheIdleTimeOut) {
  Fields group(0);
  group.TimeOut(30, nullptr);
  display->virtual_clock().advance(20 * 1000000LL);
  // The clock has moved 20 seconds but no key has come, so this is still the first deadline. The
  // key read below must count the 30 seconds anew, which puts the deadline at least 20 later.
  const int32_t before = group.next_timeout;
  pc::bios_key_store(0x2D78);
  EXPECT_EQ(group.KeyPressed(), 'x');
  EXPECT_GE(group.next_timeout, before + 20);
}

TEST_F(KitAddTest, WaitKeyOrMousePressGoesOnPastHotKeys) {
  struct Case {
    const char* script;
    int type;
    int key, x, y;
    int hot;
  } cases[] = {
      {"key F3\nkey F3\nkey z\n", EV_KEY, 'z', -1, -1, 2},
      {"key F3\nclick 100 50\n", EV_LBUTTON_DOWN, -1, 100, 50, 1},
      {"move 7 8\npress right\nrelease right\n", EV_RBUTTON_DOWN, -1, 7, 8, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    Fields group(0);
    group.GetHotKey()->AddKey(317, Hot);
    // The count of the previous case would otherwise be added to this one.
    g_hot = 0;
    Script(c.script);
    InputEvent ev;
    EXPECT_EQ(group.WaitKeyOrMousePress(ev, 0), c.type);
    EXPECT_EQ(g_hot, c.hot);
    // A -1 in the table marks a field that means nothing for that kind of event and is not
    // compared.
    if (c.key >= 0) {
      EXPECT_EQ(ev.key, c.key);
    }
    if (c.x >= 0) {
      EXPECT_EQ(ev.x, c.x);
      EXPECT_EQ(ev.y, c.y);
    }
  }
}

TEST_F(KitAddTest, WaitKeyOrMousePressEndsAtTheAlarm) {
  Fields group(0);
  InputEvent ev;
  const int64_t start = core::clock().wall_us();
  EXPECT_EQ(group.WaitKeyOrMousePress(ev, 5), EV_TIMEOUT);
  // The bound is a second below the five asked for, so a deadline kept in whole seconds still
  // passes.
  EXPECT_GE(core::clock().wall_us() - start, 4 * 1000000LL);
}

TEST(ProblemQueries, AnswerBlankNumbersAndLastTyped) {
  Problem p;
  p.Prob.Number[0] = 15;
  p.Prob.Number[1] = 9;
  p.Prob.Number[2] = 6;
  p.Prob.Blank = 1;
  // The answer is the number at the blank's index: Blank is 1, so Number[1], the 9 of 15, 9, 6.
  EXPECT_EQ(GetAnswer(p), 9);
  EXPECT_EQ(GetBlank(p), 1);
  EXPECT_EQ(GetNumber(p, 2), 6);
  p.num = 33;
  p.pos = 0;
  EXPECT_EQ(GetNumLast(p), -1) << "nothing typed, whatever the value";
  p.pos = 2;
  EXPECT_EQ(GetNumLast(p), 33);
}

TEST_F(KitAddTest, DisplayAnsWritesTheAnswerInItsColour) {
  Font font(FindFont("bit5x4.gft"));
  ASSERT_EQ(font.Valid, kFontLoaded);
  font.Set(15, 20, 1, 8, -1, -1, -1);
  Problem p;
  p.SetFont(&font);
  p.Prob.Number[0] = 8;
  p.Prob.Number[1] = 5;
  p.Prob.Number[2] = 3;
  p.Prob.Operator[0] = kMathAdd;
  // The blank is the sum itself, 8 = 5 + 3, so the text left in buf must be 8.
  p.Prob.Blank = 0;
  p.Prob.Orientation = kProbVertical;
  p.Prob.MaxDig = 2;
  // Colour 2 differs from the font's own 15, so the pixel test below can tell the answer's ink
  // from the font's.
  const Rectangle r = DisplayAns(p, 100, 60, 2, 0);
  EXPECT_GE(r.x, 0);
  EXPECT_STREQ(p.buf, "8");
  // The answer's glyph, right-aligned on the box's right edge and centred on its middle.
  EXPECT_EQ(Pixel(p.Prob.x - 1, p.Prob.y), 2);
  // The font's colours are as the problem's drawing left them.
  int fg = 0, bg = 0;
  font.GetColor(&fg, &bg);
  EXPECT_EQ(fg, 15);
  EXPECT_EQ(bg, 20);
}

}  // namespace
