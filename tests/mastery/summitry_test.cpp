// Summitry end to end: the drill run on a copy of the sample tree, driven by a script on
// the headless display, with the menu and login stand-ins on PATH recording how they were
// started, and the record file and record-manager files read back afterwards.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "games/mastery/logrecords.h"
#include "kit/alpha.h"
#include "platform/records/recordmanager.h"
#include "sample/mastery/art.h"
#include "tests/support/program_run.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_tree.h"

namespace {

using suitetest::Outcome;
// A screenshot, compared with a palette.
using Shot = suitetest::Screenshot;

// Two problems a try, both 5 + 3, so that a script knows the answers (a group takes the
// objective entry's count, time limit and standards through its own tokens).
constexpr const char* kObjective = "P2 L180 WA75 WT150";
constexpr const char* kGroup = "O1+ M15 X15 M23 X23 F64 P2 L180 WA75 WT150";
// Script lines: a try answered right at once, a try left to run out of time (two problems
// of about ten seconds and a penalty second each), the chart left with Enter.
constexpr const char* kRightTry = "type 8\nkey Enter\ntype 8\nkey Enter\n";
constexpr const char* kLateTry = "wait 25s\n";
constexpr const char* kLeaveChart = "key Enter\n";

// An attempt log in which the manager's definition table is a view over an endless
// recursive query: reading it would never end.
void CraftEndlessLog(const std::string& path) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db,
                         "CREATE VIEW rm_file AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c)"
                         " SELECT x AS record_length FROM c WHERE x < 1;"
                         "CREATE TABLE rm_keys(number INTEGER PRIMARY KEY, key_offset INTEGER NOT NULL,"
                         " key_length INTEGER NOT NULL, duplicates INTEGER NOT NULL);"
                         "INSERT INTO rm_keys VALUES(0, 0, 17, 1);"
                         "CREATE TABLE rm_records(id INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB NOT NULL,"
                         " k0 BLOB NOT NULL)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
}

class Summitry : public testing::Test {
 protected:
  void SetUp() override {
    build_ = suitetest::BuildDir();
    ASSERT_FALSE(build_.empty());
    ASSERT_FALSE(suitetest::SampleTree().empty());
    dir_ = suitetest::MakeTempFolder("summitry");
    ASSERT_FALSE(dir_.empty());
    ASSERT_TRUE(suitetest::CopySampleTree(dir_));
    suitetest::MapDriveQ(dir_);
    rm::set_loaded(true);
    // The stand-alone pupil and the network pupil 7 with the objective above.
    std::remove((dir_ + "ALPHA/0.alf").c_str());
    Pupil("0", {{"FNAME", "Sam"}, {"COBJ", "ADD8"}, {"MGROUP1", "O1* M11 X19"}, {"MGROUP2", "O1/ M11"},
                {"MGROUP3", "O1- M11"}});
    Pupil("7", {{"FNAME", "Chris Lee"}, {"LNAME", "Lee"}, {"LOGIN", "chris"}, {"COBJ", "ADD8"},
                {"ATTEMPTS", "2"}, {"SPECIAL", "0"}, {"CURRENTSEQ", "9"}, {"MOBJ", "old"}});
    // The statistics record of the network pupil, its other bytes the login program's.
    rm::PositionBlock pos;
    ASSERT_EQ(rm::open(pos, "Q:\\DATA\\SMTHSTAT.BTR"), rm::kOk);
    uint8_t stat[kMathStatSize];
    for (int i = 0; i < kMathStatSize; ++i) stat[i] = static_cast<uint8_t>(0x20 + i);
    std::snprintf(reinterpret_cast<char*>(stat), kLoginField, "chris");
    PutLong(stat + kStatTotalSeconds, 100);
    ASSERT_EQ(rm::insert(pos, stat, kMathStatSize, 0), rm::kOk);
    rm::close(pos);
  }
  void TearDown() override { suitetest::RemoveTree(dir_); }

  void Pupil(const char* id, std::vector<std::pair<std::string, std::string>> keys) {
    keys.insert(keys.begin(), {{"CURRENTOBJ", kObjective}, {"CGROUP1", kGroup}});
    for (const auto& [key, value] : keys)
      ASSERT_EQ(AlphaWriteFile(File(id).c_str(), key.c_str(), value.c_str()), 0) << key;
  }
  static std::string File(const char* id) {
    char name[16];
    TextIdToFilename(id, name);
    return std::string("Q:\\ALPHA\\") + name + ".alf";
  }
  std::string Key(const char* id, const char* key) {
    char value[kAlphaValueBuffer] = "<none>";
    AlphaReadFile(File(id).c_str(), key, value);
    return value;
  }

