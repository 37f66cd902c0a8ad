/*
 * Checks how single records are found by number, confirmed by name and decoded. The fixture and
 * the tests write databases byte by byte through TipFolder, then call LookupRecord with standard
 * output captured. Every failed lookup must return 0 and print its reason, while a successful one
 * prints nothing.
 */
#include "tips/tipdb.h"

#include <climits>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tip_folder.h"

namespace {

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Four records; the second name carries leftover bytes after its zero, which the format
// leaves undefined.
class TipDatabase : public testing::Test {
 protected:
  void SetUp() override {
    std::string sub = RecordBytes("SUB10", 0x84000);
    // SUB10 fills bytes 0 to 4 and its zero is byte 5, so the leftovers take bytes 6 to 10 of the
    // 12-byte name.
    sub.replace(6, 5, "OLDXY");
    folder.write("tips.db", RecordBytes("ADD10", 5) + sub + RecordBytes("MUL10", 26) +
                                RecordBytes("DIV10", 0xE000000Du));
  }

  TipFolder folder;
  const std::string db = TipFolder::dos("TIPS.DB");
};

TEST_F(TipDatabase, EachRecordIsReadFromItsOwnSixteenBytes) {
  const struct {
    int n;
    const char* name;
    uint32_t tips;
  } cases[] = {{0, "ADD10", 5}, {1, "SUB10", 0x84000}, {2, "MUL10", 26}, {3, "DIV10", 0xE000000Du}};
  for (const auto& c : cases) {
    CaptureStdout();
    EXPECT_EQ(LookupRecord(db.c_str(), c.n, c.name), c.tips) << c.n;
    EXPECT_EQ(GetCapturedStdout(), "") << c.n;
  }
}

TEST_F(TipDatabase, WrongNameOrNumberGivesNoTipsAndTheReason) {
  const struct {
    // With 16 bytes to a record, number 4096 is offset 65536, which is 0 in 16 bits. Number -4095
    // is offset -65520, which would wrap to 16, the start of record 1.
    int32_t n;
    const char* name;
    const char* message;
  } cases[] = {
      {0, "add10", "Error: Read incorrect record.  Expecting add10 Received ADD10\n"},
      {1, "ADD10", "Error: Read incorrect record.  Expecting ADD10 Received SUB10\n"},
      {1, "SUB10OLDXY", "Error: Read incorrect record.  Expecting SUB10OLDXY Received SUB10\n"},
      {4, "ADD10", "Error: Unable to read full db_element from tip database (0/16)\n"},
      // A 16-bit offset would wrap these onto records 0 and 1.
      {4096, "ADD10", "Error: Unable to read full db_element from tip database (0/16)\n"},
      {4097, "SUB10", "Error: Unable to read full db_element from tip database (0/16)\n"},
      {-4095, "SUB10", "Error: Unable to seek tip database file(result = -1, errno = "},
      {-1, "DIV10", "Error: Unable to seek tip database file(result = -1, errno = "},
      {INT32_MAX, "ADD10", "Error: Unable to seek tip database file(result = -1, errno = "},
  };
  for (const auto& c : cases) {
    CaptureStdout();
    EXPECT_EQ(LookupRecord(db.c_str(), c.n, c.name), 0u) << c.n;
    // Only the beginning is compared, because the seek messages go on with an errno value that the
    // table leaves open.
    EXPECT_THAT(GetCapturedStdout(), testing::StartsWith(c.message)) << c.n;
  }
}

TEST(TipLookup, NameFillingAllTwelveBytesIsComparedOverThemOnly) {
  // The first tip byte is 'M': a compare that ran past the name field would read
  // "ABCDEFGHIJKLM".
  TipFolder folder;
  folder.write("T.DB", RecordBytes("ABCDEFGHIJKL", 'M'));
  const std::string db = TipFolder::dos("T.DB");
  CaptureStdout();
  EXPECT_EQ(LookupRecord(db.c_str(), 0, "ABCDEFGHIJKL"), uint32_t{'M'});
  // The name asked for has 13 letters, one more than the field holds, so it must not match on its
  // first twelve.
  EXPECT_EQ(LookupRecord(db.c_str(), 0, "ABCDEFGHIJKLM"), 0u);
  EXPECT_EQ(GetCapturedStdout(),
            "Error: Read incorrect record.  Expecting ABCDEFGHIJKLM Received ABCDEFGHIJKL\n");
}

TEST(TipLookup, MissingOrTruncatedDatabaseGivesNoTips) {
  TipFolder folder;
  folder.write("CUT.DB", RecordBytes("ADD10", 5) + std::string(7, 'x'));
  const std::string cut = TipFolder::dos("CUT.DB"), none = TipFolder::dos("NONE.DB");
  CaptureStdout();
  // Record 1 has only 7 of its 16 bytes. The name asked for equals those bytes, so a lookup that
  // ignored the short read could take them for a match.
  EXPECT_EQ(LookupRecord(cut.c_str(), 1, "xxxxxxx"), 0u);
  EXPECT_EQ(LookupRecord(none.c_str(), 0, "ADD10"), 0u);
  EXPECT_EQ(GetCapturedStdout(),
            "Error: Unable to read full db_element from tip database (7/16)\n"
            "Error: Unable to open tip database T:\\NONE.DB\n");
}

TEST(TipRecord, EncodesNameThenLittleEndianTips) {
  db_record r;
  // Only the first letter is set. The comparison below expects zeros in the other eleven bytes, so
  // it relies on db_record starting out with a cleared name.
  r.name[0] = 'A';
  r.tips = 0x1A0D2000u;  // bytes 0x00 0x20 0x0D 0x1A: a CR and a Ctrl-Z among them
  uint8_t bytes[kTipRecordSize];
  EncodeTipRecord(r, bytes);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), kTipRecordSize), RecordBytes("A", r.tips));
  EXPECT_EQ(DecodeTipRecord(bytes).tips, r.tips);
  EXPECT_EQ(DecodeTipRecord(bytes).Name(), "A");
}

}  // namespace
