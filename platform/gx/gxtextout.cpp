// GX Text output: measuring, string and character output, word wrap and the view port.
#include <cstring>

#include "platform/gx/gxerrors.h"
#include "platform/gx/gxtext.h"
#include "platform/gx/gxtextdraw.h"
#include "platform/gx/textlog.h"
#include "platform/pc/video.h"

namespace {

// Inclusive corners in screen pixels. TXSETVIEW cuts them to the screen, and plot() relies on that
// to keep its index inside video memory.
struct ViewPort {
  int x1 = 0, y1 = 0, x2 = pc::kScreenWidth - 1, y2 = pc::kScreenHeight - 1;
};
ViewPort view;

int char_width(const TXHEADER& f, unsigned c) {
  if (static_cast<int>(c) < f.txfirst || static_cast<int>(c) > f.txlast) return 0;
  const uint16_t* cols = gx::font_columns(f);
  const int i = static_cast<int>(c) - f.txfirst;
  // The next entry ends the character, so columns 12 and 18 give a width of 6; the extra table
  // entry serves the last character.
  return cols[i + 1] - cols[i];
}

// Width of n characters: each character of the font advances by its width and the
// spacing, the last one by its width alone.
int run_width(const TXHEADER& f, const unsigned char* s, size_t n) {
  int w = 0;
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    int cw = char_width(f, s[i]);
    // Characters outside the font or without columns take no spacing either.
    if (cw == 0) continue;
    w += cw + f.txinter;
    any = true;
  }
  // Widths 5, 6 and 4 with spacing 1 add up to 18, less the final spacing 17.
  return any ? w - f.txinter : 0;
}

void plot(int x, int y, int colour) {
  if (x < view.x1 || x > view.x2 || y < view.y1 || y > view.y2) return;
  pc::video_memory()[y * pc::kScreenWidth + x] = static_cast<uint8_t>(colour);
}

// The drawing as the text record describes it: the cell and every ink pixel.
gx::TextDrawing describe(const TXHEADER& f, const unsigned char* s, size_t n, int left, int top, int total) {
  // The record borrows the font and text pointers, so it is good only while the caller's data
  // lives. Ink pixels are listed unclipped, with the view port alongside.
  gx::TextDrawing d;
  d.font = &f;
  d.text = s;
  d.length = n;
  d.left = left;
  d.top = top;
  d.width = total;
  d.background = (f.txface & txBACKGROUND) != 0;
  d.view_x1 = view.x1;
  d.view_y1 = view.y1;
  d.view_x2 = view.x2;
  d.view_y2 = view.y2;
  const uint16_t* cols = gx::font_columns(f);
  const uint8_t* strip = gx::font_strip(f);
  // The pen must advance exactly as in draw_glyphs, or the record would not match the picture.
  int x = left;
  for (size_t i = 0; i < n; ++i) {
    const int cw = char_width(f, s[i]);
    if (cw == 0) continue;
    const int c0 = cols[s[i] - f.txfirst];
    for (int row = 0; row < f.txheight; ++row)
      for (int col = 0; col < cw; ++col)
        if (strip[row * f.txbytes + ((c0 + col) >> 3)] & (0x80 >> ((c0 + col) & 7))) {
          d.ink_x.push_back(x + col);
          d.ink_y.push_back(top + row);
        }
    x += cw + f.txinter;
  }
  if ((f.txface & txUNDERLINE) && total > 0)
    for (int i = 0; i < total; ++i) {
      d.ink_x.push_back(left + i);
      d.ink_y.push_back(top + f.txascent + f.txunder);
    }
  return d;
}

void draw_glyphs(const TXHEADER& f, const unsigned char* s, size_t n, int left, int top, int total);

