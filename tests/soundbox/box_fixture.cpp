/*
 * Sets up the screen, sound and files that the sound box tests run on. One global environment
 * builds a temporary tree of fonts, pictures and a song and starts the kit on it, once for the
 * whole run. BoxScreen then powers on a new display and sound side for each test and fills the
 * screen with a known pattern, so that a test can tell whether the box restored what it covered.
 * The help and status functions here only count their calls, and help can also run a hook.
 */
#include "tests/soundbox/box_fixture.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <system_error>

#include "kit/alpha.h"
#include "kit/bitmap.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/input.h"
#include "platform/dos/process.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"
#include "platform/sound/setup.h"
#include "sample/fonts/gft_writer.h"
#include "sample/pictures/pcx_writer.h"
#include "services/music.h"
#include "services/soundswitch.h"
#include "xmi_writer.h"
#include "tests/support/kit_start.h"

void abt(int, int) {}
// The count goes up before the hook runs, so the hook already sees its own call. Without a hook
// only the count changes.
int instructions() {
  ++boxtest::help_calls();
  if (boxtest::on_help()) boxtest::on_help()();
  return 0;
}
int show_status() {
  ++boxtest::status_calls();
  return 0;
}

namespace boxtest {

namespace {

// Ends in a slash, so relative names are appended directly. It is set by the environment before
// any test runs.
std::string g_tree;

// Every glyph a solid block, the blank without ink.
void WriteFont(const std::string& path, int w, int h) {
  sample::GftFont f;
  f.height = h;
  f.ascent = h;
  f.descent = 0;
  for (int c = f.first; c <= f.last; ++c) {
    sample::Glyph g;
    g.width = w;
    g.ink.assign(static_cast<size_t>(w) * h, c == ' ' ? 0 : 1);
    f.glyphs.push_back(g);
  }
  ASSERT_TRUE(sample::write_file(path, sample::encode_gft(f))) << path;
}

void WritePicture(const std::string& path, int w, int h, uint8_t colour) {
  // The picture starts filled with colour + 1 and the fill covers all but the outermost pixels,
  // which leaves a border one pixel wide.
  sample::Picture p(w, h, static_cast<uint8_t>(colour + 1));
  p.fill(1, 1, w - 2, h - 2, colour);
  ASSERT_TRUE(sample::write_pcx(path, p)) << path;
}

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    unsetenv("NID");
    // mkdtemp writes the final name over the X characters, so this must be an array and not a
    // pointer to a literal.
    char folder[] = "/tmp/soundboxXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    g_tree = std::string(folder) + "/";
    // Parents stand before their children, since mkdir makes one level at a time.
    for (const char* d : {"FONTS", "ALPHA", "MATH", "MATH/IMAGES", "MATH/SOUND"})
      mkdir((g_tree + d).c_str(), 0755);
    WriteFont(g_tree + "FONTS/bit5x4.gft", 3, 4);
    WriteFont(g_tree + "FONTS/smt13.gft", 2, 5);
    WritePicture(g_tree + "MATH/IMAGES/dndot.pcc", 9, 9, kOnDot);
    WritePicture(g_tree + "MATH/IMAGES/updot.pcc", 9, 9, kOffDot);
    WritePicture(g_tree + "MATH/IMAGES/larrow.pcc", 5, 9, kLeftArrow);
    WritePicture(g_tree + "MATH/IMAGES/rarrow.pcc", 5, 9, kRightArrow);
    ASSERT_TRUE(sample::write_file(g_tree + "MATH/SOUND/song.xmi",
                                   EncodeXmi({{0, 600, 0, 60, 100}}, {0})));

    // The kit starts last, when the files it may look for are in place.
    suitetest::StartKitOnTree(g_tree, "/tmp/soundbox");
  }
  void TearDown() override {
    // With an error code, remove_all reports a failed clean-up here instead of throwing.
    std::error_code ignored;
    std::filesystem::remove_all(g_tree, ignored);
  }
};

// Initialising this constant registers the environment before main runs the tests; GoogleTest then
// owns and deletes it.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

uint8_t& Pixel(int x, int y) { return pc::video_memory()[y * pc::kScreenWidth + x]; }

// Values run from 1 to 200, never 0. One column adds 1 and one row adds 3, so an area put back one
// pixel off does not match: (0,0) is 1, (1,0) is 2, (0,1) is 4, and (200,0) is 1 again.
uint8_t PatternAt(int x, int y) { return static_cast<uint8_t>(1 + (x + 3 * y) % 200); }

bool ShowsPattern(int x, int y, int w, int h) {
  for (int j = y; j < y + h; ++j)
    for (int i = x; i < x + w; ++i)
      if (Pixel(i, j) != PatternAt(i, j)) return false;
  return true;
}

// The hook lives inside the function, so it is built at first use whatever the order of static
// initialisation.
std::function<void()>& on_help() {
  static std::function<void()> hook;
  return hook;
}
int& help_calls() {
  static int n = 0;
  return n;
}
int& status_calls() {
  static int n = 0;
  return n;
}

void BoxScreen::SetUp() {
  on_help() = nullptr;
  help_calls() = 0;
  status_calls() = 0;
  auto d = std::make_unique<pc::ScriptedDisplay>();
  // The machine takes ownership of the display below; this plain pointer is kept for adding
  // scripts.
  display = d.get();
  pc::power_on(std::move(d));
  // Mode 13h is 320 by 200 with one byte per pixel. Setting it clears the screen, so it has to
  // come before the pattern.
  pc::bios_set_video_mode(0x13);
  snd::Setup s;
  s.drivers = snd::Drivers::kBoth;
  s.output = snd::Output::kNull;
  snd::power_on(s);
  // The tests share one tree, so a record left by an earlier test must go.
  std::filesystem::remove(g_tree + "ALPHA/0.alf");
  sound_data_set = 2;
  // Found afresh: both drivers; the pupil's switches: effects and music on, volume 5.
  sound_status = kSoundDriverFound | kSoundDigitalFound | kSoundMusicFound | kSoundEffects |
                 kSoundMusic | (5 << 4);
  for (int y = 0; y < pc::kScreenHeight; ++y)
    for (int x = 0; x < pc::kScreenWidth; ++x) Pixel(x, y) = PatternAt(x, y);
}

void BoxScreen::TearDown() {
  on_help() = nullptr;
  // The music object goes before the shutdown, while the driver it may be registered with is still
  // there.
  music.reset();
  snd::shutdown();
  sound_status = 0;
  sound_data_set = 2;
  display = nullptr;
}

void BoxScreen::Script(const std::string& text) {
  std::string error;
  ASSERT_TRUE(display->add_script(text, &error)) << error;
}

std::string BoxScreen::Stored() {
  char value[kAlphaValueBuffer] = {};
  // A failed read gives an empty string, the same as an empty value.
  if (AlphaRead("SOUND_STATUS", value) != 0) return "";
  return value;
}

void BoxScreen::StartMusic() {
  // The fixture holds the object, so it lives on after this call and until TearDown.
  music = std::make_unique<BackgroundMusic>(FindSound("song.xmi"));
  music->Play();
}

}  // namespace boxtest
