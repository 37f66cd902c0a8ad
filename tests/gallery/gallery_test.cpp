// The gallery: every program taken through its screens by script on the sample tree. For
// each screen the texts drawn must keep to the boxes their screens give them and to the
// screen, cover no other text in part and stand out from what lies under them; a box
// that closes must leave the screen as it found it. Every screenshot goes to
// build/gallery/, with an index.html that shows them all.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "kit/alpha.h"
#include "kit/findfile.h"
#include "kit/message.h"
#include "platform/gx/gxkernel.h"
#include "platform/gx/pcxtoolkit.h"
#include "platform/pc/machine.h"
#include "platform/pc/scripted_display.h"
#include "tests/gallery/fontsheet.h"
#include "tests/gallery/gallery.h"
#include "tests/support/addition_objective.h"
#include "tests/support/kit_start.h"
#include "tests/support/temp_tree.h"
#include "tests/support/waiting_card_game.h"

// The objective writer links the kit, which calls the program's exit and help; this test
// program never leaves through them.
void abt(int, int) { std::abort(); }
int instructions() { return 0; }

namespace {

using gallery::Area;
using gallery::ProgramScreens;

// What the games draw on their own while a box is open or after it closed: Coralhop's
// clock.
const Area kCoralhopClock{269, 167, 315, 179};

// The index is written when the tests of this process have run; CTest runs each test in
// a process of its own, and the last one to end lists every screenshot.
class GalleryIndex : public testing::Environment {
 public:
  void TearDown() override { gallery::WriteIndex(); }
};
const testing::Environment* const kIndex = testing::AddGlobalTestEnvironment(new GalleryIndex);

// The value of a problem-bar attribute in the tree's attribute file, -1 when it is not there.
int AttributeOf(const std::string& tree, const std::string& name) {
  std::ifstream in(tree + "DATA/fishbar.atr");
  std::string line, key;
  int value = -1;
  while (std::getline(in, line))
    if (std::istringstream(line) >> key >> value && key == name) return value;
  return -1;
}

// Coralhop's objective for the gallery: always 3 + 4, so that a script knows the answer.
void WriteAddition(const std::string& tree) {
  ASSERT_TRUE(suitetest::WriteAdditionObjective("Q:\\DATA\\fdpadd.obj"));
  ASSERT_EQ(AlphaWriteFile("Q:\\ALPHA\\0.alf", "MASTEROBJ", "fdpadd.obj"), 0) << tree;
}

TEST(Gallery, Coralhop) {
  ProgramScreens p("coralhop", "games/board/coralhop");
  ASSERT_FALSE(p.tree().empty());
  WriteAddition(p.tree());
  const std::string script =
      p.Shot("01-level") + "key F1\nwait 1s\n" + p.Shot("02-level-help") + "key Esc\nwait 1s\n" +
      p.Shot("03-level-after-help") + "key F3\nwait 1s\n" + p.Shot("04-level-sound") + "key Esc\nwait 1s\n" +
      p.Shot("05-level-after-sound") + "key Enter\nwait 1s\n" + p.Shot("06-fish") + "key Enter\nwait 1s\n" +
      p.Shot("07-requirements") + "key x\nwait 1s\n" + p.Shot("08-play") + "key F5\nwait 1s\n" +
      p.Shot("09-clock-restarted") + "key F3\nwait 1s\n" +
      p.Shot("11-sound") + "key Space\nwait 1s\n" + p.Shot("12-sound-effects-off") + "key Space\nkey Esc\nwait 1s\n" +
      p.Shot("13-play-after-sound") + "key F1\nwait 1s\n" + p.Shot("14-help") + "key Esc\nwait 1s\n" +
      "type 7\nkey Enter\nwait 3s\n" + p.Shot("15-select-fish") + "key Enter\nclick 75 82\nwait 1s\n" +
      p.Shot("16-computers-turn") + "wait 20s\n" + p.Shot("17-next-problem") + "type 5\nkey Enter\nwait 1s\n" +
      p.Shot("18-not-right-yet") + "wait 30s\n" + p.Shot("19-after-a-wrong-answer") + "wait 20s\nkey Esc\nwait 1s\n" +
      p.Shot("20-scores") + "key Enter\nwait 1s\n" + p.Shot("21-level-again") + "key Esc\n";
  const suitetest::Outcome r = p.Run(script);
  EXPECT_EQ(r.code, 0) << r.out;
  p.CheckSame("01-level", "03-level-after-help");
  p.CheckSame("01-level", "05-level-after-sound");
  p.CheckSame("09-clock-restarted", "13-play-after-sound", {kCoralhopClock});
  // F5 dims the clock's "F5" label, from the label colour to the unlit warning colour of
  // the attribute file: it still reads (the text check), but less than the label.
  const int label = AttributeOf(p.tree(), "button_label_color");
  const int dim = AttributeOf(p.tree(), "clock_digit_bg_warning_color");
  double label_contrast = 0, dim_contrast = 0;
  for (const gallery::DrawnText& t : p.texts()) {
    if (t.font != "pbar5x4.gft" || t.text != "F5") continue;
    if (t.fg == label) label_contrast = t.contrast;
    if (t.fg == dim) dim_contrast = t.contrast;
  }
  EXPECT_GT(dim_contrast, 0) << "no dimmed F5 label was drawn";
  EXPECT_LT(dim_contrast, label_contrast) << "the dimmed F5 label stands out more than the label";

  // A start-up error: the error box over the leaving box.
  ASSERT_EQ(std::rename((p.tree() + "MATH/IMAGES/reefbrd3.pcx").c_str(), (p.tree() + "reefbrd3.pcx").c_str()), 0);
  p.Run("wait 1s\n" + p.Shot("22-error-box") + "key Enter\n");
  ASSERT_EQ(std::rename((p.tree() + "reefbrd3.pcx").c_str(), (p.tree() + "MATH/IMAGES/reefbrd3.pcx").c_str()), 0);
  // An objective that cannot be read: the objective engine's report.
  ASSERT_EQ(AlphaWriteFile("Q:\\ALPHA\\0.alf", "MASTEROBJ", "fdpnone.obj"), 0);
  p.Run("wait 1s\n" + p.Shot("23-engine-report") + "key Enter\nwait 1s\nkey Esc\n");
  p.CheckTexts();
}

TEST(Gallery, Tessra) {
  ProgramScreens p("tessra", "games/tiles/tessra");
  ASSERT_FALSE(p.tree().empty());
  const std::string script =
      "wait 1s\n" + p.Shot("01-difficulty") + "key F1\nwait 1s\n" + p.Shot("02-difficulty-help") +
      "key Esc\nwait 1s\n" + p.Shot("03-difficulty-after-help") + "key F3\nwait 1s\n" +
      p.Shot("04-difficulty-sound") + "key Esc\nwait 1s\n" + p.Shot("05-difficulty-after-sound") +
      "key Right\nkey Enter\nwait 1s\n" + p.Shot("06-rules") + "key Space\nwait 1s\n" + p.Shot("07-play") +
      "key F2\nwait 1s\n" + p.Shot("08-requirements") + "key Space\nwait 1s\n" + "key F3\nwait 1s\n" +
      p.Shot("09-sound") + "key Esc\nwait 1s\n" + "key F1\nwait 1s\n" + p.Shot("10-help") + "key Esc\n" +
      "key Enter\nidle\nkey Right\nkey Enter\nidle\nkey Right\nkey Right\nkey Enter\nidle\n" +
      "key Left\nkey Enter\nidle\nwait 1s\n" + p.Shot("11-tiles") + "wait 12s\n" + p.Shot("12-tiles-later") +
      "key Esc\nwait 2s\n" + p.Shot("13-after-the-game") + "key Esc\nwait 1s\n";
  const suitetest::Outcome r = p.Run(script);
  EXPECT_EQ(r.code, 0) << r.out;
  p.CheckSame("01-difficulty", "03-difficulty-after-help");
  p.CheckSame("01-difficulty", "05-difficulty-after-sound");

  // A level of five wildcards, one lookahead tile and one horizontal equation: a row of
  // five wildcards is always an equation, so a script can score and win.
  std::ofstream(p.tree() + "DATA/one.dat") << "0 1 5 1 0 0\n";
  std::string five;
  for (int k = 0; k < 5; ++k) {
    for (int i = 0; i < k; ++i) five += "key Right\n";
    five += "key Enter\nidle\n";
  }
  p.Run("wait 1s\nkey Enter\nwait 1s\nkey Space\n" + five + "wait 2s\n" + p.Shot("14-equation") + "wait 30s\n" +
            p.Shot("15-won") + "key Space\nwait 1s\n" + p.Shot("16-scores") + "key Esc\nwait 1s\n",
        "'PQ:\\' -dl one.dat");
  p.CheckTexts();
}

// One 160-byte record of the pupil's record file: the key at 0, the value at 30.
std::string Record(const std::string& key, const std::string& value) {
  std::string r(160, '\0');
  r.replace(0, key.size(), key);
  r.replace(30, value.size(), value);
  return r;
}

// Keys that turn up the card at row-major index i (the cursor being on index i - 1) and
// answer it; a kept pair is shown for a moment before the next turn.
std::string TakeCard(int i, const char* answer = "8") {
  std::string s;
  if (i > 0) s += i % 5 == 0 ? "key Right\nkey Down\n" : "key Right\n";
  s += std::string("key Enter\ntype ") + answer + "\nkey Enter\n";
  return i % 2 == 1 ? s + "wait 1s\n" : s;
}

TEST(Gallery, Twinlock) {
  ProgramScreens p("twinlock", "games/cards/twinlock");
  ASSERT_FALSE(p.tree().empty());
  // Every card's answer is 8, in the three layouts of a card: across, down and a long
  // division; the status screen's keys are there too.
  const std::string pupil = Record("FNAME", "Sam") + Record("LNAME", "Rivers") +
                            Record("MOBJ", "Addition facts to 18") + Record("SEQCOUNT", "3") +
                            Record("TOTALSEQ", "7") + Record("MASTEROBJ", "O1+ M15 X15 M23 X23 XA99") +
                            Record("MGROUP1", "O1+ M15 X15 M23 X23 XA99 F64") +
                            Record("MGROUP2", "O1+ M15 X15 M23 X23 XA99 F128") +
                            Record("MGROUP3", "O1/ M116 X116 M22 X22 XA99 F128");
  std::ofstream(p.tree() + "ALPHA/0.alf", std::ios::binary | std::ios::trunc) << pupil;
  std::string script = "wait 2s\n" + p.Shot("01-board") + "key F1\nwait 1s\n" + p.Shot("02-help") +
                       "key Esc\nwait 1s\n" + p.Shot("03-board-after-help") + "key F3\nwait 1s\n" +
                       p.Shot("04-sound") + "key Esc\nwait 1s\n" + p.Shot("05-board-after-sound") +
                       "key F5\nwait 6s\n" + p.Shot("06-status") + "key Enter\nwait 1s\n" +
                       p.Shot("07-board-after-status") + "key Enter\nwait 1s\n" + p.Shot("08-card") +
                       "type 8\nkey Enter\nwait 1s\n" + p.Shot("09-right") + "key Right\nkey Enter\nwait 1s\n" +
                       p.Shot("10-second-card") + "type 8\nkey Enter\nwait 5 ticks\n" + p.Shot("11-pair") +
                       "wait 2s\n" + p.Shot("12-next-turn") + "key Right\nkey Enter\ntype 5\nkey Enter\nwait 1s\n" +
                       p.Shot("13-wrong") + "key Enter\nwait 1s\n" + p.Shot("14-one-mistake") +
                       "key Enter\nwait 10s\nidle\n" + p.Shot("15-time-up") + "key Enter\nwait 1s\n" +
                       p.Shot("16-after-time-up") + "key Esc\n";
  const suitetest::Outcome r = p.Run(script);
  EXPECT_EQ(r.code, 0) << r.out;
  p.CheckSame("01-board", "03-board-after-help");
  p.CheckSame("01-board", "05-board-after-sound");
  p.CheckSame("01-board", "07-board-after-status");

  // A whole game: the cards pair by pair (columns and long divisions), then the hidden
  // picture and the scores box.
  std::string game = "wait 1s\n";
  for (int i = 0; i < 20; ++i) {
    game += TakeCard(i);
    if (i % 4 == 2) game += "wait 1s\n" + p.Shot("17-card-" + std::to_string(i));
    if (i == 9) game += "wait 1s\n" + p.Shot("18-half-the-picture");
  }
  game += "wait 2s\n" + p.Shot("19-picture") + "key Space\nwait 1s\n" + p.Shot("20-scores") +
          "key Enter\nwait 2s\n" + p.Shot("21-next-game") + "key Esc\n";
  const suitetest::Outcome whole = p.Run(game);
  EXPECT_EQ(whole.code, 0) << whole.out;

  // A pupil with a network id chooses how to play.
  std::ofstream(p.tree() + "ALPHA/1.alf", std::ios::binary | std::ios::trunc) << pupil;
  p.Run("wait 1s\n" + p.Shot("22-play-mode") + "key Right\nwait 1s\n" + p.Shot("23-by-myself") +
            "key Enter\nwait 2s\n" + p.Shot("24-alone") + "key Esc\n",
        "'PQ:\\'", {"NID=1"});
  // With a partner: Ann waits at another station; this pupil joins and plays a turn.
  std::filesystem::create_directories(p.tree() + "TWINGAME");
  std::ofstream(p.tree() + "TWINGAME/TWIN0000.BAF", std::ios::binary) << suitetest::WaitingCardGame(1);
  p.Run("wait 1s\nkey Enter\nwait 1s\n" + p.Shot("25-join-a-game") + "key y\nwait 1s\n" + p.Shot("26-your-turn") +
            "key Enter\ntype 8\nkey Enter\nwait 1s\n" + p.Shot("27-two-stations") +
            "key Right\nkey Enter\ntype 8\nkey Enter\nwait 3s\n" + p.Shot("28-a-pair-with-a-partner") + "key Esc\n",
        "'PQ:\\'", {"NID=1"});
  // A picture that cannot be loaded: the error box.
  ASSERT_EQ(std::rename((p.tree() + "MATH/IMAGES/fcard.pcc").c_str(), (p.tree() + "fcard.pcc").c_str()), 0);
  p.Run("wait 1s\n" + p.Shot("29-error-box") + "key Enter\n");
  p.CheckTexts();
}

TEST(Gallery, Summitry) {
  ProgramScreens p("summitry", "games/mastery/summitry");
  ASSERT_FALSE(p.tree().empty());
  // Two problems a try, both 5 + 3, so that a script knows the answers.
  const std::string objective = "P2 L180 WA75 WT150";
  const std::string group = "O1+ M15 X15 M23 X23 F64 P2 L180 WA75 WT150";
  const std::string sam = Record("FNAME", "Sam") + Record("CURRENTOBJ", objective) + Record("CGROUP1", group) +
                          Record("COBJ", "ADD8") + Record("SEQCOUNT", "3") + Record("TOTALSEQ", "7");
  std::ofstream(p.tree() + "ALPHA/0.alf", std::ios::binary | std::ios::trunc) << sam;
  const std::string right = "type 8\nkey Enter\ntype 8\nkey Enter\n";
  // The sample's own page of problems first, from the tree's pupil, then the drill above.
  std::string script = "wait 1s\n" + p.Shot("02-page") + "key F1\nwait 1s\n" + p.Shot("03-help") +
                       "key Esc\nwait 1s\n" + p.Shot("04-page-after-help") + "type 5\nkey Enter\nwait 1s\n" +
                       p.Shot("05-not-right-yet") + "wait 25s\n" + p.Shot("06-first-try") + "key Enter\nwait 1s\n" +
                       p.Shot("07-second-try") + right + "wait 1s\n" + p.Shot("08-mastered") + "key Enter\n";
  suitetest::Outcome r = p.Run(script, "'PQ:\\'", {"SUITE_RECORD_MANAGER=loaded"});
  EXPECT_EQ(r.code, 0) << r.out;
  p.CheckSame("02-page", "04-page-after-help");

  // The sample tree's own pupil: a full page of its mixed problems.
  std::ofstream(p.tree() + "ALPHA/0.alf", std::ios::binary | std::ios::trunc)
      << suitetest::ReadFile(suitetest::SampleTree() + "/ALPHA/0.alf");
  p.Run("wait 1s\n" + p.Shot("01-sample-page") + "key Esc\nwait 1s\n");
  // A network pupil whose statistics record is missing: the message box; then a group the
  // generator cannot satisfy: the drill's error box.
  std::ofstream(p.tree() + "ALPHA/1.alf", std::ios::binary | std::ios::trunc)
      << Record("FNAME", "Ann") << Record("LNAME", "Lee") << Record("LOGIN", "nobody") << Record("COBJ", "ADD8")
      << Record("ATTEMPTS", "0") << Record("SPECIAL", "0") << Record("CURRENTSEQ", "4")
      << Record("MOBJ", "Addition facts to 8") << Record("CURRENTOBJ", objective) << Record("CGROUP1", group);
  p.Run("wait 1s\n" + p.Shot("09-network-pupil") + right + "wait 1s\n" + p.Shot("10-no-statistics") +
            "key Enter\nwait 1s\n" + p.Shot("11-network-chart") + "key Enter\nwait 1s\nkey Esc\n",
        "'PQ:\\'", {"NID=1", "SUITE_RECORD_MANAGER=loaded"});
  std::ofstream(p.tree() + "ALPHA/0.alf", std::ios::binary | std::ios::trunc)
      << Record("FNAME", "Sam") << Record("CURRENTOBJ", objective)
      << Record("CGROUP1", "O1+ M15 X15 M23 X23 XA2 F64 P2 L180 WA75 WT150");
  p.Run("wait 1s\n" + p.Shot("12-error") + "key Enter\n");
  p.CheckTexts();
}

TEST(Gallery, Hintshow) {
  ProgramScreens p("hintshow", "tips/hintshow");
  ASSERT_FALSE(p.tree().empty());
  // The sample's tips of the objective 18_07, page by page, and a record without tips.
  const suitetest::Outcome r =
      p.Run("wait 1s\n" + p.Shot("01-tips") + "key PgDn\nwait 1s\n" + p.Shot("02-next-page") +
                "key PgDn\nwait 1s\n" + p.Shot("03-last-page") + "key Esc\nwait 1s\n",
            "'PQ:\\' 'Q:\\DATA\\TIPS.DB' 0 18_07");
  EXPECT_EQ(r.code, 0) << r.out;
  // The longest list of the sample: the multiplication tips, scrolled a line at a time.
  p.Run("wait 1s\n" + p.Shot("04-multiplication") + "key Down\nkey Down\nkey Down\nwait 1s\n" +
            p.Shot("05-three-lines-down") + "key PgDn\nkey PgDn\nkey PgDn\nwait 1s\n" + p.Shot("06-further") +
            "key Esc\nwait 1s\n",
        "'PQ:\\' 'Q:\\DATA\\TIPS.DB' 3 MUL81");
  p.CheckTexts();
}

// Every glyph of the sample fonts, four times their size, to be looked at.
TEST(Gallery, FontSheet) {
  std::string error;
  const auto fonts = gallery::LoadFonts(suitetest::SampleTree() + "/FONTS/", &error);
  ASSERT_FALSE(fonts.empty()) << error;
  EXPECT_TRUE(gallery::WriteFontSheet(fonts, gallery::Folder() + gallery::kFontSheet, 4));
}

// The plus sign of every sample font is a cross: an upright and a bar crossing inside
// each other, nothing in the four corners between them, and the bar reaching out on
// either side at least as far as the upright is wide (an upright as wide as the arms are
// long makes a blob of the sign).
TEST(SampleFonts, PlusIsACross) {
  std::string error;
  const auto fonts = gallery::LoadFonts(suitetest::SampleTree() + "/FONTS/", &error);
  ASSERT_FALSE(fonts.empty()) << error;
  for (const auto& f : fonts) {
    if (f->Width('+') == 0) continue;
    int x0 = 1000, y0 = 1000, x1 = -1, y1 = -1;
    for (int y = 0; y < f->header().txheight; ++y)
      for (int x = 0; x < f->Width('+'); ++x)
        if (f->Ink('+', x, y)) {
          x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    ASSERT_GE(x1, 0) << f->name() << ": the plus has no ink";
    // The upright: the columns of the top row; the bar: the rows of the leftmost column.
    int u0 = x1, u1 = x0, b0 = y1, b1 = y0;
    for (int x = x0; x <= x1; ++x)
      if (f->Ink('+', x, y0)) u0 = std::min(u0, x), u1 = std::max(u1, x);
    for (int y = y0; y <= y1; ++y)
      if (f->Ink('+', x0, y)) b0 = std::min(b0, y), b1 = std::max(b1, y);
    std::string shape;
    bool cross = y0 < b0 && b1 < y1 && u0 - x0 >= u1 - u0 + 1 && x1 - u1 >= u1 - u0 + 1;
    for (int y = y0; y <= y1; ++y, shape += '\n')
      for (int x = x0; x <= x1; ++x) {
        shape += f->Ink('+', x, y) ? '#' : '.';
        cross = cross && f->Ink('+', x, y) == ((x >= u0 && x <= u1) || (y >= b0 && y <= b1));
      }
    EXPECT_TRUE(cross) << f->name() << ": the plus is not a cross:\n" << shape;
  }
}

// No two letters or digits of a sample font share a glyph, but for the two cases of one
// letter where a font draws them alike.
TEST(SampleFonts, LettersAndDigitsHaveGlyphsOfTheirOwn) {
  std::string error;
  const auto fonts = gallery::LoadFonts(suitetest::SampleTree() + "/FONTS/", &error);
  ASSERT_FALSE(fonts.empty()) << error;
  const std::string chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  for (const auto& f : fonts) {
    std::map<std::string, char> seen;
    for (char c : chars) {
      if (f->Width(c) == 0) continue;
      std::string glyph = std::to_string(f->Width(c)) + ":";
      for (int y = 0; y < f->header().txheight; ++y)
        for (int x = 0; x < f->Width(c); ++x) glyph += f->Ink(c, x, y) ? '#' : '.';
      const auto [it, fresh] = seen.emplace(glyph, c);
      if (!fresh && std::toupper(it->second) != std::toupper(c))
        ADD_FAILURE() << f->name() << ": " << c << " is drawn as " << it->second;
    }
  }
}

// The kit's message box in each of the kinds a pupil can answer, over Coralhop's board: the
// kit is driven in this process, with the text record on. (A box of kind 3 stays until
// the program leaves and cannot be closed here.)
TEST(Gallery, MessageBoxKinds) {
  ProgramScreens p("message", "");
  ASSERT_FALSE(p.tree().empty());
  const std::string log = p.tree() + "text.log";
  ASSERT_EQ(setenv("SUITE_TEXT_LOG", log.c_str(), 1), 0);
  auto owned = std::make_unique<pc::ScriptedDisplay>();
  pc::ScriptedDisplay* display = owned.get();
  suitetest::StartKitOnTree(p.tree(), "gallery", std::move(owned));
  ASSERT_EQ(GXSETDISPLAY(gxVGA_13), 0);
  ASSERT_EQ(GXSETMODE(gxGRAPHICS), 0);
  const std::string board = FindImage("reefbrd3.pcx", 2);
  uint8_t palette[768];
  ASSERT_EQ(PCXGETFILEPALETTE(gxVGA_13, board.c_str(), palette), 0);
  ASSERT_EQ(GXSETDISPLAYPALETTE(palette), 0);
  ASSERT_EQ(PCXFILEDISPLAY(board.c_str(), 0, 0, 0), 0);

  struct Case {
    int kind;
    const char* font;
    std::vector<const char*> lines;
    const char* answer;
    int16_t result;
  };
  const Case cases[] = {
      {kMessageOk, "error.gft", {"FDP Warning: The objective has no answers", "File: fdpread, Line: 348"},
       "key Enter\n", 13},
      {kMessageYesNo, "smt13.gft", {"Do you want to play again?"}, "key y\n", 'Y'},
      {kMessageYesNoCancel, "hlv16.gft", {"Keep the changes", "to your sound settings?"}, "key Esc\n", 27},
      {kMessageAnyKey, "smt13.gft", {"Well done!", "", "Press any key to continue."}, "key Space\n", ' '},
  };
  auto save = [&](const std::string& shot) {
    std::vector<uint8_t> rgb(320 * 200 * 3);
    display->grab(rgb.data(), false);
    ASSERT_EQ(pc::write_png(p.ShotPath(shot).c_str(), rgb.data(), 320, 200), 0);
  };
  save("0-board");
  for (const Case& c : cases) {
    const std::string name = std::to_string(c.kind) + "-kind-" + std::to_string(c.kind);
    std::string error;
    ASSERT_TRUE(display->add_script(p.Shot(name) + c.answer, &error)) << error;
    EXPECT_EQ(message_lines(c.kind, c.font, c.lines.data(), static_cast<int>(c.lines.size())), c.result) << name;
    save(name + "-closed");
    p.CheckSame("0-board", name + "-closed");
  }
  pc::shutdown();
  unsetenv("SUITE_TEXT_LOG");
  p.AddRecord(log);
  p.CheckTexts();
}

}  // namespace
