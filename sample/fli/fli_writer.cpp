/*
 * Encodes screens and palettes as FLI chunk data and assembles the animation in memory. The
 * encoders return bare data and keep nothing between calls; Chunk puts the size and type before it
 * and appends it to the newest frame. File then lays the frames behind a blank header and fills
 * that in last, when the total size is known. A delta is only right if its `before` is the screen
 * the preceding frames leave behind.
 */
#include "sample/fli/fli_writer.h"

namespace sample {

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

void add16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v & 0xFF));
  b.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void add32(Bytes& b, uint32_t v) {
  add16(b, v & 0xFFFF);
  add16(b, v >> 16);
}

// One BRUN line: runs of 2 or more as repeats, the rest as literals, 127 at most a packet.
void brun_line(const uint8_t* row, Bytes& out) {
  Bytes packets;
  int count = 0;
  int x = 0;
  while (x < kWidth) {
    int run = 1;
    while (x + run < kWidth && run < 127 && row[x + run] == row[x]) ++run;
    if (run >= 2) {
      packets.push_back(static_cast<uint8_t>(run));
      packets.push_back(row[x]);
      x += run;
    } else {
      // A literal stops just before two equal pixels, so that they start a repeat. The row 5 6 7 7
      // 7 becomes 254 (-2) 5 6, then 3 7.
      int lit = 1;
      while (x + lit < kWidth && lit < 127 &&
             !(x + lit + 1 < kWidth && row[x + lit] == row[x + lit + 1])) {
        ++lit;
      }
      packets.push_back(static_cast<uint8_t>(-lit));
      packets.insert(packets.end(), row + x, row + x + lit);
      x += lit;
    }
    ++count;
  }
  // One byte is enough: a literal that doesn't end the line is followed by a repeat or is 127
  // long, which allows at most 213 packets.
  out.push_back(static_cast<uint8_t>(count));
  out.insert(out.end(), packets.begin(), packets.end());
}

}  // namespace

void put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

void put32(Bytes& b, size_t at, uint32_t v) {
  put16(b, at, v & 0xFFFF);
  put16(b, at + 2, v >> 16);
}

Bytes fli_color(const std::vector<ColorPacket>& packets) {
  Bytes b;
  add16(b, static_cast<uint32_t>(packets.size()));
  for (const auto& p : packets) {
    b.push_back(p.skip);
    // rgb must hold whole triples: the count rounds down, but all bytes are copied.
    b.push_back(static_cast<uint8_t>((p.rgb.size() / 3) & 0xFF));
    b.insert(b.end(), p.rgb.begin(), p.rgb.end());
  }
  return b;
}

Bytes fli_brun(const uint8_t* screen) {
  Bytes b;
  for (int y = 0; y < kHeight; ++y) brun_line(screen + y * kWidth, b);
  return b;
}

Bytes fli_lc(const uint8_t* before, const uint8_t* after) {
  auto changed = [&](int y) {
    for (int x = 0; x < kWidth; ++x) {
      const int i = y * kWidth + x;
      if (after[i] != 0 && after[i] != before[i]) return true;
    }
    return false;
  };
  int first = 0, last = kHeight - 1;
  while (first < kHeight && !changed(first)) ++first;
  while (last >= first && !changed(last)) --last;
  Bytes b;
  if (first > last) {
    add16(b, 0);
    add16(b, 0);
    return b;
  }
  add16(b, static_cast<uint32_t>(first));
  add16(b, static_cast<uint32_t>(last - first + 1));
  for (int y = first; y <= last; ++y) {
    Bytes packets;
    int count = 0;
    int x = 0;
    while (x < kWidth) {
      int skip = 0;
      auto same = [&](int at) {
        const int i = y * kWidth + at;
        return after[i] == 0 || after[i] == before[i];
      };
      while (x < kWidth && skip < 255 && same(x)) ++x, ++skip;
      if (x >= kWidth) break;
      int lit = 0;
      while (x + lit < kWidth && lit < 127 && !same(x + lit)) ++lit;
      // A gap over 255 needs a packet without pixels: a lone change at x = 300 gives 255 0, then
      // 45 1 and the colour. Literal counts are positive here, unlike in brun_line.
      packets.push_back(static_cast<uint8_t>(skip));
      packets.push_back(static_cast<uint8_t>(lit));
      packets.insert(packets.end(), after + y * kWidth + x, after + y * kWidth + x + lit);
      x += lit;
      ++count;
    }
    // Pixels unchanged up to the line's end get no packet, so an unchanged line between changed
    // ones is the single byte 0.
    b.push_back(static_cast<uint8_t>(count));
    b.insert(b.end(), packets.begin(), packets.end());
  }
  return b;
}

Bytes fli_copy(const uint8_t* screen) { return Bytes(screen, screen + kWidth * kHeight); }

void FliWriter::Frame() { frames_.emplace_back(); }

void FliWriter::Chunk(uint16_t type, const Bytes& data) {
  if (frames_.empty()) Frame();
  FrameData& f = frames_.back();
  // The stored size includes the chunk's own 6 header bytes.
  add32(f.data, static_cast<uint32_t>(data.size() + 6));
  add16(f.data, type);
  f.data.insert(f.data.end(), data.begin(), data.end());
  ++f.chunks;
}

Bytes FliWriter::File(int frames) const {
  Bytes b(128, 0);
  const auto frame_bytes = [](Bytes& out, int chunks, const Bytes& data) {
    add32(out, static_cast<uint32_t>(data.size() + 16));
    add16(out, 0xF1FA);
    add16(out, static_cast<uint32_t>(chunks));
    out.resize(out.size() + 8, 0);
    out.insert(out.end(), data.begin(), data.end());
  };
  for (const auto& f : frames_) frame_bytes(b, f.chunks, f.data);
  frame_bytes(b, 0, Bytes());
  put32(b, 0, static_cast<uint32_t>(b.size()));
  put16(b, 4, 0xAF11);
  // The ring frame is not counted, though its 16 bytes are part of the file size.
  put16(b, 6, frames >= 0 ? static_cast<uint32_t>(frames) : static_cast<uint32_t>(frames_.size()));
  put16(b, 8, 320);
  put16(b, 10, 200);
  put16(b, 12, 8);
  put16(b, 16, speed_);
  return b;
}

}  // namespace sample