  // Runs summitry with the script; nid null runs it stand-alone.
  Outcome Run(const std::string& script, const char* nid, const std::string& extra_env = "",
              const std::string& args = "'PQ:\\'", bool stubs = true) {
    suitetest::ProgramRun run;
    run.program = build_ + "/games/mastery/summitry";
    run.folder = dir_;
    run.args = args;
    run.unset.push_back("SUITE_RECORD_MANAGER");
    run.env = {nid ? std::string("NID=") + nid : std::string(), extra_env, "DOSDRIVE_Q=" + dir_};
    run.stubs = stubs;
    return suitetest::RunProgram(run, script);
  }
  std::string StubLog() { return suitetest::StubLog(dir_); }

  std::vector<MathLogRecord> Log() {
    std::vector<MathLogRecord> records;
    rm::PositionBlock pos;
    if (rm::open(pos, "Q:\\DATA\\MATHLOG.BTR") != rm::kOk) return records;
    uint8_t b[kMathLogSize];
    uint16_t len = kMathLogSize;
    for (int16_t s = rm::get_first(pos, b, &len, 0); s == rm::kOk; s = rm::get_next(pos, b, &len)) {
      MathLogRecord r;
      MathLogFromBytes(b, &r);
      records.push_back(r);
    }
    rm::close(pos);
    return records;
  }
  std::vector<uint8_t> Stat() {
    rm::PositionBlock pos;
    std::vector<uint8_t> b(kMathStatSize);
    uint16_t len = kMathStatSize;
    EXPECT_EQ(rm::open(pos, "Q:\\DATA\\SMTHSTAT.BTR"), rm::kOk);
    EXPECT_EQ(rm::get_equal(pos, b.data(), &len, reinterpret_cast<const uint8_t*>("chris"), 255, 0), rm::kOk);
    rm::close(pos);
    return b;
  }

  std::string build_, dir_;
};

TEST_F(Summitry, StandAloneMasteredOnTheSecondTryRecordsMasteryAndStartsTheMenu) {
  const std::string script = std::string("shot ") + dir_ + "drill.png\n" + kLateTry + kLeaveChart + kRightTry +
                             "shot " + dir_ + "chart.png\n" + kLeaveChart;
  const Outcome r = Run(script, nullptr);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "vestry gSUMMITRY.EXE r1\n") << r.out;
  EXPECT_EQ(Key("0", "EXE"), "VESTRY");
  EXPECT_EQ(Key("0", "MOBJ"), "ADD8");
  EXPECT_EQ(Key("0", "MASTEROBJ"), kObjective);
  // The old mastered groups are emptied and the current ones take their places.
  EXPECT_EQ(Key("0", "MGROUP1"), kGroup);
  EXPECT_EQ(Key("0", "MGROUP2"), "");
  EXPECT_EQ(Key("0", "MGROUP3"), "");
  // Stand-alone: no record-manager file is touched.
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Key("0", "ATTEMPTS"), "<none>");

  Shot drill, chart;
  ASSERT_TRUE(drill.Load(dir_ + "drill.png"));
  const uint8_t* suite = sample::suite_palette();
  EXPECT_TRUE(drill.Is(10, 150, 32, suite));  // the panel
  EXPECT_TRUE(drill.Is(0, 100, 23, suite));   // its frame
  EXPECT_TRUE(drill.Is(1, 100, 28, suite));
  EXPECT_TRUE(drill.Is(100, 194, 28, suite));  // the strip under it
  ASSERT_TRUE(chart.Load(dir_ + "chart.png"));
  const uint8_t* pal = sample::chart_palette();
  // Second try (panel at 113): accuracy 100 % against 75 is a bar of 99 pixels in 55,
  // its speed bar is full (110 pixels, 75); the first try shows no accuracy bar and a
  // short speed bar in the earlier try's colour.
  EXPECT_TRUE(chart.Is(130, 150, 55, pal));
  EXPECT_TRUE(chart.Is(130, 75, 55, pal));  // below the bar's number
  EXPECT_FALSE(chart.Is(130, 55, 55, pal));
  EXPECT_TRUE(chart.Is(170, 70, 75, pal));
  EXPECT_FALSE(chart.Is(30, 150, 60, pal));
  EXPECT_TRUE(chart.Is(70, 150, 80, pal));
  EXPECT_FALSE(chart.Is(70, 80, 80, pal));
  EXPECT_TRUE(chart.Is(60, 150, 0, pal));    // the first panel's lower zone (not current)
  EXPECT_TRUE(chart.Is(200, 150, 52, pal));  // the current panel's lower zone
  EXPECT_TRUE(chart.Is(200, 60, 53, pal));   // and its upper zone
}

