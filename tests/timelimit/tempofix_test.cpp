// Tempofix end to end: the executable run on copies of the sample files in a temporary
// folder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "kit/program.h"

// Runs the built tempofix executable as a child process and checks its exit code, its printed text
// and the files it leaves behind. The fixture makes a fresh temporary folder current, so a test
// can put sample bytes there, whole or patched with Put16, call Tempofix() with bare file names
// and read the results back. Databases are treated as arrays of fixed-size records, an objective
// file as one block with its time at byte 300. Folder listings are compared whole, so a stray file
// fails the test.
void abt(int, int) {}
int instructions() { return 0; }

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// Bytes in one database record, and the offsets of two 16-bit times inside it. The times behave as
// timer ticks, about 18.2 to the second: 53 / 18.2 is printed as 2.9.
constexpr size_t kRecord = 157, kTimeLimit = 55, kTimeMast = 61;

// Compared with the tool's whole output, so every space counts, even the one that ends the
// "multiplied" line.
const char kUsage[] =
    "Usage:\n"
    "  Tempofix <Sequence database> <Percentage change>\n"
    "\n"
    "Function:\n"
    "  Modifies the time allowance per problem for the specified sequence\n"
    "  database.  The time allowance for each objective will be multiplied \n"
    "  by the percentage specified.\n"
    "\n"
    "  The names of the sequence databases are as follows:\n"
    "    Quick Tally    -  QTOBJ.DTA\n"
    "    Recap Drill    -  RDLOBJ.DTA\n"
    "    Noggin Stacks  -  TSRAOBJ.DTA\n"
    "\n"
    "  To modify the \"Slices & Shares\" sequence, use the Paceset batch\n"
    "  file.  Refer to your manual for more information\n"
    "\n"
    "  For example, the default time per problem for objective 1, in the\n"
    "  Quick Tally sequence, is 2.9 seconds.  Changing the time by 200% would\n"
    "  give a time limit of 5.8 seconds per problem.  The command\n"
    "  to make this change is as follows:\n"
    "\n"
    "  tempofix qtobj.dta 200\n";

const char kBanner[] = "Tempofix:  Mastery time limit modifier.\nVersion 1.00.02\n";

// Low byte first, and signed: the bytes 35 00 (hex) give 53, FF FF gives -1. The caller must make
// sure that at + 1 is inside the buffer.
int16_t Get16(const Bytes& b, size_t at) { return static_cast<int16_t>(b[at] | (b[at + 1] << 8)); }
void Put16(Bytes& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

// status is the exit code as the parent sees it (0 to 255), or -1 when the fork failed or a signal
// ended the child. out holds standard output only.
struct Outcome {
  int status;
  std::string out;
};

// The current folder belongs to the whole process, so two of these tests cannot run at the same
// time in one process.
class TempofixTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/tfixXXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    old_ = fs::current_path();
    fs::current_path(dir_);
  }
  void TearDown() override {
    // Leave the folder before deleting it; the next SetUp asks for the current path, which must
    // still exist.
    fs::current_path(old_);
    fs::remove_all(dir_);
  }

  // Runs the tool in the current folder with the arguments; a file-size limit above 0 makes
  // every write past that many bytes of a file fail, as on a full disk.
  static Outcome Tempofix(std::vector<std::string> args, rlim_t file_size_limit = 0) {
    // Looked up after SetUp has changed the folder, so SUITE_BUILD_DIR has to be an absolute path.
    std::string exe = BuildDir() + "/tools/timelimit/tempofix";
    args.insert(args.begin(), exe);
    // These pointers lead into the strings of args, so args must not change between here and
    // execv.
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    Outcome r{-1, ""};
    const pid_t pid = fork();
    if (pid == 0) {
      const int fd = open("tempofix.out", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      // _exit skips the exit handlers and stdio buffers copied from the test process, which would
      // otherwise run or be flushed twice.
      if (fd < 0 || dup2(fd, 1) < 0) _exit(126);
      // Both the limit and the ignored signal survive execv. The limit holds for tempofix.out too,
      // so the printed text must stay below it as well.
      if (file_size_limit > 0) {
        const rlimit limit{file_size_limit, file_size_limit};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the program
      }
      execv(exe.c_str(), argv.data());
      // Reached only when execv fails; 127 is none of the codes the tests expect.
      _exit(127);
    }
    if (pid > 0) {
      int st = 0;
      waitpid(pid, &st, 0);
      r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
    std::ifstream in("tempofix.out", std::ios::binary);
    r.out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // The capture file lies in the folder under test and would otherwise show up in Names().
    fs::remove("tempofix.out");
    return r;
  }
  // A file that cannot be opened also reads as empty, so an empty result does not prove that the
  // file exists.
  static Bytes Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const fs::path& p, const Bytes& b) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
  }
  // A file of the sample tree's DATA folder (SUITE_SAMPLE_TREE, else the build's tree).
  static Bytes Sample(const std::string& name) {
    const char* tree = std::getenv("SUITE_SAMPLE_TREE");
    fs::path root = tree ? fs::path(tree) : fs::path(BuildDir()) / "tree";
    return Read(root / "DATA" / name);
  }
  static std::string BuildDir() {
    const char* build = std::getenv("SUITE_BUILD_DIR");
    return build ? build : ".";
  }
  // The names in a folder, sorted.
  static std::vector<std::string> Names(const fs::path& folder = ".") {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(folder)) n.push_back(e.path().filename().string());
    // Directory order is unspecified. Sorting by byte value puts capitals before small letters,
    // hence QTOBJ.BAK before qtobj.dta in the expected lists.
    std::sort(n.begin(), n.end());
    return n;
  }

  fs::path dir_, old_;
};

