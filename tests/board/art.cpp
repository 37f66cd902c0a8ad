/*
 * Draws the fish and eel pictures for each mix of colour, rank and facing, adds the cursors and
 * level pictures, and saves them under the file names the game asks for. A static flag makes later
 * calls return at once. The fixture's tree must exist with its own font in place, since that font
 * is copied at the end.
 */
#include "tests/board/art.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "games/board/pieces.h"
#include "sample/board/fish_art.h"
#include "tests/kit_fields/screen_fixture.h"

namespace boardtest {

// Writes the game's pictures into the test tree once.
void WriteArt() {
  static bool written = false;
  if (written) return;
  const std::string images = fieldtest::tree() + "MATH/IMAGES/";
  // The index is the game's colour number: 1 is 'g' for green and 4 is 'r' for red.
  static const char kColour[] = "bgopry";
  char name[32];
  for (int colour = 0; colour < 6; ++colour)
    for (int king = 0; king < 2; ++king) {
      const char k = king ? 'k' : 'n', c = kColour[colour];
      // The turning picture has no facing letter, so it is written once per colour and rank,
      // outside the facing loop. Colour 5 as a king gives "fshtkty.pcc"; facing right, its eel
      // strip is "eelrky.pcx".
      std::snprintf(name, sizeof name, "fsht%ct%c.pcc", k, c);
      ASSERT_TRUE(sample::write_pcx(images + name, sample::Fish(colour, king, 0, kTurning)));
      for (int facing = 0; facing < 2; ++facing) {
        const char f = facing ? 'r' : 'l';
        std::snprintf(name, sizeof name, "fsh%c%cs%c.pcc", f, k, c);
        ASSERT_TRUE(sample::write_pcx(images + name, sample::Fish(colour, king, facing, kSwimming)));
        std::snprintf(name, sizeof name, "fsh%c%cg%c.pcc", f, k, c);
        ASSERT_TRUE(sample::write_pcx(images + name, sample::Fish(colour, king, facing, kResting)));
        std::snprintf(name, sizeof name, "eel%c%c%c.pcx", f, k, c);
        ASSERT_TRUE(sample::write_pcx(images + name, sample::EelStrip(colour, king, facing)));
      }
    }
  ASSERT_TRUE(sample::write_pcx(images + "eelrend.pcx", sample::EelEnd(1)));
  ASSERT_TRUE(sample::write_pcx(images + "eellend.pcx", sample::EelEnd(0)));
  ASSERT_TRUE(sample::write_pcx(images + "fishcurs.pcc", sample::SquareMark(14)));
  ASSERT_TRUE(sample::write_pcx(images + "selcurs.pcc", sample::SquareMark(12)));
  ASSERT_TRUE(sample::write_pcx(images + "fishsel.pcx", sample::LevelScreen()));
  ASSERT_TRUE(sample::write_pcx(images + "fishicon.pcx", sample::LevelIcons()));
  ASSERT_TRUE(sample::write_pcx(images + "fishhigh.pcx", sample::LevelHighlight()));
  // The message font: the fixture's own font under the game's name.
  std::filesystem::copy_file(fieldtest::tree() + "FONTS/bit5x4.gft", fieldtest::tree() + "FONTS/smt13.gft",
                             std::filesystem::copy_options::overwrite_existing);
  // Set last, because a failed ASSERT_TRUE returns from the function early; the flag then stays
  // false and the next call writes everything again.
  written = true;
}

}  // namespace boardtest
