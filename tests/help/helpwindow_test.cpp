// The help window on the virtual PC's screen: its box, pictures, scrolling, closing, the
// screen backup and the idle time-out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

#include "kit/findfile.h"
#include "platform/dos/file.h"
#include "platform/dos/share.h"
#include "kit/font.h"
#include "sample/pictures/pcx_writer.h"
#include "services/help.h"
#include "services/helpscreen.h"
#include "services/helpvariant.h"
#include "tests/help/help_fixture.h"

namespace helptest {
namespace {

// The window most tests use, as a game's F1 help builds it: text area (35, 15), 230 wide,
// 144 high (18 rows of 8), buttons at row 171 from x 35.
constexpr int kX = 30, kY = 10, kW = 240, kH = 180;
constexpr int kTextX = 35, kTextY = 15, kRows = 18, kButtonY = 171;

// Ink pixels on text row j of the window.
int RowInk(int j) {
  // A character inks 5 columns by 6 rows, so each adds 30: a row of three characters counts 90.
  // The painted pattern never holds kInk and adds nothing.
  int n = 0;
  for (int y = kTextY + j * kLineH; y < kTextY + (j + 1) * kLineH; ++y)
    for (int x = kTextX; x < kTextX + 230; ++x) n += Pixel(x, y) == kInk;
  return n;
}

// Line i of the scroll text holds i % 10 + 1 characters.
int LineInk(int i) { return i < 40 ? 30 * (i % 10 + 1) : 0; }

// Ink counts repeat every ten lines, so two full views ten lines apart look the same here. Views
// to be told apart must differ by another number: view 18 starts with 270 ink pixels, view 22 with
// 90.
void ExpectView(int first) {
  for (int j = 0; j < kRows; ++j) EXPECT_EQ(RowInk(j), LineInk(first + j)) << "view " << first << " row " << j;
}

// A file that cannot be opened gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

using HelpWindow = HelpScreen;

// The largest box starts at 2 and is 316 by 196, which leaves two pixels on each side for the
// frame. Text height is a whole number of 8-pixel lines (20 * 8 = 160, 18 * 8 = 144), and a box
// only 20 high has no room for a line.
TEST_F(HelpWindow, BoxIsClampedToTheScreenAndTheTextAreaToWholeLines) {
  struct Case {
    int x, y, w, h;
    int cx, cy, cw, ch, text_height, visible;
  } cases[] = {
      {0, 0, 400, 300, 2, 2, 316, 196, 160, 20},
      {kX, kY, kW, kH, kX, kY, kW, kH, 144, 18},
      {2, 2, 316, 196, 2, 2, 316, 196, 160, 20},
      {100, 100, 50, 20, 100, 100, 50, 20, 0, 0},
  };
  for (const Case& c : cases) {
    Help help(c.x, c.y, c.w, c.h);
    EXPECT_EQ(help.x, c.cx);
    EXPECT_EQ(help.y, c.cy);
    EXPECT_EQ(help.w, c.cw);
    EXPECT_EQ(help.h, c.ch);
    EXPECT_EQ(help.text_height, c.text_height);
    EXPECT_EQ(help.visible_lines, c.visible);
  }
  Help help(kX, kY, kW, kH);
  help.AddText("Hello world");
  ASSERT_EQ(help.line_count, 1);
  EXPECT_STREQ(help.lines[0]->text, "Hello world");
  EXPECT_EQ(help.flow().pen_x(), kTextX + 11 * kCharW);
}

// The expected values come from a second load of the same font file, so the test holds for
// whatever defaults the loader sets; only the foreground is fixed, at 16.
TEST_F(HelpWindow, FontGetsItsTextColourAndKeepsTheRestAsLoaded) {
  const std::string file = FindFont("help.GFT", 2);
  Font loaded(file.c_str());
  int fg = 0, bg = 0, halign = 0, valign = 0, face = 0;
  loaded.GetColor(&fg, &bg);
  loaded.GetAlign(&halign, &valign);
  loaded.GetFace(&face);
  Help help(kX, kY, kW, kH);
  int hfg = 0, hbg = 0, hh = 0, hv = 0, hface = 0;
  help.font.GetColor(&hfg, &hbg);
  help.font.GetAlign(&hh, &hv);
  help.font.GetFace(&hface);
  EXPECT_EQ(hfg, 16);
  EXPECT_EQ(hbg, bg);
  EXPECT_EQ(hh, halign);
  EXPECT_EQ(hv, valign);
  EXPECT_EQ(hface, face);
}

TEST_F(HelpWindow, PictureIsCutIntoLineHighSlicesOnTheRowsBelow) {
  sample::Picture picture(20, 30, 5);
  // Only the top row differs in colour, which shows that the first slice starts at the picture's
  // row 0.
  picture.fill(0, 0, 20, 1, 7);
  ASSERT_TRUE(sample::write_pcx(tree() + "MATH/IMAGES/pic.pcx", picture));
  Help help(kX, kY, kW, kH);
  help.AddText("ab");
  help.AddImage(("C:" + tree() + "MATH/IMAGES/pic.pcx").c_str());
  help.AddText("c");
  ASSERT_EQ(help.line_count, 6);
  const int heights[4] = {8, 8, 8, 6};
  for (int k = 0; k < 4; ++k) {
    const HelpLine& s = *help.lines[1 + k];
    EXPECT_TRUE(s.IsPicture());
    EXPECT_EQ(s.x, kX + (kW - 20) / 2);
    EXPECT_EQ(s.y, kTextY + (1 + k) * kLineH);
    EXPECT_EQ(s.h, heights[k]);
    EXPECT_EQ(s.sy, 8 * k);
  }
  // The text goes on below the picture, at the x where the text before it ended.
  EXPECT_EQ(help.lines[5]->x, kTextX + 2 * kCharW);
  EXPECT_EQ(help.lines[5]->y, kTextY + 5 * kLineH);

  // The picture starts at y 23 and its 30 rows end at y 52. The pattern painted first must still
  // show at y 53, because the last slice is only 6 rows high although it takes a whole text row.
  PaintPattern();
  EXPECT_EQ(help.DrawLines(kTextY, kTextY + 144, 0), 0);
  EXPECT_EQ(Pixel(140, kTextY + kLineH), 7);      // the picture's first row
  EXPECT_EQ(Pixel(159, kTextY + 5 * kLineH - 3), 5);  // its last row
  EXPECT_NE(Pixel(140, kTextY + 5 * kLineH - 2), 5);  // and nothing below it

  // A picture that does not load adds nothing; one wider than the window ends the program.
  help.AddImage("C:\\NO\\SUCH.PCX");
  EXPECT_EQ(help.line_count, 6);
  ASSERT_TRUE(sample::write_pcx(tree() + "MATH/IMAGES/wide.pcx", sample::Picture(242, 4, 5)));
  const std::string wide = "C:" + tree() + "MATH/IMAGES/wide.pcx";
  // Runs in a child process, so the exit does not end the tests. The picture is 242 wide, the
  // window 240.
  EXPECT_EXIT(help.AddImage(wide.c_str()), testing::ExitedWithCode(1), "");
}

// With 40 lines and 18 rows the last view starts at 40 - 18 = 22. The second page down would reach
// 36 and stops there, and page up then goes to 22 - 18 = 4. Each Look checks the view that the key
// before it left.
TEST_F(HelpWindow, ScrollsByLinesAndPagesOnlyAsFarAsThereAreLines) {
  Help help(kX, kY, kW, kH);
  for (int i = 0; i < 40; ++i) help.AddText((std::string(static_cast<size_t>(i % 10 + 1), 'x') + "%N").c_str());
  PaintPattern();
  const std::vector<uint8_t> before = Screen();
  Look([] {
    ExpectView(0);
    EXPECT_EQ(Pixel(kX - 2, kY + 50), 26);  // the frame
    EXPECT_EQ(Pixel(kX - 1, kY + 50), 22);
    EXPECT_EQ(Pixel(kX + 2, kY + 100), 24);  // the inside
    EXPECT_EQ(Pixel(kTextX + 5, kTextY), 24);  // a text cell around the ink
    EXPECT_EQ(Pixel(kTextX + 5, kButtonY), 26);  // the top edge of the line-up button
  });
  Key(kDown);
  Look([] { ExpectView(1); });
  Key(kUp);
  Look([] { ExpectView(0); });
  Key(kUp);
  Look([] { ExpectView(0); });
  Key(kPgDn);
  Look([] { ExpectView(18); });
  Key(kPgDn);
  Look([] { ExpectView(22); });
  Key(kDown);
  Look([] { ExpectView(22); });
  Key(kPgUp);
  Look([] { ExpectView(4); });
  Click(kTextX + 30 + 10, kButtonY + 8);  // the line-down button
  Look([] { ExpectView(5); });
  Key(kEsc);
  EXPECT_EQ(help.display(), 27);
  // An empty queue shows that every probe above did run; a window that closed early would leave
  // some unchecked.
  EXPECT_TRUE(display->steps.empty());
  EXPECT_EQ(Screen(), before);
}

// The buttons stand 30 pixels apart, so the fifth starts 120 to the right of the first. The abt
// count of 0 tells this way out from the idle time-out.
TEST_F(HelpWindow, LeaveButtonClosesAndPutsTheScreenBack) {
  Help help(kX, kY, kW, kH);
  help.AddText("Tips");
  PaintPattern();
  const std::vector<uint8_t> before = Screen();
  Click(kTextX + 120 + 10, kButtonY + 8);
  EXPECT_EQ(help.display(), 27);
  EXPECT_EQ(Screen(), before);
  EXPECT_EQ(calls().abt, 0);
}

TEST_F(HelpWindow, WindowOverTheWholeScreenPutsTheWholeScreenBack) {
  Help help(0, 0, 400, 300);  // its backup area reaches past the screen's right and bottom
  help.AddText("Tips");
  PaintPattern();
  const std::vector<uint8_t> before = Screen();
  Look([] { EXPECT_EQ(Pixel(319, 100), 22); });
  Key(kEsc);
  EXPECT_EQ(help.display(), 27);
  EXPECT_EQ(Screen(), before);
}

// The backup's name has 12 characters and begins with HLP, so its last 12 give the file in the
// host's DATA folder. The name is read in a probe, while the window is open, since the file must
// be gone once display() returns.
TEST_F(HelpWindow, BackupHasItsOwnFileAndLeavesOtherStationsAlone) {
  const std::string other = tree() + "DATA/helpscrn.pcx";
  std::ofstream(other) << "another station";
  Help help(kX, kY, kW, kH);
  std::string backup;
  Look([&] {
    backup = help_screen_file();
    EXPECT_EQ(backup.find("HLP"), backup.size() - 12) << backup;
    EXPECT_EQ(access((tree() + "DATA/" + backup.substr(backup.size() - 12)).c_str(), F_OK), 0);
  });
  Key(kEsc);
  EXPECT_EQ(help.display(), 27);
  ASSERT_FALSE(backup.empty());
  EXPECT_NE(access((tree() + "DATA/" + backup.substr(backup.size() - 12)).c_str(), F_OK), 0);
  EXPECT_EQ(ReadFile(other), "another station");
}

TEST_F(HelpWindow, LeftoverBackupsGoAndBackupsInUseStay) {
  // Where the file system refuses share locks every open goes through, so a backup in use
  // cannot be told from a leftover: both stay.
  for (const bool locks : {true, false}) {
    SCOPED_TRACE(locks ? "share locks hold" : "share locks refused");
    const std::string data = tree() + "DATA/";
    std::ofstream(data + "HLPk1lld.PCX") << "left by a program that was killed";
    std::ofstream(data + "HLPINUSE.PCX") << "another station's window";
    int held = -1;  // that station's window is open
    ASSERT_EQ(dos::open(("C:" + data + "HLPINUSE.PCX").c_str(), dos::kAccessRead | dos::kDenyNone, &held), 0);
    dos::refuse_share_locks(!locks);
    Help help(kX, kY, kW, kH);
    help.AddText("Tips");
    std::string own;
    Look([&] {
      own = help_screen_file();
      own = own.substr(own.size() - 12);
      EXPECT_EQ(access((data + own).c_str(), F_OK), 0) << own;
      EXPECT_EQ(access((data + "HLPk1lld.PCX").c_str(), F_OK) == 0, !locks) << "removed at the save";
    });
    Key(kEsc);
    EXPECT_EQ(help.display(), 27);
    dos::refuse_share_locks(false);
    dos::close(held);
    EXPECT_NE(own, "HLPINUSE.PCX");
    EXPECT_NE(access((data + own).c_str(), F_OK), 0);
    EXPECT_EQ(ReadFile(data + "HLPINUSE.PCX"), "another station's window");
  }
}

// In the full variant both the save and the restore report an error, yet display() still returns
// 27. The tips viewer must exit with code 1 instead. The fixture makes the DATA folder again for
// the next test.
TEST_F(HelpWindow, BackupThatCannotBeWrittenEndsOnlyTheTipsViewer) {
  ASSERT_EQ(system(("rm -rf " + tree() + "DATA").c_str()), 0);
  Help help(kX, kY, kW, kH);
  help.AddText("Tips");
  Key(kEsc);
  testing::internal::CaptureStdout();
  EXPECT_EQ(help.display(), 27);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("Error: Unable to save screen backup to "), std::string::npos) << out;
  EXPECT_NE(out.find("Error: Unable to display screen backup from "), std::string::npos) << out;

