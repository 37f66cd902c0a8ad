// The objective that the board-game tests pose: always 3 + 4, answered with 7, so that a
// script or a test knows the answer.
#pragma once

namespace suitetest {

// Writes the objective "add" ("Add two numbers.", 20 seconds a problem, to be mastered in
// 2 problems at 100 %) to the DOS path; false when it could not be built or written.
bool WriteAdditionObjective(const char* dos_path);

}  // namespace suitetest
