// Waits for files that another open holds: the pause between two tries, and how long the
// waits last, for measuring many stations on one shared tree.
//
// With the setting SUITE_SHARE_LOG naming a file, a program appends one line to it for
// every wait that ends with the file opened:
//
//   <pid> <path> <refused opens> <real time waited, us> <time waited on the clock in force, us>
//
// The wait begins with the first open of the file that another open refused; it ends at
// the program's next open of the same file that goes through. When the program opens
// another file first, it gave that wait up and nothing is written. The setting is read
// when a wait begins; without it nothing is timed or written, and the opens that go
// through cost one test.
#pragma once
#include <cstdint>

namespace dos {

// The pause before the next try at a file that another open holds: `us` on the clock in
// force, and at least as long in real time. The holder may be a station outside that
// clock: under a script's clock, which moves only when slept on, a retry loop would
// otherwise spin a core and run the program's clock on by hours while it waits.
void share_retry_pause(int64_t us);

// An open of the file `path` (a host path) was refused: another open holds it.
void share_wait_refused(const char* path);
// An open of `path` went through (ends the wait for it, if there was one).
void share_wait_granted(const char* path);

}  // namespace dos
