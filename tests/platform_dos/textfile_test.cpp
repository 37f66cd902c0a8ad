/*
 * Checks the reading of text lines and the making of unique files on drive T:. Both are reached by
 * DOS paths and report DOS error codes; create_unique also hands back an open handle, which the
 * caller must close.
 */
#include "platform/dos/textfile.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/tempname.h"
#include "temp_drive.h"

namespace {

TEST(DosTextReader, SplitsLinesAsTextModeDoes) {
  TempDrive t;
  // With a limit of 20, "long=" keeps 15 of its 300 x's and the rest of that line is dropped. A
  // lone carriage return stays in the text, and the 0x1A byte ends the file, so "after" is never
  // seen.
  t.write("z.ini", "[Dirs]\r\nA=1\nlong=" + std::string(300, 'x') + "\r\n\r\nlast\r\x1A" "after");
  dos::TextReader r;
  ASSERT_EQ(r.open("T:\\Z.INI"), dos::kOk);
  std::vector<std::string> lines;
  std::string line;
  while (r.read_line(line, 20)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"[Dirs]", "A=1", "long=" + std::string(15, 'x'), "",
                                             "last\r"}));
  EXPECT_EQ(r.open("T:\\NONE.INI"), dos::kErrFileNotFound);
}

TEST(DosTempName, CreatesDistinctNewFiles) {
  TempDrive t;
  t.mkdir("tmp");
  char a[81], b[81];
  int ha = -1, hb = -1;
  ASSERT_EQ(dos::create_unique("T:\\TMP\\msgXXXXX.U01", a, sizeof a, &ha), dos::kOk);
  ASSERT_EQ(dos::create_unique("T:\\TMP\\msgXXXXX.U01", b, sizeof b, &hb), dos::kOk);
  EXPECT_STRNE(a, b);
  std::string sa = a;
  EXPECT_EQ(sa.substr(0, 10), "T:\\TMP\\msg");
  // Ten characters of folder and prefix plus the five replaced X's put the extension at 15.
  EXPECT_EQ(sa.substr(15), ".U01");
  EXPECT_EQ(dos::write(ha, "x", 1, nullptr), dos::kOk);
  dos::close(ha);
  dos::close(hb);
  unsigned attr = 0;
  EXPECT_EQ(dos::get_attributes(a, &attr), dos::kOk);
  // A name without X's leaves nothing to vary, so it is refused.
  EXPECT_EQ(dos::create_unique("T:\\TMP\\plain", a, sizeof a, &ha), dos::kErrInvalidFunction);
  EXPECT_EQ(dos::create_unique("T:\\NONE\\msgXXXXX", a, sizeof a, &ha), dos::kErrPathNotFound);
}

}  // namespace
