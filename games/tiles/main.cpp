// Tessra, the falling-tile game: the pupil steers number, operator, equal-sign and
// wildcard tiles onto a board and scores for every equation they make; the menu program
// starts in its place when the pupil leaves.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "drill/aparms.h"
#include "games/tiles/finder.h"
#include "games/tiles/game.h"
#include "games/tiles/rules.h"
#include "games/tiles/screens.h"
#include "games/tiles/sounds.h"
#include "guard/guard.h"
#include "kit/bitmap.h"
#include "kit/draw.h"
#include "kit/errorbox.h"
#include "kit/fatal.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/input.h"
#include "kit/program.h"
#include "platform/dos/crt.h"
#include "platform/dos/process.h"
#include "platform/gx/gxtext.h"
#include "platform/pc/machine.h"
#include "platform/sound/setup.h"
#include "services/help.h"
#include "services/helpvariant.h"
#include "services/soundswitch.h"

namespace {

constexpr const char* kMenuProgram = "vestry.exe";
constexpr const char* kOwnName = "gTESSRA.EXE";

char g_level_path[80] = "";
// 1 unless the K switch was given.
int g_guard = 1;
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

// Any argument after the program name whose first letter is not P and whose second is K.
int guard_from_arguments(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    if (a[0] == 0 || a[0] == 'P' || a[0] == 'p') continue;
    if (a[1] == 'K' || a[1] == 'k') return 0;
  }
  return 1;
}

void read_switches(int argc, char** argv) {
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
      g_guard = 0;
    }
  }
}

void read_levels() {
  if (read_level_file(g_level_path, tessra_game()) != 0) {
    std::printf("Error: Unable to open %s\n", g_level_path);
    std::fflush(stdout);
    dos::exit(1);
  }
}

}  // namespace

int instructions() {
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindData("tsrahelp.txt", kLayoutMath));
  Help help(30, 10, 240, 180);
  help.ReadDataFile(path, kLayoutMath);
  help.display();
  return 0;
}

void abt(int error, int line) {
  // A leave asked for while leaving (the end of input during the error box) ends at once.
  static bool leaving = false;
  if (leaving) dos::exit(error);
  leaving = true;

  Font font(FindFont("smt18.gft", kLayoutMath));
  if (error != 0) std::printf("Error: %d on line %d\n", error, line);
  close_graphics(0);
  if (ProgramGuardInstalled()) RemoveProgramGuard();
  ThreeDBox(100, 90, 120, 20, 33, 34, 35);
  font.Plot("Returning to menu", 160, 100, 15, 34, txCENTER, txMIDDLE, 0);
  SetNumLock(1);
  std::fflush(stdout);

  std::vector<std::string> args;
  if (error != 0) {
    ErrorBox(error, line);
    args = {"a", kOwnName};
  } else {
    char score[16];
    std::snprintf(score, sizeof score, "r%ld", static_cast<long>(tessra_game().best));
    args = {kOwnName, score};
  }
  const int e = dos::exec(kMenuProgram, args);
  if (e != 0) {
    FatalError = static_cast<int16_t>(-100 - e);
    FatalLine = 630;
  }
  ErrorBox(FatalError, FatalLine);
  dos::exit(error);
}

int main(int argc, char** argv) {
  dos::startup(argc, argv);
  pc::startup();
  SetButtonBitsVariant(ButtonBits::kLive);
  InputStartup();
  kit_graphics_startup();
  SetHelpVariant(HelpVariant::kFull);
  SetSoundVariant(SoundVariant::kTessra);
  if (guard_from_arguments(argc, argv)) InitProgramGuard();
  snd::startup();
  screen_objects_startup();
  set_equation_counter(count_equation);

  set_level_path("tsralevl.dat");
  DescriptionCheck(argc, argv, "Tessra", "Tessra");
  read_switches(argc, argv);

  if (g_guard) InstallProgramGuard();
  dos::srand(static_cast<unsigned>(dos::time(nullptr)));
  read_levels();
  init_graphics();
  initial_sound();
  std::vector<MathParms> groups;
  const int count = ReadMathParms(&groups, 0);
  SetNumLock(0);
  run_games(groups.data(), count);
}
