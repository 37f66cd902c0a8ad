/*
 * Checks how file names become full DOS paths: a root, a folder chosen by the kind of file and the
 * layout, then the name. The first lookup fixes the root from the command tail, the settings file
 * or the program's folder, and later lookups reuse it. Tests therefore set program path and tail
 * first and reset the root before looking anything up.
 */
#include "kit/findfile.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/dos/process_setup.h"
#include "temp_drive.h"

namespace {

// Starts a lookup run as a program started from `program` with the command tail `tail`.
void start_as(const char* program, const char* tail) {
  dos::set_program_path(program);
  dos::set_command_tail(tail);
  // Has to come with each new tail, or the root of the previous case would stay in force.
  ResetBasePath();
}

// The lookups differ in return type and arguments, so each case wraps its call in a captureless
// lambda that fits one plain function pointer.
struct LookupCase {
  const char* tail;
  const char* (*lookup)();
  const char* expected;
};

// A lone P gives an empty root, hence "\DATA\..."; with no P at all the program's folder is used.
// The reading layout has its own /P: switch and falls back to "..\..\", and its images and sounds
// go into a subfolder named after the first letter.
TEST(FindFile, FirstLookupFixesTheRootFromCommandLineOrProgramFolder) {
  const LookupCase cases[] = {
      {"Q PD:\\MATHROOT", [] { return (const char*)FindImage("X.PCX"); },
       "D:\\MATHROOT\\MATH\\IMAGES\\X.PCX"},
      {"", [] { return (const char*)FindFont("SMT13.GFT"); }, "C:\\GAMES\\FONTS\\SMT13.GFT"},
      {"K pC:\\ROOT\\", [] { return (const char*)FindSound("A.ABT"); }, "C:\\ROOT\\MATH\\SOUND\\A.ABT"},
      {"P", [] { return (const char*)FindData("fdp18_07.obj"); }, "\\DATA\\fdp18_07.obj"},
      {"Q", [] { return (const char*)FindAlpha("0.alf"); }, "C:\\GAMES\\ALPHA\\0.alf"},
      {"/P:E:\\R", [] { return (const char*)FindImage("abc.pcx", kLayoutReading); },
       "E:\\R\\READING\\DOSIMAGE\\a\\abc.pcx"},
      {"/p:E:\\R\\", [] { return (const char*)FindIni("Z.INI"); }, "E:\\R\\READING\\DOSDATA\\Z.INI"},
      {"", [] { return (const char*)FindSound("bell.abt", kLayoutReading); },
       "..\\..\\READING\\DOSSOUND\\b\\bell.abt"},
      {"", [] { return (const char*)FindIniFile(); }, "..\\..\\READING\\DOSDATA\\ZUMP.INI"},
      {"/D:C:\\X.INI", [] { return (const char*)FindIniFile(); }, "C:\\X.INI"},
      // Layout 2 ignores the reading layout's switches.
      {"/P:E:\\R", [] { return (const char*)FindData("d.dat"); }, "C:\\GAMES\\DATA\\d.dat"},
  };
  for (const auto& c : cases) {
    start_as("C:\\GAMES\\X.EXE", c.tail);
    EXPECT_STREQ(c.lookup(), c.expected) << "tail: " << c.tail;
  }
}

TEST(FindFile, LookupsShareOneBufferAndTheRootStaysFixed) {
  start_as("C:\\GAMES\\X.EXE", "PD:\\R");
  char* a = FindImage("ONE.PCX");
  char* b = FindFont("TWO.GFT");
  // The second lookup overwrites the first result, so a caller must use or copy a path before
  // asking for the next.
  EXPECT_EQ(a, b);
  EXPECT_STREQ(a, "D:\\R\\FONTS\\TWO.GFT");
  EXPECT_STREQ(BasePath, "D:\\R\\");
  dos::set_command_tail("PE:\\OTHER");  // read only by the first lookup
  EXPECT_STREQ(FindData("x"), "D:\\R\\DATA\\x");
  dos::set_command_tail("");
}

TEST(FindFile, PathsThatDoNotFitTheBuffersAreRefused) {
  // With its backslash the root takes 76 characters; "ALPHA\" alone brings that to 82, so even an
  // empty name is refused.
  std::string root(75, 'R');
  start_as("C:\\GAMES\\X.EXE", ("P" + root).c_str());
  EXPECT_STREQ(FindImage("X.PCX"), "");  // root + folder + name exceed 80 characters
  EXPECT_STREQ(FindAlpha(""), "");

  std::string long_root(85, 'R');  // the root alone does not fit
  start_as("C:\\GAMES\\X.EXE", ("P" + long_root).c_str());
  EXPECT_STREQ(FindData("x"), "");
  EXPECT_STREQ(BasePath, "");

  // The settings path is 83 characters long and is refused whole, not cut to a different file
  // name.
  start_as("C:\\GAMES\\X.EXE", ("/d:C:\\" + std::string(80, 'I')).c_str());
  EXPECT_STREQ(FindIniFile(), "");

  start_as("C:\\GAMES\\X.EXE", "PC:\\R");
  EXPECT_STREQ(FindData(std::string(80, 'n').c_str()), "");
  // A refused name does not spoil the root: the next lookup works.
  EXPECT_STREQ(FindData("ok"), "C:\\R\\DATA\\ok");
  dos::set_command_tail("");
}

TEST(FindFile, ReadingLayoutTakesItsRootFromTheSettingsFile) {
  TempDrive t;
  t.write("cfg/zump.ini", "[Dirs]\r\nQuillmoor=E:\\Q\r\n");
  start_as("C:\\GAMES\\X.EXE", "/D:T:\\CFG\\ZUMP.INI");
  // Settings files are looked for beside the file given with /D:, while the root comes from the
  // Quillmoor key inside it.
  EXPECT_STREQ(FindIni("A.DAT"), "T:\\CFG\\A.DAT");
  EXPECT_STREQ(BasePath, "E:\\Q\\");
  start_as("C:\\GAMES\\X.EXE", "/D:T:\\NONE.INI");
  // With the named settings file missing, the root falls back to C:\QUILL.
  EXPECT_STREQ(FindImage("s.pcx", kLayoutReading), "C:\\QUILL\\READING\\DOSIMAGE\\s\\s.pcx");
  dos::set_command_tail("");
}

TEST(FindFile, SwitchArgumentIsTheRestOfTheFirstMatchingToken) {
  dos::set_command_tail("Q /D:C:\\X.INI /d:C:\\Y.INI");
  char buf[81];
  // Case does not matter, and the first of the two tokens wins.
  EXPECT_EQ(GetSwitchArgument("/d:", buf, sizeof buf), 1);
  EXPECT_STREQ(buf, "C:\\X.INI");
  char small[4];
  EXPECT_EQ(GetSwitchArgument("/D:", small, sizeof small), 1);
  // A small buffer cuts the argument to three characters and a NUL, but the switch still counts as
  // found.
  EXPECT_STREQ(small, "C:\\");
  EXPECT_EQ(GetSwitchArgument("/p:", buf, sizeof buf), 0);
  EXPECT_EQ(GetSwitchArgument(nullptr, buf, sizeof buf), 0);
  EXPECT_EQ(GetSwitchArgument("/d:", buf, 0), 0);
  dos::set_command_tail("");
}

}  // namespace