TEST_F(TempofixTest, DatabaseTimesAreScaledAndTheOldFileKeptAsBackup) {
  Bytes old = Sample("QTOBJ.DTA");
  ASSERT_EQ(old.size() % kRecord, 0u);
  ASSERT_EQ(Get16(old, kTimeMast), 53);
  Write("qtobj.dta", old);
  Outcome r = Tempofix({"qtobj.dta", "200"});
  ASSERT_EQ(r.status, 0) << r.out;
  size_t records = old.size() / kRecord;
  std::string expect = kBanner;
  expect += "\tProcessing objective   1 Old Time: 2.9 New Time: 5.8\r";
  EXPECT_EQ(r.out.compare(0, expect.size(), expect), 0) << r.out;
  char last[64];
  // The tool prints the heading of the next objective before it finds the end of the data, so the
  // last number is one past the record count.
  std::snprintf(last, sizeof last, "\r\tProcessing objective %3zu ", records + 1);
  EXPECT_EQ(r.out.substr(r.out.size() - std::strlen(last)), last);

  EXPECT_EQ(Names(), (std::vector<std::string>{"QTOBJ.BAK", "qtobj.dta"}));
  EXPECT_EQ(Read("QTOBJ.BAK"), old);
  Bytes now = Read("qtobj.dta");
  ASSERT_EQ(now.size(), old.size());
  EXPECT_EQ(Get16(now, kTimeMast), 106);
  EXPECT_EQ(Get16(now, kTimeLimit), 142);
  for (size_t k = 0; k < records; ++k) {
    size_t at = k * kRecord;
    int mast = Get16(old, at + kTimeMast) * 2;
    EXPECT_EQ(Get16(now, at + kTimeMast), mast);
    // The limit is the new mastery time plus 36.4 ticks (two seconds), cut to an integer: 53 * 2 =
    // 106, and 106 + 36.4 = 142.4 is stored as 142.
    EXPECT_EQ(Get16(now, at + kTimeLimit), static_cast<int>(mast + 36.4));
    for (size_t i = 0; i < kRecord; ++i) {
      if (i == kTimeLimit || i == kTimeLimit + 1 || i == kTimeMast || i == kTimeMast + 1) continue;
      ASSERT_EQ(now[at + i], old[at + i]) << "record " << k << " byte " << i;
    }
  }
}

