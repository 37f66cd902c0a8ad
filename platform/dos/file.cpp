/*
 * Implements the DOS handle calls on host files. Opening and creating resolve the DOS path, open a
 * host descriptor, take the share markers and only then enter the descriptor in the handle table;
 * if a later step fails, the descriptor is closed again. The other calls work from the handle's
 * table entry, except that writes to handle 1 go straight to standard output. g_share_conflict
 * lets open_ex and create_new_ex tell a share refusal from other errors.
 */
#include "platform/dos/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos/critical.h"
#include "platform/dos/crt.h"
#include "platform/dos/errors.h"
#include "platform/dos/handles.h"
#include "platform/dos/path.h"
#include "platform/dos/share.h"
#include "platform/dos/sharewait.h"

namespace dos {
namespace {

bool valid_share(unsigned share) {
  // The share mode is one code, not a set of flags: 0x50, 0x60 and 0x70 match none of them and are
  // refused.
  return share == kShareCompat || share == kDenyAll || share == kDenyWrite ||
         share == kDenyRead || share == kDenyNone;
}

// Opens the host file: read-only for reading, otherwise read and write so that the share
// markers (shared locks, which need a readable descriptor) can be taken; a file that can be
// written but not read falls back to write-only.
int host_open(const std::string& host, unsigned access, int extra, mode_t perm, int* fd) {
  int flags = O_CLOEXEC | extra | (access == kAccessRead ? O_RDONLY : O_RDWR);
  int f = ::open(host.c_str(), flags, perm);
  if (f < 0 && errno == EACCES && access == kAccessWrite)
    f = ::open(host.c_str(), (flags & ~O_RDWR) | O_WRONLY, perm);
  if (f < 0) return errno == EEXIST ? kErrFileExists : error_from_errno(errno);
  struct stat st;
  // The host lets a folder be opened read-only, so folders have to be turned away here.
  if (::fstat(f, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(f);
    return kErrAccessDenied;
  }
  *fd = f;
  return kOk;
}

// Set when the last open or create failed because another open holds the file.
bool g_share_conflict = false;

// Takes over fd: it ends up in the handle table or is closed here. *handle is written only on
// success.
int enter(const std::string& host, int fd, unsigned access, unsigned share, int* handle) {
  if (int rc = share_acquire(fd, access, share)) {
    ::close(fd);
    g_share_conflict = true;
    share_wait_refused(host.c_str());
    return rc;
  }
  share_wait_granted(host.c_str());
  int h = handle_add(OpenFile{fd, access});
  if (h < 0) {
    ::close(fd);
    return kErrTooManyOpenFiles;
  }
  *handle = h;
  return kOk;
}

int create_common(const char* path, unsigned attr, unsigned share, bool must_be_new,
                  int* handle) {
  g_share_conflict = false;
  if (!handle) return kErrInvalidFunction;
  if (!valid_share(share & 0x70)) return kErrInvalidAccessCode;
  std::string host;
  if (int rc = resolve_for_create(path, host)) return rc;
  // Read-only is the only attribute that has an effect. The mode applies just to a file this call
  // creates, and the new descriptor can be written even when the mode is 0444.
  mode_t perm = (attr & kAttrReadOnly) ? 0444 : 0666;
  int fd = -1;
  // O_EXCL makes the existence test and the creation one step, so two processes cannot both create
  // the file.
  if (int rc = host_open(host, kAccessReadWrite, O_CREAT | (must_be_new ? O_EXCL : 0), perm,
                         &fd))
    return rc;
  // The share check comes before the truncation so that a file held by another open
  // keeps its data.
  if (int rc = share_acquire(fd, kAccessReadWrite, share & 0x70)) {
    ::close(fd);
    g_share_conflict = true;
    share_wait_refused(host.c_str());
    return rc;
  }
  share_wait_granted(host.c_str());
  if (::ftruncate(fd, 0) != 0) {
    int rc = error_from_errno(errno);
    ::close(fd);
    return rc;
  }
  int h = handle_add(OpenFile{fd, kAccessReadWrite});
  if (h < 0) {
    ::close(fd);
    return kErrTooManyOpenFiles;
  }
  *handle = h;
  return kOk;
}

}  // namespace

int open(const char* path, unsigned mode, int* handle) {
  // Cleared ahead of every return, so open_ex cannot pick up a conflict left by an earlier call.
  g_share_conflict = false;
  if (!handle) return kErrInvalidFunction;
  unsigned access = mode & 0x07;
  unsigned share = mode & 0x70;  // bit 7 (inheritance) has no meaning here
  // The three access bits can hold 0 to 7, but only 0 to 2 are valid.
  if (access > kAccessReadWrite || !valid_share(share)) return kErrInvalidAccessCode;
  std::string host;
  if (int rc = resolve_existing(path, host)) return rc;
  int fd = -1;
  if (int rc = host_open(host, access, 0, 0, &fd)) return rc;
  return enter(host, fd, access, share, handle);
}

int create(const char* path, unsigned attr, unsigned share, int* handle) {
  return create_common(path, attr, share, false, handle);
}

int create_new(const char* path, unsigned attr, unsigned share, int* handle) {
  return create_common(path, attr, share, true, handle);
}

int open_ex(const char* path, unsigned mode, int* handle, bool* share_conflict) {
  int rc = open(path, mode, handle);
  // The flag is shared by all opens and creates, so it must be read before the next one.
  if (share_conflict) *share_conflict = rc != kOk && g_share_conflict;
  return rc;
}

int create_new_ex(const char* path, unsigned attr, unsigned share, int* handle,
                  bool* share_conflict) {
  int rc = create_new(path, attr, share, handle);
  if (share_conflict) *share_conflict = rc != kOk && g_share_conflict;
  return rc;
}

int close(int handle) {
  OpenFile* f = handle_file(handle);
  if (!f) return kErrInvalidHandle;
  ::close(f->fd);  // drops the share markers with the open file description
  handle_remove(handle);
  return kOk;
}

int read(int handle, void* buf, uint32_t n, uint32_t* done) {
  if (done) *done = 0;
  OpenFile* f = handle_file(handle);
  if (!f) return kErrInvalidHandle;
  if (f->access == kAccessWrite) return kErrAccessDenied;
  uint32_t total = 0;
  auto* p = static_cast<unsigned char*>(buf);
  // The host may return fewer bytes than asked, so reading goes on until n bytes or the end of the
  // file. Asking for 100 bytes of a 30-byte file succeeds with a count of 30.
  while (total < n) {
    ssize_t r = ::read(f->fd, p + total, n - total);
    if (r < 0) {
      if (errno == EINTR) continue;
      if (errno == EIO) report_critical_error(kErrReadFault, false);
      // *done stays 0 here even if earlier passes read something, unlike write, which reports its
      // partial count.
      return kErrReadFault;
    }
    if (r == 0) break;
    total += static_cast<uint32_t>(r);
  }
  if (done) *done = total;
  return kOk;
}

int write(int handle, const void* buf, uint32_t n, uint32_t* done) {
  if (done) *done = 0;
  // Tested before the table lookup, so handle 1 needs no entry. The false argument leaves line
  // ends unchanged, and the full count is reported.
  if (handle == kStdOutHandle) {
    standard_output(static_cast<const char*>(buf), n, false);
    if (done) *done = n;
    return kOk;
  }
  OpenFile* f = handle_file(handle);
  if (!f) return kErrInvalidHandle;
  if (f->access == kAccessRead) return kErrAccessDenied;
  uint32_t total = 0;
  const auto* p = static_cast<const unsigned char*>(buf);
  while (total < n) {
    ssize_t w = ::write(f->fd, p + total, n - total);
    if (w < 0) {
      if (errno == EINTR) continue;
      // The partial count lets a caller such as write_field tell a broken-off write from one that
      // wrote nothing.
      if (done) *done = total;
      // A full disk is reported to the hook as well as an I/O error; other failures are only
      // returned.
      if (errno == EIO || errno == ENOSPC) report_critical_error(kErrWriteFault, true);
      return kErrWriteFault;
    }
    if (w == 0) break;
    total += static_cast<uint32_t>(w);
  }
  if (done) *done = total;
  // Catches the loop ending early on a zero-byte host write. A request for zero bytes succeeds and
  // leaves the length alone; set_size changes that.
  return total == n ? kOk : kErrWriteFault;
}

int seek(int handle, int32_t offset, SeekFrom from, uint32_t* new_pos) {
  OpenFile* f = handle_file(handle);
  if (!f) return kErrInvalidHandle;
  int whence = from == kSeekSet ? SEEK_SET : from == kSeekCur ? SEEK_CUR : from == kSeekEnd ? SEEK_END : -1;
  // An unknown origin was mapped to -1 above and is refused before the position moves.
  if (whence < 0) return kErrInvalidFunction;
  off_t pos = ::lseek(f->fd, offset, whence);
  if (pos < 0) return kErrInvalidFunction;
  if (pos > static_cast<off_t>(UINT32_MAX)) return kErrInvalidFunction;
  if (new_pos) *new_pos = static_cast<uint32_t>(pos);
  return kOk;
}

int set_size(int handle, uint32_t size) {
  OpenFile* f = handle_file(handle);
  if (!f) return kErrInvalidHandle;
  if (f->access == kAccessRead) return kErrAccessDenied;
  // Growing the file fills the new part with zeros; the read and write position stays where it
  // was.
  if (::ftruncate(f->fd, static_cast<off_t>(size)) != 0) return error_from_errno(errno);
  return kOk;
}

int commit(int handle) {
  OpenFile* f = handle_file(handle);
  if (!f) return kErrInvalidHandle;
  // EINVAL and EROFS mean that the descriptor does not support syncing, so they count as success.
  if (::fsync(f->fd) != 0 && errno != EINVAL && errno != EROFS) return kErrWriteFault;
  return kOk;
}

}  // namespace dos
