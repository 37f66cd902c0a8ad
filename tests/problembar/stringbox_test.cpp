// The answer entry box: editing keys, the width and length limits, what is redrawn, the
// cursor, clicks, and typing through a field group on the scripted display.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "kit/fields.h"
#include "kit/findfile.h"
#include "tests/problembar/bar_fixture.h"

namespace {

using namespace bartest;

enum : int {
  kBackspace = 8, kTab = 9, kEnter = 13, kEsc = 27, kShiftTab = 271, kF1 = 315, kF12 = 326,
  kHome = 327, kLeft = 331, kRight = 333, kEnd = 335, kIns = 338, kDel = 339,
};

class StringBoxTest : public Screen {
 protected:
  // A box of `length` characters at (10, 20, w, 11) in the group, in the bar's colours.
  std::unique_ptr<StringBox> MakeBox(int length, int w, const char* text) {
    std::string font = FindFont("first.gft");
    auto b = std::make_unique<StringBox>(group, 10, 20, w, 11, length, text, font.c_str());
    b->Reset(0, 0, 0, 0, 0, text, nullptr, kText, kCursor, kInterior, kLightEdge, kDarkEdge);
    return b;
  }
  // Puts the cursor at `cursor` and sends the keys; the result of the last one.
  static int Keys(StringBox& b, int cursor, std::initializer_list<int> keys) {
    b.SetCursorPos(cursor);
    int r = 0;
    for (int k : keys) r = b.Key(k);
    return r;
  }
  // Paints the inside over, so that a later redraw shows.
  static void Smudge() {
    for (int y = 21; y < 30; ++y) {
      for (int x = 11; x < 20; ++x) Pixel(x, y) = 1;
    }
  }
  static bool Redrawn() { return Pixel(11, 21) == kInterior; }