TEST_F(TempofixTest, SequenceStartFollowsTheDatabaseName) {
  struct Case {
    const char* name;
    const char* first;
  } cases[] = {{"RDLOBJ.DTA", "objective 356 "}, {"TSRAOBJ.DTA", "objective 494 "},
               {"QTOBJ.DTA", "objective   1 "}};
  for (const Case& c : cases) {
    Write(c.name, Sample(c.name));
    Outcome r = Tempofix({c.name, "150"});
    EXPECT_EQ(r.status, 0);
    // Finding the text right behind the banner shows that this is the first objective number
    // printed, not a later one.
    EXPECT_EQ(r.out.find(std::string("\tProcessing ") + c.first), std::strlen(kBanner)) << r.out;
  }
}

TEST_F(TempofixTest, PercentAndFractionGiveTheSameFactor) {
  Bytes old = Sample("RDLOBJ.DTA");
  Bytes results[3];
  const char* percents[] = {"50", "0.5", "100"};
  for (int i = 0; i < 3; ++i) {
    // Restore the original each time, or the factors would multiply from one run to the next.
    Write("RDLOBJ.DTA", old);
    ASSERT_EQ(Tempofix({"RDLOBJ.DTA", percents[i]}).status, 0);
    results[i] = Read("RDLOBJ.DTA");
  }
  EXPECT_EQ(results[0], results[1]);
  EXPECT_EQ(Get16(results[0], kTimeMast), Get16(old, kTimeMast) / 2);
  EXPECT_EQ(Get16(results[2], kTimeMast), Get16(old, kTimeMast));
  // Even at 100 percent the limit is computed afresh from the mastery time instead of being scaled
  // from its old value.
  EXPECT_EQ(Get16(results[2], kTimeLimit), static_cast<int>(Get16(old, kTimeMast) + 36.4));
}

TEST_F(TempofixTest, BadArgumentsGiveTheUsageText) {
  Write("QTOBJ.DTA", Sample("QTOBJ.DTA"));
  const std::vector<std::string> cases[] = {
      {}, {"QTOBJ.DTA"}, {"QTOBJ.DTA", "abc"}, {"QTOBJ.DTA", "0"}, {"QTOBJ.DTA", "-50"},
      {"QTOBJ.DTA", "nan"}};
  for (const auto& args : cases) {
    Outcome r = Tempofix(args);
    // An exit value of -1 reaches the parent as 255, since only the low eight bits are kept.
    EXPECT_EQ(r.status, 255) << args.size();
    EXPECT_EQ(r.out, kUsage);
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"QTOBJ.DTA"}));
  EXPECT_EQ(Read("QTOBJ.DTA"), Sample("QTOBJ.DTA"));
}

TEST_F(TempofixTest, MissingDatabaseGivesTheSystemTextAndUsage) {
  Outcome r = Tempofix({"QTOBJ.DTA", "200"});
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.out, std::string("No such file or directory\n") + kUsage);
  EXPECT_TRUE(Names().empty());
}

TEST_F(TempofixTest, TimeThatNoLongerFitsStopsAndLeavesTheFileUnchanged) {
  Bytes db = Sample("QTOBJ.DTA");
  // Doubling 20000 gives 40000, above the 32767 a signed 16-bit field can hold. Index 2 is the
  // third record, reported as objective 3, so two good records come before the failure.
  Put16(db, 2 * kRecord + kTimeMast, 20000);
  Write("QTOBJ.DTA", db);
  Bytes obj = Sample("fdp18_07.obj");
  Put16(obj, 300, 20000);
  Write("fdp18_07.obj", obj);
  struct Case {
    const char* file;
    const char* report;
  } cases[] = {{"QTOBJ.DTA", "Error: The new time of objective 3 does not fit its field.\n"},
               {"fdp18_07.obj", "Error: The new time of objective 18_07 does not fit its field.\n"}};
  for (const Case& c : cases) {
    Outcome r = Tempofix({c.file, "200"});
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_NE(r.out.find(c.report), std::string::npos) << r.out;
  }
  // Neither a backup nor a half-written new file may remain after the failure.
  EXPECT_EQ(Names(), (std::vector<std::string>{"QTOBJ.DTA", "fdp18_07.obj"}));
  EXPECT_EQ(Read("QTOBJ.DTA"), db);
  EXPECT_EQ(Read("fdp18_07.obj"), obj);
}

