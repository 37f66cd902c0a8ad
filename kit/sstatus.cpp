#include "kit/sstatus.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/alpha.h"
#include "kit/bitmap.h"
#include "kit/button.h"
#include "kit/draw.h"
#include "kit/farheap.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/input.h"
#include "kit/screenfile.h"
#include "kit/tempbuffer.h"
#include "platform/dos/crt.h"
#include "platform/dos/process.h"
#include "platform/gx/pcxtoolkit.h"
#include "platform/pc/keyboard.h"

namespace {

// The window's top-left corner and the snake's place in it.
constexpr int kWindowX = 50, kWindowY = 61;
constexpr int kSnakeX = 55, kSnakeY = 106;
// A bar of this length is the whole sequence done; the snake grows one column a pause.
constexpr int kFullBar = 210;
constexpr unsigned kPauseMs = 25;
constexpr int32_t kCloseSeconds = 30;

constexpr int kTextColour = 15;
constexpr int kAlignLeft = 1;
constexpr int kAlignBaseline = 2;
constexpr int kFaceFilled = 32;
constexpr int kMarkColour = 5;

// Lines named in the error lines on standard output.
constexpr int kLineScale = 107;
constexpr int kLineSave = 120;
constexpr int kLineSnake = 144;

void ReportError(int error, int line) {
  std::printf("Error: %d Line: %d File: %s\n", error, line, "sstatus");
  std::fflush(stdout);
}

// The pattern of the temporary picture: USERID becomes its extension when it is a DOS
// extension of up to three letters or digits; anything else could change the folder or
// the kind of name, so it is left out.
void TempPattern(char* out, size_t size) {
  const char* id = dos::get_env("USERID");
  bool usable = id != nullptr && id[0] != '\0' && std::strlen(id) <= 3;
  for (const char* p = id; usable && *p; ++p) {
    if (!std::isalnum(static_cast<unsigned char>(*p))) usable = false;
  }
  if (usable) {
    std::snprintf(out, size, "msgXXXXX.%s", id);
  } else {
    std::snprintf(out, size, "msgXXXXX");
  }
}

// The screen under the window: a PCX image in a block of the heap, else a temporary file.
class StatusBackup {
 public:
  ~StatusBackup() { farfree(block_); }

  // Saves (x1, y1)-(x2, y2); false when neither way worked.
  bool Save(int x1, int y1, int x2, int y2) {
    // The block holds the largest PCX image of the area, so the save cannot overrun it.
    const int32_t size = PCXMAXBUFFER(x2 - x1 + 1, y2 - y1 + 1);
    if (size > 0) block_ = static_cast<uint8_t*>(farmalloc(static_cast<uint32_t>(size)));
    if (block_ != nullptr) {
      if (PCXDISPLAYBUFFER(block_, size, x1, y1, x2, y2, 0) == 0) {
        size_ = size;
        return true;
      }
      farfree(block_);
      block_ = nullptr;
    }
    char pattern[16];
    TempPattern(pattern, sizeof pattern);
    const int e = file_.Save(pattern, x1, y1, x2, y2);
    if (e != 0) {
      ReportError(e, kLineSave);
      return false;
    }
    return true;
  }
  bool in_file() const { return file_.saved(); }
  void Restore(int x, int y) {
    if (block_ != nullptr) {
      PCXBUFFERDISPLAY(block_, size_, x, y, 0);
    } else {
      file_.Restore();
    }
  }

 private:
  uint8_t* block_ = nullptr;
  int32_t size_ = 0;
  ScreenFile file_;
};

// Decimal value of a record key as the run-time's atoi reads it.
int32_t Number(const char* text) { return static_cast<int32_t>(std::strtol(text, nullptr, 10)); }

}  // namespace

int show_status() {
  char fname[kAlphaValueBuffer], lname[kAlphaValueBuffer], objective[kAlphaValueBuffer];
  char count[kAlphaValueBuffer], total[kAlphaValueBuffer];
  if (AlphaRead("FNAME", fname) != 0 || AlphaRead("LNAME", lname) != 0 ||
      AlphaRead("MOBJ", objective) != 0 || AlphaRead("SEQCOUNT", count) != 0 ||
      AlphaRead("TOTALSEQ", total) != 0) {
    return 0;
  }
  const int32_t done = Number(count);
  const int32_t all = Number(total);
  double bar = all == 0 ? 0.0 : static_cast<double>(done) * kFullBar / static_cast<double>(all);
  // Out-of-range values give no snake or a whole one, never a wrapped length.
  if (bar < 0) bar = 0;
  if (bar > 32767) bar = 32767;
  tvbarscale(fname, lname, objective, static_cast<int16_t>(bar));
  return 0;
}

void tvbarscale(const char* fname, const char* lname, const char* objective, int16_t barlen) {
  Fields group(0);
  BitMap screen;
  screen.AttachDisplay();

  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindImage("scale.pcc"));
  PCXHEADER scale;
  int e = PCXGETFILEHEADER(path, &scale);
  if (e != 0) {
    ReportError(e, kLineScale);
    return;
  }
  const int w = scale.x2 - scale.x1;
  const int h = scale.y2 - scale.y1;

  StatusBackup backup;
  if (!backup.Save(kWindowX, kWindowY, kWindowX + w, kWindowY + h)) return;

  PCXFILEDISPLAY(path, kWindowX, kWindowY, 0);
  if (backup.in_file()) {
    q_setcolor(kMarkColour);
    q_rectangle(1, 54, 65, 56, 65);
  }

  Font small;
  small = FindFont("bit5x4.gft");
  Button ok(group, 143, 124, 33, 11, "OK", small, "");

  Font text;
  text = FindFont("bit5x8.gft");
  text.Set(kTextColour, 0, kAlignLeft, kAlignBaseline, kFaceFilled, -1, -1);
  char line[2 * kAlphaValueBuffer + 32];
  std::snprintf(line, sizeof line, "%s %s", fname, lname);
  text.Plot(line, 56, 73);
  if (barlen == kFullBar) {
    std::snprintf(line, sizeof line, "%s - Good job, you're done!", objective);
    text.Plot(line, 56, 85);
  } else {
    text.Plot(objective, 56, 85);
  }

  std::snprintf(path, sizeof path, "%s", FindImage("snake.pcc"));
  PCXHEADER snake_header;
  e = PCXGETFILEHEADER(path, &snake_header);
  const bool have_header = e == 0;
  if (!have_header) ReportError(e, kLineSnake);
  TempBuffer snake(path);
  BitMap snake_map;
  snake_map.Attach(snake);
  const int snake_w = snake_header.x2 - snake_header.x1;
  const int snake_h = snake_header.y2 - snake_header.y1;
  // The snake slides out to the right, its right-hand end first.
  for (int i = 1; i < kFullBar && i <= barlen && !pc::bios_key_check(); ++i) {
    if (have_header) {
      ClipBitMapBitMap(Blit, snake_map, snake_w - i, 0, screen, kSnakeX, kSnakeY, i, snake_h);
    }
    dos::delay(kPauseMs);
  }

  {
    InputState state;
    state.SetHotBounds(kWindowX, kWindowY, w, h);
    state.MouseOn();
    group.DoKey(kCloseSeconds);
    state.MouseOff();
  }

  backup.Restore(kWindowX, kWindowY);
}
