/*
 * Checks how a MathParms record is turned into packed bytes and back, and how token strings fill
 * such a record. The byte test compares one record of distinct values with a hand-written table in
 * both directions. The token tests start from the current defaults, apply a string and look at the
 * result, so whatever the tokens leave alone must still equal the defaults. Those defaults are
 * shared state: the test that replaces them puts the old ones back before it ends.
 */
#include "drill/aparms.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A record whose every field has a distinct value with bytes in every position.
MathParms Distinct() {
  // Multi-byte values show the byte order, 0x01020304 coming out as 04 03 02 01, and negative ones
  // show that the sign survives, -8 being F8. A field added to the record needs a value here and
  // its bytes in the table below.
  MathParms p{};
  p.Operator[0] = 4;
  p.Operator[1] = -8;
  p.MinOperand[0] = 0x01020304;
  p.MinOperand[1] = -2;
  p.MinOperand[2] = 7;
  p.MaxOperand[0] = 0x11121314;
  p.MaxOperand[1] = 0x7FFFFFFF;
  p.MaxOperand[2] = INT32_MIN;
  p.Increment[0] = 10;
  p.Increment[1] = 0x0102;
  p.Increment[2] = -1;
  p.MinExponent[0] = 1;
  p.MinExponent[1] = 2;
  p.MinExponent[2] = 3;
  p.MaxExponent[0] = 4;
  p.MaxExponent[1] = 5;
  p.MaxExponent[2] = 0x7F00;
  p.MinAnswer = -40;
  p.MaxAnswer = 0x00ABCDEF;
  p.BlankLoc = -1;
  p.Problems = 25;
  p.TimeLimit = 0x0203;
  p.AccMast = 90;
  p.ProbMast = -3;
  p.TimeMast = 180;
  p.Flags = 0x80000141u;
  return p;
}

// The same record as it lies in a file, written out by hand from the field offsets.
const uint8_t kDistinctBytes[kMathParmsSize] = {
    0x04, 0xF8,                                      // 0 Operator
    0x04, 0x03, 0x02, 0x01, 0xFE, 0xFF, 0xFF, 0xFF,  // 2 MinOperand
    0x07, 0x00, 0x00, 0x00,
    0x14, 0x13, 0x12, 0x11, 0xFF, 0xFF, 0xFF, 0x7F,  // 14 MaxOperand
    0x00, 0x00, 0x00, 0x80,
    0x0A, 0x00, 0x02, 0x01, 0xFF, 0xFF,              // 26 Increment
    0x01, 0x00, 0x02, 0x00, 0x03, 0x00,              // 32 MinExponent
    0x04, 0x00, 0x05, 0x00, 0x00, 0x7F,              // 38 MaxExponent
    0xD8, 0xFF, 0xFF, 0xFF,                          // 44 MinAnswer
    0xEF, 0xCD, 0xAB, 0x00,                          // 48 MaxAnswer
    0xFF,                                            // 52 BlankLoc
    0x19, 0x00,                                      // 53 Problems
    0x03, 0x02,                                      // 55 TimeLimit
    0x5A, 0x00,                                      // 57 AccMast
    0xFD, 0xFF,                                      // 59 ProbMast
    0xB4, 0x00,                                      // 61 TimeMast
    0x41, 0x01, 0x00, 0x80,                          // 63 Flags
};

// Starts from the defaults in force at the time of the call, so SetMathParmsDefaults affects the
// result. With a null objective nothing is inherited.
MathParms Parse(const char* value, const MathParms* objective = nullptr) {
  MathParms p = MathParmsDefaults();
  ApplyMathParmsTokens(value, &p, objective);
  return p;
}

}  // namespace

TEST(MathParmsBytes, EncodesEveryFieldAtItsOffsetAndDecodesBack) {
  uint8_t bytes[kMathParmsSize + 1];
  bytes[kMathParmsSize] = 0xA5;  // guard: nothing written past the record
  MathParmsToBytes(Distinct(), bytes);
  EXPECT_EQ(0, std::memcmp(bytes, kDistinctBytes, kMathParmsSize));
  EXPECT_EQ(bytes[kMathParmsSize], 0xA5);

  // Decoding reads the hand-written table, not the encoder's output, so the same mistake made in
  // both directions cannot cancel out.
  MathParms back{};
  ASSERT_EQ(0, MathParmsFromBytes(kDistinctBytes, &back));
  EXPECT_EQ(back, Distinct());
  EXPECT_EQ(-2, MathParmsFromBytes(nullptr, &back));
  EXPECT_EQ(-2, MathParmsFromBytes(kDistinctBytes, nullptr));
}

