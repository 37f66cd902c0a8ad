#include "kit/screenfile.h"

#include "platform/dos/file.h"
#include "platform/dos/tempname.h"
#include "platform/gx/pcxtoolkit.h"

namespace {

constexpr int kScreenW = 320;
constexpr int kScreenH = 200;

int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace

ScreenFile::~ScreenFile() { Discard(); }

void ScreenFile::Discard() {
  if (name_[0] != '\0') dos::remove(name_);
  name_[0] = '\0';
}

int ScreenFile::Save(const char* pattern, int x1, int y1, int x2, int y2) {
  Discard();
  // The picture is shown back at its own corner, so the corner must be the one that is
  // kept: an area reaching off the screen is cut to it here.
  x1 = Clamp(x1, 0, kScreenW - 1);
  y1 = Clamp(y1, 0, kScreenH - 1);
  x2 = Clamp(x2, 0, kScreenW - 1);
  y2 = Clamp(y2, 0, kScreenH - 1);
  char name[sizeof name_];
  int handle = -1;
  // Creating the file exclusively reserves the name: no other program, and no file left
  // lying in the folder, is ever written over.
  int e = dos::create_unique(pattern, name, sizeof name, &handle);
  if (e != 0) return e;
  dos::close(handle);
  e = PCXDISPLAYFILE(name, x1, y1, x2, y2, 0);
  if (e != 0) {
    dos::remove(name);
    return e;
  }
  for (unsigned i = 0; i < sizeof name_; ++i) {
    name_[i] = name[i];
    if (name[i] == '\0') break;
  }
  x_ = static_cast<int16_t>(x1);
  y_ = static_cast<int16_t>(y1);
  return 0;
}

int ScreenFile::Restore() {
  if (!saved()) return 0;
  const int e = PCXFILEDISPLAY(name_, x_, y_, 0);
  Discard();
  return e;
}
