/*
 * Checks the lookup of a key in one section of an INI file read from a temporary drive. A key that
 * is not found gives the caller's default, and either text is cut to the buffer with its length
 * returned.
 */
#include "kit/profile.h"

#include <string>

#include <gtest/gtest.h>

#include "temp_drive.h"

namespace {

// Mixes CRLF and bare LF line ends; [Dirs2] begins with the name of another section, so a prefix
// match on sections would show.
constexpr const char* kIni =
    "; settings\r\n"
    "[Sound]\r\n"
    "Music=1\r\n"
    "[dirs]\r\n"
    "Other =x\r\n"
    "\r\n"
    "QUILLMOOR=E:\\Q\r\n"
    "Empty=\r\n"
    "Twice=first\n"
    "Twice=second\n"
    "[Dirs2]\n"
    "Below=1\n";

struct ProfileCase {
  const char* section;
  const char* key;
  const char* expected;
};

TEST(Profile, FindsKeysOfTheirOwnSectionWithoutRegardToCase) {
  TempDrive t;
  t.write("zump.ini", kIni);
  const ProfileCase cases[] = {
      {"Dirs", "Quillmoor", "E:\\Q"},   // after an empty line, any case
      {"DIRS", "quillmoor", "E:\\Q"},
      {"Dirs", "Other", "def"},         // the space is part of the key
      {"Dirs", "Other ", "x"},
      {"Dirs", "Empty", ""},
      {"Dirs", "Twice", "first"},
      {"Dirs", "Below", "def"},         // stands under the next section
      {"Dirs", "Music", "def"},
      {"Sound", "Music", "1"},
      {"Nope", "Music", "def"},
  };
  for (const auto& c : cases) {
    // Filled beforehand, so an empty value or a default has to be really written.
    char buf[81] = "junk";
    int n = GetPrivateProfileString(c.section, c.key, "def", buf, sizeof buf, "T:\\ZUMP.INI");
    EXPECT_STREQ(buf, c.expected) << c.section << "/" << c.key;
    EXPECT_EQ(n, static_cast<int>(std::string(c.expected).size()));
  }
}

TEST(Profile, MissingFileGivesTheDefaultAndValuesAreCutToSize) {
  TempDrive t;
  t.write("zump.ini", kIni);
  char buf[4];
  // Four bytes hold three characters and the NUL, and the count leaves out the NUL.
  EXPECT_EQ(GetPrivateProfileString("Dirs", "Quillmoor", "C:\\QUILL", buf, sizeof buf, "T:\\NONE.INI"), 3);
  EXPECT_STREQ(buf, "C:\\");
  EXPECT_EQ(GetPrivateProfileString("Dirs", "Twice", "", buf, sizeof buf, "T:\\ZUMP.INI"), 3);
  EXPECT_STREQ(buf, "fir");
}

}  // namespace
