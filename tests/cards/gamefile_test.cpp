// The byte layout of the game file: the 52-byte game record and the 82-byte stored card.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "games/cards/cardtable.h"
#include "games/cards/gamerecord.h"
#include "kit/fields.h"

namespace {

// Reads the low byte first; the cast restores the sign, so the bytes FE FF give -2.
int Le16(const uint8_t* b, int at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); }
// The top byte is shifted as unsigned, because a byte of 128 or more would not fit a signed int
// after a shift by 24. FB FF FF FF gives -5.
int32_t Le32(const uint8_t* b, int at) {
  return static_cast<int32_t>(b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
                              (static_cast<uint32_t>(b[at + 3]) << 24));
}

TEST(GameRecordBytes, FieldsLieAtTheirOffsets) {
  GameRecord r;
  r.turn = 1;
  r.connection = 2;
  r.row = 3;
  r.col = 4;
  r.phase = 1;
  r.card_state = 4;
  r.card_answered = 1;
  r.pairs[0] = 6;
  r.pairs[1] = -2;
  std::strcpy(r.names[0], "Ann");
  // Sixteen letters and the ending zero fill the 17-byte name field exactly.
  std::strcpy(r.names[1], "Bartholomew-Jone");
  uint8_t b[kGameRecordSize];
  // The filler makes a byte that the writer skips show up as EE instead of passing for a zero.
  std::memset(b, 0xEE, sizeof b);
  GameRecordToBytes(r, b);
  const int want[] = {1, 2, 3, 4, 1, 4, 1, 6, -2};
  // Nine words of 2 bytes take 0..17. The names follow at 18 and 35, 17 bytes each, which ends the
  // record at 52.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Le16(b, 2 * i), want[i]) << "word " << i;
  EXPECT_EQ(std::memcmp(b + 18, "Ann\0", 4), 0);
  EXPECT_EQ(std::memcmp(b + 35, "Bartholomew-Jone\0", 17), 0);

  GameRecord back;
  GameRecordFromBytes(b, &back);
  EXPECT_EQ(back, r);
}

TEST(GameRecordBytes, NamesFromAPartnerEndInTheirField) {
  uint8_t b[kGameRecordSize];
  // No zero byte anywhere, so the reader has to end both names itself, at 16 letters.
  std::memset(b, 'x', sizeof b);
  GameRecord r;
  GameRecordFromBytes(b, &r);
  EXPECT_EQ(std::strlen(r.names[0]), 16u);
  EXPECT_EQ(std::strlen(r.names[1]), 16u);
}

TEST(PlayerName, FirstWordCutToSixteen) {
  struct Case {
    const char* fname;
    // Leading spaces are skipped, the name ends at the next space, and a longer word is cut at 16
    // letters. An empty or null name gives an empty string.
    const char* want;
  } cases[] = {{"Mary Ann", "Mary"},
               {"  Lee", "Lee"},
               {"Maximiliano-Alexandros", "Maximiliano-Alex"},
               {"", ""},
               {nullptr, ""}};
  for (const Case& c : cases) {
    char name[kPlayerNameSize];
    // The filler ensures that the ending zero found by the comparison was written by the call.
    std::memset(name, '?', sizeof name);
    PlayerNameFrom(c.fname, name);
    EXPECT_STREQ(name, c.want);
  }
}

TEST(GameFileName, FourDigitNumberInTheSharedFolder) {
  char path[32];
  GameFilePath(7, path, sizeof path);
  EXPECT_STREQ(path, "TWINGAME\\TWIN0007.BAF");
  GameFilePath(50, path, sizeof path);
  EXPECT_STREQ(path, "TWINGAME\\TWIN0050.BAF");
}

// The values are picked to show layout mistakes: 70000 does not fit in 16 bits, -5 tests the sign,
// and 128 sets the top bit of a byte. The sum holds too: 70000 = 69999 + 1.
void FillSample(Card& c) {
  c.hit = Rect(15, 21, 38, 38);
  c.Prob.x = 40;
  c.Prob.y = 50;
  c.Prob.Width = 12;
  c.Prob.Height = 9;
  c.Prob.Number[0] = 70000;
  c.Prob.Number[1] = 69999;
  c.Prob.Number[2] = 1;
  c.Prob.Number[3] = -5;
  c.Prob.Operator[0] = kMathAdd;
  c.Prob.Blank = 2;
  c.Prob.Orientation = 128;
  c.Prob.MathParm = 3;
  c.Prob.MaxDig = 5;
  c.fgcolor = 15;
  c.bgcolor = 34;
  c.pos = 2;
  c.num = 42;
  std::strcpy(c.buf, "70000");
  c.state = kCardUp;
  c.answered = 1;
}

