// A screen and an install tree for the sound-settings box: the virtual PC on the scripted
// display (fresh for each test), the box's pictures and fonts in a temp folder, the sound
// drivers with the null output, and a hook run by the F1 help so that a test can look at
// the screen while the box is open.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/pc/scripted_display.h"
#include "services/music.h"

namespace boxtest {

// Colours of the test pictures of the switches and arrows (their border is colour + 1).
constexpr uint8_t kOnDot = 60, kOffDot = 70, kLeftArrow = 80, kRightArrow = 90;

uint8_t& Pixel(int x, int y);
// The background every test starts from: x + 3 y, never 0.
uint8_t PatternAt(int x, int y);
// True when (x, y, w, h) shows the background again.
bool ShowsPattern(int x, int y, int w, int h);

// What F1 runs inside the box (and how often it ran).
std::function<void()>& on_help();
int& help_calls();
int& status_calls();

class BoxScreen : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Script(const std::string& text);
  // The stored SOUND_STATUS text, empty when there is none.
  std::string Stored();
  // The box's XMI music, named and playing as a game starts it.
  void StartMusic();

  pc::ScriptedDisplay* display = nullptr;
  std::unique_ptr<BackgroundMusic> music;
};

}  // namespace boxtest
