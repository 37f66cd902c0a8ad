// The card board: cells, frames, backs, faces and uncovered pieces at their pixels, and
// choosing a card with the keys and the mouse.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "games/cards/board.h"
#include "games/cards/card.h"
#include "games/cards/cardart.h"
#include "games/cards/station.h"
#include "kit/fields.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "platform/pc/keyboard.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::Pixel;

// The value matters beyond the drawing: the cursor highlight shows colour 4 as 14, and the
// highlight test relies on the back's inside being 4.
constexpr uint8_t kBack = 4;      // the back's inside (its border is 5)
constexpr uint8_t kFace = 40;     // the face's inside (its border is 41)

std::string Images() { return fieldtest::tree() + "MATH/IMAGES/"; }

std::vector<GameRecord> g_sent;
// Stores a copy, because LiveRecord goes on changing after a send and the tests compare the
// records one by one.
void Capture() { g_sent.push_back(LiveRecord); }

// Colours seen at the cursor's cell while a wait runs (sampled by a hot key).
std::vector<int> g_seen;
// Each call adds two entries, first the card's inside and then its corner on the border, so even
// places in g_seen are insides and odd ones are borders.
int Sample() {
  g_seen.push_back(Pixel(15 + 40 * CursorCol + 5, 21 + 40 * CursorRow + 5));
  g_seen.push_back(Pixel(15 + 40 * CursorCol, 21 + 40 * CursorRow));
  return 1;
}

// Fixture with a full board of face-down cards over the painted pattern. Small generated pictures
// stand for the card art, each with its own colours, so one pixel tells whether a back, a face,
// the hidden picture or the bare screen is showing. Records that the board sends are caught in
// g_sent.
class BoardTest : public fieldtest::Screen {
 protected:
  void SetUp() override {
    fieldtest::Screen::SetUp();
    // The three pictures must exist before LoadCardArt() runs; the ASSERT ends the set-up if
    // loading fails, as no later step makes sense without the art.
    fieldtest::WritePcx(Images() + "fcard.pcc", 38, 38, kBack);
    fieldtest::WritePcx(Images() + "rcard.pcc", 38, 38, kFace);
    fieldtest::WritePcx(Images() + "lcard.pcc", 20, 20, 50);
    pending_error = pending_line = 0;
    ASSERT_EQ(LoadCardArt(), 0);
    hidden.assign(200 * 160, 0);
    // The colours 100..106 differ from those of backs and faces. A row is 200 wide and 200 % 7 =
    // 4, so a copy that is off by one row or one column shows a different colour.
    for (int i = 0; i < 200 * 160; ++i) hidden[i] = static_cast<uint8_t>(100 + i % 7);
    HiddenBits.Attach(hidden.data(), 200, 160);
    font = FindFont("bit5x4.gft");
    for (int i = 0; i < kCardCount; ++i) {
      Card& c = BoardCards[i];
      // BoardCards is global while the group lives only as long as one test, so the links to the
      // previous group are cut before the card is bound again.
      c.fields = nullptr;
      c.next = nullptr;
      BindCard(c, group, &font);
      c.Prob = ProbDef();
      // Number[0] is the sum of the next two: card 3 gets 13 = 7 + 6.
      c.Prob.Number[0] = 10 + i;
      c.Prob.Number[1] = 4 + i;
      c.Prob.Number[2] = 6;
      c.Prob.Operator[0] = kMathAdd;
      c.Prob.Orientation = kProbVertical;
      c.Prob.MaxDig = 2;
    }
    sending = 0;
    LiveRecord = GameRecord();
    CursorRow = CursorCol = 0;
    g_sent.clear();
    g_seen.clear();
    SetRecordSender(Capture);
    // The pattern goes down before the backs, so the gaps between the cards still show it.
    fieldtest::PaintPattern();
    draw_card_backs();
  }
  void TearDown() override {
    // The sender is global too; taken out here, it cannot call Capture after this test.
    SetRecordSender(nullptr);
    FreeCardArt();
    fieldtest::Screen::TearDown();
  }

  Fields group{0};
  Font font;
  std::vector<uint8_t> hidden;
};

TEST_F(BoardTest, MissingPicturesAreStoredWithTheirLine) {
  struct Case {
    const char* remove;
    // No file is put back, so the missing ones add up. They are removed from the last line to the
    // first, and the first failure is the one reported: with both lcard and rcard gone, the line
    // is 1543.
    int line;
  } cases[] = {{"lcard.pcc", 1544}, {"rcard.pcc", 1543}, {"fcard.pcc", 1542}};
  for (const Case& c : cases) {
    std::remove((Images() + c.remove).c_str());
    pending_error = pending_line = 0;
    EXPECT_NE(LoadCardArt(), 0);
    EXPECT_LT(pending_error, 0);
    EXPECT_EQ(pending_line, c.line);
  }
}

