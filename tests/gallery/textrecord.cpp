/*
 * Turns a tab-separated log back into DrawnText records. ReadTextRecord takes one line at a time,
 * Split cuts it into at most 21 fields, and Unescaped restores the tabs and line ends inside the
 * last one, the text. A line with fewer fields is kept whole as the text of an otherwise default
 * record.
 */
#include "tests/gallery/textrecord.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gallery {
namespace {

std::vector<std::string> Split(const std::string& line, size_t fields) {
  std::vector<std::string> out;
  size_t at = 0;
  // Stops one short of the limit, so the last field keeps any further tabs: "a\tb\tc" with 2
  // fields gives "a" and "b\tc".
  while (out.size() + 1 < fields) {
    const size_t tab = line.find('\t', at);
    if (tab == std::string::npos) break;
    out.push_back(line.substr(at, tab - at));
    at = tab + 1;
  }
  out.push_back(line.substr(at));
  return out;
}

std::string Unescaped(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    // A backslash that ends the string has nothing to escape and is copied as it is.
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char c = s[++i];
      out += c == 't' ? '\t' : c == 'n' ? '\n' : c;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

std::string Show(const Area& a) {
  std::ostringstream s;
  s << "(" << a.x0 << "," << a.y0 << ")-(" << a.x1 << "," << a.y1 << ")";
  return s.str();
}

std::vector<DrawnText> ReadTextRecord(const std::string& path) {
  std::vector<DrawnText> out;
  std::ifstream in(path);
  std::string line;
  constexpr size_t kFields = 21;
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Split(line, kFields);
    DrawnText t;
    if (f.size() != kFields) {
      t.text = line;
      out.push_back(t);
      continue;
    }
    auto n = [&](size_t i) { return std::atoi(f[i].c_str()); };
    t.seq = std::atol(f[0].c_str());
    t.font = f[1];
    t.face = n(2);
    t.fg = n(3);
    t.bg = n(4);
    t.cell = {n(5), n(6), n(7), n(8)};
    t.ink = {n(9), n(10), n(11), n(12)};
    // Corners are inclusive, so four times -1 would count as one pixel; Area{} is what empty()
    // recognises.
    if (t.ink.x0 == -1 && t.ink.y0 == -1 && t.ink.x1 == -1 && t.ink.y1 == -1) t.ink = Area{};  // no ink
    t.view = {n(13), n(14), n(15), n(16)};
    t.lost = std::atol(f[17].c_str());
    t.contrast = std::atof(f[18].c_str());
    // "-" stands for an empty list; parsed as a number it would add a false 0.
    if (f[19] != "-") {
      std::istringstream seqs(f[19]);
      std::string one;
      while (std::getline(seqs, one, ',')) t.over.push_back(std::atol(one.c_str()));
    }
    t.text = Unescaped(f[20]);
    out.push_back(t);
  }
  return out;
}

}  // namespace gallery
