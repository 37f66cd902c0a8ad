#include "sample/tessra/art.h"

#include <array>
#include <cstdio>
#include <cstring>

#include "sample/fonts/lettering.h"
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
  // The game centres six digits of six columns (the last one blank) at x 262 in a box 36
  // wide from 261, so the text's last column falls one past the box: the panels are drawn
  // one column wider to take it.
  p.fill(261, 75, 37, 14, kTessraPanel);
  p.fill(261, 108, 37, 14, kTessraPanel);
  p.fill(242, 150, 76, 42, kTessraPanel);
  return p;
}

// The difficulty screen, its five icons (a row of 1 to 5 bars) and the highlight frame.
Picture select_screen() {
  Picture p(320, 200, kDeepBlue);
  p.fill(40, 20, 240, 60, kBoxFace);
  frame(p, 40, 20, 240, 60, kBoxLight);
  LetterCentred(p, "How Hard?", 160, 30, 15, 2);
  LetterCentred(p, "More bars, bigger numbers and faster tiles.", 160, 54, kBoxLight);
  LetterCentred(p, "Choose with the arrow keys, then press Enter.", 160, 66, kBoxLight);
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
  static const char* const kWords[3][2] = {
      {"Well done!", "Every level cleared."}, {"Great work!", "You beat them all."}, {"You did it!", "What a player!"}};
  Picture p(142, 86, 0);
  p.fill(0, 0, 142, 86, static_cast<uint8_t>(kHues + 6 * 24 + 3 + n * 8));
  frame(p, 0, 0, 142, 86, 15);
  frame(p, 3, 3, 136, 80, 14);
  LetterCentred(p, kWords[n][0], 71, 18, 15, 2);
  LetterCentred(p, kWords[n][1], 71, 48, 14);
  for (int i = 0; i < 5; ++i) p.fill(27 + i * 20, 66, 8, 8, static_cast<uint8_t>(kHues + i * 5));
  return p;
}

}  // namespace

const uint8_t* tessra_palette() {
  static const std::array<uint8_t, 768> palette = [] {
    std::array<uint8_t, 768> p;
    std::memcpy(p.data(), suite_palette(), p.size());
    auto set = [&](int i, int r, int g, int b) {
      p[i * 3] = static_cast<uint8_t>(r);
      p[i * 3 + 1] = static_cast<uint8_t>(g);
      p[i * 3 + 2] = static_cast<uint8_t>(b);
    };
    // A tile's number is drawn in colour 20 in black glyph boxes on the tile's face.
    set(20, 63, 63, 52);
    set(kTessraPanel, 6, 8, 26);
    set(141, 63, 58, 30);
    return p;
  }();
  return palette.data();
}

bool write_tessra_pictures(const std::string& images) {
  bool ok = write_pcx(images + "ndisps9.pcx", main_screen(), tessra_palette());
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
    // The board is black, as a tile's glyph boxes (colour 0, which shows what lies under a
    // tile) are in the lookahead column; thin lines of the set's own hue part the columns
    // where no glyph box ever lies.
    const uint8_t hue = static_cast<uint8_t>(kHues + 6 * 24 + set * 4);
    Picture background(180, 170, kTessraBoard);
    for (int c = 1; c < 9; ++c) background.fill(c * 20, 0, 1, 170, hue);
    Picture shadow(180, 14, kShadow);
    Picture banner(46, 10, static_cast<uint8_t>(kHues + 3 * 24 + set * 4));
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