  SetHelpVariant(HelpVariant::kTipsViewer);
  EXPECT_EXIT(help.display(), testing::ExitedWithCode(1), "");
}

// No step is queued, so each wait moves the virtual clock on and the 300 seconds take no real
// time. The bound of 302 leaves a little room for how the waits fall.
TEST_F(HelpWindow, IdleTimeOutLeavesThroughTheProgramsExit) {
  Help help(kX, kY, kW, kH);
  help.AddText("Tips");
  EXPECT_EQ(help.display(), 27);  // this program's abt returned, so the window closed
  EXPECT_EQ(calls().abt, 1);
  EXPECT_GE(ElapsedSeconds(), 300);
  EXPECT_LT(ElapsedSeconds(), 302);
}

// Both files exist, so a count of 0 comes from the variant and not from a failed load. Text added
// directly still makes a line.
TEST_F(HelpWindow, TextOnlyWindowTakesNoFilesNorPictures) {
  ASSERT_TRUE(sample::write_pcx(tree() + "MATH/IMAGES/pic.pcx", sample::Picture(20, 30, 5)));
  std::ofstream(tree() + "DATA/tips.txt") << "Hello\n";
  SetHelpVariant(HelpVariant::kTextOnly);
  Help help(kX, kY, kW, kH);
  help.ReadDataFile(("C:" + tree() + "DATA/tips.txt").c_str(), 2);
  help.AddImage(("C:" + tree() + "MATH/IMAGES/pic.pcx").c_str());
  EXPECT_EQ(help.line_count, 0);
  help.AddText("text");
  EXPECT_EQ(help.line_count, 1);
}

}  // namespace
}  // namespace helptest
