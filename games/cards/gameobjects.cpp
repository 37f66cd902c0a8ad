/*
 * Creates, names and frees the objects that the screens share through Game, and offers small
 * drawing, waiting and environment helpers. CreateGameObjects must run before the helpers have
 * anything to work with; they test for null because the allocations do not throw. SetPictureNumber
 * changes only names, and loading the picture is left to later code.
 */
#include "games/cards/gameobjects.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "kit/alpha.h"
#include "kit/draw.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/tempbuffer.h"
#include "services/effect.h"
#include "services/music.h"
#include "games/tiles/fliplay.h"
#include "platform/dos/process.h"
#include "platform/pc/ticks.h"

GameObjects Game;

void CreateGameObjects() {
  // The group is made last, so finding it means every object was already attempted, and a repeated
  // call changes nothing.
  if (Game.group != nullptr) return;
  std::atexit(DestroyGameObjects);
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindSound("spinsng.xmi", kLayoutMath));
  Game.music = new (std::nothrow) BackgroundMusic(path);
  for (EffectSound*& e : Game.effects) e = new (std::nothrow) EffectSound();
  std::snprintf(path, sizeof path, "%s", FindFont("smt13.gft", kLayoutMath));
  Game.small = new (std::nothrow) Font(path);
  std::snprintf(path, sizeof path, "%s", FindFont("smt18.gft", kLayoutMath));
  Game.large = new (std::nothrow) Font(path);
  std::snprintf(path, sizeof path, "%s", FindImage("enterkey.pcc", kLayoutMath));
  Game.enter = new (std::nothrow) TempBuffer(path);
  Game.hidden = new (std::nothrow) TempBuffer();
  Game.group = new (std::nothrow) Fields(kFieldsStandard);
}

void DestroyGameObjects() {
  delete Game.anim;
  Game.anim = nullptr;
  delete Game.group;
  Game.group = nullptr;
  delete Game.hidden;
  Game.hidden = nullptr;
  delete Game.enter;
  Game.enter = nullptr;
  delete Game.large;
  delete Game.small;
  Game.large = Game.small = nullptr;
  // Runs from index 5, the picture's sound, down to 0. Deleting a null entry does nothing, and
  // clearing the pointers makes a second call harmless.
  for (int i = kCheerSounds; i >= 0; --i) {
    delete Game.effects[i];
    Game.effects[i] = nullptr;
  }
  delete Game.music;
  Game.music = nullptr;
}

void SetPictureNumber(int n) {
  std::snprintf(Game.picture_name, sizeof Game.picture_name, "^%02d.pcc", n);
  std::snprintf(Game.sound_name, sizeof Game.sound_name, "^%02d.abt", n);
  // The prefix is the first three characters: n = 7 gives "^07.pcc", "^07.abt" and "^07".
  std::snprintf(Game.prefix, sizeof Game.prefix, "%.3s", Game.picture_name);
}

void ReadFirstName() {
  char value[kAlphaValueBuffer] = {};
  // A failed read leaves an empty value, which becomes an empty name.
  if (AlphaRead("FNAME", value, sizeof value) != 0) value[0] = 0;
  PlayerNameFrom(value, Game.first_name);
}

void clear_play_area() {
  q_setcolor(20);
  q_rectangle(1, 4, 4, 315, 195);
}

void wait_ticks(int n) {
  const uint32_t until = pc::bios_ticks() + static_cast<uint32_t>(n);
  while (pc::bios_ticks() < until) {
  }
}

void DrawEnterKey() {
  // The buffer can exist without holding a picture, so its pointer is tested too.
  if (Game.enter != nullptr && Game.enter->ptr != nullptr) Game.enter->PlotTrans(254, 164);
}

void WaitAnyKey() {
  if (Game.group != nullptr) Game.group->WaitKey(0);
}

int NetworkMode() {
  // An unset NID and the value "0" both give 0; other values give 1.
  const char* nid = dos::get_env("NID");
  return nid != nullptr && std::strcmp(nid, "0") != 0 ? 1 : 0;
}
