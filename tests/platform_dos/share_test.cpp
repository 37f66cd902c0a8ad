#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/share.h"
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

// A file system that refuses the locks: opens go through unchecked, as on DOS without
// SHARE, and the handles tell that share modes are not in force.
TEST(DosShare, WithoutLocksEveryOpenGoesThroughAndSharesAreNotInForce) {
  TempDrive t;
  t.write("shared.dat", "data");
  int a = -1, b = -1;
  ASSERT_EQ(dos::open(kFile, dos::kAccessReadWrite | dos::kDenyAll, &a), dos::kOk);
  EXPECT_TRUE(dos::share_in_force(a));
  EXPECT_FALSE(dos::share_in_force(-1));
  dos::refuse_share_locks(true);
  EXPECT_FALSE(dos::share_in_force(a));
  ASSERT_EQ(dos::open(kFile, dos::kAccessReadWrite | dos::kDenyAll, &b), dos::kOk);
  EXPECT_FALSE(dos::share_in_force(b));
  dos::close(b);
  dos::close(a);
  ASSERT_EQ(dos::open(kFile, dos::kAccessReadWrite | dos::kDenyAll, &a), dos::kOk);
  dos::refuse_share_locks(false);
  // The open made without locks holds none: the next one is not refused.
  ASSERT_EQ(dos::open(kFile, dos::kAccessRead | dos::kDenyNone, &b), dos::kOk);
  dos::close(b);
  dos::close(a);
  ASSERT_EQ(dos::open(kFile, dos::kAccessReadWrite | dos::kDenyAll, &a), dos::kOk);
  EXPECT_EQ(dos::open(kFile, dos::kAccessRead | dos::kDenyNone, &b), dos::kErrAccessDenied);
  dos::close(a);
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

// An open that is refused must not, while it is being refused, refuse another open that
// conflicts with nobody. Here the file is in use (held open for reading, as a help window
// holds its screen backup) and another process keeps trying to open it with every other
// open denied, as a sweep for leftover backups does: each of those tries is refused. The
// picture writer's opens (creating the file again, denying others the writing) conflict
// with no holder and must all go through; on DOS the sweep's tries never stopped them.
TEST(DosShare, ARefusedOpenRefusesNoOtherOpen) {
  TempDrive t;
  t.write("shared.dat", "picture");
  int holder = -1;
  ASSERT_EQ(dos::open(kFile, dos::kAccessRead | dos::kDenyNone, &holder), dos::kOk);
  int go[2];  // the writer closes it when it is done
  ASSERT_EQ(::pipe(go), 0);
  const pid_t prober = ::fork();
  ASSERT_GE(prober, 0);
  if (prober == 0) {
    ::close(go[1]);
    ::fcntl(go[0], F_SETFL, O_NONBLOCK);
    int refused = 0, h = -1;
    char c = 0;
    while (::read(go[0], &c, 1) < 0) {
      if (dos::open(kFile, dos::kAccessRead | dos::kDenyAll, &h) == dos::kOk) {
        dos::close(h);
      } else {
        ++refused;
      }
    }
    ::_exit(refused > 0 ? 0 : 1);
  }
  ::close(go[0]);
  int failed = 0;
  for (int i = 0; i < 3000; ++i) {
    int h = -1;
    if (dos::create(kFile, 0, dos::kDenyWrite, &h) == dos::kOk) {
      dos::close(h);
    } else {
      ++failed;
    }
  }
  ::close(go[1]);
  int status = 0;
  ::waitpid(prober, &status, 0);
  dos::close(holder);
  EXPECT_EQ(failed, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the sweep was refused while the file was held";
}

// With SUITE_SHARE_LOG set, a wait that ends with the file opened is one line: the
// process, the file, the refused opens and the times; a wait given up for another file,
// and every wait without the setting, write nothing.
TEST(DosShare, WaitsAreLoggedOnlyWhenAsked) {
  TempDrive t;
  t.write("shared.dat", "data");
  t.write("other.dat", "data");
  const std::string log = t.host("share.log");
  auto wait_once = [&](int refusals, const char* then_open) {
    int holder = -1, h = -1;
    ASSERT_EQ(dos::open(kFile, dos::kAccessReadWrite | dos::kDenyAll, &holder), dos::kOk);
    for (int i = 0; i < refusals; ++i) ASSERT_EQ(dos::open(kFile, dos::kAccessRead, &h), dos::kErrAccessDenied);
    dos::close(holder);
    ASSERT_EQ(dos::open(then_open, dos::kAccessRead, &h), dos::kOk);
    dos::close(h);
  };
  ::setenv("SUITE_SHARE_LOG", log.c_str(), 1);
  wait_once(2, kFile);
  wait_once(1, "T:\\OTHER.DAT");  // given up
  ::unsetenv("SUITE_SHARE_LOG");
  wait_once(3, kFile);

  std::istringstream lines(t.read("share.log"));
  std::string line;
  std::vector<std::string> all;
  while (std::getline(lines, line)) all.push_back(line);
  ASSERT_EQ(all.size(), 1u) << t.read("share.log");
  std::istringstream words(all[0]);
  long pid = 0, refused = 0, real_us = -1, clock_us = -1;
  std::string path;
  words >> pid >> path >> refused >> real_us >> clock_us;
  EXPECT_EQ(pid, ::getpid());
  EXPECT_EQ(path, t.host("shared.dat"));
  EXPECT_EQ(refused, 2);
  EXPECT_GE(real_us, 0);
  EXPECT_GE(clock_us, 0);
}

}  // namespace
