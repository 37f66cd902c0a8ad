// Writes the board game's pictures into MATH\IMAGES: the 96 piece pictures, the eel
// strips, the cursor marks, the board and the level screen with its icons.
#include <cstdio>
#include <string>

#include "sample/board/fish_art.h"

namespace {

// Reports a failure and returns false instead of ending the program, so main can go on to the
// remaining pictures.
bool put(const std::string& folder, const char* name, const sample::Picture& picture) {
  if (sample::write_pcx(folder + name, picture)) return true;
  std::fprintf(stderr, "Error: cannot write %s%s\n", folder.c_str(), name);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  const std::string images = sample::make_folder(argv[1], "MATH/IMAGES");
  // The letter's place is the colour number given to Fish and EelStrip, so the order must stay
  // that of FishColour: colour 2, orange, gives 'o'.
  static const char kColour[] = "bgopry";
  bool ok = true;
  char name[32];
  for (int colour = 0; colour < 6; ++colour) {
    for (int king = 0; king < 2; ++king) {
      const char k = king ? 'k' : 'n';
      const char c = kColour[colour];
      std::snprintf(name, sizeof name, "fsht%ct%c.pcc", k, c);
      // put stands left of && so that it runs even when ok is already false; with the operands
      // swapped, the first failure would skip the later pictures. The turning picture is drawn
      // with facing 0 alone and its name has no facing letter, so it is written outside the facing
      // loop.
      ok = put(images, name, sample::Fish(colour, king, 0, 2)) && ok;
      for (int facing = 0; facing < 2; ++facing) {
        const char f = facing ? 'r' : 'l';
        std::snprintf(name, sizeof name, "fsh%c%cs%c.pcc", f, k, c);
        ok = put(images, name, sample::Fish(colour, king, facing, 0)) && ok;
        std::snprintf(name, sizeof name, "fsh%c%cg%c.pcc", f, k, c);
        ok = put(images, name, sample::Fish(colour, king, facing, 1)) && ok;
        std::snprintf(name, sizeof name, "eel%c%c%c.pcx", f, k, c);
        ok = put(images, name, sample::EelStrip(colour, king, facing)) && ok;
      }
    }
  }
  // The letter after "eel" follows the facing here too: r for 1, l for 0.
  ok = put(images, "eelrend.pcx", sample::EelEnd(1)) && ok;
  ok = put(images, "eellend.pcx", sample::EelEnd(0)) && ok;
  ok = put(images, "fishcurs.pcc", sample::SquareMark(14)) && ok;
  ok = put(images, "selcurs.pcc", sample::SquareMark(12)) && ok;
  ok = put(images, "reefbrd3.pcx", sample::Board()) && ok;
  ok = put(images, "fishsel.pcx", sample::LevelScreen()) && ok;
  ok = put(images, "fishicon.pcx", sample::LevelIcons()) && ok;
  ok = put(images, "fishhigh.pcx", sample::LevelHighlight()) && ok;
  return ok ? 0 : 1;
}
