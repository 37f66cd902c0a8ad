/*
 * Builds tip databases from small text files and checks the bytes written and the messages
 * printed. The fixture writes the text to drive T:, runs BuildDatabase with standard output
 * captured and keeps the result in `printed`. Expected records come from RecordBytes, so the file
 * format is checked independently of the builder.
 */
#include "tips/tipbuild.h"

#include <string>

#include <gtest/gtest.h>

#include "tip_folder.h"
#include "tips/tipdb.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

class TipBuild : public testing::Test {
 protected:
  // Builds T:\TIPS.DB from `data`; the result and what was printed.
  int Build(const std::string& data) {
    folder.write("tips.dat", data);
    CaptureStdout();
    int rc = BuildDatabase(data_path.c_str(), db_path.c_str());
    printed = GetCapturedStdout();
    return rc;
  }

  TipFolder folder;
  const std::string data_path = TipFolder::dos("tips.dat"), db_path = TipFolder::dos("tips.db");
  std::string printed;
};

TEST_F(TipBuild, EveryGroupBecomesOneRecordThatReadsBack) {
  // Five old records against three new ones: if the file were not cut, two records of z would
  // remain at the end.
  folder.write("tips.db", std::string(5 * kTipRecordSize, 'z'));  // replaced, not overlaid
  const std::string data =
      "1 ADD10 Addition facts to 10\r\n"
      "count findl  DBLPLUS1\r\n"
      "----\r\n"
      "2   MULT\n"
      "MULBY3 squares\n"
      "\n"
      "3 LAST\n"
      "\tdoub dblplus1 mk10 doub";  // the last group: no separator, no line end
  ASSERT_EQ(Build(data), 0) << printed;
  EXPECT_EQ(printed, "");
  // Each tip sets one bit. 13 is bits 0, 2 and 3; 0x84000 is bits 14 and 19; 26 is bits 1, 3 and
  // 4, where the repeated "doub" adds nothing.
  EXPECT_EQ(folder.read("tips.db"),
            RecordBytes("ADD10", 13) + RecordBytes("MULT", 0x84000) + RecordBytes("LAST", 26));
  CaptureStdout();
  EXPECT_EQ(LookupRecord(db_path.c_str(), 0, "ADD10"), 13u);
  EXPECT_EQ(LookupRecord(db_path.c_str(), 1, "MULT"), 0x84000u);
  EXPECT_EQ(LookupRecord(db_path.c_str(), 2, "LAST"), 26u);
  EXPECT_EQ(GetCapturedStdout(), "");
}

TEST_F(TipBuild, LinesOfFullLengthAreTakenAndLongSeparatorsIgnored) {
  std::string objective = "1 ELEVENCHARS ";
  objective.resize(255, 'x');
  std::string tips = "squares";
  while (tips.size() + 6 <= 255) tips += " count";
  // The loop stops at 253 characters, as another " count" would make 259; blanks fill the line to
  // exactly 255, the longest length allowed.
  tips.resize(255, ' ');
  ASSERT_EQ(Build(objective + "\n" + tips + "\n" + std::string(400, '-') + "\n2 B\nfacts\n"), 0)
      << printed;
  // 0x80001 is bit 19 for "squares" and bit 0 for the many "count" words.
  EXPECT_EQ(folder.read("tips.db"),
            RecordBytes("ELEVENCHARS", 0x80001) + RecordBytes("B", 1u << 27));
}

TEST_F(TipBuild, FaultyDataFileIsReportedAndLeavesTheDatabaseAlone) {
  const std::string old = RecordBytes("OLD", 1);
  const struct {
    std::string data;
    const char* message;
  } cases[] = {
      {"1\ncount\n", "Error: Invalid file format on objective name line. File line #1.\n"},
      {"1 A\ncount\n--\n   \ncount\n",
       "Error: Invalid file format on objective name line. File line #4.\n"},
      {"1 A\ncount\n--\n2 B\n", "Error: Early end of file. Expecting tip line.\n"},
      {"1 A\n \t \n", "Error: Invalid file format: empty line on tip line. File line #2\n"},
      {"1 A\ncount\n\n2 B\ncount mulby6\n", "Error: Unknown tip mulby6 on line_number 5\n"},
      {"1 A\n" + std::string(256, 'c') + "\n",
       "Error: Line longer than 255 characters. File line #2.\n"},
      {"1 TWELVECHARS1\ncount\n",
       "Error: Objective name TWELVECHARS1 is longer than 11 characters. File line #1.\n"},
  };
  for (const auto& c : cases) {
    // Restored for each case, so that damage done by one faulty file cannot hide in the next.
    folder.write("tips.db", old);
    EXPECT_EQ(Build(c.data), 1) << c.message;
    EXPECT_EQ(printed, c.message);
    EXPECT_EQ(folder.read("tips.db"), old) << c.message;
  }
}

TEST_F(TipBuild, UnopenableFilesAreReported) {
  folder.write("tips.dat", "1 A\ncount\n");
  const std::string none = TipFolder::dos("NONE.DAT"), nodir = TipFolder::dos("NODIR\\TIPS.DB");
  CaptureStdout();
  EXPECT_EQ(BuildDatabase(none.c_str(), db_path.c_str()), 1);
  // The data file is good here, so the run gets as far as opening the database, whose folder does
  // not exist.
  EXPECT_EQ(BuildDatabase(data_path.c_str(), nodir.c_str()), 1);
  EXPECT_EQ(GetCapturedStdout(),
            "Error: Unable to open tip data file T:\\NONE.DAT\n"
            "Error: Unable to open database file T:\\NODIR\\TIPS.DB\n");
}

}  // namespace
