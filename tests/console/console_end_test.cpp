// What a program prints reaches its screen: a program run headless on a copy of the sample
// tree prints an error and waits for a key, and the screenshot taken meanwhile shows the
// text where the BIOS teletype puts it, while the host's standard output still gets it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/pc/font8x8.h"
#include "sample/pictures/pcx_writer.h"
#include "tests/support/program_run.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_tree.h"

namespace {

class PrintedText : public testing::Test {
 protected:
  void SetUp() override {
    build_ = suitetest::BuildDir();
    ASSERT_FALSE(build_.empty());
    dir_ = suitetest::MakeTempFolder("console");
    ASSERT_FALSE(dir_.empty());
    ASSERT_TRUE(suitetest::CopySampleTree(dir_));
  }
  void TearDown() override { suitetest::RemoveTree(dir_); }

  // How many of the first characters of `text` the shot shows in teletype cells from
  // row 0, column 0 on, 40 a row: each glyph of the BIOS set in colour `ink` on colour 0.
  static size_t CellsShown(const suitetest::Screenshot& shot, const std::string& text, int ink) {
    const uint8_t* palette = sample::suite_palette();
    for (size_t i = 0; i < text.size(); ++i) {
      const int row = static_cast<int>(i / 40), col = static_cast<int>(i % 40);
      const uint8_t* glyph = pc::bios_font8x8() + static_cast<uint8_t>(text[i]) * 8;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          const int want = (glyph[y] & (0x80 >> x)) ? ink : 0;
          if (!shot.Is(col * 8 + x, row * 8 + y, want, palette)) return i;
        }
    }
    return text.size();
  }

  std::string build_, dir_;
};

TEST_F(PrintedText, AFontFailureIsOnTheScreenWhileTheProgramWaitsForAKey) {
  ASSERT_EQ(std::remove((dir_ + "FONTS/help.gft").c_str()), 0);
  suitetest::ProgramRun run;
  run.program = build_ + "/tips/hintshow";
  run.folder = dir_;
  run.args = suitetest::ShellArgs({"PQ:\\", "Q:\\DATA\\TIPS.DB", "0", "18_07"});
  run.env = {"DOSDRIVE_Q=" + dir_};
  const suitetest::Outcome r =
      suitetest::RunProgram(run, "wait 1s\nshot " + dir_ + "wait.png\nkey Enter\nwait 1s\nkey Esc\nwait 1s\n");
  EXPECT_EQ(r.code, 0) << r.out;
  const std::string line =
      "Error: File to Font failure. Font name Q:\\FONTS\\help.GFT Err: -10, Line: 37, File: fn_opeq";
  EXPECT_NE(r.out.find(line + "\n"), std::string::npos) << "the host's copy: " << r.out;
  EXPECT_EQ(suitetest::StubLog(dir_), "vestry\n") << "the key let the program go on";

  const uint8_t* palette = sample::suite_palette();
  ASSERT_NE(std::memcmp(palette + 7 * 3, palette, 3), 0) << "colour 7 must stand out from colour 0";
  suitetest::Screenshot shot;
  ASSERT_TRUE(shot.Load(dir_ + "wait.png"));
  EXPECT_EQ(CellsShown(shot, line, 7), line.size()) << "the line in DOS's colour 7, wrapped at 40 columns";
}

}  // namespace
