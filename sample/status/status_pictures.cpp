#include "sample/status/status_pictures.h"

namespace sample {

namespace {

// Screen positions the window is built around (the kit draws there).
constexpr int kWindowX = 50, kWindowY = 61;
constexpr int kSnakeX = 55, kSnakeY = 106;
constexpr int kSnakeW = 210, kSnakeH = 13;

constexpr uint8_t kBlack = 0;
constexpr uint8_t kWhite = 15;
constexpr uint8_t kGreen = kHues + 16;              // bright strong green
constexpr uint8_t kMidGreen = kHues + 3 * 24 + 16;  // medium green
constexpr uint8_t kDarkGreen = kHues + 6 * 24 + 16;
constexpr uint8_t kYellow = kHues + 12;
constexpr uint8_t kRed = kHues + 8;

}  // namespace

Picture status_window() {
  const int w = 220, h = 80;
  Picture p(w, h, kBoxFace);
  // Raised frame: light top and left, dark bottom and right, a shadow line inside.
  p.fill(0, 0, w, 2, kBoxLight);
  p.fill(0, 0, 2, h, kBoxLight);
  p.fill(0, h - 2, w, 2, kBoxDark);
  p.fill(w - 2, 0, 2, h, kBoxDark);
  p.fill(3, 3, w - 6, 1, kShadow);
  // Text strips behind the name (baseline at row 73) and the objective (row 85).
  p.fill(56 - kWindowX - 2, 73 - 7 - kWindowY - 2, w - 12, 12, kBlack);
  p.fill(56 - kWindowX - 2, 85 - 7 - kWindowY - 1, w - 12, 11, kBlack);
  // The groove the snake grows in, with a dark rim.
  const int gx = kSnakeX - kWindowX, gy = kSnakeY - kWindowY;
  p.fill(gx - 1, gy - 1, kSnakeW + 1, kSnakeH + 1, kBoxDark);
  p.fill(gx, gy, kSnakeW - 1, kSnakeH - 1, kDeepBlue);
  // The scale: a tick every 21 columns, taller at the middle and the ends.
  for (int step = 0; step <= 10; ++step) {
    const int x = gx + step * 21 - (step == 10 ? 1 : 0);
    const int tall = step == 0 || step == 5 || step == 10 ? 4 : 2;
    p.fill(x, gy + kSnakeH + 1, 1, tall, kWhite);
  }
  return p;
}

Picture status_snake() {
  Picture p(kSnakeW, kSnakeH, kDeepBlue);
  const int body_top = 3, body_h = 6;
  const int head_x = kSnakeW - 14;  // the head ends one column before the hidden last one
  // The body tapers towards the tail and is banded, with a lighter belly line.
  for (int x = 0; x < head_x; ++x) {
    const int taper = x < 12 ? (12 - x) / 4 : 0;
    const uint8_t band = (x / 6) % 2 == 0 ? kGreen : kMidGreen;
    p.fill(x, body_top + taper, 1, body_h - 2 * taper, band);
    if (body_h - 2 * taper > 2) p.at(x, body_top + body_h - 1 - taper) = kDarkGreen;
    if (x % 6 == 2) p.at(x, body_top + 2) = kYellow;
  }
  // The head: wider than the body, an eye and a forked tongue.
  p.fill(head_x, 1, 10, 10, kGreen);
  p.fill(head_x + 1, 10, 8, 1, kDarkGreen);
  p.at(head_x + 6, 3) = kWhite;
  p.at(head_x + 7, 3) = kBlack;
  p.fill(head_x + 10, 5, 2, 1, kRed);
  p.at(head_x + 12, 4) = kRed;
  p.at(head_x + 12, 6) = kRed;
  return p;
}

}  // namespace sample
