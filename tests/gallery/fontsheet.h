// The sample fonts read back through GX Text, glyph by glyph, and one enlarged sheet of
// every glyph of every font, so that a glyph that does not read as its character can be
// seen at a glance.
#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gx/gxtext.h"

namespace gallery {

// A font file loaded by GX Text, freed with the object.
class SheetFont {
 public:
  explicit SheetFont(std::string name) : name_(std::move(name)) {}
  ~SheetFont();
  SheetFont(const SheetFont&) = delete;
  SheetFont& operator=(const SheetFont&) = delete;

  // GX Text's result.
  int Load(const std::string& path) { return TXFILEFONT(&header_, path.c_str(), 0); }
  const std::string& name() const { return name_; }
  const TXHEADER& header() const { return header_; }
  // The character's width, 0 for one without a glyph or outside the font.
  int Width(int c) const;
  // Whether the pixel of the character's glyph is ink (x below its width, y below the
  // font's height).
  bool Ink(int c, int x, int y) const;

 private:
  std::string name_;
  TXHEADER header_;
};

// Every .gft file of `folder` (ending in '/'), in the order of the names; on a failure
// none, and `error` says why.
std::vector<std::unique_ptr<SheetFont>> LoadFonts(const std::string& folder, std::string* error);

// Writes the sheet of the fonts as a PNG: for each font its name and its characters in
// rows of sixteen from a multiple of 16, each in a cell of the font's widest character and
// height, the character's own width shaded, every pixel `scale` x `scale`. False when the
// file cannot be written.
bool WriteFontSheet(const std::vector<std::unique_ptr<SheetFont>>& fonts, const std::string& png, int scale);

}  // namespace gallery