TEST_F(Summitry, StandAloneWithoutMasteryStartsTheMenuWithR0) {
  const Outcome r = Run(std::string(kLateTry) + kLeaveChart + kLateTry + kLeaveChart + kLateTry + kLeaveChart,
                        nullptr);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "vestry gSUMMITRY.EXE r0\n");
  EXPECT_EQ(Key("0", "EXE"), "VESTRY");
  EXPECT_EQ(Key("0", "MGROUP2"), "O1/ M11");  // nothing mastered, nothing copied
  EXPECT_EQ(Key("0", "MOBJ"), "<none>");
}

TEST_F(Summitry, NetworkThreeTriesWithoutMasteryAreLoggedAndCounted) {
  const Outcome r = Run(std::string(kLateTry) + kLeaveChart + kLateTry + kLeaveChart + kLateTry + kLeaveChart,
                        "7");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "vestry gSUMMITRY.EXE\n");
  EXPECT_EQ(Key("7", "EXE"), "VESTRY");
  EXPECT_EQ(Key("7", "ATTEMPTS"), "5");
  EXPECT_EQ(Key("7", "MOBJ"), "old");
  const std::vector<MathLogRecord> log = Log();
  ASSERT_EQ(log.size(), 3u);
  int32_t seconds = 0;
  for (size_t i = 0; i < log.size(); ++i) {
    EXPECT_STREQ(log[i].login, "chris");
    EXPECT_STREQ(log[i].objective, "ADD8");
    EXPECT_EQ(log[i].attempt, static_cast<int>(3 + i));
    EXPECT_EQ(log[i].mastered, 0);
    EXPECT_EQ(log[i].accuracy, 0.0f);
    EXPECT_EQ(log[i].elapsed, log[i].end - log[i].start);
    // Two problems of about ten seconds; the penalty seconds are not counted.
    EXPECT_GE(log[i].elapsed, 20);
    EXPECT_GT(log[i].ticksPerProblem, 150.0f);
    EXPECT_LT(log[i].ticksPerProblem, 200.0f);
    EXPECT_EQ(log[i].accMast, 75);
    EXPECT_EQ(log[i].timeMast, 150);
    if (i > 0) {
      EXPECT_GE(log[i].start, log[i - 1].end);
    }
    seconds += log[i].elapsed;
  }
  const std::vector<uint8_t> stat = Stat();
  EXPECT_EQ(GetLong(stat.data() + kStatTotalSeconds), 100 + seconds);
  EXPECT_GE(GetLong(stat.data() + kStatLastPlayed), log[2].end);
  // Not mastered: the progress fields and the login program's own bytes are unchanged.
  EXPECT_EQ(stat[kStatSpecial], 0x20 + kStatSpecial);
  EXPECT_EQ(stat[30], 0x20 + 30);
  EXPECT_EQ(stat[kStatCurrentSeq], 0x20 + kStatCurrentSeq);
}

TEST_F(Summitry, NetworkMasteryRecordsProgress) {
  const Outcome r = Run(std::string(kRightTry) + kLeaveChart, "7");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "vestry gSUMMITRY.EXE\n");
  EXPECT_EQ(Key("7", "ATTEMPTS"), "0");
  EXPECT_EQ(Key("7", "MOBJ"), "ADD8");
  EXPECT_EQ(Key("7", "MGROUP1"), kGroup);
  const std::vector<MathLogRecord> log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].mastered, 1);
  EXPECT_EQ(log[0].attempt, 3);
  EXPECT_EQ(log[0].accuracy, 100.0f);
  const std::vector<uint8_t> stat = Stat();
  EXPECT_EQ(GetLong(stat.data() + kStatCurrentSeq), 9);
  EXPECT_EQ(stat[kStatSpecial], 0x20 + kStatSpecial);
}

