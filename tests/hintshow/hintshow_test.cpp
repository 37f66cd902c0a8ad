// Hintshow end to end: the program run on a tree made here, driven by a script on the
// headless display, with the menu stand-in on PATH recording how it was started.
#include <gtest/gtest.h>

#include <strings.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sample/help/art.h"
#include "sample/help/gftwriter.h"
#include "sample/pictures/pcx_writer.h"
#include "tests/support/program_run.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_tree.h"

namespace {

using suitetest::Outcome;

// A screenshot compared through the suite palette.
struct Shot : suitetest::Screenshot {
  // The pixel shows palette entry `index` of the suite palette.
  bool Is(int x, int y, int index) const { return Screenshot::Is(x, y, index, sample::suite_palette()); }
  int Count(int x0, int y0, int x1, int y1, int index) const {
    return Screenshot::Count(x0, y0, x1, y1, index, sample::suite_palette());
  }
};

class Hintshow : public testing::Test {
 protected:
  void SetUp() override {
    build_ = suitetest::BuildDir();
    ASSERT_FALSE(build_.empty());
    dir_ = suitetest::MakeTempFolder("hintshow");
    ASSERT_FALSE(dir_.empty());
    const std::string images = sample::make_folder(dir_, "MATH/IMAGES");
    const std::string fonts = sample::make_folder(dir_, "FONTS");
    data_ = sample::make_folder(dir_, "DATA");
    Save(images + "menu6.pcx", MenuPicture());
    static const char* const kNames[5] = {"hpup", "hpdn", "hppup", "hppdn", "hpesc"};
    for (int k = 0; k < 5; ++k) {
      Save(images + kNames[k] + "up.pcx", HelpButton(k, false));
      Save(images + kNames[k] + "dn.pcx", HelpButton(k, true));
    }
    ASSERT_TRUE(WriteGft(fonts + "help.gft", HelpFont()));
    // The database: record 0 ADD1 with counton and findlgdb, record 1 NOTIPS with none.
    std::string db;
    AddRecord(db, "ADD1", 0x5);
    AddRecord(db, "NOTIPS", 0);
    std::ofstream(data_ + "tips.db", std::ios::binary) << db;
    std::string text;
    for (int i = 1; i <= 40; ++i) text += "Count on from the bigger number, step " + std::to_string(i) + ".%N\n";
    std::ofstream(data_ + "counton.txt") << text;
    std::ofstream(data_ + "findlgdb.txt") << "Find the largest number first.\n";
  }
  void TearDown() override { suitetest::RemoveTree(dir_); }

  void Save(const std::string& path, const Canvas& c) {
    sample::Picture p(c.width, c.height);
    p.pixels = c.pixels;
    ASSERT_TRUE(sample::write_pcx(path, p)) << path;
  }
  static void AddRecord(std::string& db, const char* name, uint32_t tips) {
    char rec[16] = {};
    std::snprintf(rec, 12, "%s", name);
    for (int i = 0; i < 4; ++i) rec[12 + i] = static_cast<char>((tips >> (8 * i)) & 0xFF);
    db.append(rec, 16);
  }

  // Runs hintshow with the script and the arguments (single-quoted for the shell); the
  // menu stand-in is on PATH unless `menu` is false.
  Outcome Start(const std::string& script, const std::vector<std::string>& args, bool menu = true) {
    suitetest::ProgramRun run;
    run.program = build_ + "/tips/hintshow";
    run.folder = dir_;
    run.args = suitetest::ShellArgs(args);
    run.stubs = menu;
    return suitetest::RunProgram(run, script);
  }
  std::vector<std::string> Args(const std::string& record, const std::string& objective) {
    return {"PC:" + dir_, "C:" + data_ + "tips.db", record, objective};
  }
  std::string StubLog() { return suitetest::StubLog(dir_); }
  // The names of the help backups in the data folder, one a line.
  std::string HelpBackups() {
    std::string names;
    for (const auto& e : std::filesystem::directory_iterator(data_)) {
      const std::string name = e.path().filename().string();
      if (name.size() >= 3 && strncasecmp(name.c_str(), "hlp", 3) == 0) names += name + "\n";
    }
    return names;
  }

  std::string build_, dir_, data_;
};

TEST_F(Hintshow, ShowsTheTipsScrollsAndStartsTheMenuOnEsc) {
  const Outcome r = Start("shot " + dir_ + "a.png\nkey PgDn\nshot " + dir_ + "b.png\nkey Esc\n",
                      Args("0", "ADD1"));
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "vestry\n");

