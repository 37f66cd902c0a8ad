#include "tests/support/program_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/temp_tree.h"

namespace suitetest {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Outcome RunProgram(const ProgramRun& run, const std::string& script) {
  const std::string& dir = run.folder;
  // The temporary stream closes at the end of this statement, so the script is complete before the
  // program starts.
  std::ofstream(dir + "script.txt") << script;
  std::string cmd = "cd " + dir + " && env";
  // The -u options must precede the settings, because env stops reading options at the first
  // NAME=value.
  for (const std::string& name : run.unset) cmd += " -u " + name;
  for (const std::string& setting : run.env)
    if (!setting.empty()) cmd += " " + setting;
  cmd += " SUITE_SCRIPT=" + dir + "script.txt SUITE_STUB_LOG=" + dir + "stub.log PATH=" +
         (run.stubs ? BuildDir() + "/stubbin:" : std::string()) + "/usr/bin:/bin " + run.program;
  if (!run.args.empty()) cmd += " " + run.args;
  cmd += " > " + dir + "out.txt 2>&1";
  const int status = std::system(cmd.c_str());
  Outcome r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(dir + "out.txt");
  return r;
}

std::string ShellArgs(const std::vector<std::string>& args) {
  std::string line;
  for (const std::string& a : args) {
    if (!line.empty()) line += ' ';
    line += "'" + a + "'";
  }
  return line;
}

std::string StubLog(const std::string& folder) { return ReadFile(folder + "stub.log"); }

}  // namespace suitetest
