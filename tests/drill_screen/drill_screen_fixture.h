// A screen for drill-problem tests on top of the field-group screen: a font of the suite's
// 5 x 8 designs with a two-row descent ("probe.gft": every character 6 pixels wide, cell
// height 8), digit pictures whose bands show the digit as their colour, and whole-screen
// comparisons against a picture drawn by hand.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "drill/probdef.h"
#include "kit/font.h"
#include "tests/kit_fields/screen_fixture.h"

namespace drilltest {

// Metrics of probe.gft.
constexpr int kCharW = 6;
constexpr int kCellH = 8;
constexpr int kDescent = 2;
// Colours the font draws in.
constexpr int kInk = 15;
constexpr int kPaper = 3;
// Digit d of the test pictures is colour kDigitColour + d, except column 0 of every band,
// which is transparent.
constexpr int kDigitColour = 100;

// The problem a op1 b (op2 c) = answer.
ProbDef Prob(int32_t answer, int32_t a, int8_t op1, int32_t b, int8_t op2 = 0, int32_t c = 0,
             int blank = 0, int orientation = kProbHorizontal, int maxdig = 2);

std::vector<uint8_t> Snapshot();
void ClearScreen(uint8_t colour);

class DrillScreen : public fieldtest::Screen {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Plots text in the font with a given alignment and face 32, as a reference drawing.
  void Text(const char* text, int x, int y, int halign, int valign);
  // Compares the screen with what `draw` puts on a screen cleared to 0; reports the first
  // differing pixel.
  void ExpectScreen(const std::function<void()>& draw);
  // Expects that `draw`, done over the screen as it stands, changes no pixel: the screen
  // already shows that drawing.
  void ExpectShown(const std::function<void()>& draw);

  Font font;

 private:
  void Compare(const std::vector<uint8_t>& actual, const std::vector<uint8_t>& expected);
};

}  // namespace drilltest
