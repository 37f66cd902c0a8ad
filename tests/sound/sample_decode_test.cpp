#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "abt_writer.h"
#include "kit/farheap.h"
#include "services/sounddrv.h"
#include "sound_fixture.h"
#include "tones.h"

namespace {

// A sample file: L, rate 8000, block size B, the first sample and the codes.
std::vector<uint8_t> abt(uint16_t count, uint8_t block, uint8_t first, std::vector<uint8_t> codes) {
  std::vector<uint8_t> f = {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8), 0x40, 0x1F,
                            block, 0xEE, 0xEE, 0xEE, first};
  for (uint8_t c : codes) f.push_back(c);
  return f;
}

// Decodes into a target of exactly L bytes followed by guard bytes that must stay.
std::vector<uint8_t> decode(const std::vector<uint8_t>& file, uint16_t* written = nullptr) {
  const uint16_t count = SndSampleCount(file.data(), static_cast<uint32_t>(file.size()));
  std::vector<uint8_t> target(count + 16u, 0xA5);
  const uint16_t n = SndDecodeSample(file.data(), static_cast<uint32_t>(file.size()), target.data());
  for (size_t i = count; i < target.size(); ++i) EXPECT_EQ(target[i], 0xA5) << "written past L at " << i;
  if (written) *written = n;
  target.resize(n);
  return target;
}

struct DecodeCase {
  const char* what;
  std::vector<uint8_t> file;
  std::vector<uint8_t> samples;
};

TEST(SampleDecode, DecodesLiteralsRunsAndDeltaBlocks) {
  const DecodeCase cases[] = {
      {"L = 1 reads no code", abt(1, 8, 77, {0xFF}), {77}},
      {"literals 80h and FFh", abt(3, 8, 9, {0x80, 0xFF}), {9, 0, 254}},
      {"an empty run goes on", abt(4, 8, 5, {0x40, 0x43}), {5, 5, 5, 5}},
      {"1-bit, step 1, indices 0, clamped", abt(9, 8, 0, {0x10, 0x00}), std::vector<uint8_t>(9, 0)},
      {"1-bit, step 1, indices 1", abt(9, 8, 0, {0x10, 0xFF}), {0, 1, 2, 3, 4, 5, 6, 7, 8}},
      {"2-bit, step 3", abt(9, 8, 100, {0x22, 0b00011011, 0b11100100}),
       {100, 94, 91, 94, 100, 106, 109, 106, 100}},
      {"4-bit, step 16: index 15 is -128", abt(3, 4, 200, {0x0F, 0xF0}), {200, 72, 0}},
      {"kind 3 is 4-bit too, step 1", abt(3, 4, 50, {0x30, 0x8F, 0x00}), {50, 51, 59}},
      {"a block sets the previous sample", abt(11, 8, 10, {0x10, 0xFF, 0x42}),
       {10, 11, 12, 13, 14, 15, 16, 17, 18, 18, 18}},
  };
  for (const DecodeCase& c : cases) {
    uint16_t n = 0;
    EXPECT_EQ(decode(c.file, &n), c.samples) << c.what;
    EXPECT_EQ(n, c.samples.size()) << c.what;
  }
}

TEST(SampleDecode, BrokenFilesNeverReadOrWritePastTheirEnds) {
  // Codes that promise more than L samples stop at L.
  EXPECT_EQ(decode(abt(3, 8, 1, {0x7F})), (std::vector<uint8_t>{1, 1, 1}));
  EXPECT_EQ(decode(abt(4, 8, 0, {0x10, 0xFF})), (std::vector<uint8_t>{0, 1, 2, 3}));
  // Codes that end early give the samples decoded so far.
  uint16_t n = 0;
  EXPECT_EQ(decode(abt(50, 8, 3, {0x42}), &n), (std::vector<uint8_t>{3, 3, 3}));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(decode(abt(50, 16, 0, {0x10, 0xFF})).size(), 9u);  // a block cut by the end
  // A block size that is not a multiple of 8 decodes B samples.
  EXPECT_EQ(decode(abt(20, 12, 0, {0x10, 0xFF, 0xFF})).size(), 13u);
  // No header, or no samples: nothing.
  const std::vector<uint8_t> short_file = {5, 0, 0x40, 0x1F, 8, 0, 0, 0};
  uint8_t target[8];
  EXPECT_EQ(SndSampleCount(short_file.data(), 8), 0);
  EXPECT_EQ(SndDecodeSample(short_file.data(), 8, target), 0);
  EXPECT_EQ(SndSampleRate(short_file.data(), 3), 0);
  EXPECT_EQ(SndSampleRate(short_file.data(), 8), 8000);
  EXPECT_EQ(decode(abt(0, 8, 1, {0x80})).size(), 0u);
}

TEST(SampleDecode, OurEncoderRoundTripsATone) {
  const std::vector<uint8_t> tone = Sweep(200, 2000, 0.2, 0.8);
  const std::vector<uint8_t> file = EncodeAbt(tone, kToneRate);
  EXPECT_LT(file.size(), tone.size());  // the blocks and runs do pack it
  EXPECT_EQ(SndSampleRate(file.data(), static_cast<uint32_t>(file.size())), kToneRate);
  const std::vector<uint8_t> back = decode(file);
  ASSERT_EQ(back.size(), tone.size());
  for (size_t i = 0; i < tone.size(); ++i) ASSERT_NEAR(back[i], tone[i], 3) << "sample " << i;
}

class SoundFile : public SoundTest {};

TEST_F(SoundFile, LoadsWholeFilesAndRefusesWhatItCannotHold) {
  std::vector<uint8_t> big(70000);
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7);
  const std::string path = sound_file("big.abt", big);
  int32_t size = -1;
  uint8_t* block = SndLoadFile(path.c_str(), &size);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(size, 70000);
  EXPECT_EQ(std::memcmp(block, big.data(), big.size()), 0);
  farfree(block);

  EXPECT_EQ(SndLoadFile("T:\\MATH\\SOUND\\NONE.ABT", &size), nullptr);
  size = -1;
  EXPECT_EQ(SndLoadFile(sound_file("empty.abt", {}).c_str(), &size), nullptr);
  EXPECT_EQ(size, 0);
  SetFarHeapLimit(1000);
  EXPECT_EQ(SndLoadFile(path.c_str(), nullptr), nullptr);
}

TEST_F(SoundFile, AFileShorterThanItsSizeGivesWhatWasReadAndSilenceAfterIt) {
  // A system file that says 4096 bytes and reads only a few stands in for a file that
  // shrinks between sizing and reading, or a read that ends early.
  const char* host = "/sys/devices/system/cpu/online";
  struct stat st {};
  if (::stat(host, &st) != 0 || st.st_size != 4096) GTEST_SKIP() << "no such system file here";
  std::string text;
  {
    std::ifstream in(host, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  ASSERT_FALSE(text.empty());
  ASSERT_LT(text.size(), 4096u);
  ASSERT_EQ(::symlink(host, drive.host("math/sound/short.abt").c_str()), 0);
  // A block of the same size freed with other bytes in it, which the next one may reuse.
  void* before = farmalloc(4096);
  ASSERT_NE(before, nullptr);
  std::memset(before, 0xA5, 4096);
  farfree(before);
  int32_t size = -1;
  uint8_t* block = SndLoadFile("T:\\MATH\\SOUND\\SHORT.ABT", &size);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(size, 4096);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(block), text.size()), text);
  EXPECT_EQ(std::vector<uint8_t>(block + text.size(), block + 4096), std::vector<uint8_t>(4096 - text.size(), 0));
  farfree(block);
}

}  // namespace
