// A screen and an install tree for the problem bar's tests: the virtual PC on the
// scripted display (fresh for each test, on its own virtual clock), block fonts of our
// own in FONTS, an empty DATA and ALPHA, and objectives made in memory.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "kit/font.h"
#include "objective/fdpdata.h"
#include "platform/pc/scripted_display.h"
#include "problembar/answerbox.h"
#include "problembar/stringbox.h"

namespace bartest {

// Every glyph of the test fonts is a solid block of ink (the blank has none), so each
// character is exactly one cell wide.
constexpr int kFirstW = 5, kFirstH = 7;    // "first.gft", the problem font
constexpr int kSecondW = 4, kSecondH = 5;  // "second.gft", the small font

// The problem bar's answer box colours.
constexpr int kInterior = 24, kLightEdge = 22, kDarkEdge = 26, kText = 15, kCursor = 14;
// Colours the tests draw problems in.
constexpr int kInk = 16, kBackground = 27;

int& abt_calls();
// The install tree's host folder, ending in '/'.
const std::string& tree();
uint8_t& Pixel(int x, int y);
// Fills the screen with colour 1.
void ClearScreen();
// The number of pixels of `colour` inside (x, y, w, h).
int CountColour(int x, int y, int w, int h, int colour);

// An objective slot of the engine, cleared, made current.
Objective* NewObjective(ObjectiveType_t type, int operands);
void SetWhole(Operand_t& op, int32_t whole);
void SetFraction(Operand_t& op, int32_t whole, int32_t numerator, int32_t denominator);
void SetDecimal(Operand_t& op, float value, int32_t precision);
void SetPercent(Operand_t& op, float percentage, int32_t precision);
void SetAnswer(Operand_t& op, OperandType_t type, int32_t answer);
// Answer i on operand `operand` with the given flags word and up to three fields.
void SetAnswerOf(Objective* obj, int i, int operand, uint16_t flags,
                 std::initializer_list<AnswerField_t> fields);

class Screen : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  void Script(const std::string& text);
  // Three answer boxes as the problem bar makes them.
  void MakeBoxes();

  pc::ScriptedDisplay* display = nullptr;
  std::unique_ptr<Font> first;
  std::unique_ptr<Font> second;
  std::unique_ptr<StringBox> box_store[kNumAnswerBoxes];
  AnswerBox_t boxes[kNumAnswerBoxes];
};

}  // namespace bartest
