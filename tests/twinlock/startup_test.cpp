// Twinlock's start and exit, run in a child process: the game's objects are made before the
// program guard's entry (so the guard's critical-error handler is in place once they are
// there, and its keyboard guard is not yet), and they are destroyed at exit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "games/cards/gameobjects.h"
#include "games/cards/startup.h"
#include "guard/guard.h"
#include "kit/farheap.h"
#include "platform/pc/critical_error.h"
#include "tests/support/child_run.h"

void abt(int, int) {}
int instructions() { return 0; }

namespace {

using suitetest::ChildReport;
using suitetest::RunInChild;

uint32_t g_free_before_objects = 0;

// The game starts on the sample tree, as drive Q:.
void StartOnSampleTree() {
  setenv("DOSDRIVE_Q", std::getenv("SUITE_SAMPLE_TREE"), 1);
  char name[] = "twinlock", root[] = "PQ:\\";
  char* argv[] = {name, root, nullptr};
  start_twinlock(2, argv);
}

void ReportAtExit() {
  ChildReport(std::to_string(Game.group == nullptr && Game.small == nullptr &&
                             Game.large == nullptr && Game.music == nullptr &&
                             Game.enter == nullptr && Game.effects[0] == nullptr) +
              " " + std::to_string(farcoreleft() == g_free_before_objects) + " " +
              std::to_string(ProgramGuardInstalled()));
}

TEST(TwinlockStart, ObjectsComeBeforeTheGuardsEntryAndGoAtExit) {
  const std::string started = RunInChild([] {
    StartOnSampleTree();
    ChildReport(std::to_string(Game.group != nullptr && Game.small != nullptr &&
                               Game.music != nullptr) +
                " " + std::to_string(pc::critical_error_handler() == CriticalErrorHandler) +
                " " + std::to_string(ProgramGuardInstalled()));
  });
  EXPECT_EQ(started, "1 1 0");

  const std::string at_exit = RunInChild([] {
    // Registered first, so it runs after every exit routine of the program.
    g_free_before_objects = farcoreleft();
    std::atexit(ReportAtExit);
    StartOnSampleTree();
    InstallProgramGuard();
    ChildReport("started");
  });
  // Every object is gone, the far heap holds what it held before them, the guard is out.
  EXPECT_EQ(at_exit, "1 1 0");
}

}  // namespace
