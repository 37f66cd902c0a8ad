// The win animation after the last level and its congratulation picture.
#include <cstdio>

#include "games/tiles/fliplay.h"
#include "games/tiles/screens.h"
#include "kit/findfile.h"
#include "kit/input.h"
#include "kit/tempbuffer.h"
#include "platform/dos/crt.h"
#include "platform/dos/process.h"

void display_win_animation() {
  char path[kFindPathSize];
  // Every Find returns the same shared buffer, so this path is copied out before the picture
  // lookup below reuses it.
  std::snprintf(path, sizeof path, "%s", FindImage("tsrawin.fli", kLayoutMath));
  FliAnim anim(path, 0, 0, -1, kFliAnyKey);
  char name[16];
  // The remainder is 0 to 2, so one of congrat0.pcx, congrat1.pcx and congrat2.pcx is chosen.
  std::snprintf(name, sizeof name, "congrat%d.pcx", dos::rand() % 3);
  TempBuffer picture;
  picture = FindImage(name, kLayoutMath);
  const int r = anim.Play();
  if (r < 0) {
    std::printf("Error: Unable to play animation in display_win_animation(%d)\n", r);
    std::fflush(stdout);
    dos::exit(1);
  }
  // A positive result skips the picture and its wait.
  if (r != 0) return;
  InputState state;
  picture.PlotTrans(89, 57);
  state.Time(300);
  InputEvent ev;
  state.Wait(ev, EV_KEY);
}
