/*
 * Runs ReadMathParms against a record file in a temporary tree and checks which groups come back.
 * The fixture builds the tree, points drive T: at it and starts the DOS layer; the tests then
 * write keys and read them back as a list of groups. The second argument picks the set: 0 reads
 * CURRENTOBJ with CGROUP1 onward, 1 reads MASTEROBJ with MGROUP1 onward. The drive mapping is
 * process-wide, so the root must be set before the first read or write.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "drill/aparms.h"
#include "drill/probgen.h"
#include "kit/alpha.h"
#include "kit/findfile.h"
#include "platform/dos/process.h"

namespace fs = std::filesystem;

namespace {

// An install tree in a temp folder, reached as drive T: and named on the command line, so
// that the pupil's record file is T:\ALPHA\0.alf.
class RecordFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the template has to be a writable array.
    char tmpl[] = "/tmp/drilltestXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    root_ = tmpl;
    fs::create_directory(root_ / "ALPHA");
    UseRoot(root_);
  }
  // root_ still names the temporary folder after a test has called UseRoot with another tree, so
  // that other tree is not deleted.
  void TearDown() override {
    ResetBasePath();
    fs::remove_all(root_);
  }

  static void UseRoot(const fs::path& root) {
    // The drive variable and command line are set before the base path is reset, so that the next
    // lookup works from the new root. The argument strings are static so that they outlive this
    // call.
    setenv("DOSDRIVE_T", root.c_str(), 1);
    unsetenv("NID");
    static char prog[] = "drill_tests";
    static char arg[] = "PT:\\";
    char* argv[] = {prog, arg, nullptr};
    dos::startup(2, argv);
    ResetBasePath();
  }

  static void Write(const char* key, const char* value) { ASSERT_EQ(AlphaWrite(key, value), 0) << key; }

  fs::path root_;
};

}  // namespace

TEST_F(RecordFileTest, GroupsInheritFromTheEntryAndReplaceIt) {
  Write("CURRENTOBJ", "P25 L91");
  Write("CGROUP1", "O1- M110 X120 M21 X29 P10");
  Write("CGROUP2", "O1* X19 X29 L40");
  Write("MASTEROBJ", "O1+ M15 X19 M25 X29 XA18 P30");

  std::vector<MathParms> groups;
  // Groups start from the defaults, not from the entry. Group 1 has a P token, so its 10 becomes
  // the entry's 25, but no L token, so its limit is the default 180. Group 2 is the reverse: 20
  // problems and a limit of 91.
  ASSERT_EQ(ReadMathParms(&groups, 0), 2);
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].Operator[0], kMathSub);
  EXPECT_EQ(groups[0].MinOperand[0], 10);
  EXPECT_EQ(groups[0].MaxOperand[0], 20);
  EXPECT_EQ(groups[0].Problems, 25);
  EXPECT_EQ(groups[0].TimeLimit, 180);
  EXPECT_EQ(groups[1].Operator[0], kMathMul);
  EXPECT_EQ(groups[1].MaxOperand[1], 9);
  EXPECT_EQ(groups[1].Problems, 20);
  EXPECT_EQ(groups[1].TimeLimit, 91);

  // The mastered objective has no groups: its own record stands.
  ASSERT_EQ(ReadMathParms(&groups, 1), 1);
  MathParms want = MathParmsDefaults();
  ApplyMathParmsTokens("O1+ M15 X19 M25 X29 XA18 P30", &want, nullptr);
  EXPECT_EQ(groups[0], want);
}

TEST_F(RecordFileTest, AnEmptyGroupEndsTheList) {
  Write("CGROUP1", "O1-");
  Write("CGROUP2", "");
  Write("CGROUP3", "O1*");
  std::vector<MathParms> groups;
  // The scan stops at CGROUP2, so CGROUP3 is not reached although it holds a group.
  ASSERT_EQ(ReadMathParms(&groups, 0), 1);
  EXPECT_EQ(groups[0].Operator[0], kMathSub);
}

TEST_F(RecordFileTest, NoRecordFileGivesTheDefaults) {
  std::vector<MathParms> groups;
  ASSERT_EQ(ReadMathParms(&groups, 0), 1);
  EXPECT_EQ(groups[0], MathParmsDefaults());
}

TEST_F(RecordFileTest, GroupsBeyondTheTableAreNotRead) {
  for (int i = 1; i <= 60; ++i) {
    std::string key = std::string("MGROUP").append(std::to_string(i)),
                value = std::string("P").append(std::to_string(i));
    Write(key.c_str(), value.c_str());
  }
  // A zero in the entry leaves each group's own P value standing, so Problems shows which key a
  // record came from: groups[48] must hold 49.
  Write("MASTEROBJ", "P0");
  std::vector<MathParms> groups;
  ASSERT_EQ(ReadMathParms(&groups, 1), 49);
  for (int i = 0; i < 49; ++i) EXPECT_EQ(groups[i].Problems, i + 1);
}

// The sample tree's pupil record file gives the drill games groups they can work from.
TEST_F(RecordFileTest, SampleTreeGroupsGenerateProblems) {
  fs::path tree;
  // SUITE_SAMPLE_TREE wins over the build folder. If the chosen tree has no record file, the test
  // is skipped rather than failed.
  if (const char* t = std::getenv("SUITE_SAMPLE_TREE")) tree = t;
  else if (const char* b = std::getenv("SUITE_BUILD_DIR")) tree = fs::path(b) / "tree";
  if (tree.empty() || !fs::exists(tree / "ALPHA" / "0.alf")) GTEST_SKIP() << "sample tree not built";
  UseRoot(tree);
  for (int mastered : {0, 1}) {
    std::vector<MathParms> groups;
    int count = ReadMathParms(&groups, mastered);
    // A count of 1 could be the fallback to the entry or the defaults; 2 or more shows that groups
    // were really read.
    ASSERT_GE(count, 2) << "the sample objective has parameter groups";
    ProblemGenerator gen(false);
    for (int i = 0; i < 200; ++i) {
      ProbDef p;
      ASSERT_EQ(gen.Generate(groups.data(), count, &p), kGenOk) << "group " << int(p.MathParm);
    }
  }
}
