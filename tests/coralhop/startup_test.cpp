// Coralhop's start, run in a child process: the critical-error handler is there whatever
// the arguments, and an argument with K as its second letter keeps the rest of the program
// guard out, unless it is the install root.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/board/startup.h"
#include "guard/guard.h"
#include "kit/program.h"
#include "platform/pc/critical_error.h"
#include "tests/support/child_run.h"

void abt(int, int) {}
int instructions() { return 0; }

namespace {

TEST(CoralhopStart, TheCriticalErrorHandlerIsAlwaysInAndTheKSwitchKeepsTheGuardOut) {
  struct Case {
    std::vector<std::string> args;
    const char* report;  // "<handler is the guard's> <guard installed>"
  } cases[] = {
      {{"PQ:\\"}, "1 1"},
      {{"PQ:\\", "xK"}, "1 0"},
      {{"-k", "PQ:\\"}, "1 0"},
      {{"PK:\\"}, "1 1"},
      {{"PQ:\\", "K"}, "1 1"},  // one letter only: no second letter K
  };
  for (const Case& c : cases) {
    std::string line;
    for (const std::string& a : c.args) line += a + " ";
    const std::string report = suitetest::RunInChild([&] {
      std::vector<std::string> args = c.args;
      args.insert(args.begin(), "coralhop");
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      start_coralhop(static_cast<int>(args.size()), argv.data());
      suitetest::ChildReport(std::to_string(pc::critical_error_handler() == CriticalErrorHandler) + " " +
                             std::to_string(ProgramGuardInstalled()));
    });
    EXPECT_EQ(report, c.report) << line;
  }
}

}  // namespace
