// ./run-sample given a program it does not know: it ends at once with code 2 and names
// every program it does know, that is every one its table of programs starts.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace {

// The programs of the script's table: the labels of its `case "$program" in` block.
std::vector<std::string> Programs(const std::string& script) {
  std::vector<std::string> names;
  const size_t from = script.find("case \"$program\" in");
  const size_t to = script.find("esac", from);
  if (from == std::string::npos || to == std::string::npos) return names;
  std::istringstream block(script.substr(from, to - from));
  const std::regex label(R"(^\s*([a-z]+)\)\s*$)");
  std::smatch m;
  for (std::string line; std::getline(block, line);)
    if (std::regex_match(line, m, label)) names.push_back(m[1]);
  return names;
}

TEST(RunSample, AnUnknownProgramNamesEveryKnownOne) {
  const std::vector<std::string> programs = Programs(suitetest::ReadFile(RUN_SAMPLE));
  ASSERT_GE(programs.size(), 6u);
  FILE* p = popen("'" RUN_SAMPLE "' no-such-program 2>&1", "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) out += buf;
  const int status = pclose(p);
  EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
  EXPECT_NE(out.find("unknown program 'no-such-program'"), std::string::npos) << out;
  for (const std::string& name : programs) {
    EXPECT_TRUE(std::regex_search(out, std::regex("\\b" + name + "\\b"))) << name << " missing from: " << out;
  }
}

}  // namespace
