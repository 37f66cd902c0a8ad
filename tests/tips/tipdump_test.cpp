/*
 * Checks the printed listing of a whole tip database, including what is printed when the file ends
 * early or cannot be opened. The tests share one fixture of three records and its expected
 * listing.
 */
#include "tips/tipdump.h"

#include <string>

#include <gtest/gtest.h>

#include "tip_folder.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Names up to the zero or over all twelve bytes; bits 30 and 31 name no tip file.
const char kListing[] =
    "Record #000 Name ADD10        Tips: mulby4.txt mulby5.txt \n"
    "Record #001 Name NONE         Tips: \n"
    "Record #002 Name ABCDEFGHIJKL Tips: counton.txt finalwrd.txt \n";

// Bits 15 and 16 give mulby4 and mulby5. 0xE0000001 has bits 0, 29, 30 and 31 set, of which only
// the first two appear in the listing.
std::string ListingFixture() {
  return RecordBytes("ADD10", (1u << 15) | (1u << 16)) + RecordBytes("NONE", 0) +
         RecordBytes("ABCDEFGHIJKL", 0xE0000001u);
}

TEST(TipDump, ListsEveryRecordWithItsTipFiles) {
  TipFolder folder;
  folder.write("tips.db", ListingFixture());
  const std::string db = TipFolder::dos("TIPS.DB");
  CaptureStdout();
  EXPECT_EQ(DumpDatabase(db.c_str()), 0);
  EXPECT_EQ(GetCapturedStdout(), kListing);
}

TEST(TipDump, PartialLastRecordAndMissingFileAreReported) {
  TipFolder folder;
  folder.write("cut.db", ListingFixture() + "ABCDE");
  const std::string cut = TipFolder::dos("CUT.DB"), none = TipFolder::dos("NONE.DB");
  CaptureStdout();
  EXPECT_EQ(DumpDatabase(cut.c_str()), 1);
  EXPECT_EQ(DumpDatabase(none.c_str()), 1);
  // The three whole records are still listed before the five stray bytes are reported.
  EXPECT_EQ(GetCapturedStdout(),
            std::string(kListing) +
                "Error: Unable to read full db_element from tip database (5/16)\n"
                "Error: Unable to open tip database T:\\NONE.DB\n");
}

}  // namespace
