#include "games/tiles/startup.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "games/tiles/finder.h"
#include "games/tiles/game.h"
#include "games/tiles/screens.h"
#include "guard/guard.h"
#include "kit/bitmap.h"
#include "kit/findfile.h"
#include "kit/input.h"
#include "platform/dos/process.h"
#include "platform/pc/machine.h"
#include "platform/sound/setup.h"
#include "services/changeimage.h"
#include "services/helpvariant.h"
#include "services/soundswitch.h"

namespace {

char g_level_path[80] = "";
// The dmp switch's value: kept, used by nothing.
std::string g_dump_name;

[[noreturn]] void fail(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
  dos::exit(1);
}

void set_level_path(const char* name) {
  std::snprintf(g_level_path, sizeof g_level_path, "%s", FindData(name, kLayoutMath));
}

bool same_letters(const char* a, const char* b) {
  for (; *b != 0; ++a, ++b)
    if (std::tolower(static_cast<unsigned char>(*a)) != *b) return false;
  return true;
}

// The switches after the program name; the value of a switch that takes one is never a
// switch itself. Returns 0 when K was given (the program guard stays out), else 1.
int read_switches(int argc, char** argv) {
  int guard = 1;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (a[0] == 0) continue;
    const char second = static_cast<char>(std::toupper(static_cast<unsigned char>(a[1])));
    if (second == 'L') {
      // The level number is read; every game starts at the first level all the same.
      if (i + 1 < argc) (void)std::atoi(argv[++i]);
    } else if (a[0] == 'P' || a[0] == 'p') {
      continue;
    } else if (same_letters(a + 1, "dl")) {
      if (i + 1 >= argc) fail("Error: Argument dl has no associated value.\n");
      set_level_path(argv[++i]);
    } else if (same_letters(a + 1, "dmp")) {
      if (i + 1 >= argc) fail("Error: Argument dmp has no associated value.\n");
      g_dump_name = argv[++i];
    } else if (second == 'K') {
      guard = 0;
    }
  }
  return guard;
}

}  // namespace

void start_tessra(int argc, char** argv) {
  dos::startup(argc, argv);
  pc::startup();
  snd::startup();
  SetButtonBitsVariant(ButtonBits::kLive);
  SetHelpVariant(HelpVariant::kFull);
  SetSoundVariant(SoundVariant::kTessra);
  SetChangeImageVariant(ChangeImageVariant::kWholePicture);
  // The start-up table: the kit's objects and the module objects, then the guard's entry.
  InputStartup();
  kit_graphics_startup();
  screen_objects_startup();
  set_equation_counter(count_equation);
  InitProgramGuard();

  set_level_path("tsralevl.dat");
  DescriptionCheck(argc, argv, "Tessra", "Tessra");
  if (read_switches(argc, argv)) InstallProgramGuard();
}

const char* level_path() { return g_level_path; }
