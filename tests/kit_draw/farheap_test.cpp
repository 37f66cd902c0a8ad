// The far heap lasts as long as the program: statics of any file may hold its blocks
// and give them back as the program ends.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "kit/farheap.h"

namespace {

// Holds one block until the program ends; it is built before the heap gives its first
// block, as the drill's state is, so it goes after anything built later.
struct HeldUntilExit {
  void* block = nullptr;
  ~HeldUntilExit() {
    const bool known = farmsize(block) == 64;
    const uint32_t before = farcoreleft();
    farfree(block);
    const bool given_back = farcoreleft() == before + 64;
    if (!known || !given_back) ::_exit(3);
  }
};

TEST(FarHeap, OutlivesTheStaticsThatFreeIntoItAtExit) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");  // a fresh process: the heap unused yet
  EXPECT_EXIT(
      {
        static HeldUntilExit held;
        SetFarHeapLimit(1000);
        held.block = farmalloc(64);
        if (!held.block) ::_exit(2);
        std::exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
