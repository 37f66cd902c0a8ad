// A game whose background music is a broken file starts, plays silent and ends as usual:
// Coralhop and Tessra on a copy of the sample tree, driven by a script on the headless
// display, with the menu stand-in on PATH recording how it was started.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "music_files.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_tree.h"

namespace {

class BrokenMusicGame : public testing::Test {
 protected:
  void SetUp() override {
    build_ = suitetest::BuildDir();
    ASSERT_FALSE(build_.empty());
    ASSERT_FALSE(suitetest::SampleTree().empty());
  }

  // Runs the program on a fresh tree whose music file holds `music`.
  suitetest::Outcome Run(const char* program, const char* music_file, const Bytes& music,
                         const std::string& script) {
    dir_ = suitetest::MakeTempFolder("badmusic");
    EXPECT_FALSE(dir_.empty());
    EXPECT_TRUE(suitetest::CopySampleTree(dir_));
    std::ofstream(dir_ + "MATH/SOUND/" + music_file, std::ios::binary)
        .write(reinterpret_cast<const char*>(music.data()), static_cast<std::streamsize>(music.size()));
    suitetest::ProgramRun run;
    run.program = build_ + program;
    run.folder = dir_;
    run.args = "'PQ:\\'";
    run.env = {"SUITE_SOUND_OUTPUT=null", "DOSDRIVE_Q=" + dir_};
    const suitetest::Outcome r = suitetest::RunProgram(run, script);
    log_ = suitetest::StubLog(dir_);
    suitetest::RemoveTree(dir_);
    return r;
  }

  const std::vector<Bytes> broken = {HugeFormXmi(), OverrunningXmi(), JunkTrackMidi(), ShortRolandMidi()};
  std::string build_, dir_, log_;
};

TEST_F(BrokenMusicGame, CoralhopPlaysSilentAndLeavesToTheMenu) {
  for (const Bytes& b : broken) {
    const suitetest::Outcome r = Run("/games/board/coralhop", "fishback.xmi", b, "key Esc\n");
    EXPECT_EQ(r.code, 0) << b.size() << r.out;
    EXPECT_EQ(log_, "vestry gcoralhop.EXE r0\n") << b.size() << r.out;
  }
}

TEST_F(BrokenMusicGame, TessraWaitsForAKeyAfterTheRefusalAndGoesOn) {
  // The older music class waits for a key when the driver refuses the file; Esc then
  // leaves the difficulty screen.
  for (const Bytes& b : broken) {
    const suitetest::Outcome r =
        Run("/games/tiles/tessra", "tsraback.xmi", b, "wait 1s\nkey Enter\nwait 1s\nkey Esc\nwait 1s\n");
    EXPECT_EQ(r.code, 0) << b.size() << r.out;
    EXPECT_EQ(log_, "vestry gTESSRA.EXE r0\n") << b.size() << r.out;
  }
}

}  // namespace