  Shot a, b;
  ASSERT_TRUE(a.Load(dir_ + "a.png"));
  ASSERT_TRUE(b.Load(dir_ + "b.png"));
  // The window over the whole screen: its frame, its inside, the text and the buttons.
  EXPECT_TRUE(a.Is(0, 100, 26));
  EXPECT_TRUE(a.Is(1, 100, 22));
  EXPECT_TRUE(a.Is(318, 100, 26));
  EXPECT_TRUE(a.Is(319, 100, 22));
  EXPECT_TRUE(a.Is(4, 150, 24));
  EXPECT_GT(a.Count(7, 7, 300, 167, 16), 500);      // dark text on the window
  EXPECT_GT(a.Count(7, 179, 160, 195, 26), 100);     // the row of buttons
  // A page further down the text has moved: the first row now shows another line.
  EXPECT_NE(std::vector<uint8_t>(a.rgb.begin() + 7 * 960, a.rgb.begin() + 17 * 960),
            std::vector<uint8_t>(b.rgb.begin() + 7 * 960, b.rgb.begin() + 17 * 960));
  EXPECT_GT(b.Count(7, 7, 300, 167, 16), 500);
  // The backup of the screen under the window is gone.
  EXPECT_EQ(HelpBackups(), "");
}

TEST_F(Hintshow, EveryWayOutRemovesTheHelpBackup) {
  // Each way out while the window is shown, with a backup left by a killed program in
  // the shared data folder before the start.
  const struct {
    const char* what;
    const char* script;
    bool menu;
    int code;
  } cases[] = {
      {"the orderly exit", "end\n", true, 0},
      {"the idle time-out", "wait 301s\n", true, 0},
      {"a menu program that cannot be started", "end\n", false, 255},
  };
  for (const auto& c : cases) {
    std::ofstream(data_ + "HLPKILLD.PCX") << "left by a program that was killed";
    const Outcome r = Start(c.script, Args("0", "ADD1"), c.menu);
    EXPECT_EQ(r.code, c.code) << c.what << r.out;
    EXPECT_EQ(HelpBackups(), "") << c.what;
  }
}

TEST_F(Hintshow, LookupErrorsShowNoWindowAndStartTheMenu) {
  struct Case {
    std::string database, record, objective, message;
  } cases[] = {
      {"C:" + data_ + "none.db", "0", "ADD1", "Error: Unable to open tip database C:" + data_ + "none.db\n"},
      {"C:" + data_ + "tips.db", "0", "add1", "Error: Read incorrect record.  Expecting add1 Received ADD1\n"},
      {"C:" + data_ + "tips.db", "7", "ADD1", "Error: Unable to read full db_element from tip database (0/16)\n"},
      {"C:" + data_ + "tips.db", "1", "NOTIPS", ""},
  };
  for (const Case& c : cases) {
    std::remove((dir_ + "stub.log").c_str());
    const Outcome r = Start("shot " + dir_ + "c.png\n", {"PC:" + dir_, c.database, c.record, c.objective});
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    EXPECT_EQ(StubLog(), "vestry\n") << c.record << " " << c.objective;
    // No window was shown: the shot, if the program waited at all, is not of a window.
    Shot s;
    if (s.Load(dir_ + "c.png")) {
      EXPECT_FALSE(s.Is(0, 100, 26));
    }
    std::remove((dir_ + "c.png").c_str());
  }
}

TEST_F(Hintshow, MissingTipFileIsReportedAndTheOtherTipsShown) {
  std::string db;
  AddRecord(db, "MIXED", 0x801);  // counton.txt and the missing mulby0.txt
  std::ofstream(data_ + "mixed.db", std::ios::binary) << db;
  const Outcome r = Start("shot " + dir_ + "m.png\nkey Esc\n",
                          {"PC:" + dir_, "C:" + data_ + "mixed.db", "0", "MIXED"});
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("Error: Unable to open file "), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("mulby0.txt in Help::ReadDataFile\n"), std::string::npos) << r.out;
  Shot m;
  ASSERT_TRUE(m.Load(dir_ + "m.png"));
  EXPECT_TRUE(m.Is(0, 100, 26));
  EXPECT_GT(m.Count(7, 7, 300, 167, 16), 500);
  EXPECT_EQ(StubLog(), "vestry\n");
}

TEST_F(Hintshow, StartFailuresEndWithCodeOne) {
  Outcome r = Start("", {"PC:" + dir_, "x"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out,
            "Error: Too few arguments\n"
            "Error: Usage Hintshow <quill home> <db name> <record name> <objective name>\n");

  std::remove((dir_ + "MATH/IMAGES/menu6.pcx").c_str());
  r = Start("key Esc\n", Args("0", "ADD1"));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("Error: unable to get palette from file menu6.pcx("), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" 52 HINTSHOW)\n"), std::string::npos) << r.out;
  EXPECT_EQ(StubLog(), "");
}

TEST_F(Hintshow, MenuThatCannotBeStartedEndsTheProgram) {
  // After Esc, and after the window's idle time-out: the program ends with the start's
  // failure code instead of going back into the window.
  Outcome r = Start("key Esc\n", Args("0", "ADD1"), false);
  EXPECT_EQ(r.code, 255) << r.out;
  r = Start("wait 301s\nkey Esc\n", Args("0", "ADD1"), false);
  EXPECT_EQ(r.code, 255) << r.out;
  // One start was tried: the program did not return into the window to be left again.
  const std::string failed = "Error: Unable to start vestry.exe";
  const size_t first = r.out.find(failed);
  ASSERT_NE(first, std::string::npos) << r.out;
  EXPECT_EQ(r.out.find(failed, first + 1), std::string::npos) << r.out;
}

}  // namespace
