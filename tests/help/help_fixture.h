// A screen for help window tests: the virtual PC on a display driven step by step (one
// step each time the program waits for input: a key, a mouse action or a look at the
// screen), an install tree in a temp folder with a test font, the help buttons and a data
// folder, and the program's abt counted.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/clock.h"
#include "platform/pc/backend.h"

namespace helptest {

// The test font "help.GFT": every character 6 pixels wide and 8 high; each one but the
// blank inks the block of columns 0..4 and rows 1..6 of its cell.
constexpr int kCharW = 6;
constexpr int kLineH = 8;
constexpr uint8_t kInk = 16;  // the window's text colour

// Runs one step each time the program waits with nothing to do; lets time pass when no
// step is left.
class StepDisplay final : public pc::Backend {
 public:
  core::Clock& clock() override { return clock_; }
  bool poll_event(pc::HostEvent*) override { return false; }
  bool shows_frames() const override { return false; }
  void present(const uint8_t*, int, int) override {}
  void wait_until(int64_t deadline_us) override;

  std::deque<std::function<void()>> steps;
  core::VirtualClock clock_;
};

struct Calls {
  int abt = 0;
};
Calls& calls();

// The tree's host folder, ending in '/'.
const std::string& tree();
uint8_t& Pixel(int x, int y);
void PaintPattern();
std::vector<uint8_t> Screen();

class HelpScreen : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Queued steps.
  void Key(uint16_t bios_word);
  void Click(int x, int y);
  void Look(std::function<void()> probe);
  int64_t ElapsedSeconds() const;

  StepDisplay* display = nullptr;
  int64_t start_us = 0;
};

// BIOS words of the keys the window takes.
constexpr uint16_t kEsc = 0x011B, kUp = 0x4800, kDown = 0x5000, kPgUp = 0x4900, kPgDn = 0x5100;

}  // namespace helptest