TEST_F(TempofixTest, EmptyDatabaseAndTrailingPartRecord) {
  Write("QTOBJ.DTA", {});
  Outcome r = Tempofix({"QTOBJ.DTA", "200"});
  EXPECT_EQ(r.status, 0);
  // With no record to read, the output stops after the first heading, yet the run succeeds and
  // still makes a backup.
  EXPECT_EQ(r.out, std::string(kBanner) + "\tProcessing objective   1 ");
  EXPECT_TRUE(Read("QTOBJ.DTA").empty());
  EXPECT_TRUE(fs::exists("QTOBJ.BAK"));

  Bytes part = Sample("TSRAOBJ.DTA");
  // One whole record and 50 bytes of a second: the new file keeps only the 157 bytes of the whole
  // one, the backup all 207.
  part.resize(kRecord + 50);
  Write("TSRAOBJ.DTA", part);
  ASSERT_EQ(Tempofix({"TSRAOBJ.DTA", "100"}).status, 0);
  EXPECT_EQ(Read("TSRAOBJ.DTA").size(), kRecord);
  EXPECT_EQ(Read("TSRAOBJ.BAK"), part);
}

TEST_F(TempofixTest, BackupNameComesFromTheLastComponent) {
  fs::create_directories("DATA");
  fs::create_directories("run.d");
  Bytes old = Sample("QTOBJ.DTA");
  Write("DATA/QTOBJ.DTA", old);
  Write("DATA/QTOBJ.BAK", {'o', 'l', 'd'});  // an older backup is replaced
  Write("QTOBJ", old);
  fs::current_path("run.d");
  // The backslashes must work as separators, and the dots of the leading ".." must not be taken
  // for the start of an extension.
  EXPECT_EQ(Tempofix({"..\\DATA\\QTOBJ.DTA", "200"}).status, 0);
  fs::current_path("..");
  EXPECT_EQ(Names("DATA"), (std::vector<std::string>{"QTOBJ.BAK", "QTOBJ.DTA"}));
  EXPECT_EQ(Read("DATA/QTOBJ.BAK"), old);
  EXPECT_TRUE(Names("run.d").empty());
  // A name without an extension gets .BAK appended.
  EXPECT_EQ(Tempofix({"QTOBJ", "200"}).status, 0);
  EXPECT_EQ(Read("QTOBJ.BAK"), old);
  EXPECT_EQ(Get16(Read("QTOBJ"), kTimeMast), 106);
}