  Fields group{0};
};

TEST_F(StringBoxTest, EditingKeys) {
  struct Case {
    const char* before;
    int cursor;
    bool overwrite;
    std::initializer_list<int> keys;
    const char* after;
    int cursor_after;
  };
  const Case cases[] = {
      {"", 0, false, {'1', '2'}, "12", 2},
      {"13", 1, false, {'2'}, "123", 2},
      {"13", 1, true, {'2'}, "12", 2},
      {"12", 2, true, {'3'}, "123", 3},      // overwrite at the end extends the text
      {"123", 2, false, {kBackspace}, "13", 1},
      {"123", 0, false, {kBackspace}, "123", 0},
      {"123", 1, false, {kDel}, "13", 1},
      {"123", 3, false, {kDel}, "123", 3},
      {"123", 2, false, {kHome}, "123", 0},
      {"123", 0, false, {kEnd}, "123", 3},
      {"123", 0, false, {kLeft}, "123", 0},
      {"123", 3, false, {kRight}, "123", 3},
      {"123", 1, false, {kRight, kRight, kLeft}, "123", 2},
      {"12", 1, false, {'\x7f', 200, 31}, "12", 1},  // not printable
      {"1234", 4, false, {'5', '6'}, "12345", 5},   // five fit the width, not six
      {"12345", 0, true, {'9'}, "12345", 0},        // a full box takes nothing, even overwriting
  };
  for (const Case& c : cases) {
    auto b = MakeBox(19, 30, c.before);
    if (c.overwrite) b->Key(kIns);
    EXPECT_EQ(Keys(*b, c.cursor, c.keys), 0) << c.before;
    EXPECT_STREQ(b->GetString(), c.after) << c.before;
    EXPECT_EQ(b->GetCursorPos(), c.cursor_after) << c.before;
    // Whatever happened, the bytes behind the text up to the length limit stay zero.
    for (int i = static_cast<int>(std::strlen(c.after)); i <= b->CurrentLength(); ++i) {
      EXPECT_EQ(b->GetString()[i], 0) << c.before << " at " << i;
    }
  }
}

TEST_F(StringBoxTest, LengthLimitInBothModes) {
  auto b = MakeBox(3, 100, "");
  Keys(*b, 0, {'1', '2', '3', '4'});
  EXPECT_STREQ(b->GetString(), "123");
  Keys(*b, 1, {kIns, '9'});
  EXPECT_STREQ(b->GetString(), "123");
  EXPECT_EQ(b->GetCursorPos(), 1);
}

TEST_F(StringBoxTest, LeavingKeysEndTheGroupsActiveField) {
  for (int key : {kTab, kEnter, kEsc, kShiftTab, kF1, kF12}) {
    auto b = MakeBox(5, 40, "7");
    b->Activate();
    ASSERT_EQ(group.active, b.get());
    EXPECT_EQ(b->Key(key), 1) << key;
    EXPECT_EQ(group.active, nullptr) << key;
    EXPECT_STREQ(b->GetString(), "7");
  }
  auto b = MakeBox(5, 40, "7");
  b->Activate();
  EXPECT_EQ(b->Key(kF12 + 1), 0);
  EXPECT_EQ(group.active, b.get());
}

TEST_F(StringBoxTest, OnlyChangesAreRedrawn) {
  auto b = MakeBox(5, 40, "12");
  b->DisplayBox();
  const struct {
    int cursor;
    int key;
    bool redrawn;
  } cases[] = {{0, kBackspace, false}, {2, kDel, false}, {0, kIns, false}, {2, 'A', true},
               {0, kHome, true},       {1, kLeft, true}, {1, kBackspace, true}};
  for (const auto& c : cases) {
    b->SetString("12");
    b->SetCursorPos(c.cursor);
    Smudge();
    b->Key(c.key);
    EXPECT_EQ(Redrawn(), c.redrawn) << c.key;
  }
}

TEST_F(StringBoxTest, FrameTextAndCursor) {
  auto b = MakeBox(5, 30, "12");
  b->DisplayBox();
  EXPECT_EQ(Pixel(10, 20), kLightEdge);
  EXPECT_EQ(Pixel(38, 20), kLightEdge);
  EXPECT_EQ(Pixel(39, 20), kDarkEdge);  // the top edge stops short of the corner
  EXPECT_EQ(Pixel(10, 30), kLightEdge);
  EXPECT_EQ(Pixel(39, 30), kDarkEdge);
  EXPECT_EQ(Pixel(25, 30), kDarkEdge);
  EXPECT_EQ(Pixel(39, 25), kDarkEdge);
  EXPECT_EQ(CountColour(11, 21, 28, 9, kText), 2 * kFirstW * kFirstH);
  EXPECT_EQ(Pixel(11, 25), kText);  // the text starts one pixel in, centred on the middle row
  EXPECT_EQ(CountColour(11, 21, 28, 9, kCursor), 0);  // no cursor while not active

  b->Activate();
  b->SetCursorPos(1);
  EXPECT_EQ(CountColour(16, 21, 1, 9, kCursor), 9);  // after the first character
  EXPECT_EQ(CountColour(11, 21, 28, 9, kCursor), 9);
  group.activate(nullptr);
  EXPECT_EQ(CountColour(11, 21, 28, 9, kCursor), 0);

  // RestoreBox draws the frame at another place in the standard colours.
  ClearScreen();
  b->RestoreBox(100, 100, 20, 10);
  EXPECT_EQ(Pixel(100, 100), kLightEdge);
  EXPECT_EQ(Pixel(100, 109), kDarkEdge);  // its left edge stops short of the corner
  EXPECT_EQ(Pixel(11, 21), kInterior);
}

TEST_F(StringBoxTest, ClickPutsTheCursorUnderIt) {
  auto b = MakeBox(5, 40, "123");
  const struct {
    int x;
    int cursor;
  } cases[] = {{10, 0}, {12, 0}, {15, 0}, {16, 1}, {21, 2}, {26, 3}, {49, 3}};
  for (const auto& c : cases) {
    group.activate(nullptr);
    EXPECT_EQ(b->ClickWork(c.x, 25), 0);
    EXPECT_EQ(b->GetCursorPos(), c.cursor) << c.x;
    EXPECT_EQ(group.active, b.get());
  }
}

TEST_F(StringBoxTest, SetStringAndCursorAreClamped) {
  auto b = MakeBox(4, 100, "");
  b->SetString("123456");
  EXPECT_STREQ(b->GetString(), "1234");
  EXPECT_EQ(b->GetCursorPos(), 4);
  b->SetCursorPos(-5);
  EXPECT_EQ(b->GetCursorPos(), 0);
  b->SetCursorPos(99);
  EXPECT_EQ(b->GetCursorPos(), 4);
  // The caller may shorten the text in place and pass it back.
  b->GetString()[2] = '\0';
  b->SetString(b->GetString());
  EXPECT_STREQ(b->GetString(), "12");
  EXPECT_EQ(b->GetCursorPos(), 2);
  b->SetString(nullptr);
  EXPECT_STREQ(b->GetString(), "");
  EXPECT_EQ(b->GetCursorPos(), 2);  // a null text leaves the cursor
}

TEST_F(StringBoxTest, KeysAfterANullTextEditTheEmptyText) {
  // A null text empties a full box and leaves the cursor past the end; the next key
  // works on the empty text and nothing is stored behind it.
  const struct {
    std::initializer_list<int> keys;
    const char* after;
    int cursor_after;
  } cases[] = {
      {{'7', '8'}, "78", 2},
      {{'1', '2', '3', '4', '5', '6'}, "1234", 4},
      {{kBackspace, '5'}, "5", 1},
      {{kIns, '6', '9'}, "69", 2},
      {{kLeft, '3'}, "3", 1},
      {{kDel}, "", 0},
  };
  for (const auto& c : cases) {
    auto b = MakeBox(4, 100, "1234");
    b->SetString(nullptr);
    ASSERT_EQ(b->GetCursorPos(), 4);
    for (int k : c.keys) b->Key(k);
    EXPECT_STREQ(b->GetString(), c.after);
    EXPECT_EQ(b->GetCursorPos(), c.cursor_after) << c.after;
    for (int i = static_cast<int>(std::strlen(c.after)); i <= b->BufferLength(); ++i)
      EXPECT_EQ(b->GetString()[i], 0) << c.after << " at " << i;
  }
}

TEST_F(StringBoxTest, ResetKeepsWhatItIsNotGiven) {
  StringBox b;
  EXPECT_EQ(b.GetString(), nullptr);
  b.SetString("x");  // no buffer: nothing happens
  b.Reset(5, 6, 30, 11, 4, "12", first.get(), 1, 2, 3, 4, 5);
  b.Key(kIns);
  b.Reset(0, 0, 0, 0, 0, nullptr, nullptr, -1, -1, -1, -1, -1);
  EXPECT_EQ(b.hit.r.x, 5);
  EXPECT_EQ(b.hit.r.w, 30);
  EXPECT_EQ(b.GetFont(), first.get());
  EXPECT_EQ(b.FontColor(), 1);
  EXPECT_EQ(b.DarkEdgeColor(), 5);
  EXPECT_STREQ(b.GetString(), "");
  EXPECT_EQ(b.CurrentLength(), 4);
  EXPECT_EQ(b.InsertMode(), 0);  // Reset leaves the mode
  b.Reset(0, 0, 0, 0, 0, nullptr, nullptr, 0, -1, -1, -1, -1);
  EXPECT_EQ(b.FontColor(), 0);
}

TEST_F(StringBoxTest, LongerLengthNeverPassesTheBuffer) {
  StringBox b(2);
  EXPECT_EQ(b.CurrentLength(), 0);
  b.Reset(10, 20, 200, 11, 0, nullptr, first.get(), -1, -1, -1, -1, -1);
  b.Key('1');
  EXPECT_STREQ(b.GetString(), "");  // nothing can be typed before a length is given
  b.Reset(0, 0, 0, 0, 12, "123456789012345", nullptr, -1, -1, -1, -1, -1);
  EXPECT_GE(b.BufferLength(), b.CurrentLength());
  EXPECT_STREQ(b.GetString(), "123456789012");
  b.SetCursorPos(12);
  b.Key('3');
  EXPECT_STREQ(b.GetString(), "123456789012");
}

TEST_F(StringBoxTest, TypedThroughTheGroup) {
  auto b = MakeBox(6, 60, "");
  b->DisplayBox();
  b->Activate();
  Script("type 45\nkey Left\ntype 1\nkey Backspace\nkey End\ntype 6\nclick 12 25\ntype 3\nkey Enter\n");
  // Each key the box used comes back as a key nobody took; Enter leaves the box.
  FieldsResult r;
  int waits = 0;
  do {
    r = group.DoKey(0);
  } while (r.field == nullptr && r.code == kFieldsKey && group.GetKey() != kEnter && ++waits < 50);
  EXPECT_EQ(group.GetKey(), kEnter);
  EXPECT_STREQ(b->GetString(), "3456");
  EXPECT_EQ(group.active, nullptr);
  EXPECT_EQ(CountColour(11, 21, 58, 9, kText), 4 * kFirstW * kFirstH);
  EXPECT_EQ(abt_calls(), 0);
}

}  // namespace
