// The button made of two picture files, and what it does when a picture is missing.
#include <gtest/gtest.h>

#include <string>

#include "kit/button.h"
#include "kit/fatal.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::Pixel;

class PictureButtonTest : public fieldtest::Screen {
 protected:
  void SetUp() override {
    fieldtest::Screen::SetUp();
    fieldtest::PaintPattern();
    const std::string images = fieldtest::tree() + "MATH/IMAGES/";
    fieldtest::WritePcx(images + "up.pcx", 12, 8, 40);    // odd sizes are kept even
    fieldtest::WritePcx(images + "down.pcx", 12, 8, 50);
    FatalError = FatalLine = TempFatalError = 0;
  }
  // The host-independent path of a picture, copied out of the shared lookup buffer.
  static std::string Image(const char* name) { return FindImage(name); }
  // Pixels of the screen that no longer show the painted pattern.
  static int CountNotPattern() {
    int n = 0;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 320; ++x) n += Pixel(x, y) != fieldtest::PatternAt(x, y);
    return n;
  }
};

}  // namespace

TEST_F(PictureButtonTest, TakesTheNormalPicturesSizeAndShowsItThenThePressedOne) {
  Fields group(0);
  const std::string up = Image("up.pcx"), down = Image("down.pcx");
  Button b(group, up.c_str(), down.c_str(), 100, 60);
  EXPECT_EQ(group.first, &b);
  EXPECT_EQ(b.hit.r.x, 100);
  EXPECT_EQ(b.hit.r.y, 60);
  EXPECT_EQ(b.hit.r.w, 12);
  EXPECT_EQ(b.hit.r.h, 8);
  EXPECT_EQ(Pixel(100, 60), 41);
  EXPECT_EQ(Pixel(105, 64), 40);
  EXPECT_EQ(Pixel(112, 64), fieldtest::PatternAt(112, 64));
  EXPECT_EQ(FatalError, 0);

  // Held and slid off: the pressed picture, then the normal one again.
  Script("move 105 64\npress\nmove 300 190\nrelease\nkey z\n");
  EXPECT_EQ(group.DoKey(0).code, kFieldsKey);
  EXPECT_EQ(Pixel(105, 64), 40);
  Script("click 105 64\n");
  EXPECT_EQ(group.DoKey(0).field, &b);
  EXPECT_EQ(Pixel(105, 64), 40);
}

TEST_F(PictureButtonTest, WithoutItsNormalPictureTheButtonHasNoSizeAndDrawsNothing) {
  Fields group(0);
  const std::string up = Image("up.pcx"), down = Image("down.pcx");
  const std::string missing = Image("nosuch.pcx");
  const struct {
    const std::string& normal;
    const std::string& pressed;
    int temp_error;  // the second load's result
  } cases[] = {{missing, down, 0}, {missing, missing, -1}};
  for (const auto& c : cases) {
    fieldtest::PaintPattern();
    FatalError = FatalLine = TempFatalError = 0;
    Button b(group, c.normal.c_str(), c.pressed.c_str(), 100, 60);
    EXPECT_EQ(FatalError, -1);
    EXPECT_EQ(FatalLine, 16);
    EXPECT_EQ(TempFatalError, c.temp_error);
    EXPECT_EQ(b.hit.r.w, 0);
    EXPECT_EQ(b.hit.r.h, 0);
    EXPECT_EQ(CountNotPattern(), 0) << "nothing is drawn";
    Script("click 100 60\nclick 105 64\nkey z\n");
    EXPECT_EQ(group.DoKey(0).code, kFieldsKey) << "no click reaches it";
    group.ResetList();
  }
  // A missing pressed picture: the normal one gives the size and the look, and the
  // failure stays reported.
  FatalError = FatalLine = TempFatalError = 0;
  Button b(group, up.c_str(), missing.c_str(), 100, 60);
  EXPECT_EQ(TempFatalError, -1);
  EXPECT_EQ(FatalError, -1);
  EXPECT_EQ(b.hit.r.w, 12);
  EXPECT_EQ(Pixel(105, 64), 40);
}
