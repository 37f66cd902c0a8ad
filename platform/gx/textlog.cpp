#include "platform/gx/textlog.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

#include "platform/pc/video.h"

namespace gx {
namespace {

constexpr int kW = pc::kScreenWidth, kH = pc::kScreenHeight;
// Texts older than this many drawings are no longer followed for overlaps.
constexpr size_t kFollowed = 400;

// A text drawn earlier, as far as it matters for later overlaps.
struct Drawn {
  long seq = 0;
  int colour = 0;
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // bounding box of the ink on the screen
  std::vector<int> ink;                  // offsets into video memory
  std::vector<int> around;               // pixels next to the ink that differed from it
};

struct Log {
  FILE* file = nullptr;
  long seq = 0;
  std::vector<Drawn> drawn;
  std::vector<uint8_t> painted = std::vector<uint8_t>(kW * kH, 0);
  std::string over;  // the overlaps found before the drawing now in progress
};

Log* open_log() {
  static Log* log = [] {
    const char* path = std::getenv(kTextLogSetting);
    if (path == nullptr || *path == 0) return static_cast<Log*>(nullptr);
    FILE* f = std::fopen(path, "a");
    if (f == nullptr) return static_cast<Log*>(nullptr);
    Log* l = new Log;
    l->file = f;
    return l;
  }();
  return log;
}

bool on_screen(int x, int y) { return x >= 0 && y >= 0 && x < kW && y < kH; }

bool in_view(const TextDrawing& d, int x, int y) {
  return x >= d.view_x1 && x <= d.view_x2 && y >= d.view_y1 && y <= d.view_y2 && on_screen(x, y);
}

// The pixels the drawing writes: its whole cell with a background, else its ink.
template <typename F>
void for_each_painted(const TextDrawing& d, F f) {
  if (d.background) {
    for (int y = d.top; y < d.top + d.font->txheight; ++y)
      for (int x = d.left; x < d.left + d.width; ++x)
        if (in_view(d, x, y)) f(x, y);
  } else {
    for (size_t i = 0; i < d.ink_x.size(); ++i)
      if (in_view(d, d.ink_x[i], d.ink_y[i])) f(d.ink_x[i], d.ink_y[i]);
  }
}

double luminance(int colour) {
  uint8_t rgb[3];
  pc::dac_read(colour & 0xFF, 1, rgb);
  double l[3];
  for (int c = 0; c < 3; ++c) {
    const double v = (rgb[c] & 63) / 63.0;
    l[c] = v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  }
  return 0.2126 * l[0] + 0.7152 * l[1] + 0.0722 * l[2];
}

double contrast(int a, int b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The lowest contrast between the ink colour and the colours next to the ink that make up
// at least a tenth of the ink's neighbours; 0 when the text has no ink on the screen.
double ink_contrast(const TextDrawing& d, const std::vector<uint8_t>& is_ink) {
  const uint8_t* vm = pc::video_memory();
  std::map<int, int> around;
  int total = 0;
  static const int kDx[] = {1, -1, 0, 0}, kDy[] = {0, 0, 1, -1};
  for (size_t i = 0; i < d.ink_x.size(); ++i) {
    if (!in_view(d, d.ink_x[i], d.ink_y[i])) continue;
    for (int k = 0; k < 4; ++k) {
      const int x = d.ink_x[i] + kDx[k], y = d.ink_y[i] + kDy[k];
      if (!on_screen(x, y) || is_ink[y * kW + x]) continue;
      ++around[vm[y * kW + x]];
      ++total;
    }
  }
  if (total == 0) return 0;
  double lowest = 21;
  for (const auto& [colour, count] : around)
    if (count * 10 >= total) lowest = std::min(lowest, contrast(d.font->txfcolor, colour));
  return lowest;
}

std::string escaped(const unsigned char* s, size_t n) {
  std::string out;
  for (size_t i = 0; i < n; ++i) {
    if (s[i] == '\t') out += "\\t";
    else if (s[i] == '\n') out += "\\n";
    else if (s[i] == '\\') out += "\\\\";
    else out += static_cast<char>(s[i]);
  }
  return out;
}

}  // namespace

bool text_log_on() { return open_log() != nullptr; }

void text_log_before(const TextDrawing& d) {
  Log* log = open_log();
  if (log == nullptr) return;
  log->over.clear();
  const uint8_t* vm = pc::video_memory();
  int px0 = kW, py0 = kH, px1 = -1, py1 = -1;
  for_each_painted(d, [&](int x, int y) {
    log->painted[y * kW + x] = 1;
    px0 = std::min(px0, x);
    py0 = std::min(py0, y);
    px1 = std::max(px1, x);
    py1 = std::max(py1, y);
  });
  std::vector<Drawn> kept;
  for (Drawn& t : log->drawn) {
    if (t.x1 < px0 || t.x0 > px1 || t.y1 < py0 || t.y0 > py1) {
      kept.push_back(std::move(t));
      continue;
    }
    size_t intact = 0, covered = 0, standing_out = 0;
    for (int at : t.ink) {
      intact += vm[at] == t.colour;
      covered += log->painted[at];
    }
    for (int at : t.around) standing_out += vm[at] != t.colour;
    // A text cleared to its own ink colour keeps its ink pixels but is gone.
    if (standing_out * 2 < t.around.size()) intact = 0;
    // A text that is no longer on the screen as it was drawn (cleared, or under a box for
    // now) is not judged here; one that is covered whole has been replaced.
    if (intact == t.ink.size() && covered > 0 && covered < t.ink.size()) {
      if (!log->over.empty()) log->over += ',';
      log->over += std::to_string(t.seq);
    }
    if (intact == t.ink.size() && covered == t.ink.size()) continue;
    kept.push_back(std::move(t));
  }
  log->drawn = std::move(kept);
  for_each_painted(d, [&](int x, int y) { log->painted[y * kW + x] = 0; });
}

void text_log_after(const TextDrawing& d) {
  Log* log = open_log();
  if (log == nullptr) return;
  const long seq = ++log->seq;
  std::vector<uint8_t> is_ink(kW * kH, 0);
  Drawn t;
  t.seq = seq;
  t.colour = d.font->txfcolor & 0xFF;
  t.x0 = kW;
  t.y0 = kH;
  int ix0 = 1 << 20, iy0 = 1 << 20, ix1 = -1, iy1 = -1;
  long lost = 0;
  for (size_t i = 0; i < d.ink_x.size(); ++i) {
    const int x = d.ink_x[i], y = d.ink_y[i];
    ix0 = std::min(ix0, x);
    iy0 = std::min(iy0, y);
    ix1 = std::max(ix1, x);
    iy1 = std::max(iy1, y);
    if (!in_view(d, x, y)) {
      ++lost;
      continue;
    }
    is_ink[y * kW + x] = 1;
    t.ink.push_back(y * kW + x);
    t.x0 = std::min(t.x0, x);
    t.y0 = std::min(t.y0, y);
    t.x1 = std::max(t.x1, x);
    t.y1 = std::max(t.y1, y);
  }
  if (ix1 < 0) ix0 = iy0 = -1;
  // With a background the whole cell is drawn, and the ink lies inside it.
  if (d.background) {
    lost = 0;
    for (int y = d.top; y < d.top + d.font->txheight; ++y)
      for (int x = d.left; x < d.left + d.width; ++x) lost += !in_view(d, x, y);
  }
  // Text with a filled cell is read against its background colour; other text against
  // whatever lies round it.
  const double c = d.background ? (t.ink.empty() ? 0 : contrast(d.font->txfcolor, d.font->txbcolor))
                                : ink_contrast(d, is_ink);
  const uint8_t* vm = pc::video_memory();
  static const int kDx[] = {1, -1, 0, 0}, kDy[] = {0, 0, 1, -1};
  for (int at : t.ink)
    for (int k = 0; k < 4; ++k) {
      const int x = at % kW + kDx[k], y = at / kW + kDy[k];
      if (on_screen(x, y) && !is_ink[y * kW + x] && vm[y * kW + x] != t.colour) t.around.push_back(y * kW + x);
    }
  std::fprintf(log->file, "%ld\t%s\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%d\t%ld\t%.2f\t%s\t%s\n",
               seq, d.font->txname[0] ? d.font->txname : "?", d.font->txface, d.font->txfcolor,
               d.font->txbcolor, d.left, d.top, d.left + d.width - 1, d.top + d.font->txheight - 1, ix0, iy0,
               ix1, iy1, d.view_x1, d.view_y1, d.view_x2, d.view_y2, lost, c,
               log->over.empty() ? "-" : log->over.c_str(), escaped(d.text, d.length).c_str());
  std::fflush(log->file);
  // Only texts that can be seen are followed: one drawn in a colour that does not stand
  // out from what lies round it (the clock's switched-off segments) is no text to cover.
  if (!t.ink.empty() && c >= 1.5) {
    log->drawn.push_back(std::move(t));
    if (log->drawn.size() > kFollowed) log->drawn.erase(log->drawn.begin());
  }
}

}  // namespace gx
