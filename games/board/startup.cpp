/*
 * Brings the program up in a fixed order, from the platform layers to the game's objects, and then
 * lets the arguments decide on the guard.
 */
#include "games/board/startup.h"

#include "games/board/pieces.h"
#include "guard/guard.h"
#include "kit/bitmap.h"
#include "kit/input.h"
#include "platform/dos/process.h"
#include "platform/pc/machine.h"
#include "platform/sound/setup.h"
#include "services/helpvariant.h"
#include "services/soundswitch.h"

int guard_from_arguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    // Skipping an empty argument also keeps a[1] from being read past its terminator. "/K" returns
    // 0, while "PK" is passed over.
    if (a[0] == 0 || a[0] == 'P' || a[0] == 'p') continue;
    if (a[1] == 'K' || a[1] == 'k') return 0;
  }
  return 1;
}

void start_coralhop(int argc, char** argv) {
  dos::startup(argc, argv);
  pc::startup();
  snd::startup();
  SetButtonBitsVariant(ButtonBits::kLive);
  SetHelpVariant(HelpVariant::kFull);
  SetSoundVariant(SoundVariant::kCurrent);
  // The start-up table: the kit's objects and the module objects, then the guard's entry.
  InputStartup();
  kit_graphics_startup();
  board_objects_startup();
  InitProgramGuard();

  DescriptionCheck(argc, argv, "Coralhop", "Coralhop");
  if (guard_from_arguments(argc, argv)) InstallProgramGuard();
}
