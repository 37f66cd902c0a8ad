/*
 * Drives the DOS file calls on drive T: and checks both their result codes and the host files they
 * leave behind. A TempDrive has to be alive during the calls, because it gives T: its folder.
 * Handles run from open or create through read, write and seek to close, while renaming, removing
 * and attributes work on paths alone. Existing host names are matched without regard to case; new
 * names keep the case they were given.
 */
#include "platform/dos/file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/dos/errors.h"
#include "temp_drive.h"

namespace {

TEST(DosFile, OpenReportsTheErrorsCallersTestFor) {
  TempDrive t;
  t.write("data/a.dat", "abc");
  t.mkdir("data/sub");
  int h = -1;
  EXPECT_EQ(dos::open("T:\\DATA\\NONE.DAT", dos::kAccessRead, &h), dos::kErrFileNotFound);
  EXPECT_EQ(dos::open("T:\\NONE\\A.DAT", dos::kAccessRead, &h), dos::kErrPathNotFound);
  // Read, write and read-write are the access kinds, so 3 in the low bits is refused although the
  // file exists.
  EXPECT_EQ(dos::open("T:\\DATA\\A.DAT", 0x03, &h), dos::kErrInvalidAccessCode);
  // The sharing mode sits in the bits above the access kind; 0x50 puts 5 there, one past the last
  // mode DOS defines.
  EXPECT_EQ(dos::open("T:\\DATA\\A.DAT", dos::kAccessRead | 0x50, &h), dos::kErrInvalidAccessCode);
  EXPECT_EQ(dos::open("T:\\DATA\\SUB", dos::kAccessRead, &h), dos::kErrAccessDenied);
  if (::geteuid() != 0) {  // permissions do not hold for root
    ::chmod(t.host("data/a.dat").c_str(), 0444);
    EXPECT_EQ(dos::open("T:\\DATA\\A.DAT", dos::kAccessReadWrite, &h), dos::kErrAccessDenied);
  }
}

TEST(DosFile, ReadsWritesSeeksAndSizes) {
  TempDrive t;
  t.mkdir("data");
  int h = -1;
  ASSERT_EQ(dos::create("T:\\DATA\\NEW.DAT", 0, dos::kDenyNone, &h), dos::kOk);
  uint32_t done = 0, pos = 0;
  EXPECT_EQ(dos::write(h, "hello world", 11, &done), dos::kOk);
  EXPECT_EQ(done, 11u);
  // Five back from the end of 11 bytes is position 6, the "w" of "world".
  EXPECT_EQ(dos::seek(h, -5, dos::kSeekEnd, &pos), dos::kOk);
  EXPECT_EQ(pos, 6u);
  char buf[16] = {};
  EXPECT_EQ(dos::read(h, buf, sizeof buf, &done), dos::kOk);
  EXPECT_EQ(std::string(buf, done), "world");
  EXPECT_EQ(dos::read(h, buf, sizeof buf, &done), dos::kOk);
  EXPECT_EQ(done, 0u);  // the end of the file
  // The size is absolute and does not depend on the position, which is 11 after the reads: cutting
  // to 5 bytes leaves "hello".
  EXPECT_EQ(dos::set_size(h, 5), dos::kOk);
  EXPECT_EQ(dos::commit(h), dos::kOk);
  EXPECT_EQ(dos::close(h), dos::kOk);
  EXPECT_EQ(t.read("data/NEW.DAT"), "hello");
  // A handle is dead once closed, so a second close reports an error and does not pass silently.
  EXPECT_EQ(dos::close(h), dos::kErrInvalidHandle);
  EXPECT_EQ(dos::read(h, buf, 1, &done), dos::kErrInvalidHandle);

  ASSERT_EQ(dos::open("T:\\data\\new.dat", dos::kAccessRead, &h), dos::kOk);
  // The access kind chosen at open stays with the handle; a read-only handle can neither write nor
  // change the size.
  EXPECT_EQ(dos::write(h, "x", 1, &done), dos::kErrAccessDenied);
  EXPECT_EQ(dos::set_size(h, 0), dos::kErrAccessDenied);
  dos::close(h);
  ASSERT_EQ(dos::open("T:\\data\\new.dat", dos::kAccessWrite, &h), dos::kOk);
  EXPECT_EQ(dos::read(h, buf, 1, &done), dos::kErrAccessDenied);
  dos::close(h);
}

TEST(DosFile, CreateNewRefusesAnExistingFileAndCreateTruncates) {
  TempDrive t;
  t.write("a.dat", "old data");
  int h = -1;
  EXPECT_EQ(dos::create_new("T:\\A.DAT", 0, dos::kDenyNone, &h), dos::kErrFileExists);
  EXPECT_EQ(t.read("a.dat"), "old data");
  ASSERT_EQ(dos::create("T:\\A.DAT", 0, dos::kDenyNone, &h), dos::kOk);
  dos::close(h);
  EXPECT_EQ(t.read("a.dat"), "");
  EXPECT_EQ(dos::create("T:\\NONE\\A.DAT", 0, dos::kDenyNone, &h), dos::kErrPathNotFound);
}

TEST(DosFile, FolderServices) {
  TempDrive t;
  t.write("a.txt", "a");
  t.write("b.txt", "b");
  t.write("dir/inner.txt", "i");
  EXPECT_EQ(dos::rename("T:\\A.TXT", "T:\\B.TXT"), dos::kErrAccessDenied);  // never replaces
  EXPECT_EQ(t.read("b.txt"), "b");
  // DIR is matched to the existing host folder "dir", but C.TXT is new and keeps its capitals.
  EXPECT_EQ(dos::rename("T:\\A.TXT", "T:\\DIR\\C.TXT"), dos::kOk);
  EXPECT_EQ(t.read("dir/C.TXT"), "a");
  EXPECT_EQ(dos::rename("T:\\A.TXT", "T:\\D.TXT"), dos::kErrFileNotFound);

  EXPECT_EQ(dos::make_dir("T:\\NEW"), dos::kOk);
  EXPECT_EQ(dos::make_dir("T:\\new"), dos::kErrAccessDenied);
  EXPECT_EQ(dos::make_dir("T:\\X\\Y"), dos::kErrPathNotFound);
  EXPECT_EQ(dos::remove_dir("T:\\DIR"), dos::kErrAccessDenied);  // not empty
  EXPECT_EQ(dos::remove_dir("T:\\NEW"), dos::kOk);
  // A missing folder gives path-not-found here, whereas removing a missing file below gives
  // file-not-found.
  EXPECT_EQ(dos::remove_dir("T:\\NEW"), dos::kErrPathNotFound);

  unsigned attr = 0;
  EXPECT_EQ(dos::get_attributes("T:\\DIR", &attr), dos::kOk);
  // The whole value is compared, so a folder must carry the directory bit and no other.
  EXPECT_EQ(attr, unsigned{dos::kAttrDirectory});
  ::chmod(t.host("b.txt").c_str(), 0444);
  EXPECT_EQ(dos::get_attributes("T:\\B.TXT", &attr), dos::kOk);
  EXPECT_TRUE(attr & dos::kAttrReadOnly);
  EXPECT_EQ(dos::remove("T:\\B.TXT"), dos::kErrAccessDenied);  // read-only
  EXPECT_EQ(dos::remove("T:\\DIR"), dos::kErrAccessDenied);
  EXPECT_EQ(dos::remove("T:\\DIR\\C.TXT"), dos::kOk);
  EXPECT_EQ(dos::remove("T:\\DIR\\C.TXT"), dos::kErrFileNotFound);
}

}  // namespace
