#include "platform/dos/share.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <ctime>

#include "platform/core/clock.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/handles.h"

namespace dos {
namespace {

// A DOS file never reaches 4 GB, so these bytes never hold data.
constexpr off_t kMarkerBase = off_t{1} << 40;
enum Marker : int { kReads = 0, kWrites = 1, kDeniesRead = 2, kDeniesWrite = 3 };
// Every fact has two marker bytes: the first is held while an open checks for conflicts,
// the second is added once it found none and holds the file.
constexpr int kHeld = 4;
// How long an open that meets only other checks (no holder) goes on checking again before
// it gives up, and the longest pause in between. A check lasts a few calls, unless its
// process is put aside meanwhile.
constexpr int64_t kCheckForUs = 200000;
constexpr long kMaxPauseNs = 1000000;

struct Wants {
  bool read, write, deny_read, deny_write;
};

Wants wants_of(unsigned access, unsigned share) {
  Wants w{access != kAccessWrite, access != kAccessRead, false, false};
  switch (share) {
    case kDenyAll: w.deny_read = w.deny_write = true; break;
    case kDenyWrite: w.deny_write = true; break;
    case kDenyRead: w.deny_read = true; break;
    case kDenyNone: break;
    default:
      // Compatibility mode: a reader keeps writers out, a writer keeps everybody out.
      w.deny_write = true;
      w.deny_read = w.write;
      break;
  }
  return w;
}

// A file system that refuses byte-range locks, as tests set it.
bool g_locks_refused = false;

bool lock_marker(int fd, int m, short type) {
  if (g_locks_refused) return false;
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = kMarkerBase + m;
  fl.l_len = 1;
  return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

// True when an open other than `fd`'s own holds the marker.
bool held_by_other(int fd, int m) {
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kMarkerBase + m;
  fl.l_len = 1;
  if (::fcntl(fd, F_OFD_GETLK, &fl) != 0) return false;
  return fl.l_type != F_UNLCK;
}

// Whether another open's markers conflict with `w`: of opens still checking (`set` 0) or
// of holders (`set` kHeld).
bool conflicts(int fd, const Wants& w, int set) {
  return (w.read && held_by_other(fd, set + kDeniesRead)) ||
         (w.write && held_by_other(fd, set + kDeniesWrite)) ||
         (w.deny_read && held_by_other(fd, set + kReads)) ||
         (w.deny_write && held_by_other(fd, set + kWrites));
}

void unlock_markers(int fd, int first, int count) {
  struct flock fl {};
  fl.l_type = F_UNLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = kMarkerBase + first;
  fl.l_len = count;
  ::fcntl(fd, F_OFD_SETLK, &fl);
}

void drop_markers(int fd) { unlock_markers(fd, 0, 2 * kHeld); }

// A short pause of its own length for each process and try, so that two opens that keep
// meeting in their checks part.
void pause_between_checks(int check) {
  static uint32_t seed = static_cast<uint32_t>(::getpid()) * 2654435761u;
  seed = seed * 1664525u + 1013904223u;
  const long most = std::min<long>(kMaxPauseNs, 1000L << std::min(check, 10));
  timespec t{0, static_cast<long>(seed >> 8) % most};
  ::nanosleep(&t, nullptr);
}

}  // namespace

bool share_in_force(int handle) {
  const OpenFile* f = handle_file(handle);
  if (!f) return false;
  // A marker byte of its own, past the facts' markers, so that no open's markers change.
  constexpr int kProbe = 2 * kHeld;
  if (!lock_marker(f->fd, kProbe, F_RDLCK)) return false;
  unlock_markers(f->fd, kProbe, 1);
  return true;
}

void refuse_share_locks(bool refuse) { g_locks_refused = refuse; }

bool share_conflicts(int fd, unsigned access, unsigned share) {
  return conflicts(fd, wants_of(access, share), kHeld);
}

// An open takes its markers and then looks at the others' markers, so of two conflicting
// opens at most one goes through. Two that check at the same moment see each other; DOS
// would have let the first through, so when no conflicting open holds the file (all of
// them are still checking, and will be refused or step back), this one steps back and
// checks again.
int share_acquire(int fd, unsigned access, unsigned share) {
  const Wants w = wants_of(access, share);
  const bool mine[4] = {w.read, w.write, w.deny_read, w.deny_write};
  int64_t since = -1;
  for (int check = 0;; ++check) {
    bool ok = true;
    for (int m = 0; m < 4 && ok; ++m)
      if (mine[m]) ok = lock_marker(fd, m, F_RDLCK);
    if (!ok) {
      // A file system without locks is used without share checks, as DOS without SHARE
      // loaded.
      drop_markers(fd);
      return kOk;
    }
    if (!conflicts(fd, w, 0)) {
      for (int m = 0; m < 4; ++m)
        if (mine[m]) lock_marker(fd, kHeld + m, F_RDLCK);
      return kOk;
    }
    const bool held = conflicts(fd, w, kHeld);
    drop_markers(fd);
    const int64_t now = core::host_clock().monotonic_us();
    if (since < 0) since = now;
    if (held || now - since > kCheckForUs) return kErrAccessDenied;
    pause_between_checks(check);
  }
}

}  // namespace dos
