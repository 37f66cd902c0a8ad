/*
 * Builds one install tree for the whole run and a fresh virtual PC for each test, then records
 * what the screen looked like whenever a key went down. The environment creates a temp folder with
 * fonts and pictures, makes its work folder current and starts the kit on it. Each test's SetUp
 * clears the shared counters and key records, powers on a scripted display and puts a watcher in
 * front of the BIOS keyboard handler. Tests queue script commands, run a box, and read the
 * collected snapshots afterwards.
 */
#include "tests/kit_boxes/box_fixture.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "kit/alpha.h"
#include "kit/bitmap.h"
#include "kit/farheap.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/input.h"
#include "platform/core/clock.h"
#include "platform/dos/process.h"
#include "platform/gx/gxkernel.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/video.h"
#include "sample/fonts/gft_writer.h"
#include "sample/pictures/pcx_writer.h"
#include "tests/support/kit_start.h"

// The program's side of the kit.
void abt(int, int) { boxtest::calls().abt++; }
int instructions() {
  boxtest::calls().instructions++;
  return 0;
}

namespace boxtest {

namespace {

std::string g_tree;
std::string g_work;
std::vector<KeySeen> g_keys;
// The handler found on the keyboard vector before the watch replaced it; the watch passes every
// key on to it.
pc::InterruptHandler g_bios_keyboard = nullptr;

// Every character a solid block, but for a blank space when `blank_space`.
void WriteBlockFont(const std::string& path, int w, int h, int ascent, bool blank_space = false) {
  sample::GftFont f;
  f.first = 32;
  f.last = 126;
  f.height = h;
  f.ascent = ascent;
  f.descent = h - ascent;
  for (int c = f.first; c <= f.last; ++c) {
    sample::Glyph g;
    g.width = w;
    // Only the space can be blank, and it keeps the full width, so text measures the same in both
    // kinds of font.
    g.ink.assign(static_cast<size_t>(w) * h, blank_space && c == ' ' ? 0 : 1);
    f.glyphs.push_back(g);
  }
  ASSERT_TRUE(sample::write_file(path, sample::encode_gft(f))) << path;
}

// Records the screen at every key going down, then hands the byte to the BIOS.
void WatchKeyboard() {
  const uint8_t byte = pc::keyboard_port();
  // Scan codes with the top bit set are key releases, so a press and its release leave one record.
  if (byte < 0x80) {
    KeySeen k;
    k.screen = Grab();
    pc::mouse_limits(&k.min_col, &k.max_col, &k.min_row, &k.max_row);
    k.temp_files = TempFiles();
    g_keys.push_back(std::move(k));
  }
  // Comes last so that the record shows the state before the key is handled; without this call the
  // key would never reach the BIOS buffer.
  g_bios_keyboard();
}

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    unsetenv("NID");
    unsetenv("USERID");
    char folder[] = "/tmp/kitboxesXXXXXX";
    // mkdtemp replaces the X's in place, hence a writable array and not a string literal.
    ASSERT_NE(mkdtemp(folder), nullptr);
    g_tree = std::string(folder) + "/";
    sample::make_folder(g_tree, "FONTS");
    sample::make_folder(g_tree, "MATH/IMAGES");
    sample::make_folder(g_tree, "ALPHA");
    g_work = sample::make_folder(g_tree, "work");
    ASSERT_EQ(chdir(g_work.c_str()), 0);
    WriteBlockFont(g_tree + "FONTS/bit5x4.gft", 3, 5, 5);
    WriteBlockFont(g_tree + "FONTS/text.gft", kTextW, kTextH, 8);
    WriteBlockFont(g_tree + "FONTS/words.gft", kTextW, kTextH, 8, true);
    WriteBlockFont(g_tree + "FONTS/bit5x8.gft", kStatusW, 8, 7);
    WriteBlockFont(g_tree + "FONTS/smt13.gft", kErrorW, 13, 11);
    WriteBlockFont(g_tree + "FONTS/error.gft", kErrorW, 8, 7);
    WriteStatusPictures();

