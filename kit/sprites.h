// Sprite sets: movable pictures over a screen picture. Each sprite is a pair of records,
// the sprite with its picture and a background record holding what the sprite covered
// where it was last drawn, so that moved and removed sprites leave the screen clean.
// Colour 0 is transparent. Records and their TempBuffer objects are made with
// new (std::nothrow) and freed with delete; the pictures' pixels come from the far heap.
#pragma once
#include <cstdint>

#include "kit/bitmap.h"
#include "kit/rect.h"
#include "kit/tempbuffer.h"

// One record of a sprite set.
struct AnimOb {
  AnimOb* next = nullptr;     // next record of the set's list
  AnimOb* collide = nullptr;  // next record of the same redraw area
  AnimOb* partner = nullptr;  // the other record of the pair
  unsigned back : 1 = 0;      // the background record of a pair
  unsigned ichanged : 1 = 0;  // must be redrawn / its background saved anew
  unsigned removed : 1 = 0;   // taken off; unlinked at the next redraw
  uint16_t priority = 0;      // depth level in the high byte, sequence number in the low
  int16_t xofs = 0, yofs = 0; // top-left of the shown part inside the picture
  Rect rect;                  // place and size on the set's bitmap
  TempBuffer* im = nullptr;   // the record's picture (owned)
  TempBuffer* tempback = nullptr;  // a background saved during a redraw (owned until update2)
};

// Depth level of background records, behind every sprite level 0 .. 32.
constexpr int kBackLevel = 33;

class AnimBase {
 public:
  // On the screen, no records, next sequence number 255.
  AnimBase();
  // Frees every record and its picture (the screen is not restored).
  virtual ~AnimBase();
  AnimBase(const AnimBase&) = delete;
  AnimBase& operator=(const AnimBase&) = delete;

  // Lays down the background of one redraw area in the work bitmap and saves the
  // backgrounds that changed sprites will cover.
  virtual void update1(BitMap& work, AnimOb* chain, Rect& area) = 0;
  // Commits the backgrounds saved during the redraw.
  virtual void update2() = 0;
  // Puts a record's saved background back on the set's bitmap and forgets it.
  virtual void vacate1(AnimOb* ob) = 0;

  // The working operations (adding, changing, moving, removing and the redraw) are
  // defined with the sprite-set operations of the game services.
  AnimOb* AddOb(TempBuffer& image, int x, int y, int sx, int sy, int w, int h, int level);
  int ChangeImage(AnimOb* sprite, TempBuffer& image, int sx, int sy, int w, int h);
  void MoveAbs(AnimOb* sprite, int x, int y);
  void MoveRel(AnimOb* sprite, int dx, int dy);
  void Prioritize(AnimOb* sprite, int level);
  void Remove(AnimOb* sprite);
  void Update();

  BitMap screenbm;
  AnimOb* firstob = nullptr;
  unsigned removed : 1 = 0;
  int16_t copy = 0;
  int16_t lastpri = 255;
};

// The sprite set that saves and restores the background under each sprite.
class SaveAnim : public AnimBase {
 public:
  void update1(BitMap& work, AnimOb* chain, Rect& area) override;
  void update2() override;
  void vacate1(AnimOb* ob) override;
};
