// Giving a sprite another picture, in the two forms the programs carry.
#include "services/changeimage.h"

#include <cstring>
#include <new>

#include "kit/sprites.h"

namespace {

constexpr int kNoSprite = -300;
constexpr int kNoImage = -301;
constexpr int kPartOutside = -302;
constexpr int kNoMemoryForPicture = -304;

ChangeImageVariant g_variant = ChangeImageVariant::kCopyPart;

// A sprite of a new size leaves part of its old place uncovered, which its background
// record must restore.
void TakeSize(AnimOb* sprite, int w, int h) {
  if (w != sprite->rect.r.w || h != sprite->rect.r.h) {
    if (sprite->partner != nullptr) sprite->partner->ichanged = 1;
  }
  sprite->rect.r.w = static_cast<int16_t>(w);
  sprite->rect.r.h = static_cast<int16_t>(h);
}

// The older form: the sprite keeps its own copy of the whole picture and shows the part
// through its offsets and size. The part is not checked against the picture; the redraw
// clips every copy to the sprite's picture, so a part outside it shows nothing there.
void ChangeImageWhole(AnimOb* sprite, TempBuffer& image, int sx, int sy, int w, int h) {
  if (sprite == nullptr) return;
  if (w < 0) w = image.Width();
  if (h < 0) h = image.Height();
  TakeSize(sprite, w, h);
  if (sprite->im == nullptr) sprite->im = new (std::nothrow) TempBuffer;
  if (sprite->im != nullptr && sprite->im != &image) *sprite->im = image;
  sprite->xofs = static_cast<int16_t>(sx);
  sprite->yofs = static_cast<int16_t>(sy);
  sprite->ichanged = 1;
}

}  // namespace

void SetChangeImageVariant(ChangeImageVariant variant) { g_variant = variant; }
ChangeImageVariant GetChangeImageVariant() { return g_variant; }

int AnimBase::ChangeImage(AnimOb* sprite, TempBuffer& image, int sx, int sy, int w, int h) {
  if (g_variant == ChangeImageVariant::kWholePicture) {
    ChangeImageWhole(sprite, image, sx, sy, w, h);
    return 0;
  }
  if (sprite == nullptr) return kNoSprite;
  if (image.ptr == nullptr) return kNoImage;
  const int iw = q_TempWidth(image.ptr), ih = q_TempHeight(image.ptr);
  if (w < 0) w = iw;
  if (h < 0) h = ih;
  // A part starting before the picture would be read from outside it as well.
  if (sx < 0 || sy < 0 || sx + w > iw || sy + h > ih) return kPartOutside;

  TakeSize(sprite, w, h);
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
