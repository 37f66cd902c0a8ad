// The kit's PCX reader: run-length decoding into Temp images, pictures of our writer,
// and files that do not fit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "kit/farheap.h"
#include "kit/fatal.h"
#include "kit/pcxdecode.h"
#include "kit/tempbuffer.h"
#include "tests/gx/gx_fixture.h"

namespace {

// A 128-byte header giving xmax, ymax and bytes per line (xmin = ymin = 0), then data.
std::vector<uint8_t> pcx(int xmax, int ymax, int line, std::vector<uint8_t> data) {
  // Only the low bytes of the sizes are filled in, so they go up to 255. A test that needs more
  // sets the high byte itself, as too_big does with byte 67.
  std::vector<uint8_t> f(128 + data.size(), 0);
  std::copy(data.begin(), data.end(), f.begin() + 128);
  f[0] = 0x0A;
  f[2] = 1;
  f[3] = 8;
  f[8] = static_cast<uint8_t>(xmax);
  f[10] = static_cast<uint8_t>(ymax);
  f[65] = 1;
  f[66] = static_cast<uint8_t>(line);
  return f;
}

std::vector<uint8_t> decode(const std::vector<uint8_t>& file, int* result) {
  // The image is made exactly as large as the reader asks and filled with 0xEE, so bytes it leaves
  // alone can be recognised. If the size is 0, a 4-byte block keeps the pointer usable while the
  // reader is still told 0.
  const uint32_t size = qpcxTempSize(file.data(), static_cast<uint32_t>(file.size()));
  std::vector<uint8_t> image(size ? size : 4, 0xEE);
  *result = qpcxBufferTemp(file.data(), static_cast<uint32_t>(file.size()), image.data(), size);
  return image;
}

}  // namespace

