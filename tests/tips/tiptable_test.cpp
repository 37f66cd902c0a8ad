/*
 * Checks how a typed word is turned into a tip bit, and what is printed when no entry fits.
 */
#include "tips/tiptable.h"

#include <gtest/gtest.h>

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(TipTable, WordSelectsTheFirstEntryInTableOrderThatBeginsWithIt) {
  // A word may be shortened and in any case. "mulby1" begins the entries of both bit 12 and bit 18
  // and gets the earlier one; "mulby10" fits only the later.
  const struct {
    const char* word;
    int bit;
  } cases[] = {
      {"mulby1", 12},  {"mulby10", 18}, {"count", 0},    {"countb", 7},       {"MULBY3", 14},
      {"Squares", 19}, {"0", 10},       {"0i", 22},      {"break", 6},        {"break#", 20},
      {"f", 2},        {"fa", 24},      {"fac", 27},     {"FINALWRD.TXT", 29}, {"lft", 28},
  };
  for (const auto& c : cases) {
    CaptureStdout();
    EXPECT_EQ(LookupTipName(c.word, 1), 1u << c.bit) << c.word;
    EXPECT_EQ(GetCapturedStdout(), "") << c.word;
  }
}

TEST(TipTable, UnknownWordIsReportedWithItsLine) {
  // "counton.txtx" is longer than the entry it resembles, so it cannot be the beginning of it.
  const struct {
    const char* word;
    int line;
    const char* message;
  } cases[] = {
      {"zzz", 7, "Error: Unknown tip zzz on line_number 7\n"},
      {"mulby6", 2, "Error: Unknown tip mulby6 on line_number 2\n"},
      {"counton.txtx", 12, "Error: Unknown tip counton.txtx on line_number 12\n"},
  };
  for (const auto& c : cases) {
    CaptureStdout();
    EXPECT_EQ(LookupTipName(c.word, c.line), 0u) << c.word;
    EXPECT_EQ(GetCapturedStdout(), c.message);
  }
}

}  // namespace
