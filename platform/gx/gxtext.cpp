// GX Text: loading and freeing fonts, the current font and its settings.
#include "platform/gx/gxtext.h"

#include <cctype>
#include <cstring>
#include <vector>

#include "platform/gx/gxerrors.h"
#include "platform/gx/gxfile.h"
#include "platform/gx/gxkernel.h"
#include "platform/gx/gxtextdraw.h"

namespace {

constexpr uint32_t kMaxFontFile = 65535;  // offsets in the header are 16-bit
constexpr uint32_t kFontHeaderBytes = 84;

// Borrowed from the caller: the header must stay alive and in place while its font is current.
TXHEADER* current_font = nullptr;

// Joins the value byte by byte, so neither an odd file offset nor the host's byte order matters:
// 34h 12h gives 1234h.
uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

namespace gx {

// The table opens the block, already converted to host byte order by TXFILEFONT.
const uint16_t* font_columns(const TXHEADER& f) { return reinterpret_cast<const uint16_t*>(f.txdata); }

const uint8_t* font_strip(const TXHEADER& f) {
  // The strip follows the table of 16-bit entries: characters 32 to 126 make 96 entries, so it
  // starts at byte 192.
  return f.txdata + 2u * static_cast<uint32_t>(f.txlast - f.txfirst + 2);
}

}  // namespace gx

// Checks the whole file and builds the new block before touching the header, so a failure leaves
// the old font usable.
int TXFILEFONT(TXHEADER* header, const char* file, int memtype) {
  if (!header) return gxERR_BADPARAM;
  if (memtype != gxCMM) return gxERR_MEMTYPE;
  std::vector<uint8_t> data;
  int e = gx::read_file(file, kMaxFontFile, gxERR_BADFONT, data);
  if (e != gxSUCCESS) return e;
  const uint32_t size = static_cast<uint32_t>(data.size());
  if (size < kFontHeaderBytes) return gxERR_BADFONT;
  const uint8_t* d = data.data();
  const int first = get16(d + 36), last = get16(d + 38);
  const int ascent = get16(d + 42), descent = get16(d + 46);
  const int widest = get16(d + 52);
  const uint32_t table = get16(d + 72), strip = get16(d + 76);
  const uint32_t bytes = get16(d + 80), height = get16(d + 82);
  if (first > last || last > 255 || height == 0 || widest == 0 || bytes == 0) return gxERR_BADFONT;
  // Ascent and descent together may not exceed the cell height.
  if (static_cast<uint32_t>(ascent) > height || static_cast<uint32_t>(descent) > height ||
      static_cast<uint32_t>(ascent + descent) > height)
    return gxERR_BADFONT;
  // One entry more than there are characters, because the last one needs an end column.
  const uint32_t entries = static_cast<uint32_t>(last - first + 2);
  // The sums cannot wrap in 32 bits, since every factor and offset comes from a 16-bit field.
  if (table + 2 * entries > size || strip + bytes * height > size) return gxERR_BADFONT;
  // Every character's columns must lie in the strip, in order.
  uint16_t prev = 0;
  for (uint32_t i = 0; i < entries; ++i) {
    uint16_t col = get16(d + table + 2 * i);
    // Rising columns keep every width from going negative. A column equal to bytes * 8 is allowed,
    // as it can mark the end of the last character: with 10 bytes a row, 80 passes and 81 fails.
    if ((i > 0 && col < prev) || col > bytes * 8) return gxERR_BADFONT;
    prev = col;
  }

  const uint32_t block_size = 2 * entries + bytes * height;
  uint8_t* block = static_cast<uint8_t*>(gx::alloc(block_size));
  if (!block) return gxERR_NOMEMORY;
  uint16_t* cols = reinterpret_cast<uint16_t*>(block);
  for (uint32_t i = 0; i < entries; ++i) cols[i] = get16(d + table + 2 * i);
  std::memcpy(block + 2 * entries, d + strip, bytes * height);

  // Freeing also clears the current font if it was this header, so after a reload the caller must
  // call TXSETFONT again.
  if (header->txmark == txLOADED) TXFREEFONT(header);
  // A fresh header brings back the default colours, alignment, face and spacing; settings made for
  // the previous font are lost.
  TXHEADER fresh;
  fresh.txmark = txLOADED;
  fresh.txfirst = static_cast<int16_t>(first);
  fresh.txlast = static_cast<int16_t>(last);
  fresh.txascent = static_cast<int16_t>(ascent);
  fresh.txdescent = static_cast<int16_t>(descent);
  fresh.txheight = static_cast<int16_t>(height);
  fresh.txwidest = static_cast<int16_t>(widest);
  fresh.txbytes = static_cast<int16_t>(bytes);
  fresh.txdata = block;
  const char* base = file;
  for (const char* c = file; *c; ++c)
    if (*c == '/' || *c == '\\' || *c == ':') base = c + 1;
  for (size_t i = 0; i + 1 < sizeof fresh.txname && base[i]; ++i)
    fresh.txname[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(base[i])));
  *header = fresh;
  return gxSUCCESS;
}

