/*
 * Brings the card game from process start to a playable screen. start_twinlock runs first, because
 * init_game_screen and name_cheer_sounds work on the objects that CreateGameObjects makes.
 * init_game_screen then sets the display, loads the pictures, installs the guard and binds the
 * cards and keys to the field group. Failures travel through pending_error, which is checked once
 * the pictures are loaded.
 */
#include "games/cards/startup.h"

#include <cstdio>

#include "games/cards/card.h"
#include "games/cards/cardart.h"
#include "games/cards/deck.h"
#include "games/cards/flow.h"
#include "games/cards/gameobjects.h"
#include "games/cards/protocol.h"
#include "games/cards/station.h"
#include "guard/guard.h"
#include "kit/bitmap.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/hotkey.h"
#include "kit/input.h"
#include "kit/program.h"
#include "platform/dos/crt.h"
#include "platform/dos/process.h"
#include "platform/gx/gxkernel.h"
#include "platform/pc/machine.h"
#include "platform/pc/ticks.h"
#include "platform/sound/setup.h"
#include "services/changeimage.h"
#include "services/effect.h"
#include "services/helpvariant.h"
#include "services/soundswitch.h"

void start_twinlock(int argc, char** argv) {
  dos::startup(argc, argv);
  pc::startup();
  snd::startup();
  SetButtonBitsVariant(ButtonBits::kCopied);
  SetHelpVariant(HelpVariant::kTextOnly);
  SetSoundVariant(SoundVariant::kTwinlock);
  SetChangeImageVariant(ChangeImageVariant::kWholePicture);
  InputStartup();
  kit_graphics_startup();
  CreateGameObjects();
  InstallRecordSender();
  InitProgramGuard();
}

void init_game_screen() {
  GXSETDISPLAY(gxVGA_13);
  GXSETMODE(gxGRAPHICS);
  LoadCardArt();
  InstallProgramGuard();
  // Only negative values end the program here; zero or a positive value lets the start go on.
  if (pending_error < 0) abt(pending_error, pending_line);

  // Seeding comes before the first CardRandom, so the first hidden picture varies with the clock.
  dos::srand(pc::bios_ticks());
  SetPictureNumber(CardRandom(Game.picture_count));
  ReadFirstName();
  // Without the group or its font the cards stay unbound and the game's hot keys are not added.
  if (Game.group == nullptr || Game.small == nullptr) return;
  BindCards(*Game.group, Game.small);

  HotKey* keys = Game.group->GetHotKey();
  if (keys == nullptr) return;
  keys->AddKey(27, exitabt);
  keys->AddKey(317, sound_key);
  // Key 319 is removed first, so status_key replaces whatever handler the group had for it.
  keys->RemoveKey(319);
  keys->AddKey(319, status_key);
}

void name_cheer_sounds() {
  for (int i = 0; i < kCheerSounds; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "pq_snd%d.abt", i);
    char path[kFindPathSize];
    // The found path is copied into a local buffer before it is handed to the sound.
    std::snprintf(path, sizeof path, "%s", FindSound(name, kLayoutMath));
    if (Game.effects[i] != nullptr) Game.effects[i]->SetName(path, 1, 8000);
  }
}
