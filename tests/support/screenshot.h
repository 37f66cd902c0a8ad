// A screenshot of the scripted display as the `shot` script line writes it: a PNG of
// 320 x 200 RGB pixels.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace suitetest {

struct Screenshot {
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;

  // Reads the file; false when it cannot be read or is not 320 x 200.
  bool Load(const std::string& path);
  // The three bytes (red, green, blue) of the pixel.
  const uint8_t* At(int x, int y) const { return &rgb[static_cast<size_t>((y * kWidth + x) * 3)]; }
  // The pixel as 0xRRGGBB.
  uint32_t Packed(int x, int y) const;
  // The pixel shows entry `index` of a palette of 6-bit VGA levels (three bytes an entry);
  // false for a pixel off the shot or a shot not loaded.
  bool Is(int x, int y, int index, const uint8_t* palette) const;
  // How many pixels of the rectangle [x0, x1) x [y0, y1) show that entry.
  int Count(int x0, int y0, int x1, int y1, int index, const uint8_t* palette) const;

  std::vector<uint8_t> rgb;
};

}  // namespace suitetest
