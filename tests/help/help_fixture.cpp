/*
 * Sets up what the help window tests run on. One environment for the process lays out a temp tree
 * with a font and the button pictures and starts the kit on it; before each test the fixture
 * powers the PC on with a fresh display. Key, Click and Look only queue steps, and wait_until runs
 * one at each wait, so a test queues them all before it calls the window's blocking loop. With the
 * queue empty a wait moves the virtual clock to its deadline, so a time-out of minutes passes at
 * once.
 */
#include "tests/help/help_fixture.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <memory>

#include "kit/bitmap.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/input.h"
#include "platform/dos/process.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/mouse.h"
#include "platform/pc/video.h"
#include "sample/help/art.h"
#include "sample/help/gftwriter.h"
#include "sample/pictures/pcx_writer.h"
#include "services/helpvariant.h"
#include "tests/support/kit_start.h"

// Returns to its caller, so a test can go on after the time-out and read the count.
void abt(int, int) { helptest::calls().abt++; }
int instructions() { return 0; }
int show_status() { return 0; }

namespace helptest {

namespace {

std::string g_tree;

GftFont TestFont() {
  GftFont f;
  f.first = 32;
  f.height = kLineH;
  f.ascent = 6;
  f.descent = 2;
  // Glyphs are found by their place from `first` on, so the blank needs its entry too, without
  // ink.
  for (int c = 32; c <= 126; ++c) {
    GftGlyph g;
    g.width = kCharW;
    g.ink.assign(kCharW * kLineH, 0);
    if (c != ' ')
      for (int r = 1; r <= 6; ++r)
        for (int k = 0; k < 5; ++k) g.ink[static_cast<size_t>(r * kCharW + k)] = 1;
    f.glyphs.push_back(g);
  }
  return f;
}

void WritePicture(const std::string& path, const Canvas& c) {
  sample::Picture p(c.width, c.height);
  p.pixels = c.pixels;
  ASSERT_TRUE(sample::write_pcx(path, p)) << path;
}

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    unsetenv("NID");
    char folder[] = "/tmp/helpwinXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    g_tree = std::string(folder) + "/";
    const std::string images = sample::make_folder(g_tree, "MATH/IMAGES");
    const std::string fonts = sample::make_folder(g_tree, "FONTS");
    ASSERT_TRUE(WriteGft(fonts + "HELP.GFT", TestFont()));
    static const char* const kNames[5] = {"hpup", "hpdn", "hppup", "hppdn", "hpesc"};
    for (int k = 0; k < 5; ++k) {
      WritePicture(images + kNames[k] + "up.pcx", HelpButton(k, false));
      WritePicture(images + kNames[k] + "dn.pcx", HelpButton(k, true));
    }
    suitetest::StartKitOnTree(g_tree, "/tmp/helptest", std::make_unique<StepDisplay>());
  }
  void TearDown() override { std::system(("rm -rf " + g_tree).c_str()); }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

void StepDisplay::wait_until(int64_t deadline_us) {
  if (!steps.empty()) {
    // Taken off the queue before it runs, so a step that leads to another wait runs the next step
    // and not itself again. The deadline is ignored here and the clock stands still.
    auto step = std::move(steps.front());
    steps.pop_front();
    step();
    return;
  }
  const int64_t now = clock_.monotonic_us();
  if (deadline_us > now) clock_.advance(deadline_us - now);
}

Calls& calls() {
  static Calls c;
  return c;
}

const std::string& tree() { return g_tree; }

uint8_t& Pixel(int x, int y) { return pc::video_memory()[y * pc::kScreenWidth + x]; }

// Values run from 100 to 199, clear of the window's colours (16, 22, 24, 26), so a pixel the
// window drew can be told from one it left.
void PaintPattern() {
  for (int y = 0; y < pc::kScreenHeight; ++y)
    for (int x = 0; x < pc::kScreenWidth; ++x) Pixel(x, y) = static_cast<uint8_t>(100 + (x + 3 * y) % 100);
}

std::vector<uint8_t> Screen() {
  return std::vector<uint8_t>(pc::video_memory(), pc::video_memory() + pc::kVideoBytes);
}

void HelpScreen::SetUp() {
  calls() = Calls();
  SetHelpVariant(HelpVariant::kFull);
  // A test may have removed the folder; when it is still there the call fails and that does no
  // harm.
  mkdir((g_tree + "DATA").c_str(), 0755);
  auto d = std::make_unique<StepDisplay>();
  // The machine takes the display over, so only a plain pointer is kept for queuing steps.
  display = d.get();
  pc::power_on(std::move(d));
  pc::bios_set_video_mode(0x13);
  start_us = core::clock().monotonic_us();
}

void HelpScreen::TearDown() { display = nullptr; }

void HelpScreen::Key(uint16_t word) {
  display->steps.push_back([word] { pc::bios_key_store(word); });
}

// Three steps, so move, press and release each come at a wait of their own and the program can see
// the button down.
void HelpScreen::Click(int x, int y) {
  display->steps.push_back([x, y] { pc::mouse_input_position(x, y); });
  display->steps.push_back([] { pc::mouse_input_button(0, true); });
  display->steps.push_back([] { pc::mouse_input_button(0, false); });
}

void HelpScreen::Look(std::function<void()> probe) { display->steps.push_back(std::move(probe)); }

int64_t HelpScreen::ElapsedSeconds() const {
  return (core::clock().monotonic_us() - start_us) / 1000000;
}

}  // namespace helptest