TEST_F(BoardTest, PointsMapToCellsGapsIncluded) {
  struct Case {
    int x, y, on, row, col;
  } cases[] = {
      {15, 21, 1, 0, 0},  {52, 58, 1, 0, 0}, {54, 60, 1, 0, 0},  {55, 21, 1, 0, 1},
      {214, 180, 1, 3, 4}, {14, 21, 0, 0, 0}, {15, 20, 0, 0, 0}, {215, 100, 0, 0, 0},
      {100, 181, 0, 0, 0}, {135, 101, 1, 2, 3},
  };
  for (const Case& c : cases) {
    int row = -1, col = -1;
    EXPECT_EQ(point_to_card(c.x, c.y, &row, &col), c.on) << c.x << "," << c.y;
    if (c.on) {
      EXPECT_EQ(row, c.row) << c.x << "," << c.y;
      EXPECT_EQ(col, c.col) << c.x << "," << c.y;
    }
  }
}

TEST_F(BoardTest, BacksFramesAndUncoveredPieces) {
  // Backs at every cell; the gap between cells is untouched.
  for (int r = 0; r < kCardRows; ++r) {
    for (int c = 0; c < kCardCols; ++c) {
      EXPECT_EQ(Pixel(15 + 40 * c, 21 + 40 * r), kBack + 1);
      EXPECT_EQ(Pixel(15 + 40 * c + 10, 21 + 40 * r + 10), kBack);
      // A card is 38 wide, so offset 38 is the first column of the gap: 15 + 38 = 53 across and 21
      // + 5 = 26 down for the first cell.
      EXPECT_EQ(Pixel(15 + 40 * c + 38, 21 + 40 * r + 5), fieldtest::PatternAt(53 + 40 * c, 26 + 40 * r));
      EXPECT_EQ(BoardCard(r, c).state, kCardDown);
    }
  }
  frame_card(1, 2, kFramePartner);
  EXPECT_EQ(Pixel(94, 60), kFramePartner);   // (14 + 80, 20 + 40)
  EXPECT_EQ(Pixel(133, 99), kFramePartner);  // (53 + 80, 59 + 40)
  EXPECT_EQ(Pixel(110, 60), kFramePartner);
  EXPECT_EQ(Pixel(95, 61), kBack + 1) << "the frame lies outside the card";

  EXPECT_EQ(cards_remain(), 1);
  remove_card(2, 3);
  EXPECT_EQ(BoardCard(2, 3).state, kCardRemoved);
  for (int dy : {0, 17, 37}) {
    for (int dx : {0, 20, 37}) {
      // The hidden picture's origin lies at (15, 21) on the screen, so cell (2, 3) starts at (120,
      // 80) in it. Its first pixel is number 80 * 200 + 120 = 16120, colour 100 + 16120 % 7 = 106.
      EXPECT_EQ(Pixel(135 + dx, 101 + dy), hidden[(80 + dy) * 200 + 120 + dx]);
    }
  }
  for (Card& c : BoardCards) c.state = kCardRemoved;
  EXPECT_EQ(cards_remain(), 0);
}

TEST_F(BoardTest, FaceUpCardsShowTheProblemAndAreSent) {
  sending = 1;
  LiveRecord.phase = kPhaseAnswering;
  flip_card(1, 1);
  EXPECT_EQ(BoardCard(1, 1).state, kCardUp);
  EXPECT_EQ(Pixel(55, 61), kFace + 1);
  // The face uses only 40 and 41, so a 0 inside the card's 38 by 38 pixels can come only from the
  // text.
  int ink = 0;
  for (int y = 61; y < 99; ++y) {
    for (int x = 55; x < 93; ++x) ink += Pixel(x, y) == 0;
  }
  EXPECT_GT(ink, 0) << "the problem is written in colour 0 on the face";
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0].phase, kPhaseAnswering) << "answering stays answering";
  EXPECT_EQ(g_sent[0].row, 1);
  EXPECT_EQ(g_sent[0].col, 1);
  EXPECT_EQ(g_sent[0].card_state, kCardUp);

  // A send keeps the phase while answering, but here the phase over becomes choosing. draw_card()
  // sends as well, without turning the card.
  LiveRecord.phase = kPhaseOver;
  BoardCard(1, 1).answered = 1;
  draw_card(1, 1);
  ASSERT_EQ(g_sent.size(), 2u);
  EXPECT_EQ(g_sent[1].phase, kPhaseChoosing);
  EXPECT_EQ(g_sent[1].card_answered, 1);

  flip_card(1, 1);
  EXPECT_EQ(BoardCard(1, 1).state, kCardDown);
  EXPECT_EQ(Pixel(65, 71), kBack);

  sending = 0;
  flip_card(0, 0);
  // The third record came from turning card (1, 1) back down; the flip just above added none.
  EXPECT_EQ(g_sent.size(), 3u) << "nothing is sent when not sending";
}

