/*
 * Keeps one far-heap image block per object and swaps it whole instead of resizing it in place.
 * Blank images, screen grabs and copies get their block from new_image, which also writes the
 * header, while the PCX loads take theirs from qpcxFileTemp. Failure throws nothing: ptr stays
 * null and the codes go to the shared globals. The width and height members can outlive the image,
 * so ptr decides whether the buffer is empty.
 */
#include "kit/tempbuffer.h"

#include <algorithm>
#include <cstring>

#include "kit/farheap.h"
#include "kit/fatal.h"
#include "kit/pcxdecode.h"

namespace {

// A new image block of w x h with its header, or null (the block limit counts as no memory).
TempPtr new_image(int w, int h) {
  const uint32_t size = q_TempSize(w, h);
  // For example 320 x 200 needs 321 * 200 + 4 = 64,204 bytes and passes, while 320 x 205 needs
  // 65,809 and is refused before the heap is asked.
  if (size > kTempMaxBlock) return nullptr;
  auto* image = static_cast<TempPtr>(farmalloc(size));
  if (image) q_TempSetSize(image, w, h);
  return image;
}

void no_memory(int line) {
  TempFatalError = kNoMemory;
  FatalError = kNoMemory;
  FatalLine = static_cast<int16_t>(line);
}

}  // namespace

TempBuffer::TempBuffer(int w, int h, int colour) {
  ptr = (w >= 0 && h >= 0) ? new_image(w, h) : nullptr;
  if (!ptr) {
    no_memory(16);
    return;
  }
  // A negative colour leaves the pixels uninitialised, so the caller must fill them. The fill
  // starts behind the 4-byte header and includes the spare byte per row.
  if (colour >= 0) std::memset(ptr + 4, colour & 0xFF, q_TempSize(w, h) - 4);
  width = static_cast<int16_t>(w);
  height = static_cast<int16_t>(h);
}

TempBuffer::TempBuffer(const char* file) {
  // The loader's own code stays in TempFatalError when an image came back. With a null ptr,
  // no_memory overwrites it.
  TempFatalError = static_cast<int16_t>(qpcxFileTemp(file, &ptr));
  if (!ptr) {
    // Whatever kept the picture out (no file, a broken one, no memory), the buffer is
    // empty and says so as out of memory.
    no_memory(22);
    return;
  }
  width = static_cast<int16_t>(q_TempWidth(ptr));
  height = static_cast<int16_t>(q_TempHeight(ptr));
}

TempBuffer::~TempBuffer() { farfree(ptr); }

// Leaves width and height as they were, so a later Get with w and h of 0 grabs at the former size.
void TempBuffer::Clear() {
  farfree(ptr);
  ptr = nullptr;
}

void TempBuffer::Get(int x, int y, int w, int h) {
  if (w <= 0) w = width;
  if (h <= 0) h = height;
  if (w > 0 && h > 0) {
    // The comparison uses the header of the block itself, since the members may describe an image
    // already freed.
    if (!ptr || q_TempWidth(ptr) != w || q_TempHeight(ptr) != h) {
      Clear();
      ptr = new_image(w, h);
      if (!ptr) no_memory(23);
    }
    if (ptr) q_DisplayTemp(ptr, x, y, w, h);
  }
  width = static_cast<int16_t>(w);
  height = static_cast<int16_t>(h);
}

void TempBuffer::Plot(int x, int y) {
  if (ptr) q_TempDisplay(ptr, x, y);
}

void TempBuffer::PlotTrans(int x, int y) {
  if (ptr) q_TempDisplayTrans(ptr, x, y);
}

void TempBuffer::PlotTransPart(int x, int y, int first, int rows) {
  if (ptr) q_TempDisplayTransPart(ptr, x, y, first, rows);
}

int TempBuffer::Width() const { return ptr ? width : 0; }

int TempBuffer::Height() const { return ptr ? height : 0; }

int TempBuffer::operator=(const char* file) {
  // The old image goes before the load, so a failed load leaves the buffer empty rather than
  // showing the previous picture.
  Clear();
  const int result = qpcxFileTemp(file, &ptr);
  TempFatalError = static_cast<int16_t>(result);
  if (result < 0) {
    FatalLine = 16;
    FatalError = static_cast<int16_t>(result);
  }
  if (!ptr) return 0;
  width = static_cast<int16_t>(q_TempWidth(ptr));
  height = static_cast<int16_t>(q_TempHeight(ptr));
  return height;
}

TempBuffer& TempBuffer::operator=(const TempBuffer& source) {
  // Without this test a self-assignment would free the block it is about to copy.
  if (&source == this) return *this;
  Clear();
  if (source.ptr) {
    const int w = q_TempWidth(source.ptr), h = q_TempHeight(source.ptr);
    ptr = new_image(w, h);
    if (!ptr) {
      no_memory(23);
    } else {
      // The pixels the header names; a source block known to be shorter gives no more.
      uint32_t bytes = q_TempSize(w, h);
      if (const uint32_t held = farmsize(source.ptr)) bytes = std::min(bytes, held);
      // Clearing first gives the part beyond a short source a defined value: a 10 x 10 image needs
      // 114 bytes, so a 104-byte source block leaves the last 10 at 0.
      std::memset(ptr, 0, q_TempSize(w, h));
      std::memcpy(ptr, source.ptr, bytes);
    }
  }
  width = source.width;
  height = source.height;
  return *this;
}

int TempBuffer::Size(int w, int h) {
  // A new size brings uninitialised pixels. The old block is freed before the new one is
  // requested, so both need not fit at once, but a failure loses the old picture.
  if (ptr && width == w && height == h) return 0;
  Clear();
  width = static_cast<int16_t>(w);
  height = static_cast<int16_t>(h);
  ptr = (w >= 0 && h >= 0) ? new_image(w, h) : nullptr;
  if (!ptr) {
    no_memory(19);
    return kNoMemory;
  }
  return 0;
}
