// TempBuffer: blank images, grabbing the screen, drawing back, copies and sizes, and
// running out of memory.
#include <gtest/gtest.h>

#include "kit/farheap.h"
#include "kit/fatal.h"
#include "kit/tempbuffer.h"
#include "tests/gx/gx_fixture.h"

using gxtest::clear_screen;
using gxtest::px;

namespace {

// Runs the body with a far heap that gives nothing, then lifts the limit again.
template <typename F>
void without_memory(F body) {
  // The limit is global, so it must be lifted before any later test allocates. An ASSERT that
  // fails inside body only returns from body, so the last line still runs.
  SetFarHeapLimit(0);
  body();
  SetFarHeapLimit(kFarHeapUnlimited);
}

// These globals keep their values between tests, so each block clears them to see its own failure.
void reset_errors() { FatalError = FatalLine = TempFatalError = 0; }

}  // namespace

TEST(KitTempBuffer, BlankImageIsAllocatedWithASpareByteARow) {
  TempBuffer b(5, 3, 9);
  ASSERT_NE(b.ptr, nullptr);
  // Four header bytes, the pixels and one spare byte a row: 4 + 15 + 3 = 22 here, and 4 + 64000 +
  // 200 = 64204 for a full screen.
  EXPECT_EQ(farmsize(b.ptr), q_TempSize(5, 3));
  EXPECT_EQ(q_TempSize(320, 200), 64204u);
  EXPECT_EQ(q_TempWidth(b.ptr), 5);
  EXPECT_EQ(q_TempHeight(b.ptr), 3);
  for (uint32_t i = 4; i < q_TempSize(5, 3); ++i) EXPECT_EQ(b.ptr[i], 9) << i;
  EXPECT_EQ(b.Width(), 5);
  b.Clear();
  EXPECT_EQ(b.ptr, nullptr);
  EXPECT_EQ(b.Width(), 0) << "an empty buffer reports no size";
  EXPECT_EQ(b.Height(), 0);
}

TEST(KitTempBuffer, GrabAndPlotTheScreen) {
  clear_screen(0);
  for (int x = 0; x < 6; ++x) px(100 + x, 50) = static_cast<uint8_t>(x + 1);
  TempBuffer b;
  b.Get(0, 0, 0, 0);
  EXPECT_EQ(b.ptr, nullptr) << "nothing to grab with no size";
  EXPECT_EQ(b.width, 0);
  b.Get(100, 50, 6, 1);
  ASSERT_NE(b.ptr, nullptr);
  const TempPtr first = b.ptr;
  // Takes columns 101 to 106: the values 2 to 6, then the cleared 0 of column 106.
  b.Get(101, 50, 0, 0);  // the current size again
  EXPECT_EQ(b.ptr, first) << "the same size reuses the image";
  EXPECT_EQ(b.ptr[4], 2);
  b.Plot(10, 10);
  EXPECT_EQ(px(10, 10), 2);
  EXPECT_EQ(px(14, 10), 6);
  EXPECT_EQ(px(15, 10), 0) << "the column beyond the screen reads as 0";
  b.Get(318, 199, 4, 2);  // partly off the screen
  EXPECT_EQ(b.Width(), 4);
  b.Plot(316, 198);  // drawn partly off the screen: cut
  EXPECT_EQ(px(316, 198), 0);
}

TEST(KitTempBuffer, TransparentPartsLeaveTheScreenUnderColourZero) {
  TempBuffer b(2, 10, 0);
  for (int r = 0; r < 10; ++r) b.ptr[4 + r * 2] = static_cast<uint8_t>(10 + r);
  clear_screen(7);
  // Starts at image row 2 and draws three rows, so 12, 13 and 14 land on y 30 to 32 and y 33 stays
  // 7.
  b.PlotTransPart(20, 30, 2, 3);
  EXPECT_EQ(px(20, 30), 12);
  EXPECT_EQ(px(20, 32), 14);
  EXPECT_EQ(px(20, 33), 7);
  EXPECT_EQ(px(21, 30), 7) << "colour 0 is transparent";
  // Only rows 8 and 9 exist, so y 30 and 31 get 18 and 19, while y 32 keeps the 14 of the draw
  // before.
  b.PlotTransPart(20, 30, 8, 5);  // asks for rows the image does not have
  EXPECT_EQ(px(20, 31), 19);
  EXPECT_EQ(px(20, 32), 14);
  clear_screen(7);
  b.PlotTrans(0, 0);
  EXPECT_EQ(px(0, 9), 19);
  EXPECT_EQ(px(1, 9), 7);
}

TEST(KitTempBuffer, CopiesAreIndependentAndSizesKeepPixels) {
  TempBuffer a(3, 2, 4);
  TempBuffer b;
  b = a;
  ASSERT_NE(b.ptr, a.ptr);
  a.ptr[4] = 8;
  EXPECT_EQ(b.ptr[4], 4);
  EXPECT_EQ(b.Width(), 3);
  TempBuffer& same = b;
  b = same;
  EXPECT_EQ(b.ptr[5], 4) << "assigning a buffer to itself keeps it";
  TempBuffer empty;
  b = empty;
  EXPECT_EQ(b.ptr, nullptr);

  EXPECT_EQ(a.Size(3, 2), 0);
  EXPECT_EQ(a.ptr[4], 8) << "the same size keeps the pixels";
  EXPECT_EQ(a.Size(4, 4), 0);
  EXPECT_EQ(q_TempWidth(a.ptr), 4);
  EXPECT_EQ(a.Height(), 4);
}

TEST(KitTempBuffer, OutOfMemoryLeavesTheBufferEmptyAndSaysWhere) {
  reset_errors();
  without_memory([] {
    TempBuffer b(10, 10, 0);
    EXPECT_EQ(b.ptr, nullptr);
  });
  EXPECT_EQ(FatalError, kNoMemory);
  EXPECT_EQ(TempFatalError, kNoMemory);
  // FatalLine tells which operation failed: 16 for the constructor, 23 for Get and for copying, 19
  // for Size.
  EXPECT_EQ(FatalLine, 16);

  reset_errors();
  TempBuffer g;
  without_memory([&] { g.Get(0, 0, 5, 5); });
  EXPECT_EQ(g.ptr, nullptr);
  EXPECT_EQ(FatalLine, 23);
  EXPECT_EQ(g.width, 5);
  g.Plot(0, 0);  // draws nothing

  reset_errors();
  TempBuffer src(2, 2, 1), copy;
  without_memory([&] { copy = src; });
  EXPECT_EQ(copy.ptr, nullptr);
  EXPECT_EQ(copy.width, 2) << "the size is taken over even so";
  EXPECT_EQ(FatalLine, 23);

  reset_errors();
  without_memory([&] { EXPECT_EQ(copy.Size(3, 3), kNoMemory); });
  EXPECT_EQ(FatalLine, 19);
  // The limit is lifted by now, so this fails on size alone: 4 + 80000 + 200 = 80204 bytes.
  EXPECT_EQ(TempBuffer(400, 200, 0).ptr, nullptr) << "more than one block holds";
}
