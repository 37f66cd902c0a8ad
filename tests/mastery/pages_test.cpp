// Laying a try out in pages: rows, the page break and the last two pages sharing the rest.
#include <gtest/gtest.h>

#include <vector>

#include "games/mastery/pagelayout.h"

namespace {

// Lays out `count` problems of one size page after page; returns the page sizes.
std::vector<int> Pages(int count, int w, int h, std::vector<Rectangle>* places = nullptr) {
  std::vector<Rectangle> at(static_cast<size_t>(count));
  const auto measure = [w, h](int, int x, int y) {
    return Rectangle{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(w),
                     static_cast<int16_t>(h)};
  };
  std::vector<int> pages;
  for (int first = 0; first < count;) {
    const int next = LayOutPage(first, count, measure, at.data());
    EXPECT_GT(next, first);
    if (next <= first) break;
    pages.push_back(next - first);
    first = next;
  }
  if (places) *places = at;
  return pages;
}

TEST(Pages, FullPagesAndTheSharedRest) {
  // 60 x 30 problems: four to a row (x 15, 91, 167, 243), four rows (y 5, 45, 85, 125):
  // a fifth row at y 165 would end below 172.
  struct Case {
    int count;
    std::vector<int> pages;
  } cases[] = {
      {16, {16}},
      {17, {8, 9}},         // one left after a full page: the two pages share 17
      {20, {10, 10}},       // four left after a full page: the two pages share 20
      {40, {16, 12, 12}},   // 24 left after the first page; then 8 < 16 left
      {3, {3}},
  };
  for (const Case& c : cases) EXPECT_EQ(Pages(c.count, 60, 30), c.pages) << c.count;
}

TEST(Pages, RowsStartAt15AndMoveOnByTheProblemSizes) {
  std::vector<Rectangle> at;
  Pages(6, 60, 30, &at);
  const int xs[] = {15, 91, 167, 243, 15, 91};
  const int ys[] = {5, 5, 5, 5, 45, 45};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(at[static_cast<size_t>(i)].x, xs[i]) << i;
    EXPECT_EQ(at[static_cast<size_t>(i)].y, ys[i]) << i;
  }
  // The limit itself: 49-high rows at 5, 64, 123 end at 172 and fit; 50-high rows at
  // 5, 65, 125 would end at 175, so a page holds two rows and 12 problems share two pages.
  EXPECT_EQ(Pages(12, 60, 49), (std::vector<int>{12}));
  EXPECT_EQ(Pages(12, 60, 50), (std::vector<int>{6, 6}));
  // Narrower problems fill a row further: 30 wide gives six to a row (15 .. 245).
  Pages(7, 30, 30, &at);
  EXPECT_EQ(at[5].x, 245);
  EXPECT_EQ(at[5].y, 5);
  EXPECT_EQ(at[6].x, 15);
  EXPECT_EQ(at[6].y, 45);
}

}  // namespace
