/*
 * Runs wildcard searches over host files on T: and checks the names, sizes, dates and end codes
 * that come back. A search starts with find_first and goes on with find_next on the same FindData,
 * which carries its state between calls. Names come back in upper case and in name order, whatever
 * order the files were made in.
 */
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "temp_drive.h"

namespace {

// Collects every match until a call returns something other than kOk. An error therefore looks the
// same as no match: an empty list.
std::vector<std::string> names(const char* pattern, unsigned attr) {
  std::vector<std::string> out;
  dos::FindData f;
  for (int rc = dos::find_first(pattern, attr, &f); rc == dos::kOk; rc = dos::find_next(&f))
    out.push_back(f.name);
  return out;
}

using Names = std::vector<std::string>;

TEST(DosFind, MatchesEightThreeNamesWithWildcards) {
  TempDrive t;
  t.write("b.txt", "bb");
  t.write("A.TXT", "a");
  t.write("c.dat", "");
  t.write("readme", "");
  t.write("longfilename.text", "");  // no 8.3 name: DOS never sees it
  t.mkdir("sub");
  EXPECT_EQ(names("T:\\*.TXT", 0), (Names{"A.TXT", "B.TXT"}));
  EXPECT_EQ(names("T:\\*.*", 0), (Names{"A.TXT", "B.TXT", "C.DAT", "README"}));
  // The directory attribute adds folders to the plain files; it does not limit the search to
  // folders.
  EXPECT_EQ(names("T:\\*.*", dos::kAttrDirectory), (Names{"A.TXT", "B.TXT", "C.DAT", "README", "SUB"}));
  EXPECT_EQ(names("T:\\*", 0), (Names{"README"}));  // no extension, as DOS reads "*"
  EXPECT_EQ(names("T:\\?.txt", 0), (Names{"A.TXT", "B.TXT"}));
  EXPECT_EQ(names("T:\\c.dat", 0), (Names{"C.DAT"}));
  EXPECT_EQ(names("T:\\SUB\\*.*", 0), (Names{}));
}

TEST(DosFind, GivesSizeDateAndTimeAndTheEndCodes) {
  TempDrive t;
  t.write("data/x.dat", "12345");
  std::tm tm{};
  tm.tm_year = 1994 - 1900;
  tm.tm_mon = 2;
  tm.tm_mday = 15;
  tm.tm_hour = 13;
  tm.tm_min = 45;
  tm.tm_sec = 31;
  tm.tm_isdst = -1;
  struct utimbuf times{std::mktime(&tm), std::mktime(&tm)};
  ASSERT_EQ(::utime(t.host("data/x.dat").c_str(), &times), 0);

  dos::FindData f;
  ASSERT_EQ(dos::find_first("T:\\DATA\\X.DAT", 0, &f), dos::kOk);
  EXPECT_EQ(f.size, 5u);
  EXPECT_EQ(f.attr & dos::kAttrDirectory, 0);
  // DOS counts years from 1980, so 1994 is 14, and months from 1, so tm_mon 2 is stored as 3.
  EXPECT_EQ(f.date, (14 << 9) | (3 << 5) | 15);
  // Seconds are stored in steps of two: 31 becomes 15.
  EXPECT_EQ(f.time, (13 << 11) | (45 << 5) | 15);
  EXPECT_EQ(dos::find_next(&f), dos::kErrNoMoreFiles);
  EXPECT_EQ(dos::find_next(&f), dos::kErrNoMoreFiles);

  // A search with no match at all says file-not-found; no-more-files is kept for the calls that
  // follow a match.
  EXPECT_EQ(dos::find_first("T:\\DATA\\*.PCX", 0, &f), dos::kErrFileNotFound);
  EXPECT_EQ(dos::find_first("T:\\NONE\\*.*", 0, &f), dos::kErrPathNotFound);
}

}  // namespace
