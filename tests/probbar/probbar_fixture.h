// The problem bar on the scripted display: the problem bar's test tree (on top of the
// answer boxes' one) with block fonts, the bar's picture with its pass arrow, the sound
// box's pictures, an attribute file and two small objectives, and a help call-back that
// lets a test look at the screen in the middle of a problem.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "problembar/probbar.h"
#include "tests/problembar/bar_fixture.h"

namespace probbartest {

// The bar's picture: colour kPanel, with the pass arrow a block in colour 15 at
// (kArrowX, kArrowY) on the screen.
constexpr int kPanel = 18;
constexpr int kArrowX = 284, kArrowY = 154;

// Writes a text file into the tree (a path below the tree, with '/').
void WriteTreeFile(const std::string& relative, const std::string& text);
// The DOS path of the attribute file "DATA\fishbar.atr".
std::string AttributePath();

// The bar's help call-back: counts its calls and runs the test's hook.
int Help();
std::function<void()>& on_help();
int& help_calls();

class BarScreen : public bartest::Screen {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;
  // Makes the bar over "fdpadd.obj" (3 + 4, whole-number answer, 20 seconds, mastered
  // after two correct answers) or another objective file of the tree.
  void MakeBar(const char* objective = "fdpadd.obj");

  std::unique_ptr<fdp_prob_bar> bar;
};

}  // namespace probbartest
