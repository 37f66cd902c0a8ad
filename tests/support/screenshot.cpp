/*
 * Reads a PNG through libpng into one flat RGB buffer and compares its pixels with palette
 * colours. Load must succeed before Packed, which indexes the buffer directly; Is checks the
 * buffer's size and the coordinates first, so Count, built on it, gives 0 for an empty shot.
 */
#include "tests/support/screenshot.h"

#include <png.h>

namespace suitetest {

bool Screenshot::Load(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  rgb.resize(PNG_IMAGE_SIZE(image));
  const bool ok = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
  return ok && image.width == kWidth && image.height == kHeight;
}

uint32_t Screenshot::Packed(int x, int y) const {
  const uint8_t* p = At(x, y);
  return static_cast<uint32_t>(p[0] << 16 | p[1] << 8 | p[2]);
}

bool Screenshot::Is(int x, int y, int index, const uint8_t* palette) const {
  // A shot that was never taken (the program ended before it) shows nothing.
  if (rgb.size() != static_cast<size_t>(kWidth * kHeight * 3) || x < 0 || x >= kWidth || y < 0 || y >= kHeight)
    return false;
  const uint8_t* p = At(x, y);
  for (int c = 0; c < 3; ++c) {
    const int v = palette[index * 3 + c];
    // A 6-bit level becomes 8 bits by repeating its top bits: 63 gives 252 | 3 = 255, and 32 gives
    // 128 | 2 = 130.
    if (p[c] != ((v << 2) | (v >> 4))) return false;
  }
  return true;
}

int Screenshot::Count(int x0, int y0, int x1, int y1, int index, const uint8_t* palette) const {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += Is(x, y, index, palette);
  return n;
}

}  // namespace suitetest
