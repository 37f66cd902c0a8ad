/*
 * Loads font files through GX Text and paints their glyphs on one sheet, saved as a PNG. SheetFont
 * turns a character and a pixel position into ink or no ink from the tables GX Text loaded. The
 * sheet is painted in the fonts' own pixels on a Canvas and enlarged only when written.
 * WriteFontSheet measures the fonts in one pass and paints them in a second, so both passes must
 * step down the sheet alike.
 */
#include "tests/gallery/fontsheet.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "platform/gx/gxtextdraw.h"
#include "platform/pc/scripted_display.h"

namespace gallery {
namespace {

constexpr int kPerRow = 16;
constexpr int kGap = 1;  // pixels round each cell, in the font's own pixels
constexpr uint32_t kPaper = 0xFFFFFF, kGrid = 0xB0B0B0, kAdvance = 0xFFF0B0, kInk = 0x000000,
                   kDescent = 0xE0A0A0, kTitle = 0x2040A0;

class Canvas {
 public:
  Canvas(int w, int h, int scale) : w_(w), h_(h), scale_(scale), rgb_(static_cast<size_t>(w) * h * 3, 0xFF) {}
  // One pixel of the sheet, before enlarging.
  void Put(int x, int y, uint32_t colour) {
    // Pixels off the sheet are dropped, so Fill and Glyph need no bounds of their own: a font name
    // wider than the sheet is cut at its right edge instead of running on into the next row.
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    uint8_t* p = &rgb_[(static_cast<size_t>(y) * w_ + x) * 3];
    p[0] = static_cast<uint8_t>(colour >> 16);
    p[1] = static_cast<uint8_t>(colour >> 8);
    p[2] = static_cast<uint8_t>(colour);
  }
  void Fill(int x, int y, int w, int h, uint32_t colour) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Put(i, j, colour);
  }
  // Draws the character's glyph with its top-left corner at (x, y); returns its width.
  int Glyph(const SheetFont& f, int c, int x, int y, uint32_t colour) {
    const int w = f.Width(c);
    for (int j = 0; j < f.header().txheight; ++j)
      for (int i = 0; i < w; ++i)
        if (f.Ink(c, i, j)) Put(x + i, y + j, colour);
    return w;
  }
  bool Write(const std::string& path) const {
    // Each output pixel takes the source pixel found by whole division: at scale 4, output columns
    // 4 to 7 all copy column 1.
    std::vector<uint8_t> big(static_cast<size_t>(w_) * scale_ * h_ * scale_ * 3);
    for (int y = 0; y < h_ * scale_; ++y)
      for (int x = 0; x < w_ * scale_; ++x)
        std::copy_n(&rgb_[(static_cast<size_t>(y / scale_) * w_ + x / scale_) * 3], 3,
                    &big[(static_cast<size_t>(y) * w_ * scale_ + x) * 3]);
    return pc::write_png(path.c_str(), big.data(), w_ * scale_, h_ * scale_) == 0;
  }

 private:
  int w_, h_, scale_;
  std::vector<uint8_t> rgb_;
};

int CellWidth(const SheetFont& f) { return f.header().txwidest + 2 * kGap; }
int CellHeight(const SheetFont& f) { return f.header().txheight + 2 * kGap; }
// Rows start at multiples of 16, not at the first character: a font of 40 to 50 takes 50 / 16 - 40
// / 16 + 1 = 2 rows, with 40 in column 8 of the first.
int Rows(const SheetFont& f) { return f.header().txlast / kPerRow - f.header().txfirst / kPerRow + 1; }

void Glyphs(Canvas& sheet, const SheetFont& f, int top) {
  const TXHEADER& h = f.header();
  for (int c = h.txfirst; c <= h.txlast; ++c) {
    const int x = (c % kPerRow) * CellWidth(f), y = top + (c / kPerRow - h.txfirst / kPerRow) * CellHeight(f);
    // Each fill paints over part of the one before, leaving the grid colour only as the border;
    // the ink must come last.
    sheet.Fill(x, y, CellWidth(f), CellHeight(f), kGrid);
    sheet.Fill(x + kGap, y + kGap, h.txwidest, h.txheight, kPaper);
    sheet.Fill(x + kGap, y + kGap, f.Width(c), h.txheight, kAdvance);
    // The first row under the baseline, where the descenders begin.
    if (h.txascent < h.txheight) sheet.Fill(x + kGap, y + kGap + h.txascent, h.txwidest, 1, kDescent);
    sheet.Glyph(f, c, x + kGap, y + kGap, kInk);
  }
}

}  // namespace

