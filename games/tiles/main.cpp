// Tessra, the falling-tile game: the pupil steers number, operator, equal-sign and
// wildcard tiles onto a board and scores for every equation they make; the menu program
// starts in its place when the pupil leaves.
#include <cstdio>
#include <string>
#include <vector>

#include "drill/aparms.h"
#include "games/tiles/game.h"
#include "games/tiles/rules.h"
#include "games/tiles/screens.h"
#include "games/tiles/sounds.h"
#include "games/tiles/startup.h"
#include "guard/guard.h"
#include "kit/draw.h"
#include "kit/errorbox.h"
#include "kit/fatal.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/program.h"
#include "platform/dos/crt.h"
#include "platform/dos/process.h"
#include "platform/gx/gxtext.h"
#include "services/help.h"

namespace {

constexpr const char* kMenuProgram = "vestry.exe";
constexpr const char* kOwnName = "gTESSRA.EXE";

void read_levels() {
  if (read_level_file(level_path(), tessra_game()) != 0) {
    std::printf("Error: Unable to open %s\n", level_path());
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
  start_tessra(argc, argv);
  dos::srand(static_cast<unsigned>(dos::time(nullptr)));
  read_levels();
  init_graphics();
  initial_sound();
  std::vector<MathParms> groups;
  const int count = ReadMathParms(&groups, 0);
  SetNumLock(0);
  run_games(groups.data(), count);
}
