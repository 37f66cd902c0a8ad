// The working operations of a sprite set: adding a sprite, moving it, changing its depth
// and taking it off (giving it another picture is in changeimage.cpp). Their changes
// reach the screen at the set's next Update.
#include <initializer_list>
#include <new>

#include "kit/fatal.h"
#include "kit/sprites.h"

namespace {

constexpr int kFrontLevel = 0;
constexpr int kBackmostSpriteLevel = 32;

// Where AddOb records an allocation failure in FatalLine.
constexpr int kLineRecord = 36;
constexpr int kLinePicture = 71;

// The next sequence number of the set; it goes down by one a record and stays at 0.
uint16_t TakeSequence(AnimBase& set) {
  const uint16_t n = static_cast<uint16_t>(set.lastpri);
  if (set.lastpri > 0) --set.lastpri;
  return n;
}

uint16_t PriorityOf(int level, uint16_t sequence) {
  return static_cast<uint16_t>((level << 8) | (sequence & 0xFF));
}

bool Listed(const AnimBase& set, const AnimOb* ob) {
  for (const AnimOb* p = set.firstob; p != nullptr; p = p->next) {
    if (p == ob) return true;
  }
  return false;
}

void MarkMoved(AnimOb* sprite) {
  sprite->ichanged = 1;
  if (sprite->partner != nullptr) sprite->partner->ichanged = 1;
}

}  // namespace

AnimOb* AnimBase::AddOb(TempBuffer& image, int x, int y, int sx, int sy, int w, int h, int level) {
  if (w < 0) w = image.Width();
  if (h < 0) h = image.Height();

  auto* back_ob = new (std::nothrow) AnimOb;
  if (back_ob == nullptr) {
    FatalLine = kLineRecord;
    FatalError = kNoMemory;
    return nullptr;
  }
  auto* sprite = new (std::nothrow) AnimOb;
  if (sprite == nullptr) {
    // The background record is not listed without its sprite: a lone background record
    // would restore a place no sprite ever covered.
    delete back_ob;
    FatalLine = kLineRecord;
    FatalError = kNoMemory;
    return nullptr;
  }

  for (AnimOb* ob : {back_ob, sprite}) {
    ob->rect = Rect(x, y, w, h);
    ob->ichanged = 1;
    ob->next = firstob;
    firstob = ob;
  }
  back_ob->back = 1;
  back_ob->partner = sprite;
  sprite->partner = back_ob;
  back_ob->priority = PriorityOf(kBackLevel, TakeSequence(*this));
  sprite->priority = PriorityOf(level, TakeSequence(*this));

  sprite->xofs = static_cast<int16_t>(sx);
  sprite->yofs = static_cast<int16_t>(sy);
  sprite->im = new (std::nothrow) TempBuffer;
  if (sprite->im == nullptr) {
    FatalLine = kLinePicture;
    FatalError = kNoMemory;
  } else {
    *sprite->im = image;
  }
  return sprite;
}

void AnimBase::MoveAbs(AnimOb* sprite, int x, int y) {
  if (sprite == nullptr || (sprite->rect.r.x == x && sprite->rect.r.y == y)) return;
  MarkMoved(sprite);
  sprite->rect.r.x = static_cast<int16_t>(x);
  sprite->rect.r.y = static_cast<int16_t>(y);
}

void AnimBase::MoveRel(AnimOb* sprite, int dx, int dy) {
  if (sprite == nullptr || (dx == 0 && dy == 0)) return;
  MarkMoved(sprite);
  sprite->rect.r.x = static_cast<int16_t>(sprite->rect.r.x + dx);
  sprite->rect.r.y = static_cast<int16_t>(sprite->rect.r.y + dy);
}

void AnimBase::Prioritize(AnimOb* sprite, int level) {
  if (sprite == nullptr) return;
  if (level < kFrontLevel) level = kFrontLevel;
  if (level > kBackmostSpriteLevel) level = kBackmostSpriteLevel;
  sprite->priority = PriorityOf(level, sprite->priority & 0xFF);
  sprite->ichanged = 1;
}

void AnimBase::Remove(AnimOb* sprite) {
  if (sprite == nullptr || !Listed(*this, sprite)) return;
  delete sprite->im;
  sprite->im = nullptr;
  sprite->ichanged = 1;
  sprite->removed = 1;
  if (sprite->partner != nullptr) {
    sprite->partner->ichanged = 1;
    sprite->partner->removed = 1;
  }
  removed = 1;
}
