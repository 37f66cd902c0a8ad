/*
 * Draws over a saved patch of the screen and puts that patch back after the key, so the caller has
 * nothing to redraw.
 */
#include "kit/errorbox.h"

#include <cstdio>

#include "kit/draw.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/tempbuffer.h"
#include "platform/pc/keyboard.h"

namespace {

constexpr int kBoxX = 100, kBoxY = 90, kBoxW = 120, kBoxH = 20;
// The frame of ThreeDBox reaches two pixels beyond the box on every side.
constexpr int kSaveX = kBoxX - 2, kSaveY = kBoxY - 2, kSaveW = kBoxW + 4, kSaveH = kBoxH + 4;

constexpr int kLight = 33, kFace = 34, kDark = 35;
constexpr int kTextColour = 15;
constexpr int kAlignCentre = 2;
constexpr int kAlignMiddle = 4;

}  // namespace

void ErrorBox(int error, int line) {
  Font font;
  font = FindFont("SMT13.GFT");
  TempBuffer under;
  under.Get(kSaveX, kSaveY, kSaveW, kSaveH);

  ThreeDBox(kBoxX, kBoxY, kBoxW, kBoxH, kLight, kFace, kDark);
  char text[64];
  // Two ints of full length give at most 38 characters, so the text fits the 64-byte buffer.
  std::snprintf(text, sizeof text, "Error #%d on line %d", error, line);
  font.Plot(text, 160, 100, kTextColour, kFace, kAlignCentre, kAlignMiddle);

  // Only tests for a key; the loop below takes it out, with any others waiting.
  while (!pc::bios_key_check()) {
  }
  while (pc::bios_key_check()) pc::bios_key_read();

  under.Plot(kSaveX, kSaveY);
}
