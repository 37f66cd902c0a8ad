// Writes pictures as 8-bit, single-plane, run-length encoded PCX files with a 256-colour
// palette, for the sample install tree and for test fixtures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace sample {

// A picture: width x height palette indices, row by row.
struct Picture {
  Picture(int w, int h, uint8_t colour = 0);
  uint8_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * width + x]; }
  // Fills the box (x, y, w, h), cut to the picture.
  void fill(int x, int y, int w, int h, uint8_t colour);

  int width;
  int height;
  std::vector<uint8_t> pixels;
};

struct PcxOptions {
  int xmin = 0, ymin = 0;  // the corner recorded in the header
  // Bytes per line; 0 gives the width rounded up to an even number. Padding bytes are 0.
  int bytes_per_line = 0;
  // Runs longer than 1 are written as runs; false writes every pixel as its own run of 1
  // (the longest file a picture can give).
  bool runs = true;
};

// The file image of a picture; `palette` holds 768 bytes of 6-bit values (null: the
// suite palette).
std::vector<uint8_t> encode_pcx(const Picture& picture, const uint8_t* palette = nullptr,
                                const PcxOptions& options = {});

// Writes bytes to a host file; false on failure.
bool write_file(const std::string& path, const std::vector<uint8_t>& bytes);
bool write_pcx(const std::string& path, const Picture& picture, const uint8_t* palette = nullptr);

// Makes root/relative and every folder on the way; returns the folder's path with a
// trailing slash.
std::string make_folder(const std::string& root, const std::string& relative);

// The suite's palette (768 bytes, 6-bit): 0..15 the 16 text-mode colours, 16..31 greys
// from black to white, 32..39 the kit's box colours (33 light, 34 face and 35 dark edge of
// the bevelled boxes, 36 shadow), 40..255 nine blocks of 24 hues (bright, medium, dark;
// each strong, soft and pale).
const uint8_t* suite_palette();
// The suite palette with the inside of the help window and the message boxes (24) a dark
// grey, for the programs whose help shows coloured words that a middle grey would drown.
const uint8_t* dark_box_palette();
// The card game's palette: the dark-box palette with the play area (20) a middle teal that
// both white and black text read on.
const uint8_t* card_game_palette();

// Palette indices of the kit's box colours.
enum : uint8_t {
  kDeepBlue = 32,
  kBoxLight = 33,
  kBoxFace = 34,
  kBoxDark = 35,
  kShadow = 36,
  kCream = 37,
  kOrange = 38,
  kDarkRed = 39,
  kHues = 40,
};

}  // namespace sample
