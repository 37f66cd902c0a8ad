// Writes the tile game's part of the sample tree: the level file DATA\tsralevl.dat, the
// help text DATA\tsrahelp.txt and the screens' pictures in MATH\IMAGES.
#include <cstdio>
#include <string>
#include <vector>

#include "sample/pictures/pcx_writer.h"
#include "sample/tessra/art.h"

namespace {

// problems, lookahead, wildcards, horizontal, vertical and diagonal equations required.
constexpr const char* kLevels =
    "4 1 0 2 0 0\n"
    "4 1 1 2 1 0\n"
    "5 2 1 2 1 1\n"
    "5 2 2 2 2 1\n"
    "6 3 2 3 2 1\n"
    "6 3 3 3 2 2\n";

// Adjacent literals are joined, so a source line without "\n" runs on into the next and a whole
// paragraph becomes one line of the file. Such a line needs its blank before the closing quote:
// "Place " and "them" would otherwise read "Placethem".
constexpr const char* kHelp =
    "# The help of Tessra, shown with F1.\n"
    "%F014Welcome to Tessra!%F016%N%N\n"
    "Objective :%N\n"
    "Tiles with numbers, operators, equal signs and wildcards fall onto the board.  Place "
    "them so that they make true equations such as 2 + 3 = 5 across, down or along a "
    "diagonal.  The tiles of an equation disappear and you score points.%N%N\n"
    "Levels :%N\n"
    "Each level asks for a number of horizontal, vertical and diagonal equations, shown "
    "under \"Equations left:\".  The game ends when a tile cannot enter the board.%N%N\n"
    "Wildcards :%N\n"
    "A wildcard stands for any number, operator or equal sign.  At the harder levels of "
    "difficulty equations that need a wildcard still score but do not count.%N%N\n"
    "Keys :%N\n"
    "Left and Right move the falling tile, Down moves it one row, Enter or Space drops it.  "
    "F1 help, F2 the wildcard rules, F3 sound settings, Esc leave.%N\n";

// Writes the text byte for byte up to its terminating null, which is left out. "\n" stays a single
// byte here, unlike in the tip files, which get DOS line ends.
bool write_text(const std::string& path, const char* text) {
  const std::string s = text;
  return sample::write_file(path, std::vector<uint8_t>(s.begin(), s.end()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  // The file names are appended directly to the returned strings, so these have to end in a slash,
  // as write_tessra_pictures also requires of its argument.
  const std::string data = sample::make_folder(argv[1], "DATA");
  const std::string images = sample::make_folder(argv[1], "MATH/IMAGES");
  bool ok = write_text(data + "tsralevl.dat", kLevels);
  // The call stands left of && so that it runs even when an earlier write failed. With ok first,
  // one failure would skip the remaining files; this way as many as possible are written and ok
  // still ends up false.
  ok = write_text(data + "tsrahelp.txt", kHelp) && ok;
  ok = sample::write_tessra_pictures(images) && ok;
  // One message covers the level file, the help and the pictures, and the exit code is 1 if any of
  // them failed, though others may already be in the tree.
  if (!ok) std::fprintf(stderr, "Error: cannot write the tile game's files\n");
  return ok ? 0 : 1;
}
