#include "services/helpflow.h"

#include <cctype>
#include <cstdio>

HelpFlow::HelpFlow(HelpFlowTarget& target, int window_x, int text_x, int text_y,
                   int text_width, int line_height, int left_margin, int right_margin)
    : target_(target),
      window_x_(static_cast<int16_t>(window_x)),
      text_width_(static_cast<int16_t>(text_width)),
      line_height_(static_cast<int16_t>(line_height)),
      left_margin_(static_cast<int16_t>(left_margin)),
      right_margin_(static_cast<int16_t>(right_margin)),
      left_indent_(static_cast<int16_t>(left_margin)),
      right_indent_(static_cast<int16_t>(right_margin)),
      pen_x_(static_cast<int16_t>(text_x)),
      pen_y_(static_cast<int16_t>(text_y)) {}

int16_t HelpFlow::RowStartX() const { return static_cast<int16_t>(window_x_ + left_indent_); }

int16_t HelpFlow::RightEdge() const {
  return static_cast<int16_t>(window_x_ + text_width_ - right_indent_);
}

void HelpFlow::NewRow() {
  pen_x_ = RowStartX();
  pen_y_ = static_cast<int16_t>(pen_y_ + line_height_);
}

void HelpFlow::SetMargins(int left, int right) {
  left_indent_ = static_cast<int16_t>(left < left_margin_ ? left_margin_ : left);
  right_indent_ = static_cast<int16_t>(right < right_margin_ ? right_margin_ : right);
}

void HelpFlow::Forget() {
  collected_.clear();
  source_.clear();
}

void HelpFlow::endo_line() {
  if (collected_.empty()) return;
  if (target_.LinesFull()) {
    std::printf("Error: Help text length exceeded.(%d)\n", kHelpMaxLines);
    Forget();
    return;
  }
  const int width = target_.TextWidth(collected_.c_str());
  if (target_.MakeTextLine(collected_.c_str(), pen_x_, pen_y_, fg_, bg_, face()))
    pen_x_ = static_cast<int16_t>(pen_x_ + width);
  Forget();
}

size_t HelpFlow::Collect(char c, size_t from, size_t next) {
  collected_.push_back(c);
  source_.push_back(from);
  if (pen_x_ + target_.TextWidth(collected_.c_str()) > RightEdge()) return Wrap(next);
  // Characters without glyphs measure nothing and never wrap; the buffer still has an end.
  if (collected_.size() >= kCollectMax) endo_line();
  return next;
}

size_t HelpFlow::Wrap(size_t next) {
  const size_t len = collected_.size();
  const size_t blank = collected_.rfind(' ');
  size_t resume;
  if (blank != std::string::npos && blank >= 1) {
    // The words before the last blank stay on this row; the rest is taken again below.
    resume = source_[blank] + 1;
    collected_.resize(blank);
    source_.resize(blank);
    endo_line();
  } else if (collected_[0] == ' ') {
    resume = source_[0] + 1;
  } else if (pen_x_ > RowStartX()) {
    // The word moves whole to the next row.
    resume = source_[0];
  } else {
    // A word wider than the whole line: a new row would give it no more room, so it is
    // cut at the right edge (at least one character a row, so the text always moves on).
    const size_t keep = len > 1 ? len - 1 : 1;
    resume = keep < len ? source_[keep] : next;
    collected_.resize(keep);
    source_.resize(keep);
    endo_line();
  }
  Forget();
  NewRow();
  return resume;
}

void HelpFlow::AddText(const char* text) {
  if (!text) return;
  Forget();
  size_t i = 0;
  while (text[i]) {
    if (target_.LinesFull()) {
      std::printf("Error: Help text length exceeded.(%d)\n", kHelpMaxLines);
      Forget();
      return;
    }
    const char c = text[i];
    if (c != '%') {
      i = Collect(c, i, i + 1);
      continue;
    }
    const char code = text[i + 1];
    if (code == '\0') break;  // a '%' that ends the text is dropped
    if (code == '%') {
      i = Collect('%', i, i + 2);
      continue;
    }
    switch (std::toupper(static_cast<unsigned char>(code))) {
      case 'B':
      case 'F':
      case 'T': {
        endo_line();
        // The number is always the next three characters, digits or not; a text that
        // ends before them ends the code too.
        const unsigned char* n = reinterpret_cast<const unsigned char*>(text + i + 2);
        if (!n[0] || !n[1] || !n[2]) {
          Forget();
          return;
        }
        const int16_t value = static_cast<int16_t>((n[0] - '0') * 100 + (n[1] - '0') * 10 +
                                                   (n[2] - '0'));
        const int up = std::toupper(static_cast<unsigned char>(code));
        if (up == 'B') {
          bg_ = value;
          background_flag_ = static_cast<int16_t>(background_flag_ ? 0 : kHelpFaceBackground);
        } else if (up == 'F') {
          fg_ = value;
        } else {
          pen_x_ = value;
        }
        i += 5;
        break;
      }
      case 'U':
        endo_line();
        underline_ = static_cast<int16_t>(underline_ ? 0 : kHelpFaceUnderline);
        i += 2;
        break;
      case 'N':
        endo_line();
        NewRow();
        i += 2;
        break;
      default:
        i += 2;  // an unknown code: both characters are dropped
        break;
    }
  }
  endo_line();
}
