// The redraw of a sprite set: the records are grouped into screen areas that touch, every
// area in which something changed is composed off screen (backgrounds, then the sprites
// from back to front) and copied to the set's bitmap in one piece.
#include <new>

#include "kit/fatal.h"
#include "kit/sprites.h"

namespace {

constexpr int kLineArea = 50;

// One redraw area: its rectangle and its records, chained through `collide` from the
// highest priority value (furthest back) to the lowest.
struct Area {
  Rect rect;
  AnimOb* chain = nullptr;
  bool changed = false;
  bool grown = false;
  Area* next = nullptr;  // the next older area
};

// Puts the record before the first one of lower priority value, after those of equal.
void Insert(Area& area, AnimOb* ob) {
  AnimOb** link = &area.chain;
  while (*link != nullptr && (*link)->priority >= ob->priority) link = &(*link)->collide;
  ob->collide = *link;
  *link = ob;
}

// Merges the chain `taken` into `into`, both in descending priority; on equal values the
// taken-over record goes first.
AnimOb* MergeChains(AnimOb* into, AnimOb* taken) {
  AnimOb* head = nullptr;
  AnimOb** tail = &head;
  while (into != nullptr && taken != nullptr) {
    AnimOb*& pick = taken->priority >= into->priority ? taken : into;
    *tail = pick;
    tail = &pick->collide;
    pick = pick->collide;
  }
  *tail = into != nullptr ? into : taken;
  return head;
}

void FreeAreas(Area* areas) {
  while (areas != nullptr) {
    Area* next = areas->next;
    delete areas;
    areas = next;
  }
}

// Step 1: every record joins the newest area it overlaps, or starts a new one. False when
// an area cannot be allocated (the areas made so far are freed).
bool GroupRecords(AnimOb* records, Area*& areas) {
  for (AnimOb* ob = records; ob != nullptr; ob = ob->next) {
    ob->collide = nullptr;
    Area* found = areas;
    while (found != nullptr && !found->rect.Overlaps(ob->rect)) found = found->next;
    if (found != nullptr) {
      found->rect.Or(ob->rect);
      found->changed = found->changed || ob->ichanged;
      found->grown = true;
      Insert(*found, ob);
      continue;
    }
    auto* area = new (std::nothrow) Area;
    if (area == nullptr) {
      FatalLine = kLineArea;
      FatalError = kNoMemory;
      return false;
    }
    area->rect = ob->rect;
    area->changed = ob->ichanged;
    area->chain = ob;
    area->next = areas;
    areas = area;
  }
  return true;
}

// Step 2: an area that grew takes in every other area it now overlaps, until none does.
void MergeAreas(Area*& areas) {
  for (Area* a = areas; a != nullptr; a = a->next) {
    if (!a->grown) continue;
    bool took = true;
    while (took) {
      took = false;
      for (Area** link = &areas; *link != nullptr; link = &(*link)->next) {
        Area* b = *link;
        if (b == a || !a->rect.Overlaps(b->rect)) continue;
        a->rect.Or(b->rect);
        a->changed = a->changed || b->changed;
        a->chain = MergeChains(a->chain, b->chain);
        *link = b->next;
        delete b;
        took = true;
        break;
      }
    }
  }
}

}  // namespace

void AnimBase::Update() {
  Area* areas = nullptr;
  if (!GroupRecords(firstob, areas)) {
    FreeAreas(areas);
    return;
  }
  MergeAreas(areas);

  for (Area* a = areas; a != nullptr; a = a->next) {
    if (!a->changed) continue;
    Rect place = a->rect;
    place.And(screenrect);
    if (place.empty()) continue;
    TempBuffer work(place.r.w, place.r.h, -1);
    if (work.ptr == nullptr) continue;
    BitMap wb;
    wb.Attach(work);
    update1(wb, a->chain, place);
    AnimOb* ob = a->chain;
    while (ob != nullptr && ob->back) ob = ob->collide;
    for (; ob != nullptr; ob = ob->collide) {
      if (ob->back || ob->removed || ob->im == nullptr || ob->im->ptr == nullptr) continue;
      BitMap picture;
      picture.Attach(*ob->im);
      ClipBitMapBitMap(Overlay, picture, ob->xofs, ob->yofs, wb, ob->rect.r.x - place.r.x,
                       ob->rect.r.y - place.r.y, ob->rect.r.w, ob->rect.r.h);
    }
    Blit(wb, 0, 0, screenbm, place.r.x, place.r.y, place.r.w, place.r.h);
  }
  FreeAreas(areas);

  if (removed) {
    for (AnimOb** link = &firstob; *link != nullptr;) {
      AnimOb* ob = *link;
      if (!ob->removed) {
        link = &ob->next;
        continue;
      }
      *link = ob->next;
      delete ob->im;
      delete ob->tempback;
      delete ob;
    }
    removed = 0;
  }
  update2();
}
