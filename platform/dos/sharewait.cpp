#include "platform/dos/sharewait.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/clock.h"

namespace dos {
namespace {

// The log named by the setting, read when a wait begins; empty when off.
std::string g_log;

// The wait in progress: the file, when it began and how many opens were refused.
bool g_waiting = false;
std::string g_path;
int64_t g_real_since = 0, g_clock_since = 0;
long g_refused = 0;

// One line, in one write, so that the lines of many programs never mix.
void write_line(const std::string& line) {
  const int fd = ::open(g_log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return;
  (void)!::write(fd, line.data(), line.size());
  ::close(fd);
}

}  // namespace

void share_retry_pause(int64_t us) {
  if (us <= 0) return;
  core::Clock& host = core::host_clock();
  core::Clock& in_force = core::clock();
  if (&in_force == &host) {
    host.sleep_us(us);
    return;
  }
  const int64_t since = host.monotonic_us();
  in_force.sleep_us(us);
  const int64_t left = us - (host.monotonic_us() - since);
  if (left > 0) host.sleep_us(left);
}

void share_wait_refused(const char* path) {
  if (path == nullptr) return;
  if (g_waiting && g_path == path) {
    ++g_refused;
    return;
  }
  const char* log = std::getenv("SUITE_SHARE_LOG");
  g_waiting = log != nullptr && *log != '\0';
  if (!g_waiting) return;
  g_log = log;
  g_path = path;
  g_refused = 1;
  g_real_since = core::host_clock().monotonic_us();
  g_clock_since = core::clock().monotonic_us();
}

void share_wait_granted(const char* path) {
  if (!g_waiting) return;
  g_waiting = false;
  if (path == nullptr || g_path != path) return;
  char line[64];
  std::snprintf(line, sizeof line, " %ld %lld %lld\n", g_refused,
                static_cast<long long>(core::host_clock().monotonic_us() - g_real_since),
                static_cast<long long>(core::clock().monotonic_us() - g_clock_since));
  write_line(std::to_string(::getpid()) + " " + g_path + line);
}

}  // namespace dos
