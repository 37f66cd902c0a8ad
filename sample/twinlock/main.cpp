// Writes what the card game shows besides its cards: the Enter picture
// MATH\IMAGES\enterkey.pcc and one animation ^NN.fli for each of the 17 hidden
// pictures, a few rings of colour that grow inside the board area it plays over.
#include <cstdio>
#include <string>
#include <vector>

#include "sample/fli/fli_writer.h"
#include "sample/pictures/pcx_writer.h"

namespace {

constexpr int kPictures = 17;
constexpr int kFrames = 8;
// The animation plays at (19, 24) over the 190 x 150 inside of the board.
constexpr int kAreaW = 190;
constexpr int kAreaH = 150;

sample::Picture EnterKey() {
  sample::Picture p(40, 20, 0);  // 0 shows through
  p.fill(1, 1, 38, 18, sample::kBoxDark);
  p.fill(1, 1, 37, 17, sample::kBoxLight);
  p.fill(3, 3, 34, 14, sample::kBoxFace);
  // A bent arrow: the Enter key's mark.
  p.fill(28, 6, 3, 7, 15);
  p.fill(10, 11, 20, 2, 15);
  p.fill(8, 9, 2, 6, 15);
  p.fill(6, 10, 2, 4, 15);
  return p;
}

void rings(int picture, int step, std::vector<uint8_t>& screen) {
  for (int k = 0; k <= step; ++k) {
    const int w = 20 + k * 20, h = 14 + k * 16;
    const int x0 = (kAreaW - w) / 2, y0 = (kAreaH - h) / 2;
    const auto colour =
        static_cast<uint8_t>(sample::kHues + (picture * 13 + (step - k) * 24 + k * 7) % 216);
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        const bool edge = y < y0 + 3 || y >= y0 + h - 3 || x < x0 + 3 || x >= x0 + w - 3;
        if (edge && x >= 0 && x < kAreaW && y >= 0 && y < kAreaH) screen[y * 320 + x] = colour;
      }
    }
  }
}

sample::Bytes Animation(int picture) {
  sample::FliWriter fli(6);
  std::vector<uint8_t> screen(64000, 0);
  fli.Frame();
  sample::ColorPacket all;
  all.rgb.assign(sample::card_game_palette(), sample::card_game_palette() + 768);
  fli.Chunk(11, sample::fli_color({all}));
  for (int step = 0; step < kFrames; ++step) {
    std::vector<uint8_t> next = screen;
    rings(picture, step, next);
    fli.Frame();
    fli.Chunk(12, sample::fli_lc(screen.data(), next.data()));
    screen = next;
  }
  return fli.File();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  const std::string images = sample::make_folder(argv[1], "MATH/IMAGES");
  if (!sample::write_pcx(images + "enterkey.pcc", EnterKey())) {
    std::fprintf(stderr, "Error: cannot write %senterkey.pcc\n", images.c_str());
    return 1;
  }
  for (int n = 0; n < kPictures; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "^%02d.fli", n);
    if (!sample::write_file(images + name, Animation(n))) {
      std::fprintf(stderr, "Error: cannot write %s%s\n", images.c_str(), name);
      return 1;
    }
  }
  return 0;
}
