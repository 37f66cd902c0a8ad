// The pupil status screen: F5 in a standard field group opens it over the game, the snake
// grows to the pupil's progress, a key, OK or 30 seconds close it, and the screen comes
// back byte for byte from the memory block or from the temporary picture file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>

#include "kit/farheap.h"
#include "kit/fields.h"
#include "kit/sstatus.h"
#include "platform/pc/keyboard.h"
#include "tests/kit_boxes/box_fixture.h"

namespace {

using boxtest::At;
using boxtest::Grab;
using boxtest::keys_seen;
using boxtest::kWindowColour;
using boxtest::SnakeColour;

// The snake's left edge stays at this column at every length, and its right-hand end is what
// shows. With n columns showing, screen column kSnakeX + c holds picture column kSnakeLast + 1 - n
// + c.
constexpr int kSnakeX = 55, kSnakeY = 106;
// The last column the snake can show (the picture's xmax - xmin - 1).
constexpr int kSnakeLast = boxtest::kSnakeW - 2;

// Gives its tests a pupil at 3 of 7. A test that needs other numbers calls WriteStatusKeys again
// before it opens the screen.
class StatusTest : public boxtest::Screen {
 protected:
  void SetUp() override {
    boxtest::Screen::SetUp();
    boxtest::WriteStatusKeys("Sam", "Rivers", "Adding", "3", "7");
  }
};

TEST_F(StatusTest, F5OverAGameScreenShowsTheWindowAndPutsTheScreenBack) {
  boxtest::PaintPattern();
  const boxtest::Screenshot before = Grab();
  Fields group(kFieldsStandard);
  // F5 opens the status screen, Esc closes it after the snake has had 10 seconds to grow, and x is
  // left over for the field group.
  Script("key F5\nwait 10s\nkey Esc\nkey x\n");
  // F5 is dealt with inside DoKey, so the call comes back with x as the first key for the caller.
  const FieldsResult r = group.DoKey(0);
  EXPECT_EQ(r.code, kFieldsKey);
  EXPECT_EQ(group.GetKey(), 'x');
  ASSERT_EQ(keys_seen().size(), 3u);
  // Entry 1 is the Esc. Its screen was taken while the window was still open, so everything below
  // is read from that copy and not from the live screen.
  const boxtest::Screenshot& s = keys_seen()[1].screen;

  // The window at (50, 61), 220 x 80, over the game.
  EXPECT_EQ(At(s, 50, 61), kWindowColour + 1);
  // The far corner is 50 + 220 - 1 = 269 and 61 + 80 - 1 = 140. The pixels at 49 and 270 are the
  // first ones outside and must still show the game.
  EXPECT_EQ(At(s, 269, 140), kWindowColour + 1);
  EXPECT_EQ(At(s, 49, 61), At(before, 49, 61));
  EXPECT_EQ(At(s, 270, 140), At(before, 270, 140));
  // Kept in memory: no temporary file and no mark.
  EXPECT_TRUE(keys_seen()[1].temp_files.empty());
  // StatusFile looks for its mark at this same pixel.
  EXPECT_EQ(At(s, 54, 65), kWindowColour);
  // "Sam Rivers", its baseline on row 73.
  EXPECT_EQ(At(s, 56, 73), 15);
  // Ten characters of kStatusW columns each end just before column 56 + 10 * kStatusW, which must
  // be bare window again.
  EXPECT_EQ(At(s, 56 + 10 * boxtest::kStatusW - 1, 66), 15);
  EXPECT_EQ(At(s, 56 + 10 * boxtest::kStatusW, 70), kWindowColour);
  EXPECT_EQ(At(s, 56, 74), kWindowColour);
  // 3 of 7 done: a snake of 90 columns, its right-hand end first.
  EXPECT_EQ(At(s, kSnakeX, kSnakeY), SnakeColour(kSnakeLast - 89));
  // The snake is 12 rows high, so + 11 is its last row and + 12 is window.
  EXPECT_EQ(At(s, kSnakeX + 89, kSnakeY + 11), SnakeColour(kSnakeLast));
  EXPECT_EQ(At(s, kSnakeX + 90, kSnakeY), kWindowColour);
  EXPECT_EQ(At(s, kSnakeX, kSnakeY + 12), kWindowColour);
  // The OK button.
  EXPECT_EQ(At(s, 143, 124), 26);
  EXPECT_EQ(At(s, 175, 134), 22);

  EXPECT_EQ(Grab(), before);
  EXPECT_EQ(boxtest::calls().abt, 0);
}

// One state of progress: the two numbers as text, as WriteStatusKeys takes them, and what the
// screen must show for them.
struct BarCase {
  const char* count;
  const char* total;
  int columns;
  // True only for 7 of 7: neither 9 of 7 nor 0 of 0 earns the extra text.
  bool done_text;
};

class StatusBar : public StatusTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(StatusBar, SnakeGrowsToTheShareOfTheSequenceDone) {
  const BarCase& c = GetParam();
  boxtest::WriteStatusKeys("Sam", "Rivers", "Adding", c.count, c.total);
  Script("wait 10s\nkey Esc\n");
  EXPECT_EQ(show_status(), 0);
  ASSERT_EQ(keys_seen().size(), 1u);
  const boxtest::Screenshot& s = keys_seen()[0].screen;
  // With no columns there is no first or last snake pixel to look at. The check after this block
  // then falls on kSnakeX itself and proves that nothing was drawn.
  if (c.columns > 0) {
    EXPECT_EQ(At(s, kSnakeX, kSnakeY), SnakeColour(kSnakeLast + 1 - c.columns));
    EXPECT_EQ(At(s, kSnakeX + c.columns - 1, kSnakeY), SnakeColour(kSnakeLast));
  }
  EXPECT_EQ(At(s, kSnakeX + c.columns, kSnakeY), kWindowColour);
  // "Adding", or "Adding - Good job, you're done!", on the baseline of row 85.
  const int chars = c.done_text ? 31 : 6;
  // The added text " - Good job, you're done!" has 25 characters, which makes 31 with the 6 of
  // "Adding". The last text column is set and the next one is not, so the length is tested from
  // both sides.
  EXPECT_EQ(At(s, 56 + chars * boxtest::kStatusW - 1, 84), 15);
  EXPECT_EQ(At(s, 56 + chars * boxtest::kStatusW, 84), kWindowColour);
}

// The widths agree with 210 * count / total: 3 of 7 gives 90 and 1 of 210 gives 1. A full sequence
// would give 210 but stops at 209, a count above the total is held there too, and a total of 0
// gives an empty bar.
INSTANTIATE_TEST_SUITE_P(Progress, StatusBar,
                         ::testing::Values(BarCase{"3", "7", 90, false},
                                           BarCase{"7", "7", 209, true},
                                           BarCase{"9", "7", 209, false},
                                           BarCase{"0", "0", 0, false},
                                           BarCase{"1", "210", 1, false}));

TEST_F(StatusTest, KeyWhileTheSnakeGrowsClosesAtOnce) {
  boxtest::WriteStatusKeys("Sam", "Rivers", "Adding", "7", "7");
  boxtest::PaintPattern();
  const boxtest::Screenshot before = Grab();
  // A full snake needs 209 columns, and the key arrives after 300 ms, while it is still growing.
  Script("wait 300ms\nkey a\n");
  EXPECT_EQ(show_status(), 0);
  EXPECT_LT(ElapsedMs(), 1000);
  ASSERT_EQ(keys_seen().size(), 1u);
  // Column 100 is still window, so the key really came before the snake was complete.
  EXPECT_EQ(At(keys_seen()[0].screen, kSnakeX + 100, kSnakeY), kWindowColour);
  // The key that closes the screen is used up and does not reach the game afterwards.
  EXPECT_FALSE(pc::bios_key_check());
  EXPECT_EQ(Grab(), before);
}

TEST_F(StatusTest, ClosesByItselfAfterThirtySeconds) {
  boxtest::WriteStatusKeys("Sam", "Rivers", "Adding", "0", "5");
  boxtest::PaintPattern();
  const boxtest::Screenshot before = Grab();
  // No script is set, so only the time limit can end this call.
  EXPECT_EQ(show_status(), 0);
  EXPECT_GE(ElapsedMs(), 29000);
  EXPECT_LE(ElapsedMs(), 31000);
  EXPECT_EQ(Grab(), before);
}

TEST_F(StatusTest, OkButtonClosesIt) {
  boxtest::PaintPattern();
  const boxtest::Screenshot before = Grab();
  // The click lies between (143, 124) and (175, 134), the two button pixels sampled in the F5
  // test.
  Script("wait 5s\nclick 150 128\n");
  EXPECT_EQ(show_status(), 0);
  // Well under the 30 second limit, so it was the click that closed the screen.
  EXPECT_LT(ElapsedMs(), 10000);
  EXPECT_EQ(Grab(), before);
}

TEST_F(StatusTest, MissingRecordKeyShowsNothing) {
  // The null total stands for the key that is missing from the record.
  boxtest::WriteStatusKeys("Sam", "Rivers", "Adding", "3", nullptr);
  boxtest::PaintPattern();
  const boxtest::Screenshot before = Grab();
  EXPECT_EQ(show_status(), 0);
  EXPECT_EQ(Grab(), before);
  // No time passes: the call returns without waiting for a key.
  EXPECT_EQ(ElapsedMs(), 0);
}

TEST_F(StatusTest, MissingWindowPictureIsReportedAndNothingShown) {
  boxtest::RemovePicture("scale.pcc");
  boxtest::PaintPattern();
  const boxtest::Screenshot before = Grab();
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(show_status(), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  // Puts the removed picture back for the tests that follow, before any check can fail.
  boxtest::WriteStatusPictures();
  // The whole line is compared, line number included. It differs from the 144 reported for the
  // snake, which tells the two failed loads apart.
  EXPECT_EQ(out, "Error: -10 Line: 107 File: sstatus\n");
  EXPECT_EQ(Grab(), before);
  EXPECT_EQ(ElapsedMs(), 0);
}

TEST_F(StatusTest, MissingSnakeIsReportedAndTheWindowShownWithout) {
  boxtest::RemovePicture("snake.pcc");
  Script("wait 10s\nkey Esc\n");
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(show_status(), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  boxtest::WriteStatusPictures();
  EXPECT_EQ(out, "Error: -10 Line: 144 File: sstatus\n");
  ASSERT_EQ(keys_seen().size(), 1u);
  // Unlike a missing window picture, a missing snake does not stop the screen: the window is there
  // and the snake's place in it stays empty.
  EXPECT_EQ(At(keys_seen()[0].screen, 60, 100), kWindowColour);
  EXPECT_EQ(At(keys_seen()[0].screen, kSnakeX, kSnakeY), kWindowColour);
}

// A value for USERID and the file name extension it must lead to, dot included.
struct FileCase {
  const char* userid;  // null: not set
  const char* extension;
};

class StatusFile : public StatusTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(StatusFile, WithoutMemoryTheScreenGoesToAMarkedTemporaryFile) {
  const FileCase& c = GetParam();
  // The null case leaves the environment alone, so it counts on USERID being unset when the test
  // starts.
  if (c.userid != nullptr) setenv("USERID", c.userid, 1);
  // Too little heap for the picture block (about 36 KB), enough for fonts and the snake.
  SetFarHeapLimit(20000);
  boxtest::PaintPattern();
  const boxtest::Screenshot before = Grab();
  Script("wait 10s\nkey Esc\n");
  EXPECT_EQ(show_status(), 0);
  ASSERT_EQ(keys_seen().size(), 1u);
  const boxtest::KeySeen& k = keys_seen()[0];
  // The file must exist while the window is open. Its name is 8 characters plus the extension, so
  // "A01" gives 12 in all.
  ASSERT_EQ(k.temp_files.size(), 1u);
  const std::string name = k.temp_files[0];
  EXPECT_EQ(name.size(), 8 + std::string(c.extension).size()) << name;
  EXPECT_EQ(name.substr(8), c.extension) << name;
  // The 3 x 1 mark of a file backup.
  EXPECT_EQ(At(k.screen, 54, 65), 5);
  EXPECT_EQ(At(k.screen, 56, 65), 5);
  EXPECT_EQ(At(k.screen, 57, 65), kWindowColour);
  EXPECT_EQ(Grab(), before);
  // Once the screen is back the file is gone.
  EXPECT_TRUE(boxtest::TempFiles().empty());
}

// "A01" and "7" become extensions. An empty value, one of four characters, and those with dots, a
// backslash or a star give a name without an extension.
INSTANTIATE_TEST_SUITE_P(UserIds, StatusFile,
                         ::testing::Values(FileCase{nullptr, ""}, FileCase{"A01", ".A01"},
                                           FileCase{"7", ".7"}, FileCase{"", ""},
                                           FileCase{"ABCD", ""}, FileCase{"..", ""},
                                           FileCase{"a\\b", ""}, FileCase{"x*", ""}));

TEST_F(StatusTest, NoWayToSaveTheScreenShowsNothing) {
  SetFarHeapLimit(20000);
  char gone[] = "/tmp/kitboxesgoneXXXXXX";
  ASSERT_NE(mkdtemp(gone), nullptr);
  // The directory is entered first and removed afterwards, so the process stands in a place where
  // no file can be created. With the small heap, both ways of keeping the screen are closed.
  ASSERT_EQ(chdir(gone), 0);
  ASSERT_EQ(rmdir(gone), 0);
  boxtest::PaintPattern();
  const boxtest::Screenshot before = Grab();
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(show_status(), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Line: 120 File: sstatus"), std::string::npos) << out;
  EXPECT_EQ(Grab(), before);
  EXPECT_EQ(ElapsedMs(), 0);
}

}  // namespace
