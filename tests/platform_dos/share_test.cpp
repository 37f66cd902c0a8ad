#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "temp_drive.h"

namespace {

constexpr const char* kFile = "T:\\SHARED.DAT";

struct ShareCase {
  unsigned first, second;
  int rc;
};

// Both opens in one process: each open is its own open file, as on DOS.
TEST(DosShare, ConflictingModesAreRefusedWithinOneProcess) {
  TempDrive t;
  t.write("shared.dat", "data");
  using namespace dos;
  const ShareCase cases[] = {
      {kAccessReadWrite | kDenyAll, kAccessRead | kDenyNone, kErrAccessDenied},
      {kAccessRead | kDenyNone, kAccessReadWrite | kDenyAll, kErrAccessDenied},
      {kAccessRead | kDenyNone, kAccessRead | kDenyNone, kOk},
      {kAccessRead | kDenyWrite, kAccessRead | kDenyWrite, kOk},
      {kAccessRead | kDenyWrite, kAccessWrite | kDenyNone, kErrAccessDenied},
      {kAccessWrite | kDenyNone, kAccessRead | kDenyWrite, kErrAccessDenied},
      {kAccessWrite | kDenyRead, kAccessRead | kDenyNone, kErrAccessDenied},
      {kAccessWrite | kDenyRead, kAccessWrite | kDenyNone, kOk},
      {kAccessReadWrite | kDenyNone, kAccessReadWrite | kDenyNone, kOk},
      {kAccessRead | kShareCompat, kAccessRead | kShareCompat, kOk},
      {kAccessRead | kShareCompat, kAccessWrite | kDenyNone, kErrAccessDenied},
  };
  for (const auto& c : cases) {
    int a = -1, b = -1;
    ASSERT_EQ(dos::open(kFile, c.first, &a), kOk);
    EXPECT_EQ(dos::open(kFile, c.second, &b), c.rc) << std::hex << c.first << " then " << c.second;
    if (c.rc == kOk) dos::close(b);
    dos::close(a);
    // Once the first is closed the second always gets in.
    ASSERT_EQ(dos::open(kFile, c.second, &b), kOk);
    dos::close(b);
  }
}

TEST(DosShare, CreateOfAHeldFileIsRefusedAndKeepsItsData) {
  TempDrive t;
  t.write("shared.dat", "precious");
  int a = -1, b = -1;
  ASSERT_EQ(dos::open(kFile, dos::kAccessRead | dos::kDenyWrite, &a), dos::kOk);
  EXPECT_EQ(dos::create(kFile, 0, dos::kDenyNone, &b), dos::kErrAccessDenied);
  dos::close(a);
  EXPECT_EQ(t.read("shared.dat"), "precious");
}

// A child holds the file exclusively; the parent is refused until the child lets go.
TEST(DosShare, ConflictsAreSeenAcrossProcesses) {
  TempDrive t;
  t.write("shared.dat", "data");
  int to_parent[2], to_child[2];
  ASSERT_EQ(::pipe(to_parent), 0);
  ASSERT_EQ(::pipe(to_child), 0);
  pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    int h = -1;
    char c = dos::open(kFile, dos::kAccessReadWrite | dos::kDenyAll, &h) == dos::kOk ? 'y' : 'n';
    (void)!::write(to_parent[1], &c, 1);
    (void)!::read(to_child[0], &c, 1);  // hold until the parent has tried
    dos::close(h);
    c = 'c';
    (void)!::write(to_parent[1], &c, 1);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(to_parent[0], &c, 1), 1);
  ASSERT_EQ(c, 'y');
  int h = -1;
  EXPECT_EQ(dos::open(kFile, dos::kAccessRead | dos::kDenyNone, &h), dos::kErrAccessDenied);
  c = 'g';
  ASSERT_EQ(::write(to_child[1], &c, 1), 1);
  ASSERT_EQ(::read(to_parent[0], &c, 1), 1);
  EXPECT_EQ(dos::open(kFile, dos::kAccessRead | dos::kDenyNone, &h), dos::kOk);
  dos::close(h);
  int status = 0;
  ::waitpid(pid, &status, 0);
  for (int fd : {to_parent[0], to_parent[1], to_child[0], to_child[1]}) ::close(fd);
}

}  // namespace