TEST_F(TempofixTest, FilesKeepTheirNamesWhenTypedInAnotherCase) {
  struct Case {
    const char* on_disk;
    const char* typed;
    const char* backup;
  } cases[] = {{"QTOBJ.DTA", "qtobj.dta", "QTOBJ.BAK"}, {"FDP18_07.OBJ", "fdp18_07.obj", "FDP18_07.BAK"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // The sample's own name is in small letters, so it cannot be read by the on_disk name of the
    // second case.
    const Bytes old = Sample(c.on_disk[0] == 'Q' ? "QTOBJ.DTA" : "fdp18_07.obj");
    Write(c.on_disk, old);
    Outcome r = Tempofix({c.typed, "200"});
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(Names(), (std::vector<std::string>{c.backup, c.on_disk}));
    EXPECT_EQ(Read(c.backup), old);
    EXPECT_NE(Read(c.on_disk), old);
    // Clear both files so that the next listing holds only its own case.
    fs::remove(c.on_disk);
    fs::remove(c.backup);
  }
}

TEST_F(TempofixTest, AFailedWriteReportsNoNewTimeAndKeepsTheDatabase) {
  // 600 records: the first 256 are written, the next block runs past the limit.
  const Bytes first = Sample("QTOBJ.DTA");
  Bytes db;
  for (int k = 0; k < 600; ++k) db.insert(db.end(), first.begin(), first.begin() + kRecord);
  Write("QTOBJ.DTA", db);
  // 256 records take 40192 bytes and fit under 50000; 512 would need 80384, so the second block
  // fails. The printed text, about 41 bytes for each objective, stays well below the limit.
  Outcome r = Tempofix({"QTOBJ.DTA", "200"}, 50000);
  EXPECT_EQ(r.status, 1) << r.out;
  EXPECT_EQ(r.out.find("New Time"), std::string::npos) << r.out;
  const std::string begins = std::string(kBanner) + "\tProcessing objective   1 Old Time: 2.9 \r";
  EXPECT_EQ(r.out.compare(0, begins.size(), begins), 0) << r.out;
  // The failure shows only when the second block of 256 is written, after the heading for
  // objective 513 is out.
  EXPECT_NE(r.out.find("\r\tProcessing objective 513 Error: "), std::string::npos) << r.out;
  EXPECT_EQ(Names(), (std::vector<std::string>{"QTOBJ.DTA"}));
  EXPECT_EQ(Read("QTOBJ.DTA"), db);
}

TEST_F(TempofixTest, ObjectiveIsRewrittenWhereItWasNamed) {
  fs::create_directories("data");
  Bytes old = Sample("fdp18_07.obj");
  ASSERT_EQ(Get16(old, 300), 30);
  Write("data/fdp18_07.obj", old);
  Outcome r = Tempofix({"data\\fdp18_07.obj", "150"});
  ASSERT_EQ(r.status, 0) << r.out;
  // An objective's time is stored in whole seconds, not ticks: 30 prints as 30.0 and becomes 45.
  EXPECT_EQ(r.out, std::string(kBanner) +
                       "\tProcessing objective    18_07 Old Time: 30.0 New Time: 45.0\n\n");
  EXPECT_EQ(Names("data"), (std::vector<std::string>{"FDP18_07.BAK", "fdp18_07.obj"}));
  EXPECT_EQ(Names(), (std::vector<std::string>{"data"})) << "nothing written to the current folder";
  EXPECT_EQ(Read("data/FDP18_07.BAK"), old);
  Bytes now = Read("data/fdp18_07.obj");
  ASSERT_EQ(now.size(), old.size());
  EXPECT_EQ(Get16(now, 300), 45);
  // Put the old time back, so that one comparison covers all the other bytes.
  Put16(now, 300, 30);
  EXPECT_EQ(now, old) << "only the time limit changed";
}

TEST_F(TempofixTest, BrokenObjectiveIsReportedAndLeftAlone) {
  Bytes cut = Sample("fdp13_01.obj");
  // The cut falls inside HelpDescriptionFile: 18 of its 32 bytes are left, which is the 18/32 in
  // the report below.
  cut.resize(250);
  Write("FDP13_01.OBJ", cut);
  Outcome r = Tempofix({"FDP13_01.OBJ", "200"});
  EXPECT_EQ(r.status, 1);
  // The reader goes on after each report: the field cut short, then the end of the file at
  // each of the nine fields and counts that follow it.
  const std::string eof = "FDP Error: End of file reached reading objective file.\nFile: fdpread, Line: ";
  size_t at = r.out.find("FDP Error: Error: Unable to read complete data of field HelpDescriptionFile(18/32)\n");
  ASSERT_NE(at, std::string::npos) << r.out;
  int ends = 0;
  // Searching on from at + 1 steps past the match just counted; from at itself the loop would
  // never end.
  for (at = r.out.find(eof, at); at != std::string::npos; at = r.out.find(eof, at + 1)) ++ends;
  EXPECT_EQ(ends, 9) << r.out;
  EXPECT_EQ(r.out.find("Processing"), std::string::npos) << "nothing is written";
  EXPECT_EQ(Names(), (std::vector<std::string>{"FDP13_01.OBJ"}));
  EXPECT_EQ(Read("FDP13_01.OBJ"), cut);
}

TEST_F(TempofixTest, FileNamesAreNeverCommands) {
  Bytes old = Sample("fdp04_01.obj");
  // A shell would split this name at the &, so the run succeeds only if the name reaches the file
  // calls as plain text.
  Write("fdp&x.obj", old);
  Outcome r = Tempofix({"fdp&x.obj", "200"});
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_EQ(Names(), (std::vector<std::string>{"FDP&X.BAK", "fdp&x.obj"}));
  EXPECT_EQ(Read("FDP&X.BAK"), old);
}

}  // namespace
