/*
 * Loads a PCX file into a far-heap block and unpacks it into a Temp image. qpcxFileTemp runs the
 * whole path: qpcxFileBuffer reads the file, qpcxTempSize gives the size to allocate, and
 * qpcxBufferTemp decodes. The two blocks have separate lives: the file block is freed after
 * decoding, the image passes to the caller on success.
 */
#include "kit/pcxdecode.h"

#include <cstring>

#include "kit/farheap.h"
#include "kit/fatal.h"
#include "platform/dos/file.h"

namespace {

constexpr uint32_t kHeaderBytes = 128;
constexpr uint32_t kMaxFile = 65535;  // one block of memory

int get16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

// Bytes per line and rows of a file image; false when the header is missing or gives
// no pixels.
bool picture_size(const uint8_t* file, uint32_t size, int* line, int* rows) {
  if (!file || size < kHeaderBytes) return false;
  *line = get16(file + 66);
  *rows = get16(file + 10) - get16(file + 6) + 1;
  // Header words are read as signed, so a line length of 0x8000 or more is negative and is refused
  // here.
  return *line > 0 && *rows > 0;
}

}  // namespace

int qpcxFileBuffer(const char* file, uint8_t** block, uint32_t* size) {
  *block = nullptr;
  *size = 0;
  int handle = -1;
  if (!file || dos::open(file, dos::kAccessRead | dos::kDenyNone, &handle) != 0) return kPcxNoFile;
  uint32_t length = 0, start = 0;
  int result = 0;
  // The seek to the end yields the length; the second one goes back so that the read starts at the
  // first byte.
  if (dos::seek(handle, 0, dos::kSeekEnd, &length) != 0 || dos::seek(handle, 0, dos::kSeekSet, &start) != 0) {
    result = kPcxNoFile;
  } else if (length > kMaxFile) {
    result = kNoMemory;
  } else if (length == 0) {
    result = kPcxNoFile;
  } else if (uint8_t* p = static_cast<uint8_t*>(farmalloc(length)); !p) {
    result = kNoMemory;
  } else {
    uint32_t done = 0;
    if (dos::read(handle, p, length, &done) != 0 || done != length) {
      farfree(p);
      result = kPcxNoFile;
    } else {
      *block = p;
      *size = length;
    }
  }
  dos::close(handle);
  return result;
}

uint32_t qpcxTempSize(const uint8_t* file, uint32_t size) {
  int line = 0, rows = 0;
  if (!picture_size(file, size, &line, &rows)) return 0;
  return q_TempSize(line, rows);
}

int qpcxBufferTemp(const uint8_t* file, uint32_t size, TempPtr image, uint32_t capacity) {
  int line = 0, rows = 0;
  if (!image || !picture_size(file, size, &line, &rows)) return kPcxNoFile;
  // Cannot overflow: line is at most 32767 and rows at most 65536, which leaves room for the 4
  // bytes added below.
  const uint32_t n = static_cast<uint32_t>(line) * static_cast<uint32_t>(rows);
  if (4 + n > capacity) return kPcxNoFile;
  q_TempSetSize(image, line, rows);
  uint8_t* out = image + 4;
  uint32_t done = 0;
  uint32_t at = kHeaderBytes;
  while (done < n && at < size) {
    const uint8_t c = file[at++];
    // A byte from 0xC0 up is a run: its low six bits count the copies of the next byte, so C5 07
    // writes five pixels of 7. Runs may cross line ends, as the picture is filled as one stream.
    if (c >= 0xC0) {
      if (at >= size) break;
      uint32_t count = c & 0x3F;
      if (count > n - done) count = n - done;  // a run longer than what is missing is cut
      std::memset(out + done, file[at++], count);
      done += count;
    } else {
      out[done++] = c;
    }
  }
  if (done < n) {
    std::memset(out + done, 0, n - done);
    return kPcxNoFile;
  }
  return 0;
}

int qpcxFileTemp(const char* file, TempPtr* image) {
  *image = nullptr;
  uint8_t* block = nullptr;
  uint32_t size = 0;
  int result = qpcxFileBuffer(file, &block, &size);
  if (result != 0) return result;
  const uint32_t tsize = qpcxTempSize(block, size);
  if (tsize == 0) {
    result = kPcxNoFile;
  } else if (tsize > kTempMaxBlock) {
    result = kNoMemory;
  } else if (TempPtr temp = static_cast<TempPtr>(farmalloc(tsize)); !temp) {
    result = kNoMemory;
  } else if ((result = qpcxBufferTemp(block, size, temp, tsize)) != 0) {
    farfree(temp);
  } else {
    *image = temp;
  }
  farfree(block);
  return result;
}
