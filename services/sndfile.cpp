#include <cstring>

#include "kit/farheap.h"
#include "platform/dos/file.h"
#include "services/sounddrv.h"

namespace {

// Files are read a piece at a time, as into successive 32 KB pieces of a far block.
constexpr uint32_t kPiece = 32768;

}  // namespace

uint8_t* SndLoadFile(const char* path, int32_t* size) {
  int h = -1;
  if (!path || dos::open(path, dos::kAccessRead, &h) != 0) return nullptr;
  uint32_t length = 0;
  if (dos::seek(h, 0, dos::kSeekEnd, &length) != 0) {
    dos::close(h);
    return nullptr;
  }
  if (size) *size = static_cast<int32_t>(length);
  auto* block = length ? static_cast<uint8_t*>(farmalloc(length)) : nullptr;
  if (!block || dos::seek(h, 0, dos::kSeekSet, nullptr) != 0) {
    farfree(block);
    dos::close(h);
    return nullptr;
  }
  uint32_t at = 0;
  while (at < length) {
    uint32_t done = 0;
    const uint32_t want = length - at < kPiece ? length - at : kPiece;
    if (dos::read(h, block + at, want, &done) != 0) break;
    at += done;
    if (done < kPiece) break;
  }
  dos::close(h);
  // A read that failed or ended early (the file shrank, or is shorter than it says) ends
  // the reading: the block holds what was read and silence after it, so that the decoders
  // never see memory the file did not fill.
  if (at < length) std::memset(block + at, 0, length - at);
  return block;
}
