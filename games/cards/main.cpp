// Twinlock, the card matching game: the pupil turns up cards over a hidden picture and
// keeps the pairs whose problems have the same answer, alone or with a partner at another
// station; the menu program starts in its place when the pupil leaves.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "games/cards/cardart.h"
#include "games/cards/cardparms.h"
#include "games/cards/flow.h"
#include "games/cards/gameobjects.h"
#include "games/cards/protocol.h"
#include "games/cards/startup.h"
#include "games/cards/station.h"
#include "games/tiles/fliplay.h"
#include "guard/guard.h"
#include "kit/bitmap.h"
#include "kit/draw.h"
#include "kit/errorbox.h"
#include "kit/font.h"
#include "kit/input.h"
#include "kit/program.h"
#include "platform/dos/crt.h"
#include "platform/dos/process.h"
#include "platform/gx/gxkernel.h"
#include "platform/pc/machine.h"
#include "platform/pc/ticks.h"
#include "platform/pc/video.h"
#include "platform/sound/setup.h"
#include "services/changeimage.h"
#include "services/help.h"
#include "services/helpvariant.h"
#include "services/music.h"
#include "services/soundswitch.h"

namespace {

constexpr const char* kMenuProgram = "vestry.exe";
constexpr const char* kOwnName = "gTWINLOCK.EXE";
constexpr int kExecFailLine = 930;

const char* const kHelpTwoStations[] = {
    "%f014Welcome to Pair Quest!%f015%n%n",
    "Objective :%n",
    "Find pairs of cards with matching answers.%n%n",
    "Instructions :%n",
    ("Use arrows to choose whether to play by yourself or with others.  Use the arrow keys to "
     "pick a card, then press %f002Enter%f015.  Answer the problem and press "
     "%f002Enter%f015.  Try to pick another card that has the same answer.  If they match, "
     "you get to keep the cards.%n%n"),
    "End of Game :%n",
    ("The game ends when you have turned over all the cards.  The one with the most cards "
     "wins.  You will also get more points if you find the matches quickly.  GOOD LUCK!%n"),
};

const char* const kHelpOnePupil[] = {
    "%f014Welcome to Pair Quest!%n%n",
    "%f015Objective :%n",
    "Find pairs of cards with matching answers.%n%n",
    "Instructions :%n",
    ("Use the arrow keys to pick a card, then press %f002Enter%f015.  Answer the problem and "
     "press %f002Enter%f015.  Try to pick another card that has the same answer.  If they "
     "match, you get to keep the cards.%n%n"),
    "End of Game :%n",
    ("The game ends when you have turned over all the cards.  You will also get more points "
     "if you find the matches quickly.  GOOD LUCK!%n"),
};

bool debug_leave() {
  return !CardParms.empty() && (CardParms[0].Flags & MathFlag::debug) != 0;
}

// Starts the menu program in place of this one; ends the program when that fails.
[[noreturn]] void start_menu(const std::vector<std::string>& args) {
  const int error = dos::exec(kMenuProgram, args);
  if (error != 0) {
    ErrorBox(-100 - error, kExecFailLine);
  } else {
    ErrorBox(0, 0);
  }
  dos::exit(255);
}

}  // namespace

int instructions() {
  const uint32_t since = pc::bios_ticks();
  Help help(30, 10, 240, 180);
  if (NetworkMode() != 0) {
    for (const char* text : kHelpTwoStations) help.AddText(text);
  } else {
    for (const char* text : kHelpOnePupil) help.AddText(text);
  }
  help.display();
  exclude_window_time(since);
  return 0;
}

void abt(int code, int line) {
  // Telling the partner can fail (the game file is gone) and leave through abt again:
  // that inner leave finds phase 3 already set, so it tells nobody and goes on to the
  // error box and the menu with its own error. A leave asked for once the program is past
  // that point (the end of input during one of the boxes below) would only go round
  // again, and ends the program at once.
  enum Stage { kPlaying, kTellingPartner, kLeaving };
  static Stage stage = kPlaying;
  if (stage == kLeaving) dos::exit(255);
  stage = kTellingPartner;
  leave_game();
  stage = kLeaving;

  pending_error = pending_line = 0;
  if (Game.music != nullptr) Game.music->Stop();
  if (ProgramGuardInstalled()) RemoveProgramGuard();
  delete Game.anim;
  Game.anim = nullptr;

  if (debug_leave()) {
    GXSETMODE(gxTEXT);
    if (code != 0) std::printf("Error %d on line %d\n", code, line);
    std::fflush(stdout);
    dos::exit(255);
  }
  ThreeDBox(100, 90, 120, 20, 33, 34, 35);
  if (Game.large != nullptr) {
    Game.large->Set(15, 34, 2, 4, 0, -1, -1);
    Game.large->Plot("Returning to menu", 160, 100);
  }
  if (Flow.score > Flow.best) Flow.best = Flow.score;
  if (code != 0 || Flow.best == 0) {
    if (code != 0) ErrorBox(code, line);
    start_menu({"a", kOwnName});
  }
  char score[16];
  std::snprintf(score, sizeof score, "r%ld", static_cast<long>(Flow.best));
  start_menu({kOwnName, score});
}

int main(int argc, char** argv) {
  start_twinlock(argc, argv);

  dos::srand(static_cast<unsigned>(dos::time(nullptr)));
  DescriptionCheck(argc, argv, "Pair Quest", "Points");
  pending_error = pending_line = 0;
  delete_stale_games();
  ReadMathParms(&CardParms, 1);
  if (argc > 1 && (argv[1][0] == 'd' || argv[1][0] == 'D') && !CardParms.empty()) {
    CardParms[0].Flags |= MathFlag::debug;
  }
  Game.picture_count = NetworkMode() != 0 ? 17 : 15;
  // The text screen is cleared directly rather than through the command interpreter.
  pc::bios_set_video_mode(3);
  init_game_screen();
  AdjustCardParms(CardParms.data(), static_cast<int>(CardParms.size()));
  init_sound();
  name_cheer_sounds();
  LiveRecord.connection = kNoPlayMode;
  for (;;) play_game();
}
