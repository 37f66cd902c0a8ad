/*
 * Deletes, renames, creates and describes files and folders named by DOS paths. Each function
 * first turns its path into a host path with resolve_existing or resolve_for_create, and a failure
 * there ends the call. Then it makes the host calls and translates errno with error_from_errno, so
 * callers see only kOk or DOS error codes.
 */
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/handles.h"
#include "platform/dos/path.h"

namespace dos {

int remove(const char* path) {
  std::string host;
  if (int rc = resolve_existing(path, host)) return rc;
  struct stat st;
  // lstat looks at a link itself, as unlink below removes the link and not its target.
  if (::lstat(host.c_str(), &st) != 0) return error_from_errno(errno);
  if (S_ISDIR(st.st_mode)) return kErrAccessDenied;
  // DOS refuses to delete a read-only file.
  if (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)) return kErrAccessDenied;
  if (::unlink(host.c_str()) != 0) return error_from_errno(errno);
  return kOk;
}

int rename(const char* from, const char* to) {
  std::string src, dst;
  if (int rc = resolve_existing(from, src)) return rc;
  if (int rc = resolve_for_create(to, dst)) return rc;
  // DOS never replaces an existing file by renaming over it.
  if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) != 0) {
    // EINVAL or ENOSYS can mean that the host cannot do RENAME_NOREPLACE; the target is then
    // looked up separately before a plain rename.
    if (errno != EINVAL && errno != ENOSYS) return error_from_errno(errno);
    struct stat st;
    if (::lstat(dst.c_str(), &st) == 0) return kErrAccessDenied;
    if (::rename(src.c_str(), dst.c_str()) != 0) return error_from_errno(errno);
  }
  return kOk;
}

int make_dir(const char* path) {
  std::string host;
  // If DATA is asked for and data exists, host ends in data, so mkdir fails with EEXIST and the
  // caller gets kErrAccessDenied.
  if (int rc = resolve_for_create(path, host)) return rc;
  if (::mkdir(host.c_str(), 0777) != 0) return error_from_errno(errno);
  return kOk;
}

int remove_dir(const char* path) {
  std::string host;
  // A missing last component counts as a missing path here, since it should name a folder.
  if (int rc = resolve_existing(path, host)) return rc == kErrFileNotFound ? kErrPathNotFound : rc;
  struct stat st;
  if (::lstat(host.c_str(), &st) != 0) return error_from_errno(errno);
  if (!S_ISDIR(st.st_mode)) return kErrPathNotFound;
  if (::rmdir(host.c_str()) != 0) return error_from_errno(errno);
  return kOk;
}

int get_attributes(const char* path, unsigned* attr) {
  std::string host;
  if (int rc = resolve_existing(path, host)) return rc;
  struct stat st;
  if (::stat(host.c_str(), &st) != 0) return error_from_errno(errno);
  unsigned a = 0;
  if (S_ISDIR(st.st_mode)) {
    a = kAttrDirectory;
  } else {
    a = kAttrArchive;
    if (!(st.st_mode & S_IWUSR)) a |= kAttrReadOnly;
  }
  // With a null attr the call only tells whether the path can be found.
  if (attr) *attr = a;
  return kOk;
}

}  // namespace dos