TEST_F(Summitry, NetworkEscDuringTheFirstTryReturnsToLoginLeavingTheKeys) {
  const Outcome r = Run("type 8\nkey Enter\nkey Esc\n", "7");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "learn d\n");
  EXPECT_EQ(Key("7", "EXE"), "<none>");
  EXPECT_EQ(Key("7", "ATTEMPTS"), "2");
  EXPECT_TRUE(Log().empty());
}

TEST_F(Summitry, NetworkLeavingOnAChartGoesToLoginUntilTheThirdTryIsOver) {
  const std::string two_tries = std::string(kLateTry) + kLeaveChart + kLateTry;
  struct Case {
    const char* what;
    std::string script;
    const char* started;
    const char* exe;
    const char* attempts;
    size_t logged;
  } cases[] = {
      {"Esc on the second chart", two_tries + "key Esc\n", "learn d\n", "<none>", "4", 2},
      {"Esc on the third chart", two_tries + kLeaveChart + kLateTry + "key Esc\n", "vestry gSUMMITRY.EXE\n",
       "VESTRY", "5", 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(AlphaWriteFile(File("7").c_str(), "ATTEMPTS", "2"), 0);
    std::remove((dir_ + "stub.log").c_str());
    const size_t before = Log().size();
    const Outcome r = Run(c.script, "7");
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(StubLog(), c.started);
    EXPECT_EQ(Key("7", "EXE"), c.exe);
    EXPECT_EQ(Key("7", "ATTEMPTS"), c.attempts);
    EXPECT_EQ(Log().size(), before + c.logged);
  }
}

TEST_F(Summitry, AGroupWhoseThirdRangeIsUpsideDownDrillsNormally) {
  // M35 without X3: operand 3 is drawn from 5 to 8. Twenty problems (the group has no P
  // token) of about ten seconds each run out; the chart comes up and Esc leaves it.
  ASSERT_EQ(AlphaWriteFile(File("0").c_str(), "CGROUP1", "O1+ O2+ M11 X14 M21 X24 M35 XA99 F64"), 0);
  const Outcome r = Run("wait 225s\nshot " + dir_ + "chart.png\nkey Esc\n", nullptr);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "vestry gSUMMITRY.EXE r0\n");
  Shot chart;
  ASSERT_TRUE(chart.Load(dir_ + "chart.png"));
  EXPECT_TRUE(chart.Is(40, 120, 52, sample::chart_palette())) << "the first try's chart";
}

TEST_F(Summitry, AFactFamilyGroupWithAFactorZeroDrills) {
  // Every first problem is 0 x b = 0, whose family would ask 0 / 0 = b: that member is
  // left out, the others are asked. Both problems run out and the chart comes up.
  ASSERT_EQ(AlphaWriteFile(File("0").c_str(), "CGROUP1", "O1* M10 X10 M21 X29 XA99 F80 P2 L180 WA75 WT150"), 0);
  const Outcome r = Run(std::string(kLateTry) + "shot " + dir_ + "chart.png\nkey Esc\n", nullptr);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out.find("Error"), std::string::npos) << r.out;
  EXPECT_EQ(StubLog(), "vestry gSUMMITRY.EXE r0\n");
  Shot chart;
  ASSERT_TRUE(chart.Load(dir_ + "chart.png"));
  EXPECT_TRUE(chart.Is(40, 120, 52, sample::chart_palette())) << "the first try's chart";
}

TEST_F(Summitry, TimeInTheHelpCountsNeitherAgainstTheProblemNorInTheSpeed) {
  // Twenty seconds of help during the first problem, whose limit is ten: it is still
  // answered in time, and the try's speed leaves the help out, so the try is mastered.
  const Outcome r = Run("key F1\nwait 20s\nkey Esc\n" + std::string(kRightTry) + kLeaveChart, "7");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "vestry gSUMMITRY.EXE\n");
  const std::vector<MathLogRecord> log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].mastered, 1);
  EXPECT_EQ(log[0].accuracy, 100.0f);
  EXPECT_GE(log[0].elapsed, 20);
  EXPECT_LT(log[0].ticksPerProblem, 19.0f);
}

