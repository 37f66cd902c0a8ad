/*
 * Moves PCX images between files or memory blocks and the visible screen. Loading runs the image
 * through the codec and copies the decoded rows, clipped, into video memory. Saving cuts the area
 * to the screen, fetches the current display palette and encodes into a temporary vector, which
 * then goes to the file or block. Showing a picture copies colour indices only, so it appears in
 * whatever palette is already set.
 */
#include "platform/gx/pcxtoolkit.h"

#include <cstring>
#include <vector>

#include "platform/gx/gxerrors.h"
#include "platform/gx/gxfile.h"
#include "platform/gx/gxkernel.h"
#include "platform/gx/pcxcodec.h"
#include "platform/pc/video.h"

namespace {

// Pictures and palettes are read whole; larger files are not pictures of this screen.
constexpr uint32_t kMaxPcxFile = 8u * 1024u * 1024u;

// Draws a decoded picture with its top-left corner at (x, y), cut to the screen.
void show(const gx::PcxPicture& pic, int x, int y) {
  uint8_t* screen = pc::video_memory();
  const int x0 = x < 0 ? 0 : x;
  const int x1 = x + pic.width > pc::kScreenWidth ? pc::kScreenWidth : x + pic.width;
  // Catches a picture wholly left or right of the screen, whose negative width would become a huge
  // size in the memcpy.
  if (x0 >= x1) return;
  for (int r = 0; r < pic.height; ++r) {
    const int sy = y + r;
    if (sy < 0 || sy >= pc::kScreenHeight) continue;
    // x0 - x is the number of columns cut off at the left: a picture 100 wide at x = -10 has x0 =
    // 0 and x1 = 90, so 90 bytes are copied from column 10 on.
    std::memcpy(screen + sy * pc::kScreenWidth + x0,
                pic.pixels.data() + static_cast<size_t>(r) * pic.width + (x0 - x),
                static_cast<size_t>(x1 - x0));
  }
}

// Cuts the inclusive area to the screen: false when nothing of it is on the screen.
bool cut_area(int& x1, int& y1, int& x2, int& y2) {
  if (x1 > x2 || y1 > y2) return false;
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 >= pc::kScreenWidth) x2 = pc::kScreenWidth - 1;
  if (y2 >= pc::kScreenHeight) y2 = pc::kScreenHeight - 1;
  // Clamping leaves an area wholly off one side with its corners reversed: x from 330 to 340
  // becomes 330 to 319 and is refused here.
  return x1 <= x2 && y1 <= y2;
}

int encode_area(int x1, int y1, int x2, int y2, int page, std::vector<uint8_t>& out) {
  if (page != 0) return gxERR_RANGE;
  if (!cut_area(x1, y1, x2, y2)) return gxERR_RANGE;
  uint8_t palette[pcxPALETTE_BYTES];
  GXGETDISPLAYPALETTE(palette);
  // The area is encoded straight from video memory, so the stride is a whole screen row; the
  // header records the corner after cutting, not the one asked for.
  out = gx::pcx_encode(pc::video_memory() + y1 * pc::kScreenWidth + x1, pc::kScreenWidth, x1, y1,
                       x2 - x1 + 1, y2 - y1 + 1, palette);
  return gxSUCCESS;
}

}  // namespace

int PCXGETFILEHEADER(const char* file, PCXHEADER* header) {
  if (!header) return gxERR_BADPARAM;
  std::vector<uint8_t> data;
  int e = gx::read_file(file, kMaxPcxFile, gxERR_BADFILE, data);
  if (e != gxSUCCESS) return e;
  // Filled locally first, so the caller's header keeps its contents when the file is refused.
  PCXHEADER h;
  if (gx::pcx_read_header(data.data(), static_cast<uint32_t>(data.size()), &h) != gxSUCCESS ||
      h.pcxid != 0x0A)
    return gxERR_BADFILE;
  *header = h;
  return gxSUCCESS;
}

int PCXGETFILEPALETTE(int display, const char* file, uint8_t* palette) {
  if (display != gxVGA_13) return gxERR_DISPLAY;
  if (!palette) return gxERR_BADPARAM;
  std::vector<uint8_t> data;
  int e = gx::read_file(file, kMaxPcxFile, gxERR_BADFILE, data);
  if (e != gxSUCCESS) return e;
  PCXHEADER h;
  // The header is checked first because pcx_palette looks only at the size and the mark byte,
  // which another kind of file could happen to match.
  if (gx::pcx_read_header(data.data(), static_cast<uint32_t>(data.size()), &h) != gxSUCCESS ||
      h.pcxid != 0x0A)
    return gxERR_BADFILE;
  return gx::pcx_palette(data.data(), static_cast<uint32_t>(data.size()), palette);
}

int PCXBUFFERDISPLAY(const uint8_t* buffer, int32_t size, int x, int y, int page) {
  if (!buffer || size <= 0) return gxERR_BADPARAM;
  if (page != 0) return gxERR_RANGE;
  gx::PcxPicture pic;
  int e = gx::pcx_decode(buffer, static_cast<uint32_t>(size), pic);
  if (e != gxSUCCESS) return e;
  show(pic, x, y);
  return gxSUCCESS;
}

int PCXFILEDISPLAY(const char* file, int x, int y, int page) {
  if (page != 0) return gxERR_RANGE;
  std::vector<uint8_t> data;
  int e = gx::read_file(file, kMaxPcxFile, gxERR_BADFILE, data);
  if (e != gxSUCCESS) return e;
  gx::PcxPicture pic;
  e = gx::pcx_decode(data.data(), static_cast<uint32_t>(data.size()), pic);
  if (e != gxSUCCESS) return e;
  show(pic, x, y);
  return gxSUCCESS;
}

int PCXDISPLAYFILE(const char* file, int x1, int y1, int x2, int y2, int page) {
  std::vector<uint8_t> out;
  int e = encode_area(x1, y1, x2, y2, page, out);
  if (e != gxSUCCESS) return e;
  return gx::write_file(file, out);
}

int PCXDISPLAYBUFFER(uint8_t* buffer, int32_t size, int x1, int y1, int x2, int y2, int page) {
  if (!buffer || size <= 0) return gxERR_BADPARAM;
  std::vector<uint8_t> out;
  int e = encode_area(x1, y1, x2, y2, page, out);
  if (e != gxSUCCESS) return e;
  // The encoded size is known only now; a block that is too small is left untouched.
  if (out.size() > static_cast<uint32_t>(size)) return gxERR_BUFFER;
  std::memcpy(buffer, out.data(), out.size());
  return gxSUCCESS;
}

int32_t PCXMAXBUFFER(int w, int h) {
  if (w < 1 || h < 1) return gxERR_RANGE;
  const int32_t line = (w + 1) & ~1;
  // The worst case is two bytes for each stored byte, row padding included: 320 x 200 gives 128 +
  // 128000 + 769 = 128897.
  return pcxHEADER_BYTES + 2 * line * h + pcxPALETTE_BYTES + 1;
}
