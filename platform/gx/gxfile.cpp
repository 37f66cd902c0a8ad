/*
 * Moves whole files between disk and a byte vector, turning DOS errors into the kit's result
 * codes. Once a handle is open, both functions run on to a single close and carry the outcome in
 * `result`.
 */
#include "platform/gx/gxfile.h"

#include "platform/dos/file.h"
#include "platform/gx/gxerrors.h"

namespace gx {

int read_file(const char* path, uint32_t max_bytes, int too_big, std::vector<uint8_t>& out) {
  out.clear();
  if (!path) return gxERR_FILEOPEN;
  int handle = -1;
  if (dos::open(path, dos::kAccessRead | dos::kDenyNone, &handle) != 0) return gxERR_FILEOPEN;
  uint32_t length = 0;
  uint32_t start = 0;
  int result = gxSUCCESS;
  if (dos::seek(handle, 0, dos::kSeekEnd, &length) != 0 ||
      dos::seek(handle, 0, dos::kSeekSet, &start) != 0) {
    result = gxERR_FILEREAD;
  } else if (length > max_bytes) {
    // The length is checked before the buffer is sized, so an oversized file costs no memory.
    result = too_big;
  } else {
    out.resize(length);
    uint32_t done = 0;
    // An empty file is a success with an empty vector; a short read counts as a failure.
    if (length > 0 && (dos::read(handle, out.data(), length, &done) != 0 || done != length)) {
      result = gxERR_FILEREAD;
      out.clear();
    }
  }
  dos::close(handle);
  return result;
}

int write_file(const char* path, const std::vector<uint8_t>& data) {
  if (!path) return gxERR_FILEWRITE;
  int handle = -1;
  if (dos::create(path, 0, dos::kDenyWrite, &handle) != 0) return gxERR_FILEWRITE;
  uint32_t done = 0;
  int result = gxSUCCESS;
  if (!data.empty() &&
      (dos::write(handle, data.data(), static_cast<uint32_t>(data.size()), &done) != 0 ||
       done != data.size())) {
    result = gxERR_FILEWRITE;
  }
  // A failed close also fails the write, and the handle is closed before the file is removed.
  if (dos::close(handle) != 0) result = gxERR_FILEWRITE;
  // A picture that was not written whole is no picture: leave no broken file behind.
  if (result != gxSUCCESS) dos::remove(path);
  return result;
}

}  // namespace gx
