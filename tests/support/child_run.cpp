/*
 * Forks a child to run a function and brings its last report back through a pipe. Each report
 * travels as a 4-byte length and then the text. The parent reads until the pipe closes, keeping
 * the last complete report, and only then waits for the child, so a long report cannot block both.
 */
#include "tests/support/child_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace suitetest {

namespace {
// Stays -1 in the parent, where ChildReport does nothing.
int g_report_fd = -1;
}

void ChildReport(const std::string& text) {
  if (g_report_fd < 0) return;
  // The latest report replaces the earlier ones: each is one write of its length first.
  const uint32_t n = static_cast<uint32_t>(text.size());
  if (write(g_report_fd, &n, sizeof n) != sizeof n) return;
  if (n > 0 && write(g_report_fd, text.data(), n) != static_cast<ssize_t>(n)) return;
}

std::string RunInChild(const std::function<void()>& body) {
  char script[] = "/tmp/childscriptXXXXXX";
  const int sfd = mkstemp(script);
  if (sfd < 0) return "<no script>";
  const char kWait[] = "wait 100s\n";
  if (write(sfd, kWait, sizeof kWait - 1) != sizeof kWait - 1) return "<no script>";
  close(sfd);
  int fds[2];
  if (pipe(fds) != 0) return "<no pipe>";
  // Text still buffered here would be copied into the child and written twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    g_report_fd = fds[1];
    setenv("SUITE_SCRIPT", script, 1);
    unsetenv("NID");
    unsetenv("QUILLMOOR");
    body();
    std::exit(0);
  }
  // While the parent held this end open, its read would never see the end of the pipe.
  close(fds[1]);
  std::string last = "<no report>";
  for (;;) {
    uint32_t n = 0;
    if (read(fds[0], &n, sizeof n) != sizeof n) break;
    std::string text(n, '\0');
    size_t got = 0;
    // A pipe may deliver a long text in pieces.
    while (got < n) {
      const ssize_t r = read(fds[0], text.data() + got, n - got);
      if (r <= 0) break;
      got += static_cast<size_t>(r);
    }
    if (got < n) break;
    last = text;
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  unlink(script);
  return last;
}

}  // namespace suitetest