TEST_F(BoardTest, KeysMoveTheCursorWithWrapAround) {
  struct Case {
    const char* script;
    int row, col;
  } cases[] = {
      {"key Enter\n", 0, 0},
      {"key Up\nkey Enter\n", 3, 0},
      {"key Left\nkey Enter\n", 0, 4},
      {"key Down\nkey Down\nkey Right\nkey x\nkey Enter\n", 2, 1},
      {"key Up\nkey Down\nkey Right\nkey Left\nkey Enter\n", 0, 0},
  };
  for (const Case& c : cases) {
    CursorRow = CursorCol = 0;
    Script(c.script);
    EXPECT_EQ(select_card(group), 0);
    EXPECT_EQ(CursorRow, c.row) << c.script;
    EXPECT_EQ(CursorCol, c.col) << c.script;
  }
}

TEST_F(BoardTest, RemovedCellsCanBeReachedButNotChosen) {
  BoardCard(0, 1).state = kCardRemoved;
  sending = 1;
  // The first Enter falls on the removed card and does not end select_card(), so the script can
  // step on to column 2 and choose there.
  Script("key Right\nkey Enter\nkey Right\nkey Enter\n");
  select_card(group);
  EXPECT_EQ(CursorCol, 2);
  // Every step is shown to the partner: two moves, a refused Enter and the choice.
  ASSERT_EQ(g_sent.size(), 4u);
  EXPECT_EQ(g_sent[1].col, 1);
  EXPECT_EQ(g_sent[1].card_state, kCardRemoved);
  EXPECT_EQ(g_sent[3].col, 2);
  EXPECT_EQ(g_sent[3].phase, kPhaseChoosing);
}

TEST_F(BoardTest, TheMouseChoosesTheCardUnderThePointer) {
  struct Case {
    const char* script;
    int row, col;
  } cases[] = {
      {"click 100 110\n", 2, 2},
      {"move 20 25\npress\nmove 60 70\nmove 180 150\nrelease\n", 3, 4},
      // Let go off the board: the cursor stays on the last card reached, nothing is chosen.
      {"move 20 25\npress\nmove 60 70\nmove 300 150\nrelease\nkey Right\nkey Enter\n", 1, 2},
      {"click 250 100\nkey Down\nkey Enter\n", 2, 0},
  };
  // The card game runs with the older copied button bits; the choice is the same with both.
  for (ButtonBits bits : {ButtonBits::kLive, ButtonBits::kCopied}) {
    SetButtonBitsVariant(bits);
    for (const Case& c : cases) {
      CursorRow = 1;
      CursorCol = 0;
      Script(c.script);
      select_card(group);
      EXPECT_EQ(CursorRow, c.row) << c.script;
      EXPECT_EQ(CursorCol, c.col) << c.script;
    }
  }
  // The variant is a global setting, so it is put back for the tests that follow.
  SetButtonBitsVariant(ButtonBits::kLive);
}

TEST_F(BoardTest, APressOnARemovedCardChoosesNothing) {
  BoardCard(0, 0).state = kCardRemoved;
  CursorRow = 3;
  // The click moves the cursor from row 3 to the removed card at (0, 0) but chooses nothing; the
  // keys then go on from there.
  Script("click 20 25\nkey Right\nkey Enter\n");
  select_card(group);
  EXPECT_EQ(CursorRow, 0);
  EXPECT_EQ(CursorCol, 1);
}

TEST_F(BoardTest, TheCursorsBackIsHighlightedWhileWaiting) {
  // The hot key runs Sample inside the wait, the only time the highlight is on the screen. The
  // script samples once on card (0, 0) and once on (0, 1), which makes four entries.
  group.GetHotKey()->AddKey('h', Sample);
  BoardCard(0, 1).state = kCardUp;
  Script("key h\nkey Right\nkey h\nkey Enter\n");
  select_card(group);
  ASSERT_EQ(g_seen.size(), 4u);
  EXPECT_EQ(g_seen[0], 14) << "colour 4 of the back shows as 14";
  EXPECT_EQ(g_seen[1], kBack + 1) << "other colours of the back stay";
  EXPECT_NE(g_seen[2], 14) << "a face-up card is not highlighted";
  EXPECT_EQ(Pixel(25, 30), kBack) << "the left card's back is normal again";
  EXPECT_EQ(Pixel(14, 20), kFrameErase);
  EXPECT_EQ(Pixel(10 + 15, 10 + 21), kBack);
  // The back picture itself never changes.
  EXPECT_EQ(Art.back_bits.ptr[10 * Art.back_bits.width + 10], kBack);
}

}  // namespace