TEST(MathParmsTokens, ObjectiveEntrySetsOperandsAnswerRangeAndProblems) {
  MathParms p = Parse("O1+ M15 X19 M25 X29 XA18 P30");
  // The digit after the letter is the position and the rest is the value: M15 is a minimum of 5
  // for position 1, X29 a maximum of 9 for position 2. The expected record sets no operator, so
  // O1+ must give the one the defaults already hold.
  MathParms want = MathParmsDefaults();
  want.MinOperand[0] = 5;
  want.MaxOperand[0] = 9;
  want.MinOperand[1] = 5;
  want.MaxOperand[1] = 9;
  want.MaxAnswer = 18;
  want.Problems = 30;
  EXPECT_EQ(p, want);
}

// Letters count in either case, and an operator token without a sign gives 1, as O2 does. Flags
// follow their base prefix: F0x141 is 321, F0101 is octal for 65 and F16 is decimal. P70000 keeps
// its low 16 bits, 70000 - 65536 = 4464.
TEST(MathParmsTokens, EachTokenSetsItsField) {
  struct Case {
    const char* value;
    bool (*holds)(const MathParms&);
  } cases[] = {
      {"O1*", [](const MathParms& p) { return p.Operator[0] == 4; }},
      {"o2/", [](const MathParms& p) { return p.Operator[1] == 8; }},
      {"O1-", [](const MathParms& p) { return p.Operator[0] == 2; }},
      {"O2", [](const MathParms& p) { return p.Operator[1] == 1; }},
      {"ma-7 xa250", [](const MathParms& p) { return p.MinAnswer == -7 && p.MaxAnswer == 250; }},
      {"M3-4 X312", [](const MathParms& p) { return p.MinOperand[2] == -4 && p.MaxOperand[2] == 12; }},
      {"I210", [](const MathParms& p) { return p.Increment[1] == 10; }},
      {"YM12 yx23", [](const MathParms& p) { return p.MinExponent[0] == 2 && p.MaxExponent[1] == 3; }},
      {"B-1", [](const MathParms& p) { return p.BlankLoc == -1; }},
      {"L91 WA80 wp5 WT45",
       [](const MathParms& p) {
         return p.TimeLimit == 91 && p.AccMast == 80 && p.ProbMast == 5 && p.TimeMast == 45;
       }},
      {"F0x141", [](const MathParms& p) { return p.Flags == 321u; }},
      {"F0101", [](const MathParms& p) { return p.Flags == 65u; }},
      {"F16", [](const MathParms& p) { return p.Flags == 16u; }},
      {"P70000", [](const MathParms& p) { return p.Problems == static_cast<int16_t>(70000); }},
      {"X1 12abc", [](const MathParms& p) { return p.MaxOperand[0] == 0; }},  // no digits: 0
      {"X1  X27", [](const MathParms& p) { return p.MaxOperand[1] == 7; }},   // empty token skipped
  };
  for (const auto& c : cases) EXPECT_TRUE(c.holds(Parse(c.value))) << c.value;
}

TEST(MathParmsTokens, UnknownLettersAndOperandsOutOfRangeChangeNothing) {
  // Positions are bounded: O takes 1 and 2, M and X take 1 to 3, so O3*, M45 and X09 are dropped
  // whole. Y and W need a known second letter, and Y also needs a valid position.
  for (const char* value : {"Z5", "WQ3", "YA12", "O3*", "M45", "X09", "I4 2", "YM45", "Y", "W"})
    EXPECT_EQ(Parse(value), MathParmsDefaults()) << value;
}

TEST(MathParmsTokens, GroupInheritsMasteryFieldsFromTheEntryUnlessZero) {
  // Inheritance happens while a token is applied, not as a pass over the whole record, so a group
  // without a P token keeps the default 20 even though the entry says 25.
  MathParms entry = Parse("P25 L91 WA0");
  MathParms g = Parse("P10 L40 WA70", &entry);
  EXPECT_EQ(g.Problems, 25);   // the entry's value replaces the group's
  EXPECT_EQ(g.TimeLimit, 91);
  EXPECT_EQ(g.AccMast, 70);    // the entry has 0: the group's own
  EXPECT_EQ(Parse("X19", &entry).Problems, 20);  // no token: the default stays

  MathParms zero = Parse("P0");
  EXPECT_EQ(Parse("P12", &zero).Problems, 12);
}

TEST(MathParmsDefaults, SetDefaultsChangesWhereRecordsStart) {
  // The defaults outlive this test, so the saved copy must go back at the end; otherwise later
  // tests would start from 7 problems.
  MathParms saved = MathParmsDefaults();
  EXPECT_EQ(saved.Flags, 65u);
  EXPECT_EQ(saved.MaxAnswer, 40);
  MathParms d = saved;
  d.Problems = 7;
  SetMathParmsDefaults(d);
  EXPECT_EQ(Parse("").Problems, 7);
  SetMathParmsDefaults(saved);
}
