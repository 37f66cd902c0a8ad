// Tessra's start and exit, run in a child process: the critical-error handler is there
// whatever the arguments, the K switch (and only a K switch) keeps the rest of the program
// guard out, and the screen objects are destroyed at exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "games/tiles/screenobjects.h"
#include "games/tiles/startup.h"
#include "guard/guard.h"
#include "kit/farheap.h"
#include "kit/input.h"
#include "kit/program.h"
#include "platform/pc/critical_error.h"
#include "tests/support/child_run.h"

void abt(int, int) {}
int instructions() { return 0; }

namespace {

using suitetest::ChildReport;
using suitetest::RunInChild;

// Starts the game with the arguments (after the program name) and reports
// "<critical-error handler is the guard's> <guard installed> <level file>".
std::string Start(std::vector<std::string> args) {
  return RunInChild([&] {
    args.insert(args.begin(), "tessra");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    start_tessra(static_cast<int>(args.size()), argv.data());
    ChildReport(std::to_string(pc::critical_error_handler() == CriticalErrorHandler) + " " +
                std::to_string(ProgramGuardInstalled()) + " " + level_path());
  });
}

TEST(TessraStart, TheCriticalErrorHandlerIsAlwaysInAndOnlyTheKSwitchKeepsTheGuardOut) {
  struct Case {
    std::vector<std::string> args;
    const char* report;
  } cases[] = {
      {{"PQ:\\"}, "1 1 Q:\\DATA\\tsralevl.dat"},
      {{"PQ:\\", "/K"}, "1 0 Q:\\DATA\\tsralevl.dat"},
      {{"PQ:\\", "-k"}, "1 0 Q:\\DATA\\tsralevl.dat"},
      // The level file named after dl is no switch, whatever its second letter.
      {{"PQ:\\", "-dl", "xK.dat"}, "1 1 Q:\\DATA\\xK.dat"},
      // Nor is the level number after L.
      {{"PQ:\\", "-L", "xK"}, "1 1 Q:\\DATA\\tsralevl.dat"},
      // An install root whose second letter is K.
      {{"PK:\\"}, "1 1 K:\\DATA\\tsralevl.dat"},
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    EXPECT_EQ(Start(c.args), c.report) << line;
  }
}

// What the far heap held once the game had started.
uint32_t g_held_after_start = 0;

void ReportAtExit() {
  ChildReport(std::to_string(farcoreleft() == g_held_after_start) + " " +
              std::to_string(curstate == &topstate) + " " + std::to_string(ProgramGuardInstalled()));
}

TEST(TessraStart, TheScreenObjectsAreDestroyedAtExit) {
  const std::string report = RunInChild([] {
    // Registered first, so it runs after every exit routine of the program.
    (void)farcoreleft();
    std::atexit(ReportAtExit);
    char name[] = "tessra", root[] = "PQ:\\";
    char* argv[] = {name, root, nullptr};
    start_tessra(2, argv);
    g_held_after_start = farcoreleft();
    // A picture and a sprite showing it, as a level leaves them.
    ScreenObjects& objects = screen_objects();
    objects.marker.Size(20, 3);
    objects.marker_sprite = objects.anim.AddOb(objects.marker, 53, 186, 0, 0, -1, -1, 16);
    objects.anim.Update();
    ChildReport("started");
  });
  // The far heap is back where it was, the game's input state is gone, the guard is out.
  EXPECT_EQ(report, "1 1 0");
}

}  // namespace
