#include "kit/message.h"

#include <algorithm>
#include <cctype>
#include <cstdarg>
#include <memory>
#include <string>
#include <vector>

#include "kit/button.h"
#include "kit/draw.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/input.h"
#include "kit/screenfile.h"
#include "kit/tempbuffer.h"
#include "platform/gx/gxkernel.h"

namespace {

// Palette indices of the box.
constexpr int kInterior = 24;
constexpr int kOuterFrame = 15;
constexpr int kInnerFrame = 36;  // also the shadow
constexpr int kTextColour = 15;

constexpr int kAlignCentre = 2;
constexpr int kAlignBottom = 1;

constexpr int kButtonW = 34;
constexpr int kButtonH = 12;
// The shadow reaches this far right of and below the box.
constexpr int kShadow = 5;
// The box's edges round a text of width w: x1 = kBoxLeft - w / 2, x2 = kBoxRight + w / 2.
constexpr int kBoxLeft = 145;
constexpr int kBoxRight = 175;
constexpr int kScreenRight = 319;
// The widest text for which the box and its shadow stay on the screen.
constexpr int kWidestText = 2 * std::min(kBoxLeft, kScreenRight - kShadow - kBoxRight) + 1;

constexpr int kKeyEnter = 13;
constexpr int kKeyEsc = 27;

// One button of a kind: its label, its column and the answer it gives.
struct ButtonSpec {
  const char* label;
  int x;
  int answer;
};

struct KindSpec {
  int narrowest;
  std::vector<ButtonSpec> buttons;
};

KindSpec SpecOf(int kind) {
  switch (kind) {
    case kMessageOk:
      return {32, {{"OK", 142, kKeyEnter}}};
    case kMessageYesNo:
      return {68, {{"YES", 124, 'Y'}, {"NO", 161, 'N'}}};
    case kMessageYesNoCancel:
      return {100, {{"YES", 106, 'Y'}, {"NO", 142, 'N'}, {"CANCEL", 178, kKeyEsc}}};
    case kMessageAnyKey:
      return {32, {}};
    default:  // kind 3, and kinds that are not defined: no buttons, nothing ends the box
      return {0, {}};
  }
}

// The answer of a key (upper-cased), or 0 when the key gives none in this kind.
int KeyAnswer(int kind, int key) {
  switch (kind) {
    case kMessageOk:
      return key == 'O' || key == kKeyEnter || key == kKeyEsc ? kKeyEnter : 0;
    case kMessageYesNo:
      return key == 'Y' || key == 'N' ? key : 0;
    case kMessageYesNoCancel:
      if (key == 'Y' || key == 'N') return key;
      return key == 'C' || key == kKeyEsc ? kKeyEsc : 0;
    case kMessageAnyKey:
      return key;
    default:
      return 0;
  }
}

int UpperKey(int key) {
  return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key;
}

// What the box covers, kept in memory when the GX kit reports room for it, else in a
// temporary picture file.
class Backup {
 public:
  void Save(int x, int y, int w, int h) {
    const int32_t need = GXVIRTUALSIZE(gxVGA_13, w, h);
    if (need > 0 && need < GXVIRTUALFREE(gxCMM)) {
      buffer_.Get(x, y, w, h);
      if (buffer_.Width() > 0) {
        x_ = x;
        y_ = y;
        return;
      }
    }
    if (file_.Save("msgXXXXX", x, y, x + w, y + h) == 0) return;
    // The file could not be written either: one more try in memory, so that the screen
    // can still be put back when the memory test was too careful.
    buffer_.Get(x, y, w, h);
    x_ = x;
    y_ = y;
  }
  // Puts the area back; nothing when neither backup could be made.
  void Restore() {
    if (buffer_.Width() > 0) {
      buffer_.Plot(x_, y_);
      buffer_.Clear();
    } else {
      file_.Restore();
    }
  }

