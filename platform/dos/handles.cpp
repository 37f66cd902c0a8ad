/*
 * Numbers the open files and translates host errors. A handle is a slot index plus 5 in one static
 * table, so slots are emptied but never erased, which would renumber the files behind them. A slot
 * is free when its fd is negative.
 */
#include "platform/dos/handles.h"

#include <cerrno>
#include <cstddef>
#include <vector>

#include "platform/dos/errors.h"

namespace dos {
namespace {

// Handles 0..4 are the standard devices on DOS; files start at 5.
constexpr int kFirstHandle = 5;
constexpr int kMaxHandles = 255;

std::vector<OpenFile>& table() {
  static std::vector<OpenFile> t;
  return t;
}

}  // namespace

// The pointer aims into the vector, so a later handle_add that grows the table can leave it
// dangling.
OpenFile* handle_file(int handle) {
  auto& t = table();
  int i = handle - kFirstHandle;
  if (i < 0 || i >= static_cast<int>(t.size()) || t[i].fd < 0) return nullptr;
  return &t[i];
}

int handle_add(const OpenFile& f) {
  auto& t = table();
  for (std::size_t i = 0; i < t.size(); ++i) {
    if (t[i].fd < 0) {
      t[i] = f;
      return kFirstHandle + static_cast<int>(i);
    }
  }
  // The limit is 250 slots, so handles run from 5 to 254.
  if (static_cast<int>(t.size()) >= kMaxHandles - kFirstHandle) return -1;
  t.push_back(f);
  return kFirstHandle + static_cast<int>(t.size()) - 1;
}

// Only the slot is freed; the host descriptor is not closed here.
void handle_remove(int handle) {
  if (OpenFile* f = handle_file(handle)) *f = OpenFile{};
}

int error_from_errno(int e) {
  switch (e) {
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG: return kErrPathNotFound;
    case EMFILE:
    case ENFILE: return kErrTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case ETXTBSY: return kErrAccessDenied;
    case EBADF: return kErrInvalidHandle;
    case ENOMEM: return kErrNoMemory;
    case ENOSPC:
    case EFBIG:
    case EDQUOT: return kErrWriteFault;
    case EAGAIN: return kErrLockViolation;
    case EINVAL: return kErrInvalidFunction;
    default: return kErrAccessDenied;
  }
}

}  // namespace dos