    suitetest::StartKitOnTree(g_tree, "/tmp/boxtest");
  }
  void TearDown() override {
    // Leaves the work folder before deleting the tree around it; the tree name is still empty if
    // the temp folder could not be made.
    if (chdir("/tmp") == 0 && !g_tree.empty()) std::filesystem::remove_all(g_tree);
  }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

Calls& calls() {
  // Created on first use, so abt and instructions can count without depending on initialisation
  // order.
  static Calls c;
  return c;
}

const std::string& tree() { return g_tree; }
const std::string& work() { return g_work; }

void WriteStatusPictures() {
  sample::Picture window(kWindowW, kWindowH, kWindowColour);
  for (int x = 0; x < kWindowW; ++x) window.at(x, 0) = window.at(x, kWindowH - 1) = kWindowColour + 1;
  for (int y = 0; y < kWindowH; ++y) window.at(0, y) = window.at(kWindowW - 1, y) = kWindowColour + 1;
  ASSERT_TRUE(sample::write_pcx(g_tree + "MATH/IMAGES/scale.pcc", window));
  sample::Picture snake(kSnakeW, kSnakeH, 0);
  for (int y = 0; y < kSnakeH; ++y)
    for (int x = 0; x < kSnakeW; ++x) snake.at(x, y) = SnakeColour(x);
  ASSERT_TRUE(sample::write_pcx(g_tree + "MATH/IMAGES/snake.pcc", snake));
}

void RemovePicture(const char* name) { std::remove((g_tree + "MATH/IMAGES/" + name).c_str()); }

Screenshot Grab() {
  const uint8_t* v = pc::video_memory();
  return Screenshot(v, v + pc::kVideoBytes);
}

// Rows lie one after another: with a 320-pixel row, (160, 100) is byte 100 * 320 + 160 = 32160.
uint8_t At(const Screenshot& s, int x, int y) { return s[static_cast<size_t>(y) * pc::kScreenWidth + x]; }

// Values run from 100 to 189. A step right adds 1 and a step down adds 7, wrapping at 90, so a
// block put back slightly out of place shows up in a comparison.
void PaintPattern() {
  uint8_t* v = pc::video_memory();
  for (int y = 0; y < pc::kScreenHeight; ++y)
    for (int x = 0; x < pc::kScreenWidth; ++x)
      v[y * pc::kScreenWidth + x] = static_cast<uint8_t>(100 + (x + 7 * y) % 90);
}

const std::vector<KeySeen>& keys_seen() { return g_keys; }

std::vector<std::string> TempFiles() {
  std::vector<std::string> names;
  DIR* d = opendir(g_work.c_str());
  if (d == nullptr) return names;
  while (dirent* e = readdir(d)) {
    const std::string n = e->d_name;
    if (n.rfind("msg", 0) == 0) names.push_back(n);
  }
  closedir(d);
  return names;
}

void WriteStatusKeys(const char* fname, const char* lname, const char* mobj, const char* count,
                     const char* total) {
  const char* keys[] = {"FNAME", "LNAME", "MOBJ", "SEQCOUNT", "TOTALSEQ"};
  const char* values[] = {fname, lname, mobj, count, total};
  for (int i = 0; i < 5; ++i) {
    const int rc = AlphaWrite(keys[i], values[i]);
    // A result of -1 is accepted only for a null value.
    ASSERT_TRUE(rc == 0 || (rc == -1 && values[i] == nullptr)) << keys[i] << " " << rc;
  }
}

void Screen::SetUp() {
  calls() = Calls();
  g_keys.clear();
  auto d = std::make_unique<pc::ScriptedDisplay>();
  // The machine takes ownership of the display; the test keeps a plain pointer for queuing
  // scripts.
  display = d.get();
  pc::power_on(std::move(d));
  pc::bios_set_video_mode(0x13);
  // Must be read before the watch is installed, or the watch would end up calling itself without
  // end.
  g_bios_keyboard = pc::get_vector(pc::kVecKeyboard);
  pc::set_vector(pc::kVecKeyboard, WatchKeyboard);
  SetFarHeapLimit(kFarHeapUnlimited);
  start_us = core::clock().monotonic_us();
}

void Screen::TearDown() {
  SetFarHeapLimit(kFarHeapUnlimited);
  unsetenv("USERID");
  ASSERT_EQ(chdir(g_work.c_str()), 0);
  for (const std::string& n : TempFiles()) std::remove((g_work + n).c_str());
  display = nullptr;
}

void Screen::Script(const std::string& text) {
  std::string error;
  // A failed assertion here returns from this helper only; the calling test goes on.
  ASSERT_TRUE(display->add_script(text, &error)) << error;
}

// Whole milliseconds, rounded down: 1999 microseconds count as 1.
int64_t Screen::ElapsedMs() const { return (core::clock().monotonic_us() - start_us) / 1000; }

}  // namespace boxtest
