/*
 * Supplies the hooks that the kit calls and the virtual screen that the field tests draw on.
 * Before the first test a global environment builds a temporary install tree, writes the test font
 * into it and starts the kit there; it removes the tree after the last. Each test then powers on a
 * new scripted display and clears the shared counts, which the hooks fill in while the test runs.
 */
#include "tests/kit_fields/screen_fixture.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "kit/bitmap.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/input.h"
#include "platform/core/clock.h"
#include "platform/dos/process.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"
#include "tests/support/kit_start.h"

// The program's side of the kit, counted.
void abt(int code, int) {
  fieldtest::calls().abt++;
  // Unlike a real exit this returns, so the wait that called it goes on to give its result.
  fieldtest::calls().abt_code = code;
  fieldtest::calls().last_abt_wall_s = core::clock().wall_us() / 1000000;
}
int instructions() {
  fieldtest::calls().instructions++;
  return 0;
}
int show_status() {
  fieldtest::calls().status++;
  return 0;
}

namespace fieldtest {

namespace {

std::string g_tree;

// Stores the low byte first. The vector must already reach at + 2 bytes, as nothing is grown here.
void Put16(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr) << path;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Characters ' ' .. 'Z', each a solid kGlyphW x kGlyphH block.
void WriteFont(const std::string& path) {
  const int first = 32, last = 90, count = last - first + 1;
  const int strip_bits = count * kGlyphW;
  const int bytes_per_row = (strip_bits + 7) / 8;
  const int table = 84;
  // For 59 characters: 177 bits make 23 bytes a row, the strip starts at 84 + 120 = 204, and the
  // file is 204 + 92 = 296 bytes.
  const int strip = table + 2 * (count + 1);
  std::vector<uint8_t> f(strip + bytes_per_row * kGlyphH, 0);
  Put16(f, 36, first);
  Put16(f, 38, last);
  Put16(f, 42, kGlyphH);  // ascent
  Put16(f, 46, 0);        // descent
  Put16(f, 52, kGlyphW);
  Put16(f, 72, table);
  Put16(f, 76, strip);
  Put16(f, 80, bytes_per_row);
  Put16(f, 82, kGlyphH);
  // One entry more than there are characters, so the last glyph has an end too: entry 59 holds
  // 177.
  for (int i = 0; i <= count; ++i) Put16(f, table + 2 * i, i * kGlyphW);
  for (int row = 0; row < kGlyphH; ++row) {
    for (int bit = 0; bit < strip_bits; ++bit) {
      f[strip + row * bytes_per_row + bit / 8] |= static_cast<uint8_t>(0x80 >> (bit % 8));
    }
  }
  WriteFile(path, f);
}

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    unsetenv("NID");
    // mkdtemp overwrites the X's in place, so this must be a writable array.
    char folder[] = "/tmp/kitfieldsXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    g_tree = std::string(folder) + "/";
    mkdir((g_tree + "FONTS").c_str(), 0755);
    mkdir((g_tree + "MATH").c_str(), 0755);
    mkdir((g_tree + "MATH/IMAGES").c_str(), 0755);
    WriteFont(g_tree + "FONTS/bit5x4.gft");

    suitetest::StartKitOnTree(g_tree, "/tmp/fieldtest");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(g_tree, ignored);
  }
};

// Runs before main, so the environment is registered in time; googletest owns and deletes it.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

Calls& calls() {
  static Calls c;
  return c;
}

const std::string& tree() { return g_tree; }

uint8_t& Pixel(int x, int y) { return pc::video_memory()[y * pc::kScreenWidth + x]; }

uint8_t PatternAt(int x, int y) { return static_cast<uint8_t>(1 + (x + 3 * y) % 200); }

void PaintPattern() {
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) Pixel(x, y) = PatternAt(x, y);
  }
}

void WritePcx(const std::string& host_path, int w, int h, uint8_t colour) {
  // Rows are padded to an even length: a width of 5 takes 6 bytes.
  const int bpl = w + (w & 1);
  std::vector<uint8_t> f(128, 0);
  f[0] = 0x0A;
  f[1] = 5;
  f[2] = 1;
  f[3] = 8;
  Put16(f, 8, w - 1);
  Put16(f, 10, h - 1);
  f[65] = 1;
  Put16(f, 66, bpl);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < bpl; ++x) {
      const bool border = x == 0 || y == 0 || x >= w - 1 || y == h - 1;
      // A run of one. Written bare, a colour of 0xC0 or more would be read as a run count.
      f.push_back(0xC1);
      f.push_back(static_cast<uint8_t>(border ? colour + 1 : colour));
    }
  }
  f.push_back(0x0C);
  f.resize(f.size() + 768, 0);
  WriteFile(host_path, f);
}

void Screen::SetUp() {
  calls() = Calls();
  auto d = std::make_unique<pc::ScriptedDisplay>();
  // The plain pointer is taken before the move, which leaves d empty and hands the display to the
  // machine.
  display = d.get();
  pc::power_on(std::move(d));
  pc::bios_set_video_mode(0x13);
  start_wall_s = core::clock().wall_us() / 1000000;
}

void Screen::TearDown() { display = nullptr; }

void Screen::Script(const std::string& text) {
  std::string error;
  ASSERT_TRUE(display->add_script(text, &error)) << error;
}

int64_t Screen::Elapsed() const { return core::clock().wall_us() / 1000000 - start_wall_s; }

}  // namespace fieldtest
