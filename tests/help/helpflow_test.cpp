// The help text flow with a fixed-width measure: codes, rows, word wrap and limits.
#include "services/helpflow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

struct Piece {
  std::string text;
  int x, y, fg, bg, face;
};

// Every character is 6 pixels wide except those in `zero_width`, which have no glyph.
class FakeTarget : public HelpFlowTarget {
 public:
  int TextWidth(const char* text) override {
    int w = 0;
    for (const char* p = text; *p; ++p)
      if (zero_width.find(*p) == std::string::npos) w += 6;
    return w;
  }
  bool LinesFull() override { return static_cast<int>(lines.size()) >= kHelpMaxLines; }
  bool MakeTextLine(const char* text, int x, int y, int fg, int bg, int face) override {
    lines.push_back({text, x, y, fg, bg, face});
    return true;
  }
  // The text of each row, the lines of one y joined in order.
  std::map<int, std::string> Rows() const {
    std::map<int, std::string> rows;
    for (const Piece& p : lines) rows[p.y] += p.text;
    return rows;
  }
  std::vector<std::string> RowTexts() const {
    std::vector<std::string> out;
    for (auto& [y, t] : Rows()) out.push_back(t);
    return out;
  }
  std::string zero_width;
  std::vector<Piece> lines;
};

// A window at x 10 whose text area starts at (15, 20) and is 100 pixels wide, lines of 10:
// rows start at x 15 and text may reach x 10 + 100 - 5 = 105, so 15 characters fit a row.
struct Flow {
  FakeTarget target;
  HelpFlow flow{target, 10, 15, 20, 100, 10, 5, 5};
};

TEST(HelpFlow, JoinsTextAndStartsRowsOnlyAtCodes) {
  struct Case {
    std::vector<const char*> texts;
    std::vector<std::string> rows;
  } cases[] = {
      {{"Hello", "world"}, {"Helloworld"}},
      {{"Hello %Nworld"}, {"Hello ", "world"}},
      {{"50%% off"}, {"50% off"}},
      {{"a%Qb%z"}, {"ab"}},
      {{"a%nb"}, {"a", "b"}},
  };
  for (const Case& c : cases) {
    Flow f;
    for (const char* t : c.texts) f.flow.AddText(t);
    EXPECT_EQ(f.target.RowTexts(), c.rows) << c.texts[0];
  }
}

TEST(HelpFlow, EmptyRowsAndPenAfterText) {
  Flow f;
  f.flow.AddText("a%N%Nb");
  ASSERT_EQ(f.target.lines.size(), 2u);
  EXPECT_EQ(f.target.lines[0].y, 20);
  EXPECT_EQ(f.target.lines[1].y, 40);
  EXPECT_EQ(f.target.lines[1].x, 15);
  // The pen stays after the text, so the next text continues on the same row.
  EXPECT_EQ(f.flow.pen_x(), 15 + 6);
  EXPECT_EQ(f.flow.pen_y(), 40);
}

TEST(HelpFlow, ColourUnderlineBackgroundAndTabCodes) {
  Flow f;
  f.flow.AddText("a%F031red%F015b%Uu%U%B007g%T060t");
  const auto& l = f.target.lines;
  ASSERT_EQ(l.size(), 6u);
  EXPECT_EQ(l[0].text, "a");
  EXPECT_EQ(l[0].fg, -1);
  EXPECT_EQ(l[0].bg, -1);
  EXPECT_EQ(l[0].face, 32);
  EXPECT_EQ(l[1].text, "red");
  EXPECT_EQ(l[1].fg, 31);
  EXPECT_EQ(l[1].x, 15 + 6);
  EXPECT_EQ(l[2].text, "b");
  EXPECT_EQ(l[2].fg, 15);
  EXPECT_EQ(l[3].text, "u");
  EXPECT_EQ(l[3].face, 32 | 4);
  EXPECT_EQ(l[4].text, "g");
  EXPECT_EQ(l[4].bg, 7);
  EXPECT_EQ(l[4].face, 0);  // the background code switches the cell fill off
  EXPECT_EQ(l[5].text, "t");
  EXPECT_EQ(l[5].x, 60);
  EXPECT_EQ(l[5].y, 20);
}

