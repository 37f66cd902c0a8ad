/*
 * Prepares the picture under the cards and later shows it as the reward. setup_picture loads it
 * into Game.hidden and makes Game.anim if an animation file exists; reveal_picture then relies on
 * that object and loops it with its sound until a key or a failure. Both take the animation's name
 * from the current picture name, which must therefore stay unchanged between them.
 */
#include "games/cards/hidden.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "games/cards/cardart.h"
#include "games/cards/flow.h"
#include "games/cards/gameobjects.h"
#include "games/cards/station.h"
#include "games/tiles/fliplay.h"
#include "kit/draw.h"
#include "kit/exitcheck.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/program.h"
#include "kit/tempbuffer.h"
#include "platform/dos/file.h"
#include "platform/gx/pcxtoolkit.h"
#include "platform/pc/keyboard.h"
#include "services/effect.h"
#include "services/music.h"

namespace {

bool image_exists(const char* name) {
  unsigned attr = 0;
  return dos::get_attributes(FindImage(name, kLayoutMath), &attr) == 0;
}

void outline(int colour, int x1, int y1, int x2, int y2) {
  q_setcolor(colour);
  q_rectangle(kOutline, x1, y1, x2, y2);
}

}  // namespace

void animation_name(char* name, int size) {
  // The four characters include the dot, so "^07.pcc" gives "^07.fli".
  std::snprintf(name, static_cast<size_t>(size), "%.4sfli", Game.picture_name);
}

void setup_picture() {
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindImage(Game.picture_name, kLayoutMath));
  if (Game.hidden != nullptr) *Game.hidden = path;

  char anim[16];
  animation_name(anim, sizeof anim);
  if (!image_exists(anim)) {
    WaitAnyKey();
    return;
  }
  std::snprintf(path, sizeof path, "%s", FindImage(anim, kLayoutMath));
  // Any earlier animation is freed first, since the pointer is about to be replaced.
  delete Game.anim;
  Game.anim = new (std::nothrow) FliAnim(path, 19, 24, -1, kFliAnyKey);
  if (Game.anim == nullptr) return;
  // An error left pending at this point ends the game before the screen is framed.
  if (pending_error < 0) abt(pending_error, pending_line);

  if (Game.hidden != nullptr) HiddenBits.Attach(*Game.hidden);
  ScreenBits.AttachDisplay();
  q_setcolor(20);
  q_rectangle(1, 4, 4, 315, 195);
  // Four nested outlines, each one pixel further in, surround the filled play area.
  outline(23, 0, 0, 319, 199);
  outline(28, 1, 1, 318, 198);
  outline(23, 2, 2, 317, 197);
  outline(0, 3, 3, 316, 196);
}

void reveal_picture(const char* prefix) {
  char name[16];
  std::snprintf(name, sizeof name, "%s.pcc", prefix);
  DrawEnterKey();
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindImage(name, kLayoutMath));
  PCXFILEDISPLAY(path, 15, 21, 0);

  char anim[16];
  animation_name(anim, sizeof anim);
  if (!image_exists(anim)) {
    WaitAnyKey();
    return;
  }
  // The file exists but no object was made for it, so there is nothing to play.
  if (Game.anim == nullptr) return;

  if (Game.music != nullptr) Game.music->Stop();
  EffectSound* sound = Game.effects[kPictureSound];
  if (sound != nullptr) {
    std::snprintf(path, sizeof path, "%s", FindSound(Game.sound_name, kLayoutMath));
    sound->SetName(path, 1, 8000);
  }
  outline(27, 15, 21, 212, 178);
  outline(24, 16, 22, 211, 177);
  outline(8, 17, 23, 210, 176);
  outline(0, 18, 23, 209, 176);

  for (;;) {
    if (Game.group != nullptr && Game.group->CheckTimeOut() == 0) exitabt();
    if (sound != nullptr) sound->Play();
    // Keys pressed earlier are dropped, so they cannot end the animation as soon as it starts.
    pc::bios_key_flush();
    const int r = Game.anim->Play();
    if (ExitCheck(0, 5) != 0) abt(0, 0);
    // Zero means no key stopped the animation, so it starts again together with its sound.
    if (r == 0) continue;
    if (sound != nullptr) sound->Stop();
    // After a failure the picture remains until a key is pressed.
    if (r < 0) {
      WaitAnyKey();
      return;
    }
    // The high byte is the key's scan code: Esc arrives as 283, and 283 / 256 = 1, while F1
    // arrives as 15104 and gives 59.
    switch (r / 256) {
      case 1:
        abt(0, 0);
        break;
      case 59:
        instructions();
        break;
      case 61:
        sound_key();
        break;
      case 63:
        status_key();
        break;
      default:
        break;
    }
    // Keys without a case end the show too, and closing a window does not restart it.
    return;
  }
}
