#include "kit/program.h"

// Weak, so that a program's own exitabt takes its place at link time.
__attribute__((weak)) int exitabt() {
  abt(0, 0);
  return 0;
}
