// The PCX codec of the GX kit: header fields, run-length decoding with every length
// checked, encoding of a screen area, and the palette at the end of a file.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/gx/pcxtoolkit.h"

namespace gx {

// The largest picture the kit decodes, in pixels.
constexpr uint32_t kPcxMaxPixels = 4u * 1024u * 1024u;

// Reads the 128-byte header field by field: gxSUCCESS or gxERR_BADFILE (too short).
int pcx_read_header(const uint8_t* data, uint32_t size, PCXHEADER* header);

// A decoded picture: width x height pixels (the header's xmax - xmin + 1 by ymax - ymin + 1).
struct PcxPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;
};
// Decodes an 8-bit single-plane RLE file image: gxSUCCESS or gxERR_BADFILE for another
// kind of file, a header that does not add up, or data that ends before the picture.
int pcx_decode(const uint8_t* data, uint32_t size, PcxPicture& picture);
// The 256-colour palette at the end of the file as 6-bit DAC values: gxSUCCESS or
// gxERR_BADFILE when the file carries none.
int pcx_palette(const uint8_t* data, uint32_t size, uint8_t* palette);
// Encodes w x h pixels (rows `stride` bytes apart) whose top-left screen corner is (x, y)
// with a 6-bit palette.
std::vector<uint8_t> pcx_encode(const uint8_t* pixels, int stride, int x, int y, int w, int h,
                                const uint8_t* palette);

}  // namespace gx