TEST(HelpFlow, NumberCodesTakeThreeCharactersDigitsOrNot) {
  Flow f;
  f.flow.AddText("%f0:1x");  // ':' is '0' + 10
  ASSERT_EQ(f.target.lines.size(), 1u);
  EXPECT_EQ(f.target.lines[0].fg, 0 * 100 + 10 * 10 + 1);
}

TEST(HelpFlow, CodesCutShortByTheEndOfTheText) {
  // Each text ends inside a code: the text before it is kept and nothing after the end is read
  // (the strings are exact-size copies, so a read past them shows under the sanitizers).
  for (const char* t : {"ab%", "ab%F", "ab%F0", "ab%T01"}) {
    Flow f;
    std::string exact(t);
    f.flow.AddText(exact.c_str());
    ASSERT_EQ(f.target.lines.size(), 1u) << t;
    EXPECT_EQ(f.target.lines[0].text, "ab");
    EXPECT_EQ(f.flow.foreground(), -1);
    EXPECT_EQ(f.flow.pen_x(), 15 + 12) << t;
  }
}

TEST(HelpFlow, WordThatDoesNotFitMovesWholeAndItsBlankGoes) {
  Flow f;
  f.flow.AddText("one two three four");  // "one two three" is 13 characters; "four" goes down
  EXPECT_EQ(f.target.RowTexts(), (std::vector<std::string>{"one two three", "four"}));
  EXPECT_EQ(f.target.lines.back().x, 15);
}

TEST(HelpFlow, WordAfterEarlierTextMovesToTheNextRow) {
  Flow f;
  f.flow.AddText("abcdefghij");
  f.flow.AddText("klmnopq");  // no blank: the whole collected word moves down
  EXPECT_EQ(f.target.RowTexts(), (std::vector<std::string>{"abcdefghij", "klmnopq"}));
}

TEST(HelpFlow, WordWiderThanTheLineIsBrokenAtTheEdge) {
  Flow f;
  const std::string word(40, 'w');
  f.flow.AddText(("go " + word + " end").c_str());
  const auto rows = f.target.RowTexts();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0], "go");
  EXPECT_EQ(rows[1], std::string(15, 'w'));
  EXPECT_EQ(rows[2], std::string(15, 'w'));
  EXPECT_EQ(rows[3], std::string(10, 'w') + " end");
}

TEST(HelpFlow, CharacterWiderThanTheLineStillMovesOn) {
  FakeTarget target;
  HelpFlow flow(target, 10, 15, 20, 14, 10, 5, 5);  // room for no character at all
  flow.AddText("abc");
  EXPECT_EQ(target.RowTexts(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(HelpFlow, MarginsMoveTheRowStartAndTheWrapEdge) {
  Flow f;
  f.flow.SetMargins(29, 35);  // rows from x 39, text up to x 75: 6 characters
  f.flow.AddText("%Nabc defgh");
  EXPECT_EQ(f.target.lines[0].x, 39);
  EXPECT_EQ(f.target.RowTexts(), (std::vector<std::string>{"abc", "defgh"}));
  f.flow.SetMargins(-1, 2);
  EXPECT_EQ(f.flow.left_indent(), 5);
  EXPECT_EQ(f.flow.right_indent(), 5);
}

TEST(HelpFlow, StopsAtFiveHundredLines) {
  Flow f;
  std::string text;
  for (int i = 0; i < 600; ++i) text += "x%N";
  testing::internal::CaptureStdout();
  f.flow.AddText(text.c_str());
  f.flow.AddText("more");
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(f.target.lines.size(), 500u);
  EXPECT_NE(out.find("Error: Help text length exceeded.(500)\n"), std::string::npos);
}

TEST(HelpFlow, LongRunOfUnmeasuredCharactersNeverOverflowsTheCollector) {
  Flow f;
  f.target.zero_width = "\x01";
  f.flow.AddText(std::string(1000, '\x01').c_str());
  size_t total = 0;
  for (const Piece& p : f.target.lines) {
    EXPECT_LE(p.text.size(), 255u);
    total += p.text.size();
  }
  EXPECT_EQ(total, 1000u);
}

}  // namespace
