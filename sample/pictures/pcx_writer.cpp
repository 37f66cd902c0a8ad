/*
 * Turns a Picture into the bytes of a PCX file and puts them on disk. encode_pcx builds the whole
 * file in memory: a 128-byte header, the rows run-length coded one at a time, then the palette.
 * write_pcx passes that result to write_file, which makes no folders, so make_folder has to run
 * first where the target folder may not exist.
 */
#include "sample/pictures/pcx_writer.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace sample {

Picture::Picture(int w, int h, uint8_t colour)
    : width(w), height(h), pixels(static_cast<size_t>(w) * h, colour) {}

void Picture::fill(int x, int y, int w, int h, uint8_t colour) {
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // The far edges are exclusive, so a box wholly outside the picture leaves the loops empty.
  const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
  for (int r = y0; r < y1; ++r)
    for (int c = x0; c < x1; ++c) at(c, r) = colour;
}

namespace {

void put16(std::vector<uint8_t>& out, size_t at, int v) {
  out[at] = static_cast<uint8_t>(v & 0xFF);
  out[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

}  // namespace

std::vector<uint8_t> encode_pcx(const Picture& picture, const uint8_t* palette, const PcxOptions& options) {
  if (!palette) palette = suite_palette();
  // A width of 9 gives 10 bytes per line, while 320 stays 320.
  const int line = options.bytes_per_line > 0 ? options.bytes_per_line : (picture.width + 1) & ~1;
  std::vector<uint8_t> out(128, 0);
  out[0] = 0x0A;
  out[1] = 5;
  out[2] = 1;
  out[3] = 8;
  put16(out, 4, options.xmin);
  put16(out, 6, options.ymin);
  put16(out, 8, options.xmin + picture.width - 1);
  put16(out, 10, options.ymin + picture.height - 1);
  put16(out, 12, 320);
  put16(out, 14, 200);
  out[65] = 1;
  put16(out, 66, line);
  put16(out, 68, 1);
  std::vector<uint8_t> row(static_cast<size_t>(line));
  for (int r = 0; r < picture.height; ++r) {
    std::fill(row.begin(), row.end(), 0);
    std::memcpy(row.data(), picture.pixels.data() + static_cast<size_t>(r) * picture.width,
                static_cast<size_t>(std::min(line, picture.width)));
    for (int i = 0; i < line;) {
      const uint8_t v = row[i];
      int run = 1;
      if (options.runs)
        while (i + run < line && run < 63 && row[i + run] == v) ++run;
      // A byte from 0xC0 up reads as a count in its low six bits, hence the run limit of 63 and
      // the count before even a single high value: one 0xC5 becomes C1 C5, five 0x07 become C5 07.
      if (run > 1 || v >= 0xC0 || !options.runs) out.push_back(static_cast<uint8_t>(0xC0 | run));
      out.push_back(v);
      i += run;
    }
  }
  out.push_back(0x0C);
  for (int i = 0; i < 768; ++i) {
    const uint8_t v = palette[i] & 0x3F;
    // Repeating the top two bits at the bottom keeps full scale full: 63 becomes 255 and 42
    // becomes 170.
    out.push_back(static_cast<uint8_t>((v << 2) | (v >> 4)));
  }
  return out;
}

bool write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

bool write_pcx(const std::string& path, const Picture& picture, const uint8_t* palette) {
  return write_file(path, encode_pcx(picture, palette));
}

std::string make_folder(const std::string& root, const std::string& relative) {
  std::filesystem::path p = std::filesystem::path(root) / relative;
  std::error_code ec;
  std::filesystem::create_directories(p, ec);
  std::string s = p.string();
  if (s.empty() || s.back() != '/') s += '/';
  return s;
}

}  // namespace sample
