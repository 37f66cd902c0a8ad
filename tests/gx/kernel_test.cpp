// GX Kernel: display type, mode, palette and virtual-buffer figures.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gx/gxerrors.h"
#include "platform/gx/gxkernel.h"
#include "platform/pc/video.h"

TEST(GxKernel, GraphicsModeNeedsTheVgaDisplayType) {
  EXPECT_EQ(GXSETDISPLAY(3), gxERR_DISPLAY);
  // The display type outlives a single test, so the refusal can be checked only while none has
  // been chosen in this process.
  if (GXGETDISPLAY() == 0) {
    EXPECT_EQ(GXSETMODE(gxGRAPHICS), gxERR_NODISPLAY);
  }
  ASSERT_EQ(GXSETDISPLAY(gxVGA_13), gxSUCCESS);
  EXPECT_EQ(GXGETDISPLAY(), gxVGA_13);
  ASSERT_EQ(GXSETMODE(gxGRAPHICS), gxSUCCESS);
  EXPECT_EQ(pc::bios_video_mode(), 0x13);
  EXPECT_EQ(GXGETMODE(), gxGRAPHICS);
  EXPECT_EQ(GXSETMODE(7), gxERR_MODE);
  // Goes back to text mode, so the BIOS mode is seen to change in both directions.
  ASSERT_EQ(GXSETMODE(gxTEXT), gxSUCCESS);
  EXPECT_EQ(pc::bios_video_mode(), 0x03);
  EXPECT_EQ(GXGETMODE(), gxTEXT);
}

TEST(GxKernel, PaletteGoesToTheDacAndBack) {
  uint8_t palette[768], back[768];
  // The mask keeps values in 0..63, the six bits a DAC register holds; i = 13 gives 65 and is
  // stored as 1. Larger values could not come back unchanged.
  for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>((i * 5) & 0x3F);
  ASSERT_EQ(GXSETDISPLAYPALETTE(palette), gxSUCCESS);
  uint8_t dac[768];
  pc::dac_read(0, 256, dac);
  EXPECT_EQ(0, std::memcmp(dac, palette, 768));
  ASSERT_EQ(GXGETDISPLAYPALETTE(back), gxSUCCESS);
  EXPECT_EQ(0, std::memcmp(back, palette, 768));
  EXPECT_EQ(GXSETDISPLAYPALETTE(nullptr), gxERR_BADPARAM);
}

TEST(GxKernel, VirtualBufferFigures) {
  // 10 x 10 pixels at one byte each make 100 bytes; the other 16 come on top of the pixels.
  EXPECT_EQ(GXVIRTUALSIZE(gxVGA_13, 10, 10), 116);
  EXPECT_EQ(GXVIRTUALSIZE(2, 10, 10), gxERR_DISPLAY);
  EXPECT_EQ(GXVIRTUALSIZE(gxVGA_13, 0, 10), gxERR_RANGE);
  EXPECT_EQ(GXVIRTUALFREE(gxEMM), 0);
  EXPECT_EQ(GXVIRTUALFREE(9), gxERR_MEMTYPE);
  EXPECT_EQ(GXSETUSERMALLOC(nullptr, nullptr, nullptr), gxERR_BADPARAM);
}
