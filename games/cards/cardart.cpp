/*
 * Loads the card pictures one after another, stopping at the first failure, and owns them until
 * FreeCardArt.
 */
#include "games/cards/cardart.h"

#include <initializer_list>
#include <string>

#include "games/cards/station.h"
#include "kit/farheap.h"
#include "kit/findfile.h"
#include "kit/pcxdecode.h"

CardArt Art;
BitMap HiddenBits;
BitMap ScreenBits;

namespace {

int LoadOne(const char* name, int line, TempPtr* image) {
  const std::string path = FindImage(name);
  const int r = qpcxFileTemp(path.c_str(), image);
  // An error already pending is kept, so the earliest failure is the one reported.
  if (r != 0 && pending_error == 0) {
    pending_error = static_cast<int16_t>(r);
    pending_line = static_cast<int16_t>(line);
  }
  return r;
}

}  // namespace

int LoadCardArt() {
  // Frees the earlier pictures first, so loading again does not leak them.
  FreeCardArt();
  int r = LoadOne("fcard.pcc", kBackLoadLine, &Art.back);
  if (r == 0) r = LoadOne("rcard.pcc", kFaceLoadLine, &Art.face);
  if (r == 0) r = LoadOne("lcard.pcc", kSmallLoadLine, &Art.small);
  if (Art.back != nullptr) {
    Art.back_bits.Attach(q_TempPixels(Art.back), q_TempWidth(Art.back), q_TempHeight(Art.back));
  }
  return r;
}

void FreeCardArt() {
  for (TempPtr* p : {&Art.back, &Art.face, &Art.small}) {
    if (*p != nullptr) farfree(*p);
    *p = nullptr;
  }
  // Reset along with the picture whose pixels it was attached to, which are gone now.
  Art.back_bits = BitMap();
}
