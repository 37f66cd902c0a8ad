/*
 * Checks the program side of the DOS layer: the command tail, starting another program, the leave
 * hooks and the environment. Calls that replace or end the process run in a forked child, and the
 * parent judges them by the exit code and by files the child wrote on T:. The tail and its tokens
 * are state of the whole process, set by startup or set_command_tail. Codes such as 7, 99 and 100
 * + rc tell a started program, a body that returned and a failed start apart.
 */
#include "platform/dos/process.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/dos/errors.h"
#include "platform/dos/process_setup.h"
#include "temp_drive.h"

namespace {

TEST(DosProcess, CommandTailJoinsArgumentsAndKeepsDosLength) {
  char prog[] = "x", q[] = "Q", p[] = "PD:\\MATHROOT";
  char* argv[] = {prog, q, p, nullptr};
  dos::startup(3, argv);
  // The program name is left out and the other arguments are joined with one space each.
  EXPECT_STREQ(dos::command_tail(), "Q PD:\\MATHROOT");
  ASSERT_EQ(dos::command_tokens().size(), 2u);
  EXPECT_EQ(dos::command_tokens()[1], "PD:\\MATHROOT");
  EXPECT_EQ(dos::program_path()[1], ':');  // the test program itself, in DOS form

  dos::set_command_tail(std::string(200, 'a').c_str());
  // A longer tail is cut to 126 characters and not refused.
  EXPECT_EQ(std::string(dos::command_tail()).size(), 126u);
  dos::set_command_tail("  two   spaced ");
  EXPECT_EQ(dos::command_tokens(), (std::vector<std::string>{"two", "spaced"}));
  // Clears the tail, which would otherwise stay set for later tests in this process.
  dos::set_command_tail("");
}

// Runs dos::exec in a child with PATH set to `path`; returns the child's exit code.
int exec_in_child(const std::string& path, const char* program, const std::vector<std::string>& args) {
  pid_t pid = ::fork();
  if (pid == 0) {
    ::setenv("PATH", path.c_str(), 1);
    int rc = dos::exec(program, args);
    ::_exit(100 + rc);  // only reached when the start failed
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal has no exit code and gives -1, which matches none of the expected
  // values.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DosProcess, ExecFindsADosNameAlongPathAndPassesArgumentsApart) {
  TempDrive t;
  std::string out = t.host("args.txt");
  // The script writes one argument per line, so an argument split at a space would show as an
  // extra line, and its exit code 7 proves that it ran.
  t.write("bin/vestry", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > " + out + "\nexit 7\n");
  ::chmod(t.host("bin/vestry").c_str(), 0755);
  // The first folder does not exist, so the search has to go on to the second.
  std::string path = "/nonexistent:" + t.host("bin");
  // The ".exe" is dropped and the case ignored to find "vestry". The semicolon and "$HOME" must
  // arrive untouched, which they would not if a shell read the arguments.
  EXPECT_EQ(exec_in_child(path, "vestry.exe", {"gCORAL.EXE", "r12", "a b;rm -rf x", "$HOME"}), 7);
  EXPECT_EQ(t.read("args.txt"), "gCORAL.EXE\nr12\na b;rm -rf x\n$HOME\n");
  // A DOS path to the program.
  EXPECT_EQ(exec_in_child("/nonexistent", "T:\\BIN\\VESTRY.EXE", {"x"}), 7);
  EXPECT_EQ(t.read("args.txt"), "x\n");
  EXPECT_EQ(exec_in_child(path, "learn.exe", {}), 100 + dos::kErrFileNotFound);
}

// Where the leave hooks of a child write what they did.
std::string g_leave_log;
// Each hook appends its own digit, so the log shows both the order and the number of runs: "21"
// means the hook registered last ran first, and each ran once.
void note_first() { std::system(("printf 1 >> " + g_leave_log).c_str()); }
void note_second() { std::system(("printf 2 >> " + g_leave_log).c_str()); }

// Runs `body` in a child that has registered both hooks; the child's exit code.
template <typename Body>
int leave_in_child(Body body) {
  pid_t pid = ::fork();
  if (pid == 0) {
    dos::at_leave(note_first);
    dos::at_leave(note_second);
    body();
    ::_exit(99);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DosProcess, LeaveHooksRunOnceOnEveryWayOutOfTheirOwnProcess) {
  TempDrive t;
  // Has to be set before the fork, since the child's hooks read their own copy of it.
  g_leave_log = t.host("leave.txt");
  t.write("bin/vestry", "#!/bin/sh\nexit 7\n");
  ::chmod(t.host("bin/vestry").c_str(), 0755);
  const struct {
    const char* what;
    void (*body)();
    int code;
    const char* log;
  } cases[] = {
      {"exit", [] { dos::exit(3); }, 3, "21"},
      {"the end of main", [] { std::exit(0); }, 0, "21"},
      {"exec", [] { dos::exec("T:\\BIN\\VESTRY.EXE", {}); }, 7, "21"},
      {"a forked child leaves first",
       [] {
         // The inner child inherits the registered hooks but must not run them when it leaves;
         // otherwise the log would hold more than one "21".
         if (pid_t child = ::fork(); child == 0) {
           dos::exit(0);
         } else {
           ::waitpid(child, nullptr, 0);
         }
         dos::exit(4);
       },
       4, "21"},
      {"_exit, as when killed: nothing runs", [] { ::_exit(5); }, 5, ""},
  };
  for (const auto& c : cases) {
    // Empties the log so that one case's digits cannot count for the next.
    t.write("leave.txt", "");
    EXPECT_EQ(leave_in_child(c.body), c.code) << c.what;
    EXPECT_EQ(t.read("leave.txt"), c.log) << c.what;
  }
}

TEST(DosProcess, EnvironmentIsReadThrough) {
  ::setenv("NID", "1234", 1);
  EXPECT_STREQ(dos::get_env("NID"), "1234");
  ::unsetenv("NID");
  EXPECT_EQ(dos::get_env("NID"), nullptr);
}

}  // namespace
