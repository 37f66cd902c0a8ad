// The working operations of a sprite set: adding a sprite, giving it another picture,
// moving it, changing its depth and taking it off. Their changes reach the screen at the
// set's next Update.
#include <cstring>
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

constexpr int kNoSprite = -300;
constexpr int kNoImage = -301;
constexpr int kPartOutside = -302;
constexpr int kNoMemoryForPicture = -304;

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

int AnimBase::ChangeImage(AnimOb* sprite, TempBuffer& image, int sx, int sy, int w, int h) {
  if (sprite == nullptr) return kNoSprite;
  if (image.ptr == nullptr) return kNoImage;
  const int iw = q_TempWidth(image.ptr), ih = q_TempHeight(image.ptr);
  if (w < 0) w = iw;
  if (h < 0) h = ih;
  // A part starting before the picture would be read from outside it as well.
  if (sx < 0 || sy < 0 || sx + w > iw || sy + h > ih) return kPartOutside;

  if (w != sprite->rect.r.w || h != sprite->rect.r.h) {
    if (sprite->partner != nullptr) sprite->partner->ichanged = 1;
  }
  sprite->rect.r.w = static_cast<int16_t>(w);
  sprite->rect.r.h = static_cast<int16_t>(h);

  delete sprite->im;
  sprite->im = new (std::nothrow) TempBuffer;
  if (sprite->im == nullptr || sprite->im->Size(w, h) != 0) {
    delete sprite->im;
    sprite->im = nullptr;
    return kNoMemoryForPicture;
  }

  const uint8_t* from = q_TempPixels(image.ptr);
  uint8_t* to = q_TempPixels(sprite->im->ptr);
  if (sx == 0 && w == iw) {
    std::memcpy(to, from + static_cast<size_t>(sy) * iw, static_cast<size_t>(w) * h);
  } else {
    for (int row = 0; row < h; ++row) {
      std::memcpy(to + static_cast<size_t>(row) * w, from + static_cast<size_t>(sy + row) * iw + sx,
                  static_cast<size_t>(w));
    }
  }
  sprite->xofs = sprite->yofs = 0;
  sprite->ichanged = 1;
  return 0;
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