int TXFREEFONT(TXHEADER* header) {
  if (!header || header->txmark != txLOADED) return gxERR_NOFONT;
  gx::release(header->txdata);
  header->txdata = nullptr;
  // With the mark cleared, a second call returns gxERR_NOFONT instead of releasing the block
  // again.
  header->txmark = 0;
  if (current_font == header) current_font = nullptr;
  return gxSUCCESS;
}

int TXSETFONT(TXHEADER* header) {
  if (!header || header->txmark != txLOADED) return gxERR_NOFONT;
  current_font = header;
  return gxSUCCESS;
}

TXHEADER* TXGETFONT() { return current_font; }

int TXSETCOLOR(int fg, int bg) {
  if (!current_font) return gxERR_NOFONT;
  current_font->txfcolor = static_cast<int16_t>(fg);
  current_font->txbcolor = static_cast<int16_t>(bg);
  return gxSUCCESS;
}

int TXGETCOLOR(int* fg, int* bg) {
  if (!current_font) return gxERR_NOFONT;
  if (fg) *fg = current_font->txfcolor;
  if (bg) *bg = current_font->txbcolor;
  return gxSUCCESS;
}

// Values are stored unchecked; put_text treats an unknown horizontal value as left and an unknown
// vertical one as top.
int TXSETALIGN(int horizontal, int vertical) {
  if (!current_font) return gxERR_NOFONT;
  current_font->txhalign = static_cast<int16_t>(horizontal);
  current_font->txvalign = static_cast<int16_t>(vertical);
  return gxSUCCESS;
}

int TXGETALIGN(int* horizontal, int* vertical) {
  if (!current_font) return gxERR_NOFONT;
  if (horizontal) *horizontal = current_font->txhalign;
  if (vertical) *vertical = current_font->txvalign;
  return gxSUCCESS;
}

int TXSETFACE(int face) {
  if (!current_font) return gxERR_NOFONT;
  // The face is replaced, not added to: underline with background needs both bits in one call, 4 +
  // 32 = 36.
  current_font->txface = static_cast<int16_t>(face);
  return gxSUCCESS;
}

int TXGETFACE() { return current_font ? static_cast<int>(current_font->txface) : static_cast<int>(gxERR_NOFONT); }

int TXSETINTER(int spacing) {
  if (!current_font) return gxERR_NOFONT;
  current_font->txinter = static_cast<int16_t>(spacing);
  return gxSUCCESS;
}

int TXSETUNDER(int rows) {
  if (!current_font) return gxERR_NOFONT;
  // This sets only the distance; the line appears when the face holds txUNDERLINE. With ascent 10
  // and rows 1 it lies 11 rows below the cell's top.
  current_font->txunder = static_cast<int16_t>(rows);
  return gxSUCCESS;
}

int TXGETCELL(int* width, int* height) {
  if (!current_font) return gxERR_NOFONT;
  // The width is the widest-character field of the file, not a maximum worked out from the column
  // table.
  if (width) *width = current_font->txwidest;
  if (height) *height = current_font->txheight;
  return gxSUCCESS;
}

int TXGETPOS(int* x, int* y) {
  if (!current_font) return gxERR_NOFONT;
  // The position is relative to the view port, as put_text and TXWRAPSTRING store it.
  if (x) *x = current_font->txposx;
  if (y) *y = current_font->txposy;
  return gxSUCCESS;
}
