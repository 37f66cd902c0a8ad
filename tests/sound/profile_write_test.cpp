/*
 * Rewrites INI files on a temporary drive with WritePrivateProfileString and compares them byte
 * for byte, then reads settings back with GetPrivateProfileString and GetPrivateProfileInt. A test
 * puts a file on the drive by its host path, makes the call with a DOS path on T:, and reads the
 * host file again. Two tables of WriteCase go through ExpectWrites; separate tests cover zero
 * bytes, long lines, a file size limit and a file held open. The last test concerns the integer
 * reader alone.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "kit/profile.h"
#include "platform/dos/file.h"
#include "services/profilewrite.h"
#include "temp_drive.h"

namespace {

// The tests that start from a file make it as cfg/zump.ini, so finding it also needs a look-up
// that ignores case.
constexpr const char* kFile = "T:\\CFG\\ZUMP.INI";

// The last line ends in LF alone, so a rewritten copy shows one more byte there: the writer ends
// the lines it copies with CR LF. [SOUND] is in capitals but asked for as "Sound", which needs
// section names compared without case.
constexpr const char* kIni =
    "; settings\r\n"
    "[Dirs]\r\n"
    "Root=C:\\Q\r\n"
    "\r\n"
    "[SOUND]\r\n"
    "; switches\r\n"
    "Effects=1\r\n"
    "Music=1\r\n"
    "\r\n"
    "[Last]\r\n"
    "Seen=1\n";

struct WriteCase {
  const char* what;
  const char* before;  // null: no file
  const char* section;
  // Null asks for the whole section to go; a null value asks for this key's line alone.
  const char* key;
  const char* value;
  const char* after;
};

// Runs each write on its file and compares the file after it.
template <size_t N>
void ExpectWrites(const WriteCase (&cases)[N]) {
  for (const WriteCase& c : cases) {
    // A new drive for each case, so that a file left by one can't be found by the next.
    TempDrive t;
    t.mkdir("cfg");
    if (c.before) t.write("cfg/zump.ini", c.before);
    // The result is 1 even where there is nothing to remove.
    EXPECT_EQ(WritePrivateProfileString(c.section, c.key, c.value, kFile), 1) << c.what;
    // A file that was there keeps its lower-case host name, while a new one is named as the DOS
    // path spells it.
    EXPECT_EQ(t.read(c.before ? "cfg/zump.ini" : "cfg/ZUMP.INI"), c.after) << c.what;
    EXPECT_EQ(t.read("cfg/tmpswp41.01c"), "") << c.what;  // no temporary copy is left
  }
}

// For the writer a section ends at its first empty line, and a new key goes right above that line.
// Where the file ends first, the key goes last and an empty line is added, as after Also=2.
// Removing [SOUND] from kIni takes the header, both keys and the closing empty line, so ";
// switches" ends up directly above [Last].
TEST(ProfileWrite, SetsAddsAndRemovesKeysAndSections) {
  const WriteCase cases[] = {
      {"an existing key is replaced in place", kIni, "Sound", "Music", "0",
       "; settings\r\n[Dirs]\r\nRoot=C:\\Q\r\n\r\n[SOUND]\r\n; switches\r\nEffects=1\r\nMusic=0\r\n\r\n"
       "[Last]\r\nSeen=1\r\n"},
      {"a new key ends its section", kIni, "sound", "MusicVolume", "15",
       "; settings\r\n[Dirs]\r\nRoot=C:\\Q\r\n\r\n[SOUND]\r\n; switches\r\nEffects=1\r\nMusic=1\r\n"
       "MusicVolume=15\r\n\r\n[Last]\r\nSeen=1\r\n"},
      {"a new key in the last section, which has no empty line", kIni, "Last", "Also", "2",
       "; settings\r\n[Dirs]\r\nRoot=C:\\Q\r\n\r\n[SOUND]\r\n; switches\r\nEffects=1\r\nMusic=1\r\n\r\n"
       "[Last]\r\nSeen=1\r\nAlso=2\r\n\r\n"},
      {"a new section goes at the end", "[Dirs]\r\nRoot=C:\\Q\r\n\r\n", "Sound", "Effects", "0",
       "[Dirs]\r\nRoot=C:\\Q\r\n\r\n[Sound]\r\nEffects=0\r\n\r\n"},
      {"a new section follows the last line at once", "[Dirs]\nRoot=C:\\Q", "Sound", "Effects",
       "0", "[Dirs]\r\nRoot=C:\\Q\r\n[Sound]\r\nEffects=0\r\n\r\n"},
      {"a missing file is made", nullptr, "Sound", "Effects", "1", "[Sound]\r\nEffects=1\r\n\r\n"},
      {"blanks around = are another key", "[Sound]\r\nEffects = 1\r\n\r\n", "Sound", "Effects", "0",
       "[Sound]\r\nEffects = 1\r\nEffects=0\r\n\r\n"},
      {"a header with a blank after it is another section", "[Sound] \r\nMusic=1\r\n\r\n", "Sound",
       "Music", "0", "[Sound] \r\nMusic=1\r\n\r\n[Sound]\r\nMusic=0\r\n\r\n"},
      {"a key after an empty line in its section is not seen",
       "[Sound]\r\nEffects=1\r\n\r\nMusic=1\r\n", "Sound", "Music", "0",
       "[Sound]\r\nEffects=1\r\nMusic=0\r\n\r\nMusic=1\r\n"},
      {"a null value drops the key's line", kIni, "Sound", "effects", nullptr,
       "; settings\r\n[Dirs]\r\nRoot=C:\\Q\r\n\r\n[SOUND]\r\n; switches\r\nMusic=1\r\n\r\n"
       "[Last]\r\nSeen=1\r\n"},
      {"a null value for a missing section changes nothing", "[Dirs]\r\nRoot=1\r\n", "Sound", "Music",
       nullptr, "[Dirs]\r\nRoot=1\r\n"},
      {"a null key drops the section but its comments", kIni, "Sound", nullptr, nullptr,
       "; settings\r\n[Dirs]\r\nRoot=C:\\Q\r\n\r\n; switches\r\n[Last]\r\nSeen=1\r\n"},
      {"a null key of a missing section copies the file", kIni, "Other", nullptr, nullptr,
       "; settings\r\n[Dirs]\r\nRoot=C:\\Q\r\n\r\n[SOUND]\r\n; switches\r\nEffects=1\r\nMusic=1\r\n\r\n"
       "[Last]\r\nSeen=1\r\n"},
  };
  ExpectWrites(cases);
}

// When a header ends the section, the new key goes directly above it and no empty line is added.
// In the first case a scan that ran on past [Other] would change Effects=7 there and leave [Sound]
// without the key.
TEST(ProfileWrite, ASectionEndsAtTheNextHeaderToo) {
  const WriteCase cases[] = {
      {"a new key goes before the next header", "[Sound]\r\nMusic=1\r\n[Other]\r\nEffects=7\r\n", "Sound",
       "Effects", "0", "[Sound]\r\nMusic=1\r\nEffects=0\r\n[Other]\r\nEffects=7\r\n"},
      {"a key of the next section is not the section's", "[Sound]\r\n[Other]\r\nEffects=7\r\n\r\n", "sound",
       "effects", "1", "[Sound]\r\neffects=1\r\n[Other]\r\nEffects=7\r\n\r\n"},
      {"any line that begins with [ ends it", "[Sound]\r\nMusic=1\r\n[notes] old\r\nEffects=7\r\n", "Sound",
       "Effects", "0", "[Sound]\r\nMusic=1\r\nEffects=0\r\n[notes] old\r\nEffects=7\r\n"},
      {"an existing key before the next header is replaced", "[Sound]\r\nEffects=1\r\n[Other]\r\nEffects=7\r\n",
       "Sound", "Effects", "0", "[Sound]\r\nEffects=0\r\n[Other]\r\nEffects=7\r\n"},
      {"an empty line still ends it first", "[Sound]\r\nMusic=1\r\n\r\n[Other]\r\nEffects=7\r\n", "Sound",
       "Effects", "0", "[Sound]\r\nMusic=1\r\nEffects=0\r\n\r\n[Other]\r\nEffects=7\r\n"},
      {"the last section runs to the end of the file", "[Other]\r\nEffects=7\r\n[Sound]\r\nMusic=1\r\n", "Sound",
       "Effects", "0", "[Other]\r\nEffects=7\r\n[Sound]\r\nMusic=1\r\nEffects=0\r\n\r\n"},
      {"lines ended by LF alone", "[Sound]\nMusic=1\n[Other]\nEffects=7\n", "Sound", "Effects", "0",
       "[Sound]\r\nMusic=1\r\nEffects=0\r\n[Other]\r\nEffects=7\r\n"},
      {"a null value leaves the next section's key", "[Sound]\r\nMusic=1\r\n[Other]\r\nEffects=7\r\n", "Sound",
       "Effects", nullptr, "[Sound]\r\nMusic=1\r\n[Other]\r\nEffects=7\r\n"},
      {"a null key leaves the next section", "[Sound]\r\n; switches\r\nMusic=1\r\n[Other]\r\nEffects=7\r\n",
       "Sound", nullptr, nullptr, "; switches\r\n[Other]\r\nEffects=7\r\n"},
  };
  ExpectWrites(cases);
  // What the writer added, both readers find, and the next section keeps its own value.
  TempDrive t;
  t.mkdir("cfg");
  t.write("cfg/zump.ini", cases[0].before);
  ASSERT_EQ(WritePrivateProfileString("Sound", "Effects", "0", kFile), 1);
  char buf[16];
  // The result is the length without the terminator. The default "x" is as long as "0", so only
  // the text comparison tells them apart.
  EXPECT_EQ(GetPrivateProfileString("Sound", "Effects", "x", buf, sizeof buf, kFile), 1);
  EXPECT_STREQ(buf, "0");
  // The default 9 is in neither section: 0 is the value just written, 7 the neighbour's, and 9
  // would mean that the key was not found.
  EXPECT_EQ(GetPrivateProfileInt("Sound", "Effects", 9, kFile), 0);
  EXPECT_EQ(GetPrivateProfileInt("Other", "Effects", 9, kFile), 7);
}

// Names count over their full length. A comparison that stopped at the zero byte would take the
// first header for [Sound] and the key for Music.
TEST(ProfileWrite, AZeroByteMakesAnotherHeaderAndAnotherKey) {
  using namespace std::string_literals;
  TempDrive t;
  t.mkdir("cfg");
  // The s suffix keeps what follows the zero byte; a plain literal turned into a string would end
  // there.
  const std::string before = "[Sound\0x]\r\nMusic\0x=1\r\n\r\n"s;
  t.write("cfg/zump.ini", before);
  ASSERT_EQ(WritePrivateProfileString("Sound", "Music", "0", kFile), 1);
  EXPECT_EQ(t.read("cfg/zump.ini"), before + "[Sound]\r\nMusic=0\r\n\r\n");
  // This time the header matches and only the key differs, so the new line joins the section
  // instead of starting another.
  t.write("cfg/zump.ini", "[Sound]\r\nMusic\0x=1\r\n\r\n"s);
  ASSERT_EQ(WritePrivateProfileString("Sound", "Music", "0", kFile), 1);
  EXPECT_EQ(t.read("cfg/zump.ini"), "[Sound]\r\nMusic\0x=1\r\nMusic=0\r\n\r\n"s);
}

TEST(ProfileWrite, WhatTheWriterAddsTheReaderFinds) {
  TempDrive t;
  t.mkdir("cfg");
  t.write("cfg/zump.ini", kIni);
  ASSERT_EQ(WritePrivateProfileString("Sound", "Instructional", "0", kFile), 1);
  char buf[16];
  EXPECT_EQ(GetPrivateProfileString("Sound", "Instructional", "x", buf, sizeof buf, kFile), 1);
  EXPECT_STREQ(buf, "0");
  EXPECT_EQ(GetPrivateProfileInt("Last", "Seen", 9, kFile), 1);
}

TEST(ProfileWrite, LongLinesAreCopiedWhole) {
  // Lines around the 255 characters a read takes at a time, before and in the section.
  for (const size_t length : {254u, 255u, 256u, 600u}) {
    TempDrive t;
    t.mkdir("cfg");
    // Both lines have `length` characters before their line end. At 254 the CR is the 255th
    // character and the LF falls to the next read; at 255 both do; 600 with its line end takes
    // three reads, 255 + 255 + 92. A piece mistaken for a whole line would gain a CR LF in the
    // middle.
    const std::string comment = std::string(";").append(length - 1, 'c');
    const std::string path = std::string("Path=").append(length - 5, 'p');
    t.write("cfg/zump.ini", comment + "\r\n[Sound]\r\n" + path + "\r\n" + comment +
                                "\r\nEffects=1\r\n\r\n[Last]\r\n" + path);
    // Two rewrites of the key below the long lines: still one key line, in its place.
    ASSERT_EQ(WritePrivateProfileString("Sound", "Effects", "0", kFile), 1) << length;
    // Writing 1 again brings back the starting text, except that the last line now has the CR LF
    // it lacked.
    ASSERT_EQ(WritePrivateProfileString("Sound", "Effects", "1", kFile), 1) << length;
    EXPECT_EQ(t.read("cfg/zump.ini"), comment + "\r\n[Sound]\r\n" + path + "\r\n" + comment +
                                          "\r\nEffects=1\r\n\r\n[Last]\r\n" + path + "\r\n")
        << length;
    // A long key line that is replaced goes whole.
    ASSERT_EQ(WritePrivateProfileString("Sound", "Path", "C:\\Q", kFile), 1) << length;
    EXPECT_EQ(t.read("cfg/zump.ini"), comment + "\r\n[Sound]\r\nPath=C:\\Q\r\n" + comment +
                                          "\r\nEffects=1\r\n\r\n[Last]\r\n" + path + "\r\n")
        << length;
  }
}

// Runs the write in a child whose files may not grow past `limit` bytes, as on a full
// disk; its result.
int WriteWithFileSizeLimit(rlim_t limit, const char* section, const char* key, const char* value) {
  // The limit and the ignored signal belong to the child and end with it, while its changes on the
  // drive stay for the parent to read.
  const pid_t pid = fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the child
    const rlimit r{limit, limit};
    setrlimit(RLIMIT_FSIZE, &r);
    // _exit skips the exit handlers and the flushing of output buffers inherited from the test
    // runner. The result travels as the exit status, which has room for 0 and 1.
    _exit(WritePrivateProfileString(section, key, value, kFile));
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, which can't be mistaken for the writer's 0 or 1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ProfileWrite, AShortWriteKeepsTheSettings) {
  TempDrive t;
  t.mkdir("cfg");
  // This makes 505 bytes, 506 once rewritten, so a limit of 300 falls inside the long Text line
  // and 4096 leaves room. The changed Music line lies in the first 100 bytes, well before the
  // failure, yet the settings file must still show the old value.
  const std::string before = std::string(kIni) + "[Big]\r\nText=" + std::string(400, 'x') + "\r\n";
  t.write("cfg/zump.ini", before);
  EXPECT_EQ(WriteWithFileSizeLimit(300, "Sound", "Music", "0"), 0);
  EXPECT_EQ(t.read("cfg/zump.ini"), before);
  EXPECT_EQ(t.read("cfg/tmpswp41.01c"), "") << "the short copy is removed";
  EXPECT_EQ(WriteWithFileSizeLimit(4096, "Sound", "Music", "0"), 1);
  EXPECT_NE(t.read("cfg/zump.ini").find("Music=0\r\n"), std::string::npos);
}

TEST(ProfileWrite, FailuresLeaveTheFileAlone) {
  TempDrive t;
  EXPECT_EQ(WritePrivateProfileString("Sound", "Effects", "1", "T:\\NOFOLDER\\ZUMP.INI"), 0);
  // A null section is refused, unlike a null key or value, which ask for a removal.
  EXPECT_EQ(WritePrivateProfileString(nullptr, "Effects", "1", "T:\\ZUMP.INI"), 0);
  // A settings file that another open holds, denying reads, is neither read nor made anew.
  t.mkdir("cfg");
  t.write("cfg/zump.ini", kIni);
  int held = -1;
  ASSERT_EQ(dos::open(kFile, dos::kAccessReadWrite | dos::kDenyAll, &held), 0);
  // A failed open must be told from a missing file: for a missing one the writer makes a new file
  // and returns 1, which here would lose the other settings.
  EXPECT_EQ(WritePrivateProfileString("Sound", "Effects", "0", kFile), 0);
  dos::close(held);
  EXPECT_EQ(t.read("cfg/zump.ini"), kIni);
}

struct IntCase {
  const char* section;
  const char* key;
  int expected;
};

// A key that is there but holds no plain number gives 0, not the default: "15 ", "-1" and an empty
// value all do. 65537 wraps at 16 bits to 1, but 1234567890 gives 0 and not its low 16 bits, 722.
// Unlike the writer, the reader goes on past an empty line, up to the next header.
TEST(ProfileInt, ReadsPlainDecimalNumbersOnly) {
  TempDrive t;
  t.write("zump.ini",
          "[Sound]\r\n"
          "MusicVolume=15\r\n"
          "Blank=15 \r\n"
          "Music=-1\r\n"
          "Empty=\r\n"
          "Big=65537\r\n"
          "Long=1234567890\r\n"
          "\r\n"
          "Effects=7\r\n"
          "[Other]\r\n"
          "Effects=3\r\n");
  const IntCase cases[] = {
      {"Sound", "MusicVolume", 15}, {"Sound", "Blank", 0}, {"Sound", "Music", 0},
      {"Sound", "Empty", 0},        {"Sound", "Big", 1},   {"Sound", "Long", 0},
      {"sound", "effects", 7},      // after an empty line, any case
      {"Sound", "Missing", -4},     {"None", "Effects", -4}, {"Other", "Effects", 3},
  };
  // The default -4 equals no expected number from the file, so it shows up only where the key or
  // section is missing.
  for (const IntCase& c : cases)
    EXPECT_EQ(GetPrivateProfileInt(c.section, c.key, -4, "T:\\ZUMP.INI"), c.expected) << c.key;
  // A missing file gives the default too.
  EXPECT_EQ(GetPrivateProfileInt("Sound", "MusicVolume", 12, "T:\\NONE.INI"), 12);
}

}  // namespace