SheetFont::~SheetFont() {
  if (header_.txmark == txLOADED) TXFREEFONT(&header_);
}

int SheetFont::Width(int c) const {
  if (header_.txmark != txLOADED || c < header_.txfirst || c > header_.txlast) return 0;
  const uint16_t* col = gx::font_columns(header_);
  // Entry i is the column where glyph i starts and the next entry is where it ends, so the table
  // holds one entry more than there are characters.
  return col[c - header_.txfirst + 1] - col[c - header_.txfirst];
}

bool SheetFont::Ink(int c, int x, int y) const {
  // Width is 0 for a font not loaded or a character outside it, so this test also keeps the table
  // reads below in range.
  if (x < 0 || x >= Width(c) || y < 0 || y >= header_.txheight) return false;
  const int column = gx::font_columns(header_)[c - header_.txfirst] + x;
  // All glyphs lie side by side in one strip of txbytes bytes a row, leftmost pixel in the high
  // bit: column 13 is byte 1, mask 0x80 >> 5 = 0x04.
  return (gx::font_strip(header_)[y * header_.txbytes + column / 8] & (0x80 >> (column % 8))) != 0;
}

std::vector<std::unique_ptr<SheetFont>> LoadFonts(const std::string& folder, std::string* error) {
  std::vector<std::unique_ptr<SheetFont>> fonts;
  std::error_code e;
  for (const auto& entry : std::filesystem::directory_iterator(folder, e)) {
    if (entry.path().extension() != ".gft") continue;
    fonts.push_back(std::make_unique<SheetFont>(entry.path().filename().string()));
    if (const int rc = fonts.back()->Load(entry.path().string()); rc != 0) {
      *error = fonts.back()->name() + ": GX Text refuses it with " + std::to_string(rc);
      // The fonts loaded so far are freed by their destructors as the vector goes.
      return {};
    }
  }
  if (e) *error = folder + ": " + e.message();
  if (e) return {};
  // Directory order is unspecified; sorting keeps the sheet the same from run to run.
  std::sort(fonts.begin(), fonts.end(), [](const auto& a, const auto& b) { return a->name() < b->name(); });
  return fonts;
}

bool WriteFontSheet(const std::vector<std::unique_ptr<SheetFont>>& fonts, const std::string& png, int scale) {
  // The names are written in the plain 5 x 8 font of the status window, when it is there.
  const SheetFont* title = nullptr;
  for (const auto& f : fonts)
    if (f->name() == "bit5x8.gft") title = f.get();
  // The two extra rows leave one blank above the name and one below it.
  const int title_h = title != nullptr ? title->header().txheight + 2 : 0;
  constexpr int kSpace = 4;  // rows between two fonts

  // Starting from 1 keeps the sheet from being empty when there are no fonts.
  int width = 1, height = 1;
  for (const auto& f : fonts) {
    width = std::max(width, kPerRow * CellWidth(*f));
    height += title_h + Rows(*f) * CellHeight(*f) + kSpace;
  }
  Canvas sheet(width, height, scale);
  int y = 0;
  for (const auto& f : fonts) {
    if (title != nullptr) {
      int x = 1;
      // The cast keeps bytes above 127 from turning negative; a character the title font lacks has
      // width 0 and takes no room.
      for (char c : f->name()) x += sheet.Glyph(*title, static_cast<unsigned char>(c), x, y + 1, kTitle);
    }
    y += title_h;
    Glyphs(sheet, *f, y);
    y += Rows(*f) * CellHeight(*f) + kSpace;
  }
  return sheet.Write(png);
}

}  // namespace gallery
