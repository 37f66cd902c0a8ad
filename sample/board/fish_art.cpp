#include "sample/board/fish_art.h"

#include "sample/fonts/lettering.h"

#include <cstdlib>

namespace sample {
namespace {

constexpr uint8_t kBlack = 16;   // grey 0, kept apart from the transparent 0
constexpr uint8_t kWhite = 15;
constexpr uint8_t kGold = 14;

// A hue of the suite palette: block 0 bright, 3 medium, 6 dark (strong each).
uint8_t hue(int block, int h) { return static_cast<uint8_t>(kHues + block * 24 + h); }

constexpr int kFishHue[6] = {0, 16, 10, 4, 8, 12};

void ellipse(Picture& p, int cx, int cy, int rx, int ry, uint8_t colour) {
  for (int y = cy - ry; y <= cy + ry; ++y)
    for (int x = cx - rx; x <= cx + rx; ++x) {
      const long dx = x - cx, dy = y - cy;
      if (dx * dx * ry * ry + dy * dy * rx * rx <= static_cast<long>(rx) * rx * ry * ry &&
          x >= 0 && y >= 0 && x < p.width && y < p.height)
        p.at(x, y) = colour;
    }
}

// A tail fan whose tip is at (x, cy), opening towards dir (-1 left, +1 right).
void tail(Picture& p, int x, int cy, int dir, int length, int spread, uint8_t colour) {
  for (int i = 0; i < length; ++i) {
    const int half = i * spread / length;
    for (int y = cy - half; y <= cy + half; ++y) {
      const int px = x + dir * i;
      if (px >= 0 && px < p.width && y >= 0 && y < p.height) p.at(px, y) = colour;
    }
  }
}

void crown(Picture& p, int cx, int top) {
  p.fill(cx - 4, top + 2, 9, 2, kGold);
  for (int i = -4; i <= 4; i += 4) p.fill(cx + i, top, 1, 2, kGold);
}

}  // namespace

uint8_t FishColour(int colour) { return hue(0, kFishHue[colour % 6]); }

Picture Fish(int colour, bool king, int facing, int kind) {
  Picture p(kFishW, kFishH, 0);
  const uint8_t body = FishColour(colour);
  const uint8_t dark = hue(6, kFishHue[colour % 6]);
  const int cy = 12;
  if (kind == 2) {  // turning: seen from the front
    ellipse(p, 15, cy, 6, 6, body);
    ellipse(p, 12, cy - 1, 1, 1, kWhite);
    ellipse(p, 18, cy - 1, 1, 1, kWhite);
    p.fill(13, cy + 3, 5, 1, dark);
  } else {
    const int dir = facing ? 1 : -1;  // the way the head points
    const int head = facing ? 20 : 9;
    ellipse(p, 15, cy, 9, 6, body);
    // Resting fish fold their tail; swimming ones spread it.
    const int spread = kind == 0 ? 6 : 3;
    tail(p, facing ? 7 : 22, cy, -dir, 7, spread, dark);
    ellipse(p, head, cy - 2, 1, 1, kBlack);
    p.fill(facing ? 13 : 16, cy - 4, 2, 8, dark);  // a stripe
  }
  if (king) crown(p, 15, 0);
  return p;
}

Picture EelStrip(int colour, bool king, int facing) {
  Picture p(8 * kEelFrameStep + kEelFrameW, kEelFrameH, 0);
  const uint8_t eel = hue(3, 16);
  for (int n = 0; n < 9; ++n) {
    const int x0 = n * kEelFrameStep;
    // The fish shrinks while the eel's head closes in from behind.
    const int fish_rx = 9 - n;
    if (fish_rx > 0) {
      Picture fish(kEelFrameW, kEelFrameH, 0);
      ellipse(fish, 16, 13, fish_rx, fish_rx * 2 / 3 + 1, FishColour(colour));
      if (king) crown(fish, 16, 1);
      for (int y = 0; y < kEelFrameH; ++y)
        for (int x = 0; x < kEelFrameW; ++x)
          if (fish.at(x, y)) p.at(x0 + x, y) = fish.at(x, y);
    }
    const int reach = (n + 1) * kEelFrameW / 9;
    const int from = facing ? 0 : kEelFrameW - reach;
    p.fill(x0 + from, 18, reach, 5, eel);
    const int jaw = facing ? from + reach - 3 : from;
    p.fill(x0 + jaw, 15, 3, 9, eel);
    p.at(x0 + jaw + 1, 16) = kWhite;
  }
  return p;
}

Picture EelEnd(int facing) {
  Picture p(4 * kEelFrameStep + kEelFrameW, kEelFrameH, 0);
  const uint8_t eel = hue(3, 16);
  for (int n = 0; n < 5; ++n) {
    // Frame 0 shows the eel still long; it pulls back out of the square by frame 4.
    const int reach = (5 - n) * kEelFrameW / 6;
    const int from = facing ? kEelFrameW - reach : 0;
    p.fill(n * kEelFrameStep + from, 18, reach, 5, eel);
  }
  return p;
}

Picture SquareMark(uint8_t colour) {
  Picture p(32, 23, 0);
  p.fill(0, 0, 32, 2, colour);
  p.fill(0, 21, 32, 2, colour);
  p.fill(0, 0, 2, 23, colour);
  p.fill(30, 0, 2, 23, colour);
  return p;
}

Picture Board() {
  Picture p(320, 200, hue(6, 0));
  // Coral along the edges.
  for (int x = 0; x < 320; x += 7) p.fill(x, 141 - (x * 13) % 5, 3, 4, hue(3, 6));
  for (int r = 0; r < 6; ++r)
    for (int c = 0; c < 6; ++c) {
      const bool played = (c + r) % 2 == 1;
      p.fill(c * 34 + 60, r * 23 + 3, 30, 23, played ? hue(5, 12) : hue(8, 20));
    }
  // The message strip and the problem bar's place.
  p.fill(0, 146, 214, 55, kBlack);
  p.fill(214, 146, 106, 54, kBoxFace);
  return p;
}

Picture LevelScreen() {
  Picture p(320, 200, hue(6, 0));
  p.fill(20, 20, 280, 40, kBoxFace);
  p.fill(24, 24, 272, 32, kBoxLight);
  LetterCentred(p, "Choose Your Level", 160, 33, kBoxDark, 2);
  LetterCentred(p, "The more fish, the smarter the computer plays.", 160, 76, kWhite);
  LetterCentred(p, "Pick a level with the arrow keys or the mouse, then press Enter.", 160, 92, kWhite);
  // The place of the icons and the highlight.
  p.fill(10, 116, 300, 68, hue(3, 0));
  return p;
}

Picture LevelIcons() {
  // Four icons 44 x 48, 72 pixels apart: level n shows n fish. The picture stands at
  // (34, 126) and each level's highlight 20 pixels further left, so the icons keep to the
  // left of their 72-pixel cells, where the highlight can frame them.
  Picture p(3 * 72 + 52, 48, 0);
  for (int level = 0; level < 4; ++level) {
    const int x0 = level * 72;
    p.fill(x0, 0, 44, 48, kBoxDark);
    for (int f = 0; f <= level; ++f) ellipse(p, x0 + 6 + f * 11, 24, 4, 3, FishColour(f));
  }
  return p;
}

Picture LevelHighlight() {
  // A gold frame round the icon (20 pixels right and 6 down of the highlight's corner).
  Picture p(72, 60, 0);
  p.fill(15, 1, 54, 4, kGold);
  p.fill(15, 55, 54, 4, kGold);
  p.fill(15, 1, 4, 58, kGold);
  p.fill(65, 1, 4, 58, kGold);
  return p;
}

}  // namespace sample
