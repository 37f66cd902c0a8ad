// A screen for the box tests: the virtual PC on the scripted display (fresh for each test,
// on its own virtual clock), an install tree in a temp folder with block fonts and the
// status pictures of our own, a work folder as the current folder, and a watch on the
// keyboard vector that records the screen, the mouse limits and the temporary files at
// the moment each key goes down, that is while a box waits for it.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/pc/scripted_display.h"

namespace boxtest {

// What the program's abt saw.
struct Calls {
  int abt = 0;
  int instructions = 0;
};
Calls& calls();

// The install tree's host folder and the work folder (the current one), ending in '/'.
const std::string& tree();
const std::string& work();

// Text font "text.gft": every character a solid block of kTextW x kTextH; "words.gft" the
// same with a blank space.
constexpr int kTextW = 10;
constexpr int kTextH = 10;
// "bit5x8.gft": solid blocks of kStatusW x 8, ascent 7.
constexpr int kStatusW = 5;
// "smt13.gft": solid blocks of kErrorW x 13.
constexpr int kErrorW = 4;

// Test pictures of the status screen: the window, colour kWindowColour with a border of
// kWindowColour + 1, and the snake, whose column x has the colour SnakeColour(x).
constexpr int kWindowW = 220, kWindowH = 80;
constexpr uint8_t kWindowColour = 200;
constexpr int kSnakeW = 210, kSnakeH = 13;
inline uint8_t SnakeColour(int x) { return static_cast<uint8_t>(1 + x % 150); }
// Writes / removes a picture of the tree ("scale.pcc", "snake.pcc").
void WriteStatusPictures();
void RemovePicture(const char* name);

using Screenshot = std::vector<uint8_t>;
Screenshot Grab();
uint8_t At(const Screenshot& s, int x, int y);
// Fills the screen with a pattern that never holds 0 or the box colours.
void PaintPattern();

// The state at one key going down.
struct KeySeen {
  Screenshot screen;
  int min_col = 0, max_col = 0, min_row = 0, max_row = 0;  // mouse limits, driver space
  std::vector<std::string> temp_files;                     // names in the work folder
};
const std::vector<KeySeen>& keys_seen();

// Names of the files in the work folder that begin with "msg".
std::vector<std::string> TempFiles();

// Writes the status keys of the stand-alone pupil's record file (null: key removed).
void WriteStatusKeys(const char* fname, const char* lname, const char* mobj, const char* count,
                     const char* total);

class Screen : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Queues script commands (the scripted display's language).
  void Script(const std::string& text);
  // Virtual milliseconds since the test began.
  int64_t ElapsedMs() const;

  pc::ScriptedDisplay* display = nullptr;
  int64_t start_us = 0;
};

}  // namespace boxtest
