// Leaving the drill: an error is shown and the program ends; otherwise the pupil is told
// where the drill goes, mastery is recorded, and the menu or the login program starts in
// its place.
#include <cstdio>
#include <string>
#include <vector>

#include "games/mastery/drillstate.h"
#include "guard/guard.h"
#include "kit/alpha.h"
#include "kit/draw.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/message.h"
#include "kit/program.h"
#include "platform/dos/process.h"
#include "platform/gx/gxkernel.h"

namespace {

constexpr const char* kModule = "SUMMITRY";
constexpr const char* kMenuProgram = "vestry.exe";
constexpr const char* kLoginProgram = "learn.exe";
// Far more groups than a record file holds; only a safety stop for the copy loops.
constexpr int kMaxGroups = 999;

// Records the mastered objective: its name and id, and its parameter groups in place of
// those of the last one (all MGROUP values emptied first, so none is left over).
void RecordMastery() {
  char value[kAlphaValueBuffer] = "";
  AlphaRead("COBJ", value);
  AlphaWrite("MOBJ", value);
  value[0] = 0;
  AlphaRead("CURRENTOBJ", value);
  AlphaWrite("MASTEROBJ", value);
  char key[kAlphaMaxKey + 1];
  for (int n = 1; n <= kMaxGroups; ++n) {
    std::snprintf(key, sizeof key, "MGROUP%d", n);
    value[0] = 0;
    if (AlphaRead(key, value) != 0) break;
    if (value[0] != 0 && AlphaWrite(key, "") != 0) break;
  }
  for (int n = 1; n <= kMaxGroups; ++n) {
    std::snprintf(key, sizeof key, "CGROUP%d", n);
    value[0] = 0;
    if (AlphaRead(key, value) != 0) break;
    if (value[0] == 0) continue;
    char target[kAlphaMaxKey + 1];
    std::snprintf(target, sizeof target, "MGROUP%d", n);
    if (AlphaWrite(target, value) != 0) break;
  }
}

[[noreturn]] void Start(const char* program, const std::vector<std::string>& args) {
  const int rc = dos::exec(program, args);
  GXSETMODE(gxTEXT);
  std::printf("Error: Unable to start %s (DOS error %d)\n", program, rc);
  dos::exit(255);
}

}  // namespace

void abt(int error, int line) {
  // A leave that comes while leaving (the idle time-out of the error box) ends at once.
  static bool leaving = false;
  if (leaving) {
    GXSETMODE(gxTEXT);
    dos::exit(0);
  }
  leaving = true;
  MasteryDrill& d = Drill();
  FreeProblems();
  if (error != 0) {
    char text[80];
    std::snprintf(text, sizeof text, "Error: %d, Line: %d, File: %s", error, line, kModule);
    message(0, "hlv16.gft", {text});
    GXSETMODE(gxTEXT);
    dos::exit(0);
  }
  RemoveProgramGuard();
  if (DebugDrill()) dos::exit(0);

  // Leaving on the third chart (Esc, or the idle time-out) is leaving after the third try.
  const bool to_menu = d.mastered || ThirdTryEnded() || d.standalone;
  ThreeDBox(100, 90, 120, 20, 33, 34, 35);
  Font own;
  Font& font = d.font ? *d.font : (own = FindFont("SMT18.GFT"));
  const char* text = d.standalone ? (d.mastered ? "Here's Pippa!" : "Returning to menu.")
                                  : (to_menu ? "Returning to menu." : "Returning to login.");
  font.Plot(text, 160, 100, 15, 0, txCENTER, txMIDDLE, 32);

  if (!to_menu) Start(kLoginProgram, {"d"});
  AlphaWrite("EXE", "VESTRY");
  if (d.mastered) RecordMastery();
  if (d.standalone)
    Start(kMenuProgram, {"gSUMMITRY.EXE", d.mastered ? "r1" : "r0"});
  Start(kMenuProgram, {"gSUMMITRY.EXE"});
}

// The drill's own orderly exit, in place of the kit's: Esc, the idle time-out and the
// remote exit request all leave through abt.
int exitabt() {
  abt(0, 0);
  return 0;
}