TEST(KitPcxDecode, RunsFillRowsAndStopAtThePicture) {
  // A byte from C0h up is a run: its low six bits are the count and the next byte is the colour.
  // C6h 07h gives six 7s, which cross from the first row of four into the second. FFh asks for 63
  // pixels when 7 are missing, and C1h C5h is how a single C5h has to be stored.
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    std::vector<uint8_t> pixels;
  } cases[] = {
      {"a run spans two rows", {0xC6, 0x07, 0x01, 0x02}, {7, 7, 7, 7, 7, 7, 1, 2}},
      {"a run longer than what is missing is cut", {0x03, 0xFF, 0x05, 0x09}, {3, 5, 5, 5, 5, 5, 5, 5}},
      {"a count of 0 gives nothing", {0xC0, 0x09, 0xC8, 0x04}, {4, 4, 4, 4, 4, 4, 4, 4}},
      {"a run of one carries a value above BFh", {0xC1, 0xC5, 0xC7, 0x00}, {0xC5, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    // A 3 x 2 picture kept with 4 bytes a line: a 4 x 2 Temp image in a 14-byte block.
    const std::vector<uint8_t> file = pcx(2, 1, 4, c.data);
    // 4 bytes of width and height, 4 * 2 = 8 pixels and 2 spare bytes make 14. The pixels are
    // therefore bytes 4 to 11.
    EXPECT_EQ(qpcxTempSize(file.data(), static_cast<uint32_t>(file.size())), 14u);
    int result = -99;
    std::vector<uint8_t> image = decode(file, &result);
    EXPECT_EQ(result, 0) << c.what;
    EXPECT_EQ(q_TempWidth(image.data()), 4) << c.what;
    EXPECT_EQ(q_TempHeight(image.data()), 2) << c.what;
    EXPECT_EQ(std::vector<uint8_t>(image.begin() + 4, image.begin() + 12), c.pixels) << c.what;
    EXPECT_EQ(image[12], 0xEE) << c.what << ": the spare bytes are not written";
  }
}

TEST(KitPcxDecode, BrokenImagesAreRefusedWithoutWritingPastTheImage) {
  int result = 0;
  // The only run gives 5 of the 8 pixels.
  std::vector<uint8_t> image = decode(pcx(2, 1, 4, {0xC5, 0x07}), &result);
  EXPECT_EQ(result, kPcxNoFile) << "the data ends before the last pixel";
  EXPECT_EQ(image[4 + 4], 7);
  EXPECT_EQ(image[4 + 5], 0) << "pixels not reached are 0";

  const std::vector<uint8_t> file = pcx(2, 1, 4, {0xC8, 0x01});
  // 10 bytes are fewer than the 14 needed, so the call must refuse before it writes the first
  // pixel.
  std::vector<uint8_t> small(10, 0xEE);
  EXPECT_EQ(qpcxBufferTemp(file.data(), static_cast<uint32_t>(file.size()), small.data(), 10), kPcxNoFile);
  EXPECT_EQ(small[4], 0xEE);

  const std::vector<uint8_t> header_only(file.begin(), file.begin() + 100);
  EXPECT_EQ(qpcxTempSize(header_only.data(), 100), 0u);
  EXPECT_EQ(qpcxBufferTemp(header_only.data(), 100, small.data(), 10), kPcxNoFile);
  std::vector<uint8_t> no_rows = pcx(2, 1, 4, {});
  no_rows[6] = 5;  // ymin after ymax
  EXPECT_EQ(qpcxTempSize(no_rows.data(), static_cast<uint32_t>(no_rows.size())), 0u);
}

TEST(KitPcxDecode, PicturesOfOurWriterLoadWithTheirPaddingColumn) {
  gxtest::TempDir dir;
  // Odd width and runs of more than 63 pixels.
  sample::Picture pic(131, 3, 0);
  for (int x = 0; x < 131; ++x) {
    // 0xD0 lies in the range of the run bytes, so the writer cannot store it as a plain pixel.
    pic.at(x, 0) = 0xD0;
    pic.at(x, 1) = static_cast<uint8_t>(x);
    // 100 equal pixels need more than one run, since a count goes no higher than 63.
    pic.at(x, 2) = x < 100 ? 3 : 4;
  }
  const std::string file = dir.file("odd.pcx");
  ASSERT_TRUE(sample::write_pcx(file, pic));
  TempPtr image = nullptr;
  ASSERT_EQ(qpcxFileTemp(file.c_str(), &image), 0);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(q_TempWidth(image), 132);
  EXPECT_EQ(q_TempHeight(image), 3);
  bool same = true;
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 131; ++x) same &= image[4 + y * 132 + x] == pic.at(x, y);
    same &= image[4 + y * 132 + 131] == 0;
  }
  EXPECT_TRUE(same);
  // The decoded block belongs to the caller and came from the far heap.
  farfree(image);
}

TEST(KitPcxDecode, FilesThatCannotBeReadOrHeld) {
  gxtest::TempDir dir;
  // A pointer that is not null at the start, so the check for null proves that the failed load
  // cleared it.
  TempPtr image = reinterpret_cast<TempPtr>(1);
  EXPECT_EQ(qpcxFileTemp(dir.file("missing.pcx").c_str(), &image), kPcxNoFile);
  EXPECT_EQ(image, nullptr);
  uint8_t* block = nullptr;
  uint32_t size = 0;
  EXPECT_EQ(qpcxFileBuffer(dir.file("missing.pcx").c_str(), &block, &size), kPcxNoFile);

  const std::string big = dir.file("big.pcx");
  // 65536 is one more than 16 bits can count. The file is refused as too large even though the
  // heap is not limited here.
  ASSERT_TRUE(sample::write_file(big, std::vector<uint8_t>(65536, 0)));
  EXPECT_EQ(qpcxFileBuffer(big.c_str(), &block, &size), kNoMemory);
  // 300 x 300 decodes to more than one block holds.
  const std::string wide = dir.file("wide.pcx");
  ASSERT_TRUE(sample::write_pcx(wide, sample::Picture(300, 300, 1)));
  EXPECT_EQ(qpcxFileTemp(wide.c_str(), &image), kNoMemory);


  // The codes stay set from one failure to the next, so they are cleared before each check that
  // reads them.
  FatalError = FatalLine = TempFatalError = 0;
  TempBuffer later;
  // The assignment loads the file and its value is the height of the picture: 0 after a failure, 5
  // for the 6 x 5 picture below.
  EXPECT_EQ(later = dir.file("missing.pcx").c_str(), 0);
  EXPECT_EQ(TempFatalError, -1);
  EXPECT_EQ(FatalError, -1);
  EXPECT_EQ(FatalLine, 16);
  const std::string ok = dir.file("ok.pcx");
  ASSERT_TRUE(sample::write_pcx(ok, sample::Picture(6, 5, 2)));
  EXPECT_EQ(later = ok.c_str(), 5);
  EXPECT_EQ(later.Width(), 6);
  // A load that succeeds sets this code back to 0; it was still -1 from the missing file.
  EXPECT_EQ(TempFatalError, 0);

  // The picture itself is good, so the refusal can only come from the heap.
  SetFarHeapLimit(0);
  EXPECT_EQ(qpcxFileTemp(ok.c_str(), &image), kNoMemory);
  SetFarHeapLimit(kFarHeapUnlimited);
}

