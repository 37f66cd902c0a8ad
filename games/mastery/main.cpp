// Summitry, the mastery drill: up to three tries at a set of problems from the current
// objective's parameter groups, each judged on a chart against the objective's accuracy
// and speed standards; then the menu or the login program starts in its place.
#include <memory>

#include "drill/aparms.h"
#include "games/mastery/drillstate.h"
#include "games/mastery/pages.h"
#include "games/mastery/results.h"
#include "games/mastery/screen.h"
#include "guard/guard.h"
#include "kit/bitmap.h"
#include "kit/input.h"
#include "kit/program.h"
#include "platform/dos/crt.h"
#include "platform/dos/process.h"
#include "platform/pc/machine.h"
#include "platform/pc/ticks.h"
#include "platform/records/callblock.h"
#include "services/help.h"
#include "services/helpvariant.h"

// The F1 help: the text-only help window. The time it stays open counts neither against
// the problem being asked nor in the try's time per problem.
int instructions() {
  MasteryDrill& d = Drill();
  // Two clocks are read because the wait is charged in two units: ticks move the running problem's
  // start in ProblemTimer, seconds come off the try's total in main.
  const uint32_t ticks = pc::bios_ticks();
  const int32_t seconds = dos::time(nullptr);
  {
    // The inner block ends the Help object before the clocks are read again, so closing the window
    // counts as help time too.
    Help help(15, 5, 290, 180);
    help.AddText(d.standalone ? "%f014Welcome to Possum Dash!%n%n" : "%f014Welcome to Summitry!%n%n");
    help.AddText("%F015Objective :%n");
    help.AddText(
        "This game allows you to test your mastery of this math objective.  You will have three "
        "tries to solve the problems quickly and accurately enough to meet the mastery "
        "standard.%n%n");
    help.AddText("Instructions :%n");
    help.AddText("Answer the problems, then press %f011Enter%f015.%n%n");
    help.AddText("End of Game :%n");
    help.AddText(
        "The bar chart at the end shows how quickly and correctly you did all the problems.  "
        "When both bars are in the green area you have mastered this objective and should go "
        "on to try the next higher objective.");
    if (d.standalone)
      help.AddText(
          "  A check will be placed next to each level number you have already mastered.  Each "
          "time you master a new skill you help Pippa Possum get closer to home.");
    help.AddText("  GOOD LUCK!");
    help.display();
  }
  // Seconds add up over the whole try, while helpTicks holds just this stay until ProblemTimer
  // adds it to the problem's start and zeroes it.
  d.helpSeconds += dos::time(nullptr) - seconds;
  d.helpTicks = static_cast<int32_t>(pc::bios_ticks() - ticks);
  return 0;
}

int main(int argc, char** argv) {
  dos::startup(argc, argv);
  pc::startup();
  rm::startup();
  SetButtonBitsVariant(ButtonBits::kCopied);
  InputStartup();
  kit_graphics_startup();
  SetHelpVariant(HelpVariant::kTextOnly);
  StartDrill();
  InitProgramGuard();

  MasteryDrill& d = Drill();
  DescriptionCheck(argc, argv, "Possum Dash", "Mastered");
  InstallProgramGuard();
  d.group->GetHotKey()->RemoveKey(319);
  SetUpDisplay();
  DrawScreen();
  d.group->GetHotKey()->AddKey(27, exitabt);

  ReadMathParms(&d.groups, 0);
  d.count = d.groups[0].Problems;
  const int size = d.count > 0 ? d.count : 0;
  for (auto& array : d.problems) array = std::make_unique<Problem[]>(static_cast<size_t>(size));
  d.places = std::make_unique<Rectangle[]>(static_cast<size_t>(size));
  d.font->Set(15, 0, -1, -1, -1, -1, -1);

  for (d.attempt = 0; d.attempt < kTries; ++d.attempt) {
    d.helpSeconds = d.penaltySeconds = d.start = 0;
    d.tryEnded = false;
    GenerateTry();
    for (int next = 0; next < d.count;) {
      DrawPanel();
      const int first = next;
      next = ShowPage(first);
      if (d.start == 0) d.start = dos::time(nullptr);
      AskPage(first, next);
    }
    d.end = dos::time(nullptr);
    d.tryEnded = true;
    const int t = d.attempt;
    d.perProblem[t] = d.count > 0 ? static_cast<float>(d.end - d.start - d.helpSeconds - d.penaltySeconds) /
                                        static_cast<float>(d.count)
                                  : 0.0f;
    if (ShowResults()) break;
    DrawScreen();
  }
  abt(0, 0);
  return 0;
}
