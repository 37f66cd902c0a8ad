/*
 * Fills the install tree with what a problem bar loads and gives each test a bar of its own. The
 * suite's set-up writes fonts, pictures, an attribute file and three objectives once, into folders
 * that the global environment has already made. Each test then starts from a fresh screen, and
 * MakeBar stores the objective's name under MASTEROBJ before it constructs the bar. The help hook
 * and its counter are shared by the whole program, so they are reset between tests.
 */
#include "tests/probbar/probbar_fixture.h"

#include <sys/stat.h>

#include <cstdio>

#include "kit/alpha.h"
#include "kit/findfile.h"
#include "objective/fdpbuild.h"
#include "objective/fdpfile.h"
#include "tests/support/addition_objective.h"
#include "sample/fonts/gft_writer.h"
#include "sample/pictures/pcx_writer.h"
#include "services/soundswitch.h"

namespace probbartest {

namespace {

// Every glyph a solid block, the blank without ink. The '@' is wider than the rest: the
// widest glyph is the font's cell width, which sizes the answer boxes, and a box of n
// cells must take n digits.
void BlockFont(const std::string& file, int w, int h) {
  sample::GftFont f;
  f.height = h;
  f.ascent = h;
  f.descent = 0;
  for (int c = f.first; c <= f.last; ++c) {
    sample::Glyph g;
    g.width = c == '@' ? w + 3 : w;
    // One ink entry for each pixel of the glyph: the '@' of a 5 x 7 font is 8 wide and takes 56
    // entries.
    g.ink.assign(static_cast<size_t>(g.width) * h, c == ' ' ? 0 : 1);
    f.glyphs.push_back(g);
  }
  ASSERT_TRUE(sample::write_file(bartest::tree() + "FONTS/" + file, sample::encode_gft(f)));
}

void Picture(const std::string& file, int w, int h, uint8_t colour) {
  sample::Picture p(w, h, colour);
  // The arrow's place is known in screen coordinates, and the picture's corner is at (214, 146) on
  // the screen, so the block goes to (70, 8) inside the picture.
  if (file == "probbutn.pcx") p.fill(kArrowX - 214, kArrowY - 146, 10, 4, 15);
  ASSERT_TRUE(sample::write_pcx(bartest::tree() + "MATH/IMAGES/" + file, p));
}

void WriteAddition() { ASSERT_TRUE(suitetest::WriteAdditionObjective(FindData("fdpadd.obj"))); }

// 1/4 + 1/4 = 1/2, asked as numerator and denominator, to be reduced.
void WriteFractions() {
  clear_objective_data();
  ObjectiveBuilder b("frac", Addition, 10, 60, 80);
  b.Describe("Add.");
  for (int i = 0; i < 3; ++i) b.AddOperand(Fraction);
  // Bit 1 is the row layout and bit 4 asks for the reduced form, so 2/4 has the right value but is
  // not the final answer.
  b.AddAnswer(2, 1 | 4, {{Numerator, 1, 0}, {Denominator, 1, 0}});
  const int numer[] = {1, 1, 1}, denom[] = {4, 4, 2};
  const float value[] = {0.25f, 0.25f, 0.5f};
  for (int i = 0; i < 3; ++i) {
    b.Set(i, "whole", b.ConstI(0));
    b.Set(i, "numer", b.ConstI(numer[i]));
    b.Set(i, "denom", b.ConstI(denom[i]));
    // The value is set apart from the numerator and denominator and has to agree with them: 1/4 is
    // 0.25, 1/2 is 0.5.
    b.Set(i, "value", b.ConstF(value[i]));
  }
  ASSERT_TRUE(b.ok());
  ASSERT_EQ(write_objective(b.objective(), FindData("fdpfrac.obj")), 0);
}

// Six words of 30 letters: the requirements box cuts them into more than four lines.
void WriteLongDescription() {
  clear_objective_data();
  ObjectiveBuilder b("long", Addition, 2, 20, 100);
  std::string text;
  for (int i = 0; i < 6; ++i) text += (i ? " " : "") + std::string(30, static_cast<char>('a' + i));
  b.Describe(text.c_str());
  for (int i = 0; i < 3; ++i) b.AddOperand(WholeNumber);
  b.AddAnswer(2, 1, {{Whole, 3, 0}});
  for (int i = 0; i < 3; ++i) b.Set(i, "whole", b.ConstI(i + 1));
  ASSERT_TRUE(b.ok());
  ASSERT_EQ(write_objective(b.objective(), FindData("fdplong.obj")), 0);
}

}  // namespace

void WriteTreeFile(const std::string& relative, const std::string& text) {
  // Binary mode keeps "\n" and "\r\n" in the file just as the test wrote them.
  FILE* f = std::fopen((bartest::tree() + relative).c_str(), "wb");
  ASSERT_NE(f, nullptr) << relative;
  std::fwrite(text.data(), 1, text.size(), f);
  std::fclose(f);
}

std::string AttributePath() { return FindData("fishbar.atr"); }

std::function<void()>& on_help() {
  static std::function<void()> hook;
  return hook;
}
int& help_calls() {
  static int n = 0;
  return n;
}
int Help() {
  ++help_calls();
  // The hook runs after the count, so it already sees its own call. An empty hook is skipped
  // because calling an empty std::function throws.
  if (on_help()) on_help()();
  return 0;
}

void BarScreen::SetUpTestSuite() {
  BlockFont("pbar5x7.gft", bartest::kFirstW, bartest::kFirstH);
  BlockFont("pbar5x4.gft", bartest::kSecondW, bartest::kSecondH);
  BlockFont("led5x9.gft", 5, 9);
  BlockFont("smt13.gft", 5, 7);
  BlockFont("bit5x4.gft", 3, 4);
  // MATH exists already; IMAGES must be there before the first picture is written.
  mkdir((bartest::tree() + "MATH/IMAGES").c_str(), 0755);
  Picture("probbutn.pcx", 106, 54, kPanel);
  Picture("dndot.pcc", 9, 9, 60);
  Picture("updot.pcc", 9, 9, 70);
  Picture("larrow.pcc", 6, 9, 80);
  Picture("rarrow.pcc", 6, 9, 90);
  WriteTreeFile("DATA/fishbar.atr", "clock_bg_color 16\nproblem_area_color 27\n");
  WriteAddition();
  WriteFractions();
  WriteLongDescription();
}

void BarScreen::SetUp() {
  bartest::Screen::SetUp();
  on_help() = nullptr;
  help_calls() = 0;
  sound_status = 0;
}

void BarScreen::TearDown() {
  // The bar goes first, while the screen it was made on is still set up. The hook is dropped too,
  // as it may refer to the finished test's variables.
  bar.reset();
  on_help() = nullptr;
  sound_status = 0;
  bartest::Screen::TearDown();
}

void BarScreen::MakeBar(const char* objective) {
  // If the write fails, the function returns here and `bar` stays empty.
  ASSERT_EQ(AlphaWrite("MASTEROBJ", objective), 0);
  bar = std::make_unique<fdp_prob_bar>(Help, AttributePath().c_str());
}

}  // namespace probbartest