TEST(KitPcxDecode, BrokenFilesAreReportedThroughTheKitsCodes) {
  gxtest::TempDir dir;
  const std::vector<uint8_t> whole = pcx(2, 1, 4, {0xC8, 0x01});
  std::vector<uint8_t> no_rows = whole;
  no_rows[6] = 5;  // ymin after ymax
  std::vector<uint8_t> no_line = whole;
  no_line[66] = 0;
  std::vector<uint8_t> too_big = pcx(255, 255, 254, {});
  // The high byte adds 256 to the 254, and 510 * 256 = 130560 pixels are more than one block can
  // take.
  too_big[67] = 1;  // 510 bytes a line over 256 rows
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;  // empty with `missing`: no file at all
    bool missing;
    int load;  // qpcxFileTemp and TempBuffer assignment
  } cases[] = {
      {"missing", {}, true, kPcxNoFile},
      {"empty", {}, false, kPcxNoFile},
      {"shorter than its header", std::vector<uint8_t>(whole.begin(), whole.begin() + 100), false, kPcxNoFile},
      {"no rows", no_rows, false, kPcxNoFile},
      {"no bytes per line", no_line, false, kPcxNoFile},
      {"data ends before the last pixel", pcx(2, 1, 4, {0xC5, 0x07}), false, kPcxNoFile},
      {"more pixels than one block holds", too_big, false, kNoMemory},
  };
  for (const auto& c : cases) {
    const std::string file = dir.file("broken.pcx");
    // All cases share one file name, so the file of the case before must go, or a missing file
    // would not be missing.
    std::remove(file.c_str());
    if (!c.missing) {
      ASSERT_TRUE(sample::write_file(file, c.bytes)) << c.what;
    }
    TempPtr image = reinterpret_cast<TempPtr>(1);
    EXPECT_EQ(qpcxFileTemp(file.c_str(), &image), c.load) << c.what;
    EXPECT_EQ(image, nullptr) << c.what;

    // The loading constructor reports every failure as no memory, at its own line.
    FatalError = FatalLine = TempFatalError = 0;
    TempBuffer made(file.c_str());
    EXPECT_EQ(made.ptr, nullptr) << c.what;
    EXPECT_EQ(TempFatalError, kNoMemory) << c.what;
    EXPECT_EQ(FatalError, kNoMemory) << c.what;
    EXPECT_EQ(FatalLine, 22) << c.what;

    // Assigning the file name passes the load's own result on.
    FatalError = FatalLine = TempFatalError = 0;
    // A second, empty buffer, so its result does not depend on what the constructor above left
    // behind.
    TempBuffer assigned;
    EXPECT_EQ(assigned = file.c_str(), 0) << c.what;
    EXPECT_EQ(TempFatalError, c.load) << c.what;
    EXPECT_EQ(FatalError, c.load) << c.what;
    EXPECT_EQ(FatalLine, 16) << c.what;
  }
  // Leaves no code behind for the tests that run after this one.
  FatalError = FatalLine = TempFatalError = 0;
}
