// The difficulty screen: five icons, a highlight on the chosen one, the keys and the mouse.
#include <cstdio>

#include "games/tiles/screenobjects.h"
#include "games/tiles/screens.h"
#include "games/tiles/sounds.h"
#include "kit/fatal.h"
#include "kit/findfile.h"
#include "kit/input.h"
#include "kit/program.h"
#include "platform/dos/process.h"
#include "platform/gx/pcxtoolkit.h"

namespace {

// Kept from game to game.
int g_chosen = 0;

// Five icons share the width: the last starts at 15 + 4 * 59 = 251. The right limit of 309 in
// icon_at keeps the index at 4, as (309 - 15) / 59 is 4 while 310 would give 5.
constexpr int kIconsX = 15, kIconsY = 105, kIconStep = 59;

[[noreturn]] void fail_with(const char* format, const char* path, int code) {
  std::printf(format, path, code);
  std::fflush(stdout);
  dos::exit(1);
}

// The assignment gives no result to test, so a failed load is read from FatalError; the caller
// must clear that before the first load.
void load(TempBuffer& image, const char* name, const char* format) {
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindImage(name, kLayoutMath));
  image = path;
  if (FatalError < 0) fail_with(format, path, FatalError);
}

// The icon under the pointer, or -1.
int icon_at(int x, int y) {
  if (x < kIconsX || x > 309 || y < kIconsY || y > 185) return -1;
  return (x - kIconsX) / kIconStep;
}

}  // namespace

// g_chosen is the highlighted icon and outlives the call, while choice is the answer to return.
// Esc sets only choice to -1, so the next visit starts at the icon last highlighted.
int select_tile_level() {
  InputState state;
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindImage("tsrasel.pcx", kLayoutMath));
  if (const int r = PCXFILEDISPLAY(path, 0, 0, 0)) fail_with("Error: Unable to load select level file %s(%d).\n", path, r);

  FatalError = 0;
  FatalLine = 0;
  TempBuffer icons, highlight;
  load(icons, "tsraicon.pcx", "Error: Unable to load tessra icon image %s into memory(%d)\n");
  load(highlight, "tsrahigh.pcx", "Error: Unable to load tessra highligh image %s into memory(%d)\n");

  AnimBase& anim = screen_objects().anim;
  AnimOb* icons_sprite = anim.AddOb(icons, 30, 123, 0, 0, -1, -1, 16);
  AnimOb* high_sprite = anim.AddOb(highlight, g_chosen * kIconStep + kIconsX, kIconsY, 0, 0, -1, -1, 17);
  anim.Update();
  auto highlight_choice = [&] {
    anim.MoveAbs(high_sprite, g_chosen * kIconStep + kIconsX, kIconsY);
    anim.Update();
  };

  int choice = g_chosen;
  for (bool done = false; !done;) {
    state.Time(300);
    InputEvent ev;
    const int type =
        state.OnWait(ev, EV_KEY | EV_LBUTTON_DOWN | EV_RBUTTON_DOWN | EV_MBUTTON_DOWN);
    // A timeout or abort here leaves with the icon highlighted at that moment, not with -1.
    if (type == EV_TIMEOUT || type == EV_ABORT) break;
    if (type != EV_KEY) {
      // Follow the pointer while a button is held; releasing over an icon chooses it.
      int over = icon_at(ev.x, ev.y);
      for (;;) {
        if (over >= 0 && over != g_chosen) {
          g_chosen = over;
          highlight_choice();
        }
        if (ev.type & (EV_LBUTTON_UP | EV_RBUTTON_UP | EV_MBUTTON_UP)) break;
        const int t = state.OnWait(ev, EV_MOVE | EV_LBUTTON_UP | EV_RBUTTON_UP | EV_MBUTTON_UP);
        if (t == EV_TIMEOUT || t == EV_ABORT) break;
        over = icon_at(ev.x, ev.y);
      }
      choice = g_chosen;
      // Releasing outside the icons keeps the last highlight but leaves the screen open for
      // another try.
      if (over >= 0 || ev.type == EV_TIMEOUT) done = true;
      continue;
    }
    switch (ev.key) {
      case 13:
        done = true;
        break;
      case 27:
        choice = -1;
        done = true;
        break;
      case 315:
        instructions();
        break;
      case 317:
        sound_settings_key();
        break;
      case 331:
        // Adding 4 modulo 5 steps back by one without going negative: 0 wraps to 4.
        g_chosen = (g_chosen + 4) % 5;
        break;
      case 333:
        g_chosen = (g_chosen + 1) % 5;
        break;
      default:
        break;
    }
    // Skipped after Esc, so that the -1 is not overwritten by the highlighted icon.
    if (choice >= 0) {
      choice = g_chosen;
      highlight_choice();
    }
  }
  // The sprite set is shared with the game, so both sprites must leave it before this screen ends
  // and its local pictures are destroyed.
  anim.Remove(icons_sprite);
  anim.Remove(high_sprite);
  anim.Update();
  return choice;
}
