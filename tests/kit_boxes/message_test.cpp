// The message box through the scripted display: its frame, shadow, buttons and text, the
// answers of every kind, the mouse kept inside it, and the screen put back byte for byte
// from memory or from the temporary picture file.
#include <gtest/gtest.h>

#include <string>

#include "kit/farheap.h"
#include "kit/message.h"
#include "platform/pc/mouse.h"
#include "tests/kit_boxes/box_fixture.h"

namespace {

using boxtest::At;
using boxtest::Grab;
using boxtest::keys_seen;

class MessageTest : public boxtest::Screen {};

// One line of 40 pixels (four characters of the text font) in a cell of 10 rows.
constexpr const char* kLine = "ABCD";

TEST_F(MessageTest, OneLineOkBoxIsDrawnWhereItsSizeSays) {
  boxtest::PaintPattern();
  const boxtest::Screenshot before = Grab();
  Script("key Esc\n");
  EXPECT_EQ(message(kMessageOk, "text.gft", kLine, nullptr), 13);
  ASSERT_EQ(keys_seen().size(), 1u);
  const boxtest::Screenshot& s = keys_seen()[0].screen;

  // Box (125, 90)-(195, 119): outer frame, inner frame, interior.
  EXPECT_EQ(At(s, 125, 90), 15);
  EXPECT_EQ(At(s, 195, 119), 15);
  EXPECT_EQ(At(s, 126, 91), 36);
  EXPECT_EQ(At(s, 194, 118), 36);
  EXPECT_EQ(At(s, 127, 92), 24);
  EXPECT_EQ(At(before, 124, 90), At(s, 124, 90));
  // The shadow, five pixels right and down, leaving the corners it does not reach.
  EXPECT_EQ(At(s, 130, 120), 36);
  EXPECT_EQ(At(s, 200, 124), 36);
  EXPECT_EQ(At(s, 196, 95), 36);
  EXPECT_EQ(At(s, 129, 120), At(before, 129, 120));
  EXPECT_EQ(At(s, 196, 94), At(before, 196, 94));
  EXPECT_EQ(At(s, 201, 124), At(before, 201, 124));
  // The text, centred on column 160 with its cell bottom on row 102.
  EXPECT_EQ(At(s, 140, 93), 15);
  EXPECT_EQ(At(s, 179, 102), 15);
  EXPECT_EQ(At(s, 139, 98), 24);
  EXPECT_EQ(At(s, 180, 98), 24);
  EXPECT_EQ(At(s, 160, 92), 24);
  // The OK button's lit top-left corner at (142, 105), its shaded bottom-right corner.
  EXPECT_EQ(At(s, 142, 105), 26);
  EXPECT_EQ(At(s, 175, 116), 22);
  EXPECT_EQ(At(s, 141, 105), 24);

  EXPECT_EQ(Grab(), before);
}

// The characters of the text on row y between the box's inner edges x0 and x1, in the
// block font "words.gft": '#' for a block, ' ' for a space, from the first block to the last.
std::string TextOnRow(const boxtest::Screenshot& s, int y, int x0, int x1) {
  int left = x0;
  while (left <= x1 && At(s, left, y) != 15) ++left;
  int right = x1;
  while (right >= left && At(s, right, y) != 15) --right;
  std::string text;
  for (int x = left; x <= right; x += boxtest::kTextW) text += At(s, x + boxtest::kTextW / 2, y) == 15 ? '#' : ' ';
  return text;
}

TEST_F(MessageTest, LineTooWideForTheScreenIsBrokenIntoLinesThatFit) {
  // Blocks of 10 pixels: a line of 27 fits (270 of the 279 pixels that keep the box and
  // its shadow on the screen), one of 28 does not.
  boxtest::PaintPattern();
  Script("key Enter\n");
  EXPECT_EQ(message(kMessageOk, "words.gft", "aaaaaaaaaaaa bbbbbbbbbbbbbb cccc dddddddddddddddddddddddddddddd ee",
                    "File: x", nullptr),
            13);
  ASSERT_EQ(keys_seen().size(), 1u);
  const boxtest::Screenshot& s = keys_seen()[0].screen;
  // Whole words while they fit; the word too long for a line cut after 27; the last line
  // as it came. Five lines of 10 rows and a text 270 wide: the box (10, 70)-(310, 139).
  const char* const lines[] = {"############ ##############", "####", "###########################",
                               "### ##", "##### #"};
  EXPECT_EQ(At(s, 10, 70), 15);
  EXPECT_EQ(At(s, 310, 139), 15);
  EXPECT_EQ(At(s, 315, 144), 36) << "the shadow's corner, on the screen";
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TextOnRow(s, 70 + i * 10 + 8, 12, 308), lines[i]) << "line " << i;
}

struct AnswerCase {
  int kind;
  const char* script;
  int answer;
  size_t keys;  // keys pressed before the answer came (ignored ones included)
};

