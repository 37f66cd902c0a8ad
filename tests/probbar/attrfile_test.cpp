// The problem bar's attribute file: names in any case, values as decimal integers cut to
// 16 bits, and the lines that are reported and skipped.
#include <gtest/gtest.h>

#include <string>

#include "kit/findfile.h"
#include "problembar/attrfile.h"
#include "tests/probbar/probbar_fixture.h"

namespace {

using probbartest::WriteTreeFile;

// One case holds a whole attribute file as text, the attribute to look at afterwards and the exact
// output expected on stdout. The pointer to member lets one loop check a different attribute for
// each case.
struct AttrCase {
  const char* file;
  int16_t probbar_attributes::*field;
  int16_t expected;
  const char* output;
};

TEST(AttributeFile, ReadsEachLineAndReportsTheBadOnes) {
  // The 16 expected after a rejected line is the default that set_attribute_defaults leaves in
  // both colours. 70000 does not fit 16 bits, and 70000 - 65536 = 4464 is what remains. A value
  // without digits, such as abc, is stored as 0 and nothing is printed.
  const AttrCase cases[] = {
      {"clock_bg_color 5\n", &probbar_attributes::clock_bg_color, 5, ""},
      {"CLOCK_BG_COLOR 5\n", &probbar_attributes::clock_bg_color, 5, ""},
      {"Problem_Color 9 extra tokens\r\n", &probbar_attributes::problem_color, 9, ""},
      {"\n\n  score_digit_fg_color   3", &probbar_attributes::score_digit_fg_color, 3, ""},
      {"clock_bg_color\n", &probbar_attributes::clock_bg_color, 16,
       "Missing attribute value for attribute clock_bg_color\n"},
      {"foo 3\n", &probbar_attributes::clock_bg_color, 16, "Error: Invalid probbar attribute foo\n"},
      // A tab belongs to the token, so this is one unknown name.
      {"problem_color\t7\n", &probbar_attributes::problem_color, 16,
       "Error: Invalid probbar attribute problem_color\t7\n"},
      {"problem_color abc\n", &probbar_attributes::problem_color, 0, ""},
      {"problem_color 70000\n", &probbar_attributes::problem_color, 4464, ""},
      {"problem_color -2\n", &probbar_attributes::problem_color, -2, ""},
  };
  for (const AttrCase& c : cases) {
    SCOPED_TRACE(c.file);
    WriteTreeFile("DATA/attr.atr", c.file);
    probbar_attributes a;
    // The defaults are set again for each case, so a rejected line must leave 16 behind and not a
    // value from the case before.
    set_attribute_defaults(a);
    testing::internal::CaptureStdout();
    // Bad lines do not change the result: it is 0 for these files even when a line was reported.
    EXPECT_EQ(read_attribute_file(a, FindData("attr.atr")), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
    EXPECT_EQ(a.*(c.field), c.expected);
  }
}

TEST(AttributeFile, ReplacesThePictureNameAndKeepsWhatItDoesNotName) {
  WriteTreeFile("DATA/attr.atr", "button_image_name other.pcx\nanswer_font_color 3\n");
  probbar_attributes a;
  set_attribute_defaults(a);
  // Checks the default first, so that the later change can only come from the file.
  EXPECT_EQ(a.button_image_name, "probbutn.pcx");
  ASSERT_EQ(read_attribute_file(a, FindData("attr.atr")), 0);
  EXPECT_EQ(a.button_image_name, "other.pcx");
  EXPECT_EQ(a.answer_font_color, 3);
  EXPECT_EQ(a.answer_cursor_color, 14);
  EXPECT_EQ(a.problem_incorrect_color, 14);
  EXPECT_EQ(a.pass_arrow_start_color, 15);
}

TEST(AttributeFile, ALineLongerThanOneReadGoesOnAsTheNextLine) {
  // 255 characters are one read; the name after them starts a line of its own.
  const std::string line = "problem_color 5" + std::string(240, ' ') + "clock_bg_color 7\n";
  // The first part is 15 characters and 240 blanks, 255 together, so the cut falls just before
  // clock_bg_color. Read as one line, that name would be an extra token after the 5, and
  // clock_bg_color would stay at 16.
  WriteTreeFile("DATA/attr.atr", line);
  probbar_attributes a;
  set_attribute_defaults(a);
  ASSERT_EQ(read_attribute_file(a, FindData("attr.atr")), 0);
  EXPECT_EQ(a.problem_color, 5);
  EXPECT_EQ(a.clock_bg_color, 7);
}

TEST(AttributeFile, AMissingFileIsReported) {
  probbar_attributes a;
  set_attribute_defaults(a);
  const std::string path = FindData("none.atr");
  testing::internal::CaptureStdout();
  EXPECT_EQ(read_attribute_file(a, path.c_str()), -1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Error: Unable to open attribute file " + path + "\n");
}

TEST(AttributeFileDeath, TheBarEndsTheProgramWithoutItsAttributeFile) {
  // This style starts the test program again for the child process, so the exit happens in a fresh
  // process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(fdp_prob_bar(probbartest::Help, FindData("none.atr")),
              testing::ExitedWithCode(1), "");
}

}  // namespace
