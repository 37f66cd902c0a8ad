// Writes the tile game's win animation MATH\IMAGES\tsrawin.fli: the suite palette, a
// dark screen, then coloured frames growing out from the middle, one step a frame.
#include <cstdio>
#include <vector>

#include "sample/fli/fli_writer.h"
#include "sample/pictures/pcx_writer.h"

namespace {

constexpr int kFrames = 16;

// Redraws the rings from the middle out to number `step`. The largest, k = 15, is 290 x 177 and
// fits the screen; the bounds test below matters once kFrames exceeds 17.
void frame_picture(int step, std::vector<uint8_t>& screen) {
  for (int k = 0; k <= step; ++k) {
    const int w = 20 + k * 18, h = 12 + k * 11;
    const int x0 = 160 - w / 2, y0 = 100 - h / 2;
    // Each step moves a ring's colour on by 24, so older rings change too: ring 0 has offset 0 at
    // step 0 and 48 at step 2. The modulo keeps the offset within 0..215.
    const auto colour = static_cast<uint8_t>(sample::kHues + ((step - k) * 24 + k * 5) % 216);
    for (int y = y0; y < y0 + h; ++y) {
      for (int x = x0; x < x0 + w; ++x) {
        const bool edge = y < y0 + 3 || y >= y0 + h - 3 || x < x0 + 3 || x >= x0 + w - 3;
        if (edge && x >= 0 && x < 320 && y >= 0 && y < 200) screen[y * 320 + x] = colour;
      }
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  const std::string images = sample::make_folder(argv[1], "MATH/IMAGES");

  sample::FliWriter fli(5);
  std::vector<uint8_t> screen(64000, sample::kDeepBlue);
  sample::ColorPacket all;
  all.rgb.assign(sample::suite_palette(), sample::suite_palette() + 768);
  // The first frame carries the palette and a whole screen, which the deltas build on.
  fli.Frame();
  fli.Chunk(11, sample::fli_color({all}));
  fli.Chunk(15, sample::fli_brun(screen.data()));
  for (int step = 0; step < kFrames; ++step) {
    std::vector<uint8_t> next = screen;
    frame_picture(step, next);
    fli.Frame();
    fli.Chunk(12, sample::fli_lc(screen.data(), next.data()));
    // The next delta must start from the picture just stored.
    screen = next;
  }
  if (!sample::write_file(images + "tsrawin.fli", fli.File())) {
    std::fprintf(stderr, "Error: cannot write %stsrawin.fli\n", images.c_str());
    return 1;
  }
  return 0;
}
