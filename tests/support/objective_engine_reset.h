// The objective engine as a program finds it at start-up, for the tests and the fuzz
// harness that run the engine again and again in one process.
#pragma once

namespace suitetest {

// Empties the pools and the ring, clears every objective's saved swap, the values-list
// flags and the temporaries, and leaves no objective current.
void ResetObjectiveEngine();

}  // namespace suitetest