class MessageAnswer : public boxtest::Screen, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageAnswer, GivesTheAnswerOfItsKindAndPutsTheScreenBack) {
  const AnswerCase& c = GetParam();
  boxtest::PaintPattern();
  const boxtest::Screenshot before = Grab();
  Script(c.script);
  EXPECT_EQ(message(c.kind, "text.gft", {kLine}), c.answer);
  ASSERT_EQ(keys_seen().size(), c.keys);
  // Keys that give no answer leave the box waiting.
  for (const boxtest::KeySeen& k : keys_seen()) EXPECT_EQ(At(k.screen, 160, 92), 24);
  EXPECT_EQ(Grab(), before);
}

// Buttons stand on rows 105..116; kind 1 spans columns 111..209, kind 2 95..225.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageAnswer,
    ::testing::Values(AnswerCase{0, "key Esc\n", 13, 1}, AnswerCase{0, "key o\n", 13, 1},
                      AnswerCase{0, "key x\nkey Enter\n", 13, 2},
                      AnswerCase{0, "click 150 110\n", 13, 0},
                      AnswerCase{1, "key y\n", 'Y', 1}, AnswerCase{1, "key Esc\nkey n\n", 'N', 2},
                      AnswerCase{1, "click 130 110\n", 'Y', 0},
                      AnswerCase{1, "click 170 110\n", 'N', 0},
                      AnswerCase{2, "key n\n", 'N', 1}, AnswerCase{2, "key Enter\nkey c\n", 27, 2},
                      AnswerCase{2, "key Esc\n", 27, 1}, AnswerCase{2, "click 115 110\n", 'Y', 0},
                      AnswerCase{2, "click 150 110\n", 'N', 0},
                      AnswerCase{2, "click 190 110\n", 27, 0},
                      AnswerCase{4, "key a\n", 'A', 1}, AnswerCase{4, "key F1\n", 315, 1},
                      AnswerCase{4, "key 7\n", '7', 1}, AnswerCase{4, "click 160 95\n", 13, 0}));

TEST_F(MessageTest, PointerIsKeptInsideTheBoxUntilItCloses) {
  // A click far outside lands on the box's edge, where the kind-4 box takes it.
  Script("click 10 10\n");
  EXPECT_EQ(message(kMessageAnyKey, "text.gft", kLine, nullptr), 13);
  Script("move 20 30\nkey Esc\n");
  EXPECT_EQ(message(kMessageOk, "text.gft", kLine, nullptr), 13);
  ASSERT_EQ(keys_seen().size(), 1u);
  const boxtest::KeySeen& k = keys_seen()[0];
  EXPECT_EQ(k.min_col, 2 * 125);
  EXPECT_EQ(k.max_col, 2 * (125 + 70 - 1));
  EXPECT_EQ(k.min_row, 90);
  EXPECT_EQ(k.max_row, 90 + 29 - 1);

  int min_col, max_col, min_row, max_row;
  pc::mouse_limits(&min_col, &max_col, &min_row, &max_row);
  EXPECT_EQ(min_col, 0);
  EXPECT_EQ(max_col, 2 * 319);
  EXPECT_EQ(min_row, 0);
  EXPECT_EQ(max_row, 199);
}

TEST_F(MessageTest, NoLinesShowsNothingAndAnswersZero) {
  boxtest::PaintPattern();
  const boxtest::Screenshot before = Grab();
  EXPECT_EQ(message(kMessageOk, "text.gft", nullptr), 0);
  EXPECT_EQ(message(kMessageYesNo, "text.gft", {}), 0);
  EXPECT_EQ(Grab(), before);
  EXPECT_EQ(ElapsedMs(), 0);
}

struct BackupCase {
  const char* name;
  uint32_t heap_limit;
  size_t files_while_shown;
};

class MessageBackup : public boxtest::Screen, public ::testing::WithParamInterface<BackupCase> {};

TEST_P(MessageBackup, ScreenComesBackByteForByte) {
  // Three lines of 120 pixels: a box of 151 x 50 and a block of 156 x 55 to keep, which a
  // heap of a few kilobytes cannot hold.
  SetFarHeapLimit(GetParam().heap_limit);
  boxtest::PaintPattern();
  const boxtest::Screenshot before = Grab();
  Script("key Enter\n");
  EXPECT_EQ(message(kMessageOk, "text.gft", "ABCDEFGHIJKL", "MNOPQRSTUVWX", "abc", nullptr), 13);
  ASSERT_EQ(keys_seen().size(), 1u);
  EXPECT_EQ(keys_seen()[0].temp_files.size(), GetParam().files_while_shown);
  EXPECT_EQ(At(keys_seen()[0].screen, 85, 80), 15);
  EXPECT_EQ(Grab(), before);
  EXPECT_TRUE(boxtest::TempFiles().empty());
}

INSTANTIATE_TEST_SUITE_P(Paths, MessageBackup,
                         ::testing::Values(BackupCase{"memory", kFarHeapUnlimited, 0},
                                           BackupCase{"file", 6000, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
