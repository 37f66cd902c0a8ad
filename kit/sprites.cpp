#include "kit/sprites.h"

#include <new>

#include "kit/fatal.h"

AnimBase::AnimBase() { screenbm.AttachDisplay(); }

AnimBase::~AnimBase() {
  AnimOb* ob = firstob;
  while (ob) {
    AnimOb* next = ob->next;
    delete ob->im;
    delete ob->tempback;
    delete ob;
    ob = next;
  }
  firstob = nullptr;
}

void SaveAnim::update1(BitMap& work, AnimOb* chain, Rect& area) {
  work.Clear(0);
  AnimOb* ob = chain;
  // The background records head the chain: their saved backgrounds go down first.
  for (; ob && ob->back; ob = ob->collide) {
    if (!ob->im) continue;
    BitMap picture;
    picture.Attach(*ob->im);
    ClipBitMapBitMap(Blit, picture, 0, 0, work, ob->rect.r.x - area.r.x, ob->rect.r.y - area.r.y,
                     ob->rect.r.w, ob->rect.r.h);
    if (ob->ichanged) {
      delete ob->im;
      ob->im = nullptr;
    }
  }
  // Where no saved background lies, the set's own picture shows.
  Fill(screenbm, area.r.x, area.r.y, work, 0, 0, area.r.w, area.r.h);
  for (; ob; ob = ob->collide) {
    AnimOb* partner = ob->partner;
    if (ob->back || !partner || !partner->ichanged || partner->removed) continue;
    // Filled with 0 so that a part of the sprite outside this area restores as "show
    // the screen" instead of as stray pixels.
    auto* saved = new (std::nothrow) TempBuffer(ob->rect.r.w, ob->rect.r.h, 0);
    if (!saved || !saved->ptr) {
      delete saved;
      FatalLine = 67;
      FatalError = kNoMemory;
      continue;
    }
    BitMap target;
    target.Attach(*saved);
    ClipBitMapBitMap(Blit, work, ob->rect.r.x - area.r.x, ob->rect.r.y - area.r.y, target, 0, 0,
                     ob->rect.r.w, ob->rect.r.h);
    delete ob->tempback;
    ob->tempback = saved;
  }
}

void SaveAnim::update2() {
  for (AnimOb* ob = firstob; ob; ob = ob->next) {
    AnimOb* partner = ob->partner;
    if (!partner) continue;
    // The commit happens at the sprite record, which comes before its background record.
    if (!ob->back && partner->ichanged) {
      partner->rect = ob->rect;
      delete partner->im;
      partner->im = ob->tempback;
      ob->tempback = nullptr;
    }
    partner->ichanged = 0;
    ob->ichanged = 0;
  }
}

void SaveAnim::vacate1(AnimOb* ob) {
  if (!ob || !ob->im) return;
  BitMap picture;
  picture.Attach(*ob->im);
  ClipBitMapBitMap(Blit, picture, 0, 0, screenbm, ob->rect.r.x, ob->rect.r.y, ob->rect.r.w, ob->rect.r.h);
  delete ob->im;
  ob->im = nullptr;
}