// Draws n characters with the cell's top-left at the absolute (left, top); returns the width.
int draw_run(const TXHEADER& f, const unsigned char* s, size_t n, int left, int top) {
  const int total = run_width(f, s, n);
  // Gathering every ink pixel is costly, so the description is built only while the log is on.
  if (!gx::text_log_on()) {
    draw_glyphs(f, s, n, left, top, total);
    return total;
  }
  // One description serves both log calls, which bracket the drawing.
  const gx::TextDrawing d = describe(f, s, n, left, top, total);
  gx::text_log_before(d);
  draw_glyphs(f, s, n, left, top, total);
  gx::text_log_after(d);
  return total;
}

void draw_glyphs(const TXHEADER& f, const unsigned char* s, size_t n, int left, int top, int total) {
  const uint16_t* cols = gx::font_columns(f);
  const uint8_t* strip = gx::font_strip(f);
  const bool background = (f.txface & txBACKGROUND) != 0;
  int x = left;
  // Tracks the advance to tell the last character from the rest: with widths 5, 6, 4, spacing 1
  // and total 17, the cells are 6, 7 and 4 wide, since 13 + 4 is no longer below 17.
  int drawn = 0;
  for (size_t i = 0; i < n; ++i) {
    const int cw = char_width(f, s[i]);
    if (cw == 0) continue;
    const int c0 = cols[s[i] - f.txfirst];
    // The spacing after a character belongs to its cell, so a background fill is solid.
    const int cell = (drawn + cw < total) ? cw + f.txinter : cw;
    for (int row = 0; row < f.txheight; ++row) {
      const uint8_t* bits = strip + row * f.txbytes;
      for (int col = 0; col < cell; ++col) {
        // Strip column 13 is byte 1, mask 80h >> 5 = 04h. The test on cw comes first so that the
        // spacing never shows the next character's bits.
        bool ink = col < cw && (bits[(c0 + col) >> 3] & (0x80 >> ((c0 + col) & 7)));
        if (ink)
          plot(x + col, top + row, f.txfcolor);
        else if (background)
          plot(x + col, top + row, f.txbcolor);
      }
    }
    x += cw + f.txinter;
    drawn += cw + f.txinter;
  }
  // The underline spans the whole run, spacing included, and may lie below the cell if ascent plus
  // txunder reaches the height.
  if ((f.txface & txUNDERLINE) && total > 0) {
    const int row = top + f.txascent + f.txunder;
    for (int i = 0; i < total; ++i) plot(left + i, row, f.txfcolor);
  }
}

// Output at the view-port position (x, y) with the font's alignment.
int put_text(const unsigned char* s, size_t n, int x, int y) {
  TXHEADER* f = TXGETFONT();
  if (!f) return gxERR_NOFONT;
  // The width is needed before drawing, because centred and right-aligned text starts to the left
  // of x.
  const int w = run_width(*f, s, n);
  int left = x;
  if (f->txhalign == txCENTER)
    left = x - w / 2;
  else if (f->txhalign == txRIGHT)
    left = x - w;
  int top = y;
  switch (f->txvalign) {
    case txMIDDLE: top = y - f->txheight / 2; break;
    case txBASELINE: top = y - f->txascent; break;
    case txBOTTOM: top = y - f->txheight; break;
    default: break;
  }
  // Alignment works in view-port coordinates; the port's corner is added only here.
  draw_run(*f, s, n, view.x1 + left, view.y1 + top);
  // Stores the right end after alignment: 17 pixels centred on 160 start at 152 and end at 169.
  // The y kept is the one passed in, not the shifted top.
  f->txposx = static_cast<int16_t>(left + w);
  f->txposy = static_cast<int16_t>(y);
  return gxSUCCESS;
}

}  // namespace

int TXSTRWIDTH(const char* text) {
  TXHEADER* f = TXGETFONT();
  if (!f || !text) return 0;
  return run_width(*f, reinterpret_cast<const unsigned char*>(text), std::strlen(text));
}

