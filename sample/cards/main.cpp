// Writes the card game's pictures into MATH\IMAGES: the card back (its highlight colour 4
// in a lattice), the card face, the small card of kept pairs, the three play-mode pictures
// and the hidden pictures, each laid out on the board's 40-pixel grid. The game takes its
// palette from the hidden picture of each game: they carry the card game's palette.
#include <cstdio>
#include <string>

#include "sample/pictures/pcx_writer.h"

namespace {

using sample::Picture;

constexpr uint8_t kHighlight = 4;  // the colour that shows as 14 on the cursor's card
constexpr uint8_t kWhite = 15;
constexpr uint8_t kBlack = 16;
constexpr uint8_t kPlayArea = 20;

uint8_t hue(int block, int h) { return static_cast<uint8_t>(sample::kHues + block * 24 + h); }

void frame(Picture& p, uint8_t colour) {
  p.fill(0, 0, p.width, 1, colour);
  p.fill(0, p.height - 1, p.width, 1, colour);
  p.fill(0, 0, 1, p.height, colour);
  p.fill(p.width - 1, 0, 1, p.height, colour);
}

Picture CardBack() {
  Picture p(38, 38, hue(6, 16));
  for (int y = 3; y < 35; ++y) {
    for (int x = 3; x < 35; ++x) {
      if ((x + y) % 6 == 0 || (x - y + 36) % 6 == 0) p.at(x, y) = kHighlight;
    }
  }
  frame(p, kWhite);
  return p;
}

// The face is the play area's colour (20), as are the cells the game fills behind a
// problem's numbers, inside a black edge; a column problem's answer box reaches down to
// the row above that edge, so the face keeps no border of its own there.
Picture CardFace() {
  Picture p(38, 38, kPlayArea);
  frame(p, kBlack);
  p.fill(1, 1, 36, 1, sample::kCream);
  p.fill(1, 1, 1, 8, sample::kCream);
  p.fill(36, 1, 1, 8, sample::kCream);
  return p;
}

Picture SmallCard() {
  Picture p(12, 16, hue(6, 16));
  p.fill(2, 2, 8, 12, kHighlight);
  frame(p, kWhite);
  return p;
}

// A player: a head and a body in the given colour.
void person(Picture& p, int cx, int top, uint8_t colour) {
  for (int y = 0; y < 8; ++y) {
    for (int x = -4; x <= 4; ++x) {
      if (x * x + (y - 4) * (y - 4) <= 16) p.at(cx + x, top + y) = colour;
    }
  }
  p.fill(cx - 5, top + 10, 11, 12, colour);
}

Picture Players(int count) {
  Picture p(32, 32, sample::kDeepBlue);
  const int step = 32 / (count + 1);
  for (int i = 0; i < count; ++i) person(p, step * (i + 1), 6, hue(0, (i * 8) % 24));
  frame(p, kWhite);
  return p;
}

// A 200 x 160 picture of stripes and a disc in the hues of its number.
Picture Hidden(int number) {
  Picture p(200, 160, hue(3, number % 24));
  for (int y = 0; y < 160; ++y) {
    for (int x = 0; x < 200; ++x) {
      const int dx = x - 100, dy = y - 80;
      if (dx * dx + dy * dy < 60 * 60) {
        p.at(x, y) = hue(0, (number * 5 + 12) % 24);
      } else if ((x + y + number * 7) % 20 < 6) {
        p.at(x, y) = hue(6, (number * 3) % 24);
      }
    }
  }
  return p;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  const std::string images = sample::make_folder(argv[1], "MATH/IMAGES");
  struct Out {
    std::string name;
    Picture picture;
  } out[] = {
      {"fcard.pcc", CardBack()},   {"rcard.pcc", CardFace()},   {"lcard.pcc", SmallCard()},
      {"1Player.pcc", Players(1)}, {"2Player.pcc", Players(2)}, {"MPlayer.pcc", Players(3)},
  };
  for (const Out& o : out) {
    if (!sample::write_pcx(images + o.name, o.picture)) {
      std::fprintf(stderr, "Error: cannot write %s%s\n", images.c_str(), o.name.c_str());
      return 1;
    }
  }
  for (int n = 0; n <= 16; ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "^%02d.pcc", n);
    if (!sample::write_pcx(images + name, Hidden(n), sample::card_game_palette())) {
      std::fprintf(stderr, "Error: cannot write %s%s\n", images.c_str(), name);
      return 1;
    }
  }
  return 0;
}