TEST(StoredCard, FieldsLieAtTheirOffsets) {
  Card c;
  FillSample(c);
  uint8_t b[kStoredCardSize];
  std::memset(b, 0xEE, sizeof b);
  CardToBytes(c, b);
  // The words and long values at 0, 2, 14 and 49 hold references, which are stored as 0.
  EXPECT_EQ(Le16(b, 0), 0);
  EXPECT_EQ(Le32(b, 2), 0);
  EXPECT_EQ(Le16(b, 6), 15);
  EXPECT_EQ(Le16(b, 8), 21);
  EXPECT_EQ(Le16(b, 10), 38);
  EXPECT_EQ(Le16(b, 12), 38);
  EXPECT_EQ(Le32(b, 14), 0);
  EXPECT_EQ(Le16(b, 18), 40);
  EXPECT_EQ(Le16(b, 20), 50);
  EXPECT_EQ(Le16(b, 22), 12);
  EXPECT_EQ(Le16(b, 24), 9);
  EXPECT_EQ(Le32(b, 26), 70000);
  EXPECT_EQ(Le32(b, 30), 69999);
  EXPECT_EQ(Le32(b, 34), 1);
  EXPECT_EQ(Le32(b, 38), -5);
  EXPECT_EQ(b[42], kMathAdd);
  EXPECT_EQ(b[43], 0);
  EXPECT_EQ(b[44], 2);
  EXPECT_EQ(b[45], 128);
  EXPECT_EQ(b[46], 3);
  // The record is packed: the five single bytes at 42..46 put this word at an odd offset, with no
  // padding before it.
  EXPECT_EQ(Le16(b, 47), 5);
  EXPECT_EQ(Le32(b, 49), 0);
  EXPECT_EQ(Le16(b, 53), 15);
  EXPECT_EQ(Le16(b, 55), 34);
  EXPECT_EQ(Le16(b, 57), 2);
  EXPECT_EQ(Le32(b, 59), 42);
  // The text field is 15 bytes, the five digits and ten zeros, so the next word starts at 63 + 15
  // = 78.
  EXPECT_EQ(std::memcmp(b + 63, "70000\0\0\0\0\0\0\0\0\0\0", 15), 0);
  EXPECT_EQ(Le16(b, 78), kCardUp);
  EXPECT_EQ(Le16(b, 80), 1);
}

TEST(CardTable, ReaderTakesOnlyTheProblemData) {
  Fields group(0);
  Font font;
  for (Card& c : BoardCards) {
    c.fields = nullptr;
    c.next = nullptr;
    BindCard(c, group, nullptr);
    c.state = kCardDown;
    c.answered = 0;
  }
  Card sample;
  FillSample(sample);
  std::vector<uint8_t> table(kCardTableSize);
  for (int i = 0; i < kCardCount; ++i) {
    uint8_t* b = table.data() + i * kStoredCardSize;
    CardToBytes(sample, b);
    // Replaces only the low byte of Number[1], which is why the check below masks with 0xFF.
    b[30] = static_cast<uint8_t>(i);  // operand 1 tells the cards apart
    // A writer with another memory layout: references, face state and an unended text.
    std::memset(b, 0x5A, 6);
    std::memset(b + 14, 0x5A, 4);
    std::memset(b + 49, 0x5A, 4);
    std::memset(b + 63, 'z', 15);
    b[78] = 4;
    b[80] = 1;
  }
  // The cards are already bound to this group, so this call binds them a second time.
  ReadCardTable(table.data(), group, &font);
  int in_group = 0;
  for (Field* f = group.first; f != nullptr && in_group <= kCardCount; f = f->next) ++in_group;
  EXPECT_EQ(in_group, kCardCount) << "rebinding must not link a card in twice";
  for (int i = 0; i < kCardCount; ++i) {
    const Card& c = BoardCards[i];
    EXPECT_EQ(c.Prob.Number[1] & 0xFF, i);
    EXPECT_EQ(c.Prob.Number[0], 70000);
    EXPECT_EQ(c.Prob.Blank, 2);
    EXPECT_EQ(c.hit.r.w, 38);
    EXPECT_EQ(c.fgcolor, 15);
    EXPECT_EQ(c.bgcolor, 34);
    // Position and number start afresh as 0 and -1, although the table holds 2 and 42.
    EXPECT_EQ(c.pos, 0);
    EXPECT_EQ(c.num, -1);
    // The 15 z's had no end, so the reader gives up the last byte for the zero and 14 letters
    // remain.
    EXPECT_EQ(std::strlen(c.buf), 14u);
    EXPECT_EQ(c.state, kCardDown);
    EXPECT_EQ(c.answered, 0);
    EXPECT_EQ(c.hfont, &font);
    EXPECT_EQ(c.fields, &group);
  }

  std::vector<uint8_t> again(kCardTableSize);
  WriteCardTable(again.data());
  EXPECT_EQ(Le32(again.data(), 26), 70000);
  // The table that was read had 4 here; the one written back has 0, so the foreign face state is
  // not passed on.
  EXPECT_EQ(Le16(again.data(), 78), 0);
}

}  // namespace
