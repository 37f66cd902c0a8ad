/*
 * Decodes FLI frames held in memory and compares the resulting pixels, palette and return codes
 * with what the chunks describe. Chunk data comes from the sample encoders or is written out byte
 * by byte; ChunkBytes puts a header before it and Decode hands the result to fli_decode_frame.
 * TestScreen receives the output and has a guard strip behind its pixels, in which a write past
 * the end shows. Screen contents carry over from one Decode to the next within a test, so the
 * order of the calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "games/tiles/flidecode.h"
#include "sample/fli/fli_writer.h"

namespace {

using sample::Bytes;

// At 320 bytes a row this covers more than twelve rows past the end of the screen.
constexpr int kGuard = 4096;

// A screen with guard bytes after its 64,000 pixels, and the DAC runs it was told of.
struct TestScreen {
  // Pixels start as 9 and guard bytes as 0xEE, so untouched pixels and damaged guards can both be
  // recognised.
  TestScreen() : memory(64000 + kGuard, 0xEE) {
    screen.pixels = memory.data();
    std::memset(screen.pixels, 9, 64000);
    screen.set_dac = [](int first, int count, const uint8_t*) { runs().push_back({first, count}); };
    runs().clear();
  }
  // Static because the set_dac callback captures nothing and cannot reach its TestScreen. The list
  // is shared by all instances, and the constructor empties it.
  static std::vector<std::pair<int, int>>& runs() {
    static std::vector<std::pair<int, int>> r;
    return r;
  }
  bool GuardIntact() const {
    for (int i = 64000; i < 64000 + kGuard; ++i) {
      if (memory[i] != 0xEE) return false;
    }
    return true;
  }
  uint8_t at(int x, int y) const { return memory[y * 320 + x]; }
  std::vector<uint8_t> memory;
  FliScreen screen;
};

// One chunk as a frame's data.
Bytes ChunkBytes(uint16_t type, const Bytes& data) {
  // The header takes six bytes, a 32-bit size that counts the header itself and a 16-bit type; a
  // chunk without data therefore has size 6.
  Bytes b(6, 0);
  sample::put32(b, 0, static_cast<uint32_t>(data.size() + 6));
  sample::put16(b, 4, type);
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

// The chunk count is passed apart from the data, so a test can claim more chunks than the frame
// holds.
int Decode(TestScreen& s, const Bytes& frame, int chunks, int x = 0, int y = 0) {
  return fli_decode_frame(frame.data(), frame.size(), chunks, x, y, s.screen);
}

std::vector<uint8_t> Picture(uint8_t seed) {
  std::vector<uint8_t> p(64000);
  // Values stay within 1 to 200, because 0 is transparent in byte runs and deltas. Two seeds less
  // than 200 apart give pictures that differ in every pixel.
  for (int i = 0; i < 64000; ++i) p[i] = static_cast<uint8_t>(1 + (i / 7 + (i % 320) / 40 + seed) % 200);
  return p;
}

TEST(FliDecode, ColorPacketsSkipAndChangeColoursRunningOn) {
  TestScreen s;
  sample::ColorPacket a{2, {10, 20, 30, 70, 1, 2}};  // colours 2 and 3; 70 keeps 6 bits
  sample::ColorPacket b{1, {5, 6, 7}};                // colour 5
  ASSERT_EQ(Decode(s, ChunkBytes(kFliColor, sample::fli_color({a, b})), 1), kFliOk);
  EXPECT_EQ(s.screen.palette[6], 10);
  // Colour n starts at palette byte 3 * n, so byte 9 is the red of colour 3. 70 & 63 leaves 6.
  EXPECT_EQ(s.screen.palette[9], 70 & 63);
  EXPECT_EQ(s.screen.palette[15], 5);
  EXPECT_EQ(s.screen.palette[12], 0);  // colour 4 skipped
  EXPECT_EQ(TestScreen::runs(), (std::vector<std::pair<int, int>>{{2, 2}, {5, 1}}));

  // A count of 0 changes all 256 colours; colours past the last one go nowhere.
  sample::ColorPacket all{0, std::vector<uint8_t>(768, 33)};
  // The count is a single byte and cannot hold 256, which is why 0 stands for it; 768 bytes are
  // 256 colours of three.
  ASSERT_EQ(Decode(s, ChunkBytes(kFliColor, sample::fli_color({all})), 1), kFliOk);
  EXPECT_EQ(TestScreen::runs().back(), (std::pair<int, int>{0, 256}));
  // Thirty bytes are ten colours, but from colour 255 on there is room for one, which ends at
  // palette byte 767.
  sample::ColorPacket past{255, std::vector<uint8_t>(30, 1)};
  ASSERT_EQ(Decode(s, ChunkBytes(kFliColor, sample::fli_color({past})), 1), kFliOk);
  EXPECT_EQ(TestScreen::runs().back(), (std::pair<int, int>{255, 1}));
  EXPECT_EQ(s.screen.palette[767], 1);
}

TEST(FliDecode, ByteRunsAndDeltasRebuildThePicturesAndZeroIsTransparent) {
  TestScreen s;
  std::vector<uint8_t> first = Picture(0), second = Picture(3);
  ASSERT_EQ(Decode(s, ChunkBytes(kFliBrun, sample::fli_brun(first.data())), 1), kFliOk);
  EXPECT_TRUE(std::equal(first.begin(), first.end(), s.memory.begin()));
  // The delta holds the changes from first to second, so it needs the picture decoded just before
  // it.
  ASSERT_EQ(Decode(s, ChunkBytes(kFliLc, sample::fli_lc(first.data(), second.data())), 1), kFliOk);
  EXPECT_TRUE(std::equal(second.begin(), second.end(), s.memory.begin()));

  // Zeros in a byte-run picture and in a delta leave what lies under them.
  std::vector<uint8_t> holes = second;
  // The screen already shows second; with these 40 pixels zero in the data, the old ones must
  // remain.
  for (int x = 100; x < 140; ++x) holes[50 * 320 + x] = 0;
  ASSERT_EQ(Decode(s, ChunkBytes(kFliBrun, sample::fli_brun(holes.data())), 1), kFliOk);
  EXPECT_EQ(s.at(120, 50), second[50 * 320 + 120]);
  Bytes lc = {10, 0, 1, 0,   // line 10, one line
              2,             // two packets
              5, 3, 7, 0, 8,  // skip 5, literal 7 0 8
              1, 0xFC, 0};   // skip 1, a run of four zeros
  // The literal ends at column 7, the skip of 1 leads from 8 to 9, and 0xFC is -4 as a signed
  // byte, so the run covers columns 9 to 12.
  ASSERT_EQ(Decode(s, ChunkBytes(kFliLc, lc), 1), kFliOk);
  EXPECT_EQ(s.at(5, 10), 7);
  EXPECT_EQ(s.at(6, 10), second[10 * 320 + 6]);
  EXPECT_EQ(s.at(7, 10), 8);
  for (int x = 9; x < 13; ++x) EXPECT_EQ(s.at(x, 10), second[10 * 320 + x]);
}

TEST(FliDecode, DeltaAndRunLinesStartAtThePositionBlackAndCopyFillTheScreen) {
  TestScreen s;
  Bytes lc = {0, 0, 1, 0, 1, 0, 0xFE, 44};  // line 0: a run of two 44s
  ASSERT_EQ(Decode(s, ChunkBytes(kFliLc, lc), 1, 30, 20), kFliOk);
  EXPECT_EQ(s.at(30, 20), 44);
  EXPECT_EQ(s.at(31, 20), 44);
  EXPECT_EQ(s.at(0, 0), 9);

  std::vector<uint8_t> pic = Picture(5);
  pic[0] = 0;
  Bytes two = ChunkBytes(kFliBlack, {});
  const Bytes copy = ChunkBytes(kFliCopy, sample::fli_copy(pic.data()));
  const Bytes other = ChunkBytes(99, {1, 2, 3});
  two.insert(two.end(), other.begin(), other.end());
  two.insert(two.end(), copy.begin(), copy.end());
  // The unknown chunk type 99 counts as one of the three and is passed over by its size. The copy
  // fills the screen from its top left corner in spite of the position (30, 20).
  ASSERT_EQ(Decode(s, two, 3, 30, 20), kFliOk);
  EXPECT_TRUE(std::equal(pic.begin(), pic.end(), s.memory.begin()));  // 0 copied too
  ASSERT_EQ(Decode(s, ChunkBytes(kFliBlack, {}), 1), kFliOk);
  EXPECT_EQ(std::count(s.memory.begin(), s.memory.begin() + 64000, 0), 64000);
  EXPECT_TRUE(s.GuardIntact());
}

TEST(FliDecode, LinesPastTheScreenAreDropped) {
  TestScreen s;
  std::vector<uint8_t> pic = Picture(1);
  ASSERT_EQ(Decode(s, ChunkBytes(kFliBrun, sample::fli_brun(pic.data())), 1, 200, 150), kFliOk);
  EXPECT_EQ(s.at(200, 150), pic[0]);
  Bytes lc = {0xFF, 0x7F, 3, 0, 1, 0xFF, 0x81, 5, 1, 0, 0x81, 5, 1, 0, 0x81, 5};
  ASSERT_EQ(Decode(s, ChunkBytes(kFliLc, lc), 1, 319, 199), kFliOk);
  EXPECT_TRUE(s.GuardIntact());
}

TEST(FliDecode, LengthsThatDoNotFitAreErrors) {
  const std::vector<uint8_t> pic = Picture(2);
  const Bytes brun = sample::fli_brun(pic.data());
  struct Broken {
    const char* what;
    Bytes frame;
    int chunks;
  };
  auto cut = [](Bytes b, size_t n) {
    b.resize(b.size() - n);
    return b;
  };
  Bytes small = ChunkBytes(kFliBlack, {});
  // Below the six bytes that the header alone takes.
  sample::put32(small, 0, 3);
  Bytes big = ChunkBytes(kFliBlack, {});
  // One byte more than the frame has.
  sample::put32(big, 0, 7);
  // Each entry asks for more bytes than are there, or gives a size that cannot be right. The
  // literal of 9, for example, is followed by one byte, and the two colours need six bytes but get
  // three.
  const Broken cases[] = {
      {"chunk size below its header", small, 1},
      {"chunk past the frame", big, 1},
      {"more chunks than the frame holds", ChunkBytes(kFliBlack, {}), 2},
      {"half a chunk header", Bytes{9, 0, 0}, 1},
      {"byte runs cut short", ChunkBytes(kFliBrun, cut(brun, 1)), 1},
      {"delta lines past the chunk", ChunkBytes(kFliLc, {0, 0, 5, 0, 1, 0, 2, 7}), 1},
      {"literal past the chunk", ChunkBytes(kFliLc, {0, 0, 1, 0, 1, 0, 9, 7}), 1},
      {"copy short of a screen", ChunkBytes(kFliCopy, Bytes(63999, 4)), 1},
      {"colours past the chunk", ChunkBytes(kFliColor, {1, 0, 0, 2, 1, 2, 3}), 1},
  };
  for (const auto& c : cases) {
    // A new screen for each case, so a damaged guard is blamed on the right one.
    TestScreen s;
    EXPECT_EQ(Decode(s, c.frame, c.chunks), kFliShort) << c.what;
    EXPECT_TRUE(s.GuardIntact()) << c.what;
  }
}

TEST(FliDecode, HeadersAreChecked) {
  sample::FliWriter w(14);
  w.Frame();
  // The argument replaces the frame count in the header, so it says 7 although one frame was
  // written.
  const Bytes file = w.File(7);
  FliFileHeader h;
  ASSERT_EQ(fli_parse_header(file.data(), file.size(), &h), kFliOk);
  EXPECT_EQ(h.frames, 7);
  EXPECT_EQ(h.speed, 14);
  // One byte less than the 128-byte file header.
  EXPECT_EQ(fli_parse_header(file.data(), 127, &h), kFliBadHeader);
  Bytes wrong = file;
  wrong[4] = 0x12;
  EXPECT_EQ(fli_parse_header(wrong.data(), wrong.size(), &h), kFliBadHeader);

  FliFrameHeader f;
  // The first frame follows the file header. It has no chunks, so its size is that of its own
  // 16-byte header.
  ASSERT_EQ(fli_parse_frame_header(file.data() + 128, 16, &f), kFliOk);
  EXPECT_EQ(f.size, 16u);
  EXPECT_EQ(fli_parse_frame_header(file.data() + 128, 15, &f), kFliShort);
  Bytes frame(file.begin() + 128, file.begin() + 144);
  frame[5] = 0;
  EXPECT_EQ(fli_parse_frame_header(frame.data(), 16, &f), kFliBadFrame);
  // The high byte of the frame magic is put back, which leaves the size, one below the header's 16
  // bytes, as the sole fault.
  frame[5] = 0xF1;
  sample::put32(frame, 0, 15);
  EXPECT_EQ(fli_parse_frame_header(frame.data(), 16, &f), kFliShort);
}

}  // namespace
