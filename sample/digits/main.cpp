// Writes the digit pictures that drill problems use in place of a font: "digit04.pcc"
// holds 0..4 and "digit59.pcc" 5..9, one under the other in bands of 26 rows, 18 pixels
// wide, colour 0 transparent. Each digit is the suite's 5 x 8 design scaled three times,
// in white with a black outline.
#include <cstdio>
#include <string>

#include "sample/fonts/glyphs.h"
#include "sample/pictures/pcx_writer.h"

namespace {

constexpr int kWidth = 18;
constexpr int kBand = 26;
constexpr int kScale = 3;
constexpr uint8_t kInk = 15;
constexpr uint8_t kEdge = 16;

bool InkAt(const sample::Design& d, int px, int py) {
  const int x = px / kScale, y = py / kScale;
  return px >= 0 && py >= 0 && x < d.width && y < d.height && d.at(x, y);
}

void DrawDigit(sample::Picture& picture, int band, int digit) {
  const sample::Design& d = sample::designs_5x8().at('0' + digit);
  const int left = 1, top = band * kBand + 1;
  for (int py = -1; py <= d.height * kScale; ++py) {
    for (int px = -1; px <= d.width * kScale; ++px) {
      uint8_t colour = 0;
      if (InkAt(d, px, py)) {
        colour = kInk;
      } else {
        for (int dy = -1; dy <= 1 && colour == 0; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
            if (InkAt(d, px + dx, py + dy)) colour = kEdge;
      }
      const int x = left + px, y = top + py;
      if (colour != 0 && x >= 0 && x < kWidth && y >= band * kBand && y < (band + 1) * kBand)
        picture.at(x, y) = colour;
    }
  }
}

bool Write(const std::string& folder, const char* name, int first) {
  sample::Picture picture(kWidth, 5 * kBand, 0);
  for (int band = 0; band < 5; ++band) DrawDigit(picture, band, first + band);
  if (!sample::write_pcx(folder + name, picture)) {
    std::fprintf(stderr, "Error: cannot write %s%s\n", folder.c_str(), name);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  const std::string images = sample::make_folder(argv[1], "MATH/IMAGES");
  return Write(images, "digit04.pcc", 0) && Write(images, "digit59.pcc", 5) ? 0 : 1;
}
