#include "sample/tessra/art.h"

#include <cstdio>

#include "sample/pictures/pcx_writer.h"

namespace sample {

namespace {

void frame(Picture& p, int x, int y, int w, int h, uint8_t colour) {
  p.fill(x, y, w, 1, colour);
  p.fill(x, y + h - 1, w, 1, colour);
  p.fill(x, y, 1, h, colour);
  p.fill(x + w - 1, y, 1, h, colour);
}

// The main screen: a frame around the board, the lookahead column and the score boxes.
Picture main_screen() {
  Picture p(320, 200, kDeepBlue);
  p.fill(50, 11, 186, 189, kBoxDark);
  p.fill(10, 22, 28, 66, kBoxDark);
  for (const int top : {37, 72, 105}) p.fill(258, top, 42, 20, kBoxFace);
  p.fill(270, 40, 16, 14, kTessraPanel);
  p.fill(261, 75, 36, 14, kTessraPanel);
  p.fill(261, 108, 36, 14, kTessraPanel);
  p.fill(242, 150, 76, 42, kTessraPanel);
  return p;
}

// The difficulty screen, its five icons (a row of 1 to 5 bars) and the highlight frame.
Picture select_screen() {
  Picture p(320, 200, kDeepBlue);
  p.fill(40, 20, 240, 60, kBoxFace);
  frame(p, 40, 20, 240, 60, kBoxLight);
  return p;
}

Picture icons() {
  Picture p(280, 50, 0);
  for (int i = 0; i < 5; ++i) {
    const int x = i * 59;
    p.fill(x, 0, 30, 50, kCream);
    for (int b = 0; b <= i; ++b) p.fill(x + 2 + b * 5, 40 - b * 8, 4, 8 + b * 8, kOrange);
  }
  return p;
}

Picture highlight() {
  Picture p(58, 80, 0);
  for (int k = 0; k < 3; ++k) frame(p, k, k, 58 - 2 * k, 80 - 2 * k, kTessraHighlight);
  return p;
}

Picture wildcard() {
  Picture p(18, 15, 0);
  for (int i = 0; i < 15; ++i) {
    p.at(i + 1, i) = 15;
    p.at(16 - i, i) = 15;
  }
  p.fill(7, 5, 4, 5, 14);
  return p;
}

Picture congratulation(int n) {
  Picture p(142, 86, 0);
  p.fill(0, 0, 142, 86, static_cast<uint8_t>(kHues + 3 + n * 24));
  frame(p, 0, 0, 142, 86, 15);
  for (int i = 0; i < 5; ++i) p.fill(16 + i * 24, 30, 14, 26, 15);
  return p;
}

}  // namespace

bool write_tessra_pictures(const std::string& images) {
  bool ok = write_pcx(images + "ndisps9.pcx", main_screen());
  ok = write_pcx(images + "tsrasel.pcx", select_screen()) && ok;
  ok = write_pcx(images + "tsraicon.pcx", icons()) && ok;
  ok = write_pcx(images + "tsrahigh.pcx", highlight()) && ok;
  ok = write_pcx(images + "wildcrd9.pcx", wildcard()) && ok;
  for (int n = 0; n < 3; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "congrat%d.pcx", n);
    ok = write_pcx(images + name, congratulation(n)) && ok;
  }
  for (int set = 1; set <= 5; ++set) {
    const uint8_t hue = static_cast<uint8_t>(kTessraBoard + set - 1);
    Picture background(180, 170, hue);
    for (int c = 1; c < 9; ++c) background.fill(c * 20, 0, 1, 170, static_cast<uint8_t>(hue + 1));
    Picture shadow(180, 14, kShadow);
    Picture banner(46, 10, static_cast<uint8_t>(hue + 2));
    Picture slot(20, 17, kTessraSlot);
    frame(slot, 0, 0, 20, 17, kBoxLight);
    Picture marker(20, 8, 0);
    for (int r = 0; r < 8; ++r) marker.fill(9 - r, r, 2 * r + 2, 1, 15);
    char name[32];
    const char* kinds[] = {"tsrabg9%d.pcx", "tsrash9%d.pcx", "tsrabnr%d.pcx", "tilen9%d.pcx", "tilesh9%d.pcx"};
    const Picture* pictures[] = {&background, &shadow, &banner, &slot, &marker};
    for (int k = 0; k < 5; ++k) {
      std::snprintf(name, sizeof name, kinds[k], set);
      ok = write_pcx(images + name, *pictures[k]) && ok;
    }
  }
  return ok;
}

}  // namespace sample