TEST_F(Summitry, IdleTimeOutDuringAnAnswerLeavesForTheMenuOnce) {
  // A time limit of 6000 ticks (about 330 seconds) outlasts the 300-second idle time-out.
  ASSERT_EQ(AlphaWriteFile(File("0").c_str(), "CGROUP1", "O1+ M15 X15 M23 X23 F64 P2 L6000 WA75 WT150"), 0);
  const Outcome r = Run("type 8\nwait 301s\nshot " + dir_ + "late.png\n", nullptr);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "vestry gSUMMITRY.EXE r0\n");
  EXPECT_EQ(Key("0", "EXE"), "VESTRY");
  EXPECT_TRUE(suitetest::ReadFile(dir_ + "late.png").empty()) << "the drill left at the time-out";
}

TEST_F(Summitry, MenuThatCannotBeStartedEndsTheProgramWithAnError) {
  const Outcome r = Run(std::string(kRightTry) + kLeaveChart, nullptr, "", "'PQ:\\'", false);
  EXPECT_EQ(r.code, 255);
  EXPECT_NE(r.out.find("Error: Unable to start vestry.exe"), std::string::npos) << r.out;
  EXPECT_EQ(Key("0", "EXE"), "VESTRY");
}

TEST_F(Summitry, ErrorsAreShownAndEndTheDrillWithoutStartingAnything) {
  struct Case {
    const char* name;
    const char* nid;
    const char* env;
    const char* remove;
    std::string script;
    // Makes the removed file anew as another program could have left it.
    void (*craft)(const std::string& path) = nullptr;
  } cases[] = {
      {"palette picture missing", nullptr, "", "MATH/IMAGES/frame2.pcx", "shot " + dir_ + "box.png\nkey Enter\n"},
      {"panel lights missing", nullptr, "", "MATH/IMAGES/drklites.pcc", "shot " + dir_ + "box.png\nkey Enter\n"},
      {"record manager not loaded", "7", "SUITE_RECORD_MANAGER=unloaded", nullptr,
       std::string(kRightTry) + "shot " + dir_ + "box.png\nkey Enter\n"},
      {"attempt log missing", "7", "", "DATA/MATHLOG.BTR", std::string(kRightTry) + "shot " + dir_ + "box.png\nkey Enter\n"},
      {"attempt log whose definition is an endless query", "7", "", "DATA/MATHLOG.BTR",
       std::string(kRightTry) + "shot " + dir_ + "box.png\nkey Enter\n", CraftEndlessLog},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.remove) {
      ASSERT_EQ(std::remove((dir_ + c.remove).c_str()), 0);
    }
    if (c.craft) c.craft(dir_ + c.remove);
    std::remove((dir_ + "stub.log").c_str());
    std::remove((dir_ + "box.png").c_str());
    const Outcome r = Run(c.script, c.nid, c.env);
    EXPECT_EQ(r.code, 0) << r.out;
    EXPECT_EQ(StubLog(), "");
    EXPECT_EQ(Key(c.nid ? c.nid : "0", "EXE"), "<none>");
    // The error box (its inside in colour 24) stands in the middle of the screen, under
    // the palette of the drill's screen or of the chart, or the mode's own.
    Shot box;
    ASSERT_TRUE(box.Load(dir_ + "box.png"));
    int inside = 0;
    for (int y = 80; y < 125; ++y)
      for (int x = 0; x < 320; ++x)
        inside += box.Is(x, y, 24, sample::suite_palette()) || box.Is(x, y, 24, sample::dark_box_palette());
    EXPECT_GT(inside, 2000);
    if (c.remove) std::system(("cp " + std::string(std::getenv("SUITE_SAMPLE_TREE")) + "/" + c.remove + " " + dir_ + c.remove).c_str());
  }
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Key("7", "ATTEMPTS"), "2");
}

TEST_F(Summitry, DescriptionQueryAndDebugGroupsStartNothing) {
  Outcome r = Run("", nullptr, "", "'PQ:\\' Q");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(Key("0", "DESCRIPTION"), "Possum Dash");
  EXPECT_EQ(Key("0", "HIGHTITLE"), "Mastered");
  EXPECT_EQ(StubLog(), "");
  // With the debug flag (4) in the first group nothing is recorded or started.
  ASSERT_EQ(AlphaWriteFile(File("7").c_str(), "CGROUP1", "O1+ M15 X15 M23 X23 F68 P2 L180 WA75 WT150"), 0);
  r = Run(std::string(kRightTry) + kLeaveChart, "7");
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(StubLog(), "");
  EXPECT_TRUE(Log().empty());
  EXPECT_EQ(Key("7", "ATTEMPTS"), "2");
  EXPECT_EQ(Key("7", "EXE"), "<none>");
}

}  // namespace
