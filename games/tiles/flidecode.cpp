/*
 * Turns the bytes of FLI frames into pixel and palette changes. The caller parses the file header,
 * then each frame's header, and hands the remaining bytes to fli_decode_frame, which walks the
 * chunks and gives each decoder a Reader confined to that chunk. Frames build on the pixels
 * already on the screen, so they have to be applied in file order.
 */
#include "games/tiles/flidecode.h"

#include <cstring>

namespace {

uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// A bounded reader over one chunk's data; any read past the end sets `bad`.
struct Reader {
  const uint8_t* p;
  size_t left;
  bool bad = false;

  // Once set, bad stays set: later reads return 0 or null without moving, so the decoding loops
  // need only test the flag.
  bool has(size_t n) {
    if (left < n) bad = true;
    return !bad;
  }
  uint8_t u8() {
    if (!has(1)) return 0;
    --left;
    return *p++;
  }
  uint16_t u16() {
    if (!has(2)) return 0;
    const uint16_t v = get16(p);
    p += 2;
    left -= 2;
    return v;
  }
  const uint8_t* take(size_t n) {
    if (!has(n)) return nullptr;
    const uint8_t* at = p;
    p += n;
    left -= n;
    return at;
  }
};

// Pixel writes at a linear screen offset; what falls outside the screen is dropped, and
// colour 0 leaves the pixel under it.
void put_run(FliScreen& s, long at, uint8_t colour, int count) {
  if (colour == 0) return;
  for (int i = 0; i < count; ++i, ++at) {
    // Only the linear offset is tested, so a run that passes the end of a row continues on the
    // next one.
    if (at >= 0 && at < FliScreen::kSize) s.pixels[at] = colour;
  }
}

void put_literal(FliScreen& s, long at, const uint8_t* src, int count) {
  for (int i = 0; i < count; ++i, ++at) {
    if (src[i] != 0 && at >= 0 && at < FliScreen::kSize) s.pixels[at] = src[i];
  }
}

int decode_color(Reader& r, FliScreen& s) {
  int packets = r.u16();
  int index = 0;
  while (packets-- > 0 && !r.bad) {
    // The skip counts from the end of the previous packet. Skip 10 with count 5 sets colours 10 to
    // 14; a following skip of 3 then starts at 18.
    index += r.u8();
    int count = r.u8();
    // A byte cannot hold 256, so 0 stands for the whole palette.
    if (count == 0) count = 256;
    const uint8_t* rgb = r.take(static_cast<size_t>(count) * 3);
    if (rgb == nullptr) break;
    // Colours past the 256th have nowhere to go.
    const int fit = index >= 256 ? 0 : (index + count > 256 ? 256 - index : count);
    for (int i = 0; i < fit * 3; ++i) s.palette[index * 3 + i] = rgb[i] & 63;
    if (fit > 0 && s.set_dac != nullptr) s.set_dac(index, fit, &s.palette[index * 3]);
    index += count;
  }
  return r.bad ? kFliShort : kFliOk;
}

int decode_lc(Reader& r, FliScreen& s, long origin) {
  const int first = r.u16();
  const int lines = r.u16();
  for (int line = 0; line < lines && !r.bad; ++line) {
    long at = origin + static_cast<long>(first + line) * FliScreen::kPitch;
    int packets = r.u8();
    while (packets-- > 0 && !r.bad) {
      at += r.u8();
      // The sign selects the packet kind: 5 copies the next five bytes, while 0xFD, read as -3,
      // repeats the next byte three times.
      const auto size = static_cast<int8_t>(r.u8());
      if (size >= 0) {
        const uint8_t* src = r.take(static_cast<size_t>(size));
        if (src == nullptr) break;
        put_literal(s, at, src, size);
        at += size;
      } else {
        const uint8_t colour = r.u8();
        put_run(s, at, colour, -size);
        at += -size;
      }
    }
  }
  return r.bad ? kFliShort : kFliOk;
}

int decode_brun(Reader& r, FliScreen& s, long origin) {
  for (int line = 0; line < FliScreen::kHeight && !r.bad; ++line) {
    long at = origin + static_cast<long>(line) * FliScreen::kPitch;
    int packets = r.u8();
    while (packets-- > 0 && !r.bad) {
      // The signs mean the reverse of those in decode_lc: 3 repeats one byte three times, and 0xFD
      // copies three bytes.
      const auto size = static_cast<int8_t>(r.u8());
      if (size >= 0) {
        const uint8_t colour = r.u8();
        put_run(s, at, colour, size);
        at += size;
      } else {
        const uint8_t* src = r.take(static_cast<size_t>(-size));
        if (src == nullptr) break;
        put_literal(s, at, src, -size);
        at += -size;
      }
    }
  }
  return r.bad ? kFliShort : kFliOk;
}

}  // namespace

int fli_parse_header(const uint8_t* bytes, size_t n, FliFileHeader* out) {
  // The length is tested first, so that the magic is not read from beyond a short buffer.
  if (n < kFliHeaderSize || get16(bytes + 4) != kFliMagic) return kFliBadHeader;
  out->frames = get16(bytes + 6);
  out->speed = get16(bytes + 16);
  return kFliOk;
}

int fli_parse_frame_header(const uint8_t* bytes, size_t n, FliFrameHeader* out) {
  if (n < kFliFrameHeaderSize) return kFliShort;
  if (get16(bytes + 4) != kFliFrameMagic) return kFliBadFrame;
  out->size = get32(bytes);
  out->chunks = get16(bytes + 6);
  // Callers subtract the header size to get the length of the data, and a smaller value would wrap
  // to a huge unsigned number.
  if (out->size < kFliFrameHeaderSize) return kFliShort;
  return kFliOk;
}

int fli_decode_frame(const uint8_t* data, size_t n, int chunks, int x, int y, FliScreen& screen) {
  const long origin = static_cast<long>(x) + static_cast<long>(y) * FliScreen::kPitch;
  size_t at = 0;
  for (int c = 0; c < chunks; ++c) {
    // The subtraction cannot wrap: at grows only by sizes already checked against the bytes left,
    // so it never exceeds n.
    if (n - at < 6) return kFliShort;
    const uint32_t size = get32(data + at);
    const uint16_t type = get16(data + at + 4);
    // The size includes the chunk's own six header bytes. A smaller one would make size - 6 wrap,
    // and 0 would keep the walk on the same chunk.
    if (size < 6 || size > n - at) return kFliShort;
    Reader r{data + at + 6, size - 6};
    int rc = kFliOk;
    switch (type) {
      case kFliColor:
        rc = decode_color(r, screen);
        break;
      case kFliLc:
        rc = decode_lc(r, screen, origin);
        break;
      case kFliBlack:
        // Black and copy chunks replace the whole screen, so the origin plays no part and colour 0
        // is written like any other.
        std::memset(screen.pixels, 0, FliScreen::kSize);
        break;
      case kFliBrun:
        rc = decode_brun(r, screen, origin);
        break;
      case kFliCopy:
        if (r.left < static_cast<size_t>(FliScreen::kSize)) return kFliShort;
        std::memcpy(screen.pixels, r.p, FliScreen::kSize);
        break;
      default:
        break;
    }
    if (rc != kFliOk) return rc;
    at += size;
  }
  return kFliOk;
}
