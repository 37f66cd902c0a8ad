// Running a piece of a program's start in a child process, for tests of what a program
// sets up once for its whole run (and of what it undoes at exit).
#pragma once
#include <functional>
#include <string>

namespace suitetest {

// Runs `body` in a forked child under the scripted display (SUITE_SCRIPT names a script
// that only waits, so no input ends the child early) and gives back the text that the
// child passed to ChildReport, or "<no report>" when it passed none. The child ends
// after `body` through exit(0), so that its exit routines run.
std::string RunInChild(const std::function<void()>& body);

// Hands text back to the test; later calls replace it. Safe in an exit routine.
void ChildReport(const std::string& text);

}  // namespace suitetest
