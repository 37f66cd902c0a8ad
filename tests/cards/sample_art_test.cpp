// The sample tree's card pictures fit the board: 38 x 38 cards whose back uses the
// highlight colour, 32 x 32 play-mode pictures, and 200 x 160 hidden pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "kit/farheap.h"
#include "kit/pcxdecode.h"

namespace {

namespace fs = std::filesystem;

// Reads the real pictures from the tree named by SUITE_SAMPLE_TREE and is skipped, not failed,
// when there is none.
TEST(SampleCardArt, PicturesHaveTheSizesTheBoardUses) {
  fs::path tree;
  // The variable may be unset, and a path must not be built from a null pointer.
  if (const char* t = std::getenv("SUITE_SAMPLE_TREE")) tree = t;
  const fs::path images = tree / "MATH" / "IMAGES";
  // With an empty tree the path would be relative and could hit a folder under the current
  // directory.
  if (tree.empty() || !fs::exists(images / "fcard.pcc")) GTEST_SKIP() << "sample tree not built";
  struct Case {
    const char* name;
    int w, h;
  } cases[] = {{"fcard.pcc", 38, 38},   {"rcard.pcc", 38, 38},   {"1Player.pcc", 32, 32},
               {"2Player.pcc", 32, 32}, {"MPlayer.pcc", 32, 32}, {"^00.pcc", 200, 160},
               {"^16.pcc", 200, 160}};
  for (const Case& c : cases) {
    TempPtr image = nullptr;
    ASSERT_EQ(qpcxFileTemp((images / c.name).string().c_str(), &image), 0) << c.name;
    EXPECT_EQ(q_TempWidth(image), c.w) << c.name;
    EXPECT_EQ(q_TempHeight(image), c.h) << c.name;
    if (std::string(c.name) == "fcard.pcc") {
      int highlight = 0;
      // Each comparison adds 0 or 1, so this counts the pixels of colour 4 among 38 x 38 = 1444.
      for (int i = 0; i < c.w * c.h; ++i) highlight += q_TempPixels(image)[i] == 4;
      EXPECT_GT(highlight, 0) << "the cursor's card must show its highlight";
    }
    // The decoder allocates the image and the caller has to free it.
    farfree(image);
  }
}

}  // namespace