 private:
  TempBuffer buffer_;
  ScreenFile file_;
  int x_ = 0, y_ = 0;
};

// Adds the line to `out`, broken at spaces into lines no wider than the widest text when
// it is wider: each takes as many whole words as fit, and a word that alone is too wide
// is cut after as many characters as fit. The spaces at a break are dropped.
void AddBrokenLine(Font& font, const std::string& line, std::vector<std::string>& out) {
  const auto fits = [&](size_t from, size_t to) {
    return font.Width(line.substr(from, to - from).c_str()) <= kWidestText;
  };
  if (fits(0, line.size())) {
    out.push_back(line);
    return;
  }
  size_t start = 0;
  while (start < line.size()) {
    size_t end = 0;
    for (size_t e = start + 1; e <= line.size(); ++e) {
      const bool word_ends = e == line.size() || (line[e] == ' ' && line[e - 1] != ' ');
      if (!word_ends) continue;
      if (!fits(start, e)) break;
      end = e;
    }
    if (end == 0) {
      end = start + 1;
      while (end < line.size() && fits(start, end + 1)) ++end;
    }
    out.push_back(line.substr(start, end - start));
    start = end;
    while (start < line.size() && line[start] == ' ') ++start;
  }
}

}  // namespace

int16_t message_lines(int kind, const char* font, const char* const* lines, int count) {
  int n = 0;
  while (n < count && lines[n] != nullptr) ++n;
  if (n == 0) return 0;

  const KindSpec spec = SpecOf(kind);
  Backup backup;
  Fields group(0);
  InputState state;
  Font small;
  small = FindFont("bit5x4.gft");
  Font text;
  text = FindFont(font != nullptr ? font : "");

  // A line that would carry the box past the screen's edges goes on the lines after it.
  std::vector<std::string> shown;
  for (int i = 0; i < n; ++i) AddBrokenLine(text, lines[i], shown);
  n = static_cast<int>(shown.size());

  int w = spec.narrowest;
  for (const std::string& line : shown) {
    const int lw = text.Width(line.c_str());
    if (lw > w) w = lw;
  }
  text.Set(kTextColour, 0, kAlignCentre, kAlignBottom, -1, -1, -1);
  const int cell = text.CellHeight();

  const int x1 = kBoxLeft - w / 2;
  const int y1 = 100 - (n * cell / 2 + cell / 2);
  const int x2 = kBoxRight + w / 2;
  const int y2 = 114 + n * cell / 2;

  backup.Save(x1, y1, x2 - x1 + kShadow + 1, y2 - y1 + kShadow + 1);

  q_setcolor(kInterior);
  q_rectangle(1, x1, y1, x2, y2);
  q_setcolor(kOuterFrame);
  q_rectangle(kOutline, x1, y1, x2, y2);
  q_setcolor(kInnerFrame);
  q_rectangle(kOutline, x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  q_rectangle(1, x1 + kShadow, y2 + 1, x2 + kShadow, y2 + kShadow);
  q_rectangle(1, x2 + 1, y1 + kShadow, x2 + kShadow, y2 + kShadow);

  std::vector<std::unique_ptr<Button>> buttons;
  for (const ButtonSpec& b : spec.buttons) {
    buttons.push_back(std::make_unique<Button>(group, b.x, y2 - 14, kButtonW, kButtonH, b.label,
                                               small, ""));
  }
  if (kind == kMessageAnyKey) {
    buttons.push_back(std::make_unique<Button>(group, x1, y1, x2 - x1 + 1, y2 - y1 + 1));
  }

  for (int i = 0; i < n; ++i) {
    text.Plot(shown[i].c_str(), 160, y1 + (i + 1) * cell + 3, kTextColour, kInterior);
  }

  state.SetHotBounds(x1, y1, x2 - x1, y2 - y1);

  int answer = 0;
  while (answer == 0) {
    const FieldsResult r = group.DoKey(0);
    if (r.field == nullptr) {
      if (r.code == kFieldsKey) answer = KeyAnswer(kind, UpperKey(group.GetKey()));
      continue;
    }
    if (kind == kMessageAnyKey) {
      answer = kKeyEnter;
      continue;
    }
    for (size_t i = 0; i < spec.buttons.size(); ++i) {
      if (r.field == buttons[i].get()) answer = spec.buttons[i].answer;
    }
  }

  backup.Restore();
  return static_cast<int16_t>(answer);
}

int16_t message(int kind, const char* font, std::initializer_list<const char*> lines) {
  return message_lines(kind, font, lines.begin(), static_cast<int>(lines.size()));
}

int16_t message(int kind, const char* font, ...) {
  std::vector<const char*> lines;
  va_list ap;
  va_start(ap, font);
  for (const char* line = va_arg(ap, const char*); line != nullptr; line = va_arg(ap, const char*)) {
    lines.push_back(line);
  }
  va_end(ap);
  return message_lines(kind, font, lines.data(), static_cast<int>(lines.size()));
}
