// Coralhop, the fish board game: the pupil plays against the computer on a 6 x 6 board
// and earns each move by answering a maths problem in the problem bar; the menu program
// starts in its place when the pupil leaves.
#include <cstdint>
#include <cstdio>
#include <new>
#include <string>
#include <vector>

#include "games/board/game.h"
#include "games/board/pieces.h"
#include "games/board/screens.h"
#include "games/board/startup.h"
#include "guard/guard.h"
#include "kit/draw.h"
#include "kit/errorbox.h"
#include "kit/fatal.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/program.h"
#include "platform/dos/crt.h"
#include "platform/dos/process.h"
#include "platform/gx/gxkernel.h"
#include "platform/gx/gxtext.h"
#include "platform/gx/pcxtoolkit.h"
#include "problembar/probbar.h"
#include "services/help.h"
#include "services/music.h"
#include "services/soundswitch.h"

namespace {

constexpr const char* kMenuProgram = "vestry.exe";
constexpr const char* kOwnName = "gcoralhop.EXE";

// Ends the program directly, without the cleanup and the return to the menu that abt performs.
[[noreturn]] void fail(const char* message) {
  std::fputs(message, stdout);
  std::fflush(stdout);
  dos::exit(1);
}

// Sets display, mode and palette in that order, and any nonzero result leaves through abt. The
// palette comes from the board picture itself, so the picture is later drawn in its own colours.
void set_up_display() {
  if (const int r = GXSETDISPLAY(gxVGA_13)) {
    std::printf("Error: Unable to set display(%d)\n", r);
    abt(1, 232);
  }
  if (const int r = GXSETMODE(gxGRAPHICS)) {
    std::printf("Error: Unable to set mode(%d)\n", r);
    abt(1, 238);
  }
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindImage("reefbrd3.pcx", kLayoutMath));
  uint8_t palette[768];
  if (const int r = PCXGETFILEPALETTE(gxVGA_13, path, palette)) {
    std::printf("Error: Unable to get palette(%d)\n", r);
    abt(1, 245);
  }
  if (const int r = GXSETDISPLAYPALETTE(palette)) {
    std::printf("Error: Unable to set palette(%d)\n", r);
    abt(1, 251);
  }
}

void start_sound() {
  init_sound();
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindSound("fishback.xmi", kLayoutMath));
  // The nothrow form gives null when memory runs out, which the test below depends on.
  game_music = new (std::nothrow) BackgroundMusic(path);
  if (!game_music) fail("Error: Unable to allocate background sound.\n");
  game_music->Play();
}

void make_problem_bar() {
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindData("fishbar.atr", kLayoutMath));
  // The bar receives instructions as a function to call, along with the path of its attribute
  // file.
  game_bar = new (std::nothrow) fdp_prob_bar(instructions, path);
  if (!game_bar) fail("Error: Unable to allocate problem bar.\n");
}

// Starts the menu program in place of this one; returns only when that failed.
void start_menu(const std::vector<std::string>& args) {
  const int error = dos::exec(kMenuProgram, args);
  if (error != 0) {
    FatalLine = 2869;
    // An exec error of 2 is reported as -102.
    FatalError = static_cast<int16_t>(-100 - error);
  }
  ErrorBox(FatalError, FatalLine);
  // Every path ends here, so nothing after a call of start_menu runs; abt relies on this to keep
  // its error and normal endings apart.
  dos::exit(255);
}

}  // namespace

int instructions() {
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindData("fishhelp.txt", kLayoutMath));
  Help help(30, 10, 240, 180);
  help.ReadDataFile(path, kLayoutMath);
  help.display();
  return 0;
}

// Releases what the program made once, then starts the menu. It can be called at any stage of
// start-up: set_up_display may fail before the bar and the music exist, hence the null tests.
void abt(int code, int line) {
  // A leave asked for while leaving (the end of input during the error box) ends at once.
  static bool leaving = false;
  if (leaving) dos::exit(code == 0 ? 0 : 255);
  leaving = true;

  if (game_bar) {
    // The bar writes its mastered record while it still exists, so this precedes the delete.
    game_bar->WriteMastered();
    delete game_bar;
    game_bar = nullptr;
  }
  board_objects_shutdown();
  if (game_music) {
    game_music->Stop();
    delete game_music;
    game_music = nullptr;
  }
  if (ProgramGuardInstalled()) RemoveProgramGuard();

  ThreeDBox(100, 90, 120, 20, 33, 34, 35);
  {
    // The inner block destroys the font before the error box or the menu takes over.
    Font font(FindFont("smt18.gft", kLayoutMath));
    font.Plot("Returning to menu", 160, 100, 15, 34, txCENTER, txMIDDLE, 0);
  }
  if (code != 0) {
    ErrorBox(code, line);
    // After an error the menu gets "a" and this program's name; a normal leave passes the name
    // first and then the score.
    start_menu({"a", kOwnName});
  }
  char score[16];
  // A best score of 70000 is passed as "r70000".
  std::snprintf(score, sizeof score, "r%ld", static_cast<long>(best_score));
  start_menu({kOwnName, score});
}

int main(int argc, char** argv) {
  // Runs before the display, sound and problem bar are set up. Those are made once and serve every
  // game.
  start_coralhop(argc, argv);
  dos::srand(static_cast<unsigned>(dos::time(nullptr)));
  set_up_display();
  start_sound();
  make_problem_bar();
  // The loop has no exit of its own; the program leaves from inside a game, for example through
  // abt when Esc is pressed on the level screen.
  for (;;) play_game();
}
