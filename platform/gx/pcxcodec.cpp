/*
 * Converts between PCX file images held in memory and rows of palette indices. Decoding checks the
 * header, expands the run-length data into a buffer of full stored rows, then copies out the
 * visible part of each row. The palette is read separately, from the end of the image. Encoding
 * appends rows and palette behind the header in one growing vector.
 */
#include "platform/gx/pcxcodec.h"

#include <algorithm>
#include <cstring>

#include "platform/gx/gxerrors.h"

namespace gx {
namespace {

// Built from single bytes, low byte first, so host byte order and alignment do not matter; FFh FFh
// gives -1.
int16_t get16(const uint8_t* p) { return static_cast<int16_t>(p[0] | (p[1] << 8)); }

void put16(std::vector<uint8_t>& out, size_t at, int v) {
  out[at] = static_cast<uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

constexpr uint8_t kPaletteMark = 0x0C;

}  // namespace

int pcx_read_header(const uint8_t* data, uint32_t size, PCXHEADER* h) {
  if (!data || size < pcxHEADER_BYTES) return gxERR_BADFILE;
  h->pcxid = data[0];
  h->pcxver = data[1];
  h->pcxencode = data[2];
  h->pcxbits = data[3];
  h->x1 = get16(data + 4);
  h->y1 = get16(data + 6);
  h->x2 = get16(data + 8);
  h->y2 = get16(data + 10);
  h->hres = get16(data + 12);
  h->vres = get16(data + 14);
  std::memcpy(h->palette, data + 16, sizeof h->palette);
  h->reserved = data[64];
  h->nplanes = data[65];
  h->bplin = get16(data + 66);
  h->palinfo = get16(data + 68);
  h->shres = get16(data + 70);
  h->svres = get16(data + 72);
  std::memcpy(h->extra, data + 74, sizeof h->extra);
  return gxSUCCESS;
}

int pcx_decode(const uint8_t* data, uint32_t size, PcxPicture& picture) {
  PCXHEADER h;
  if (pcx_read_header(data, size, &h) != gxSUCCESS) return gxERR_BADFILE;
  if (h.pcxid != 0x0A || h.pcxencode != 1 || h.pcxbits != 8 || h.nplanes != 1) return gxERR_BADFILE;
  const int width = h.x2 - h.x1 + 1;
  const int height = h.y2 - h.y1 + 1;
  if (width < 1 || height < 1 || h.bplin < width) return gxERR_BADFILE;
  const uint32_t line = static_cast<uint32_t>(h.bplin);
  // Cannot wrap: bplin is at most 32767 and height at most 65536, so the product stays below 2^32
  // and the limit check sees the true size.
  const uint32_t total = line * static_cast<uint32_t>(height);
  if (total > kPcxMaxPixels) return gxERR_BADFILE;

  // The stream holds bplin bytes a row; runs may cross rows.
  std::vector<uint8_t> stream(total);
  uint32_t n = 0;
  uint32_t at = pcxHEADER_BYTES;
  while (n < total) {
    if (at >= size) return gxERR_BADFILE;
    uint8_t c = data[at++];
    if (c >= 0xC0) {
      if (at >= size) return gxERR_BADFILE;
      // A run longer than the space left is cut to fit the stream. A count of 0 (byte C0h) writes
      // nothing but still uses up its value byte.
      uint32_t count = std::min<uint32_t>(c & 0x3F, total - n);
      std::memset(stream.data() + n, data[at++], count);
      n += count;
    } else {
      stream[n++] = c;
    }
  }
  picture.width = width;
  picture.height = height;
  picture.pixels.assign(static_cast<size_t>(width) * height, 0);
  // Drops the padding of the stored rows: with bplin 6 and width 5, row 2 is read from offset 12
  // and written at offset 10.
  for (int r = 0; r < height; ++r)
    std::memcpy(picture.pixels.data() + static_cast<size_t>(r) * width, stream.data() + r * line,
                static_cast<size_t>(width));
  return gxSUCCESS;
}

int pcx_palette(const uint8_t* data, uint32_t size, uint8_t* palette) {
  const uint32_t tail = pcxPALETTE_BYTES + 1;
  if (!data || size < pcxHEADER_BYTES + tail) return gxERR_BADFILE;
  const uint8_t* p = data + size - tail;
  if (p[0] != kPaletteMark) return gxERR_BADFILE;
  for (int i = 0; i < pcxPALETTE_BYTES; ++i) palette[i] = static_cast<uint8_t>(p[1 + i] >> 2);
  return gxSUCCESS;
}

std::vector<uint8_t> pcx_encode(const uint8_t* pixels, int stride, int x, int y, int w, int h,
                                const uint8_t* palette) {
  const int line = (w + 1) & ~1;  // PCX rows hold an even number of bytes
  std::vector<uint8_t> out(pcxHEADER_BYTES, 0);
  out[0] = 0x0A;
  out[1] = 5;
  out[2] = 1;
  out[3] = 8;
  put16(out, 4, x);
  put16(out, 6, y);
  put16(out, 8, x + w - 1);
  put16(out, 10, y + h - 1);
  put16(out, 12, 320);
  put16(out, 14, 200);
  out[65] = 1;
  put16(out, 66, line);
  put16(out, 68, 1);
  out.reserve(pcxHEADER_BYTES + static_cast<size_t>(line) * h + pcxPALETTE_BYTES + 1);
  std::vector<uint8_t> row(static_cast<size_t>(line), 0);
  for (int r = 0; r < h; ++r) {
    // Only w bytes are refreshed, so for an odd w the padding byte keeps its initial 0.
    std::memcpy(row.data(), pixels + static_cast<size_t>(r) * stride, static_cast<size_t>(w));
    for (int i = 0; i < line;) {
      uint8_t v = row[i];
      int run = 1;
      while (i + run < line && run < 63 && row[i + run] == v) ++run;
      // Bytes from C0h up would be read back as counts, so even a single one needs a count: a lone
      // C5h becomes C1h C5h, while a lone 20h is stored as it is.
      if (run > 1 || v >= 0xC0) out.push_back(static_cast<uint8_t>(0xC0 | run));
      out.push_back(v);
      i += run;
    }
  }
  out.push_back(kPaletteMark);
  for (int i = 0; i < pcxPALETTE_BYTES; ++i) {
    uint8_t v = palette[i] & 0x3F;
    // Repeats the top two bits at the bottom, so 63 becomes 255 rather than 252; the shift in
    // pcx_palette gives back the same 6-bit value.
    out.push_back(static_cast<uint8_t>((v << 2) | (v >> 4)));
  }
  return out;
}

}  // namespace gx
