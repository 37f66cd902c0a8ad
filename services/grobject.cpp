#include "services/grobject.h"

#include "kit/fields.h"
#include "kit/input.h"

namespace {

// Mouse moves and the three button releases.
constexpr int kTrackMask = EV_MOVE | EV_LBUTTON_UP | EV_RBUTTON_UP | EV_MBUTTON_UP;
constexpr int kReleaseBits = EV_LBUTTON_UP | EV_RBUTTON_UP | EV_MBUTTON_UP;

}  // namespace

GRObject::GRObject(Fields& group, TempBuffer& picture, int x, int y, int sx, int sy, int w, int h,
                   int level) {
  Init(group, picture, x, y, sx, sy, w, h, level);
}

GRObject::~GRObject() {
  if (fields == nullptr) return;
  if (ob != nullptr) {
    fields->an.Remove(ob);
    fields->an.Update();
    ob = nullptr;
  }
  // Out of the group's list too, so that the group never offers a click or a key to an
  // object that is gone.
  fields->remove(this);
}

void GRObject::Init(Fields& group, TempBuffer& picture, int x, int y, int sx, int sy, int w, int h,
                    int level) {
  group.add(this);
  hit = Rect(x, y, picture.Width(), picture.Height());
  image = picture;
  ob = group.an.AddOb(image, x, y, sx, sy, w, h, level);
  group.an.Update();
}

void GRObject::Change(TempBuffer& picture, int sx, int sy, int w, int h) {
  if (ob == nullptr || fields == nullptr) return;
  fields->an.ChangeImage(ob, picture, sx, sy, w, h);
  image = picture;
  fields->an.Update();
}

int GRObject::ClickWork(int, int) {
  InputState state;
  state.MouseOn();
  int inside = 1;
  InputEvent event;
  for (;;) {
    const int type = state.Wait(event, kTrackMask);
    // The idle time-out ran out while the button was held (and its handler returned):
    // the press is given up rather than the handler run again at every poll.
    if (type == EV_TIMEOUT) {
      inside = 0;
      break;
    }
    if (event.type & EV_MOVE) inside = hit.in(event.x, event.y);
    if (event.type & kReleaseBits) break;
  }
  state.MouseOff();
  return inside;
}
