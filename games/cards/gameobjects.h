// The card game's objects that every screen of a game uses: the field group, the two game
// fonts, the Enter picture and the pupil's first name. Built in order by
// CreateGameObjects at start-up and freed by DestroyGameObjects.
#pragma once
#include <cstdint>

#include "games/cards/gamerecord.h"

class BackgroundMusic;
class EffectSound;
class FliAnim;
class Fields;
class Font;
class TempBuffer;

// The five cheers and the hidden picture's own sound.
constexpr int kCheerSounds = 5;
constexpr int kPictureSound = 5;

struct GameObjects {
  Fields* group = nullptr;     // standard mode: F1, F5, 300-second idle time-out
  Font* small = nullptr;       // "smt13.gft"
  Font* large = nullptr;       // "smt18.gft"
  TempBuffer* enter = nullptr; // "enterkey.pcc"
  TempBuffer* hidden = nullptr;  // the hidden picture of the current game
  BackgroundMusic* music = nullptr;  // "spinsng.xmi"
  EffectSound* effects[kCheerSounds + 1] = {};
  FliAnim* anim = nullptr;  // the hidden picture's animation, or none
  char first_name[kPlayerNameSize] = {};
  // The current hidden picture: "^%02d.pcc", its sound "^%02d.abt" and the prefix "^%02d".
  char picture_name[16] = {};
  char sound_name[16] = {};
  char prefix[8] = {};
  int16_t picture_count = 15;  // 17 in network mode
};
extern GameObjects Game;

// Makes the game's objects once, in the start-up table's order: the music, the sound
// effects (named later by the start-up), the two fonts, the Enter picture, the hidden
// picture and the field group. They are destroyed in the reverse order at exit
// (DestroyGameObjects, registered here, so it runs after the program guard's exit routine).
void CreateGameObjects();
void DestroyGameObjects();

// Forms the picture, sound and prefix names of picture number n.
void SetPictureNumber(int n);

// Reads the pupil's first name from the record-file key FNAME into Game.first_name.
void ReadFirstName();

// Fills the play area (4, 4) to (315, 195) with colour 20.
void clear_play_area();
// Busy-waits until the BIOS tick count reaches now + n.
void wait_ticks(int n);
// The Enter picture at (254, 164), colour 0 transparent.
void DrawEnterKey();
// Waits for any key without a time limit, hot keys active.
void WaitAnyKey();
// 1 when NID is set and is not "0" (network mode).
int NetworkMode();
