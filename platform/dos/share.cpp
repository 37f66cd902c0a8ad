#include "platform/dos/share.h"

#include <fcntl.h>

#include <cstdint>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"

namespace dos {
namespace {

// A DOS file never reaches 4 GB, so these bytes never hold data.
constexpr off_t kMarkerBase = off_t{1} << 40;
enum Marker : int { kReads = 0, kWrites = 1, kDeniesRead = 2, kDeniesWrite = 3 };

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

bool lock_marker(int fd, int m, short type) {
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

bool conflicts(int fd, const Wants& w) {
  return (w.read && held_by_other(fd, kDeniesRead)) ||
         (w.write && held_by_other(fd, kDeniesWrite)) ||
         (w.deny_read && held_by_other(fd, kReads)) ||
         (w.deny_write && held_by_other(fd, kWrites));
}

}  // namespace

bool share_conflicts(int fd, unsigned access, unsigned share) {
  return conflicts(fd, wants_of(access, share));
}

int share_acquire(int fd, unsigned access, unsigned share) {
  Wants w = wants_of(access, share);
  const bool mine[4] = {w.read, w.write, w.deny_read, w.deny_write};
  bool ok = true;
  for (int m = 0; m < 4 && ok; ++m)
    if (mine[m]) ok = lock_marker(fd, m, F_RDLCK);
  // A file system without locks (ok false) is used without share checks, as DOS without
  // SHARE loaded.
  if (ok && !conflicts(fd, w)) return kOk;
  if (!ok) {
    for (int m = 0; m < 4; ++m) lock_marker(fd, m, F_UNLCK);
    return kOk;
  }
  for (int m = 0; m < 4; ++m) lock_marker(fd, m, F_UNLCK);
  return kErrAccessDenied;
}

}  // namespace dos
