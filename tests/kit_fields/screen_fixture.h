// A screen for field-group tests: the virtual PC on the scripted display (a fresh one for
// each test, on its own virtual clock), an install tree in a temp folder holding a small
// font of our own and the pictures a test writes, and the program's abt, instructions and
// show_status counted.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/scripted_display.h"

namespace fieldtest {

// What the program's hooks saw.
struct Calls {
  int abt = 0;
  int abt_code = -1;
  int instructions = 0;
  int status = 0;
  int64_t last_abt_wall_s = 0;
};
Calls& calls();

// The install tree's host folder, ending in '/'.
const std::string& tree();

// Screen pixel.
uint8_t& Pixel(int x, int y);
// Fills the screen with a pattern (x + 3 * y, never 0), so that a drawing shows where it
// wrote and where it did not.
void PaintPattern();
uint8_t PatternAt(int x, int y);

// Writes an 8-bit PCX picture of w x h pixels of `colour` (with a border of colour + 1)
// to the host path.
void WritePcx(const std::string& host_path, int w, int h, uint8_t colour);

// Cell height and width of every glyph of the test font "bit5x4.gft": each character is a
// solid block of kGlyphW x kGlyphH ink, so text shows as one block of its colour.
constexpr int kGlyphW = 3;
constexpr int kGlyphH = 4;

class Screen : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Queues script commands (the scripted display's language).
  void Script(const std::string& text);
  // Seconds of wall time since the test began.
  int64_t Elapsed() const;

  pc::ScriptedDisplay* display = nullptr;
  int64_t start_wall_s = 0;
};

}  // namespace fieldtest
