/*
 * Wraps the GX Text calls, which act on one current font. Apart from WrapPlot, the drawing and
 * measuring methods go through current(), which selects this font's header and tells whether it
 * can be used; on false they draw nothing or give 0. A successful load is what sets Valid to
 * kFontLoaded, so it has to come before the rest has any effect. Load and free failures print a
 * line and wait for a key, while a failure in WrapPlot ends the program.
 */
#include "kit/font.h"

#include <cstdio>

#include "kit/farheap.h"
#include "platform/dos/process.h"
#include "platform/gx/gxkernel.h"
#include "platform/pc/keyboard.h"

namespace {

void read_key() { pc::bios_key_read(); }

FontKeyWait key_wait = read_key;

// Flushes first, so that the message is out before the program stops for the key.
void wait_key() {
  std::fflush(stdout);
  if (key_wait) key_wait();
}

}  // namespace

void SetFontKeyWait(FontKeyWait wait) { key_wait = wait; }

Font::Font() = default;

Font::Font(const char* file) { *this = file; }

Font::~Font() {
  // Valid guards the free: a font that never loaded has no header to give back.
  if (Valid == kFontLoaded) {
    const int e = TXFREEFONT(&txhdr);
    if (e != 0) {
      std::printf("ERROR4: %d, Line: %d, File: %s\n", e, 13, "fn_dest");
      wait_key();
    }
  }
  Valid = kFontDestroyed;
}

Font& Font::operator=(const char* file) {
  // The hooks go in before TXFILEFONT, so that the font's memory is taken from the far heap.
  int e = GXSETUSERMALLOC(BFARMALLOC, BFARFREE, BFARCORELEFT);
  if (e != 0) {
    std::printf("Error: SetUserMalloc failure. Err: %d, Line: %d, File: %s\n", e, 28, "fn_opeq");
    wait_key();
    return *this;
  }
  e = TXFILEFONT(&txhdr, file, gxCMM);
  if (e != 0) {
    std::printf("Error: File to Font failure. Font name %s Err: %d, Line: %d, File: %s\n",
                file ? file : "", e, 37, "fn_opeq");
    wait_key();
    return *this;
  }
  Valid = kFontLoaded;
  return *this;
}

bool Font::current() { return Valid == kFontLoaded && TXSETFONT(&txhdr) == 0; }

void Font::Set(int fg, int bg, int halign, int valign, int face, int spacing, int underline) {
  if (!current()) return;
  // TXSETCOLOR takes both colours at once, so the one to keep is passed back from the header; the
  // alignment below is read first for the same reason.
  if (fg >= 0) TXSETCOLOR(fg, txhdr.txbcolor);
  if (bg >= 0) TXSETCOLOR(txhdr.txfcolor, bg);
  int h = 0, v = 0;
  if (halign >= 0) {
    TXGETALIGN(&h, &v);
    TXSETALIGN(halign, v);
  }
  if (valign >= 0) {
    TXGETALIGN(&h, &v);
    TXSETALIGN(h, valign);
  }
  if (face >= 0) TXSETFACE(face);
  if (spacing >= 0) TXSETINTER(spacing);
  if (underline >= 0) TXSETUNDER(underline);
}

void Font::Plot(const char* text, int x, int y, int fg, int bg, int halign, int valign, int face,
                int spacing) {
  if (!current() || !text) return;
  Set(fg, bg, halign, valign, face, spacing, -1);
  TXPUTSTRING(text, x, y);
}

void Font::Plot(char c, int x, int y, int fg, int bg, int halign, int valign, int face, int spacing) {
  if (!current()) return;
  Set(fg, bg, halign, valign, face, spacing, -1);
  // Without the cast a character above 127 would go in as a negative number where char is signed.
  TXPUTCHAR(static_cast<unsigned char>(c), x, y);
}

void Font::WrapPlot(const char* text, int x, int y, int w, int h) {
  if (Valid != kFontLoaded || !text) return;
  auto check = [](int e, const char* message) {
    if (e == 0) return;
    std::printf(message, e);
    std::fflush(stdout);
    dos::exit(1);
  };
  int v[4] = {0, 0, 0, 0};
  check(TXGETVIEW(&v[0], &v[1], &v[2], &v[3]), "Error getting view port in wrapping plot(%d)\n");
  // The view's corners are inclusive: x 10 and w 100 give a right edge of 109.
  check(TXSETVIEW(x, y, x + w - 1, y + h - 1), "Error setting view port in wrapping plot(%d)\n");
  check(TXSETFONT(&txhdr), "Error unable to set font in wrapping plot(%d)\n");
  int px = 0, py = 0;
  check(TXWRAPSTRING(text, &px, &py), "Error wrapping string in wrapping plot(%d)\n");
  check(TXSETVIEW(v[0], v[1], v[2], v[3]), "Error resetting view port in wrapping plot(%d)\n");
}

int Font::Width(const char* text) { return current() && text ? TXSTRWIDTH(text) : 0; }

int Font::Width(char c) { return current() ? TXCHRWIDTH(static_cast<unsigned char>(c)) : 0; }

int Font::CellHeight() {
  // The zeros stand as the result when the font cannot be made current.
  int w = 0, h = 0;
  if (current()) TXGETCELL(&w, &h);
  return h;
}

int Font::CellWidth() {
  int w = 0, h = 0;
  if (current()) TXGETCELL(&w, &h);
  return w;
}

void Font::GetCell(int* w, int* h) {
  int cw = 0, ch = 0;
  if (current()) TXGETCELL(&cw, &ch);
  if (w) *w = cw;
  if (h) *h = ch;
}

void Font::GetColor(int* fg, int* bg) {
  int f = 0, b = 0;
  if (current()) TXGETCOLOR(&f, &b);
  if (fg) *fg = f;
  if (bg) *bg = b;
}

void Font::GetPos(int* x, int* y) {
  int px = 0, py = 0;
  if (current()) TXGETPOS(&px, &py);
  if (x) *x = px;
  if (y) *y = py;
}

int Font::GetFace(int* face) {
  const int f = current() ? TXGETFACE() : 0;
  if (face) *face = f;
  return f;
}

void Font::GetAlign(int* horizontal, int* vertical) {
  int h = 0, v = 0;
  if (current()) TXGETALIGN(&h, &v);
  if (horizontal) *horizontal = h;
  if (vertical) *vertical = v;
}