int TXCHRWIDTH(int c) {
  TXHEADER* f = TXGETFONT();
  if (!f) return 0;
  // The cast brings a negative char value into 0..255, so -23 is looked up as 233.
  return char_width(*f, static_cast<unsigned char>(c));
}

int TXPUTSTRING(const char* text, int x, int y) {
  if (!text) return gxERR_BADPARAM;
  return put_text(reinterpret_cast<const unsigned char*>(text), std::strlen(text), x, y);
}

int TXPUTCHAR(int c, int x, int y) {
  const unsigned char ch = static_cast<unsigned char>(c);
  return put_text(&ch, 1, x, y);
}

// Works word by word with a pen relative to the view port. It calls draw_run directly, so the
// font's alignment plays no part. The caller's position is both the start and the result, which
// lets a later call carry on from there.
int TXWRAPSTRING(const char* text, int* px, int* py) {
  TXHEADER* f = TXGETFONT();
  if (!f) return gxERR_NOFONT;
  if (!text || !px || !py) return gxERR_BADPARAM;
  // Both corners are inclusive, hence the + 1.
  const int room = view.x2 - view.x1 + 1;
  const auto* s = reinterpret_cast<const unsigned char*>(text);
  const size_t n = std::strlen(text);
  int x = *px, y = *py;
  auto new_line = [&] {
    x = 0;
    y += f->txheight;
  };
  // Draws a piece at the pen and moves the pen past it and the spacing.
  auto emit = [&](const unsigned char* p, size_t len) {
    int w = draw_run(*f, p, len, view.x1 + x, view.y1 + y);
    // A piece with nothing to draw leaves the pen where it is, without adding spacing.
    if (w > 0) x += w + f->txinter;
  };
  size_t i = 0;
  while (i < n) {
    if (s[i] == '\n') {
      new_line();
      ++i;
    } else if (s[i] == ' ') {
      if (x > 0) emit(s + i, 1);  // a wrapped line does not start with a blank
      ++i;
    } else {
      size_t end = i;
      while (end < n && s[end] != ' ' && s[end] != '\n') ++end;
      const int w = run_width(*f, s + i, end - i);
      // In a room of 320, a 30-pixel word at x = 300 would reach 330 and moves down. At x = 0
      // there is no break, which would only leave an empty line.
      if (x > 0 && x + w > room) new_line();
      if (w <= room) {
        emit(s + i, end - i);
      } else {
        // A word wider than the view port breaks at the character that no longer fits.
        for (size_t k = i; k < end; ++k) {
          const int cw = run_width(*f, s + k, 1);
          // At x = 0 even a character wider than the port is drawn, clipped, so the loop always
          // moves on.
          if (x > 0 && x + cw > room) new_line();
          emit(s + k, 1);
        }
      }
      i = end;
    }
  }
  *px = x;
  *py = y;
  f->txposx = static_cast<int16_t>(x);
  f->txposy = static_cast<int16_t>(y);
  return gxSUCCESS;
}

int TXGETVIEW(int* x1, int* y1, int* x2, int* y2) {
  if (x1) *x1 = view.x1;
  if (y1) *y1 = view.y1;
  if (x2) *x2 = view.x2;
  if (y2) *y2 = view.y2;
  return gxSUCCESS;
}

int TXSETVIEW(int x1, int y1, int x2, int y2) {
  if (x1 > x2 || y1 > y2) return gxERR_RANGE;
  if (x1 < 0) x1 = 0;
  if (y1 < 0) y1 = 0;
  if (x2 >= pc::kScreenWidth) x2 = pc::kScreenWidth - 1;
  if (y2 >= pc::kScreenHeight) y2 = pc::kScreenHeight - 1;
  // The order is tested again after cutting: x from 330 to 400 becomes 330 to 319, so nothing is
  // on the screen. The old view port stays in force on either error.
  if (x1 > x2 || y1 > y2) return gxERR_RANGE;
  view = {x1, y1, x2, y2};
  return gxSUCCESS;
}
