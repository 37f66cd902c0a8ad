/*
 * Draws the cards by their state and lets the pupil move a shared cursor, CursorRow and CursorCol,
 * to choose one. select_card shows the cursor, waits for input, takes the cursor off again and
 * hands the event to FollowPointer or TakeKey, which move it and say whether the choice stands.
 * While sending is 1, drawing and choosing also pass the card's state on through LiveRecord.
 */
#include "games/cards/board.h"

#include "games/cards/card.h"
#include "games/cards/cardart.h"
#include "games/cards/problem_answer.h"
#include "games/cards/station.h"
#include "guard/guard.h"
#include "kit/draw.h"
#include "kit/fields.h"
#include "kit/input.h"
#include "kit/program.h"

namespace {

constexpr int kBackColour = 4;
constexpr int kBackHighlight = 14;
constexpr int kBoardRight = 214;
constexpr int kBoardBottom = 180;
constexpr int kEnter = 13;
constexpr int kUp = 328;
constexpr int kLeft = 331;
constexpr int kRight = 333;
constexpr int kDown = 336;
constexpr int kFaceInk = 0;
constexpr int kProblemTop = 24;

int CellX(int col) { return kBoardLeft + kCardPitch * col; }
int CellY(int row) { return kBoardTop + kCardPitch * row; }

void DrawBack(int row, int col) {
  if (Art.back != nullptr) q_TempDisplay(Art.back, CellX(col), CellY(row));
}

// The back with colour 4 shown as 14. The swap is made on the screen copy so that the
// back picture itself is never changed, whatever colours it holds.
void DrawHighlightedBack(int row, int col) {
  DrawBack(row, col);
  if (Art.back == nullptr) return;
  DisplayBitMap.ChangeColorInBox(kBackColour, kBackHighlight, CellX(col), CellY(row),
                                 q_TempWidth(Art.back), q_TempHeight(Art.back));
}

void SendCard(int row, int col, int16_t phase) {
  if (sending != 1) return;
  const Card& card = BoardCard(row, col);
  LiveRecord.phase = phase;
  LiveRecord.row = static_cast<int16_t>(row);
  LiveRecord.col = static_cast<int16_t>(col);
  LiveRecord.card_state = card.state;
  LiveRecord.card_answered = card.answered;
  SendLiveRecord();
}

// Follows the pointer from a press to the release; true when a card was chosen.
bool FollowPointer(InputEvent event) {
  InputState state;
  // The button is down since the press that brought us here. A state that copies its
  // button bits from the level below would otherwise miss a release that comes quickly.
  if (event.type == EV_LBUTTON_DOWN) state.butstate |= 1;
  if (event.type == EV_RBUTTON_DOWN) state.butstate |= 2;
  if (event.type == EV_MBUTTON_DOWN) state.butstate |= 4;
  frame_card(CursorRow, CursorCol, kFrameCursor);
  bool on_board = false;
  for (;;) {
    int row = 0, col = 0;
    // The test covers the press and each move. The release ends the loop before another test, so
    // the last position seen decides.
    on_board = point_to_card(event.x, event.y, &row, &col) != 0;
    if (on_board && (row != CursorRow || col != CursorCol)) {
      frame_card(CursorRow, CursorCol, kFrameErase);
      CursorRow = static_cast<int16_t>(row);
      CursorCol = static_cast<int16_t>(col);
      frame_card(CursorRow, CursorCol, kFrameCursor);
    }
    const int type =
        state.OnWait(event, EV_MOVE | EV_LBUTTON_UP | EV_RBUTTON_UP | EV_MBUTTON_UP);
    if (type != EV_MOVE) break;
  }
  frame_card(CursorRow, CursorCol, kFrameErase);
  // A refused choice still leaves the cursor on the card last pointed at.
  return on_board && BoardCard(CursorRow, CursorCol).state != kCardRemoved;
}

bool TakeKey(int key) {
  switch (key) {
    case kEnter: return BoardCard(CursorRow, CursorCol).state != kCardRemoved;
    // Adding the row count less one steps up without a negative remainder: row 0 gives 3 % 4 = 3.
    // The left arrow does the same with columns.
    case kUp: CursorRow = static_cast<int16_t>((CursorRow + kCardRows - 1) % kCardRows); break;
    case kDown: CursorRow = static_cast<int16_t>((CursorRow + 1) % kCardRows); break;
    case kRight: CursorCol = static_cast<int16_t>((CursorCol + 1) % kCardCols); break;
    case kLeft: CursorCol = static_cast<int16_t>((CursorCol + kCardCols - 1) % kCardCols); break;
    default: break;
  }
  return false;
}

}  // namespace

void draw_card_backs() {
  for (int r = 0; r < kCardRows; ++r) {
    for (int c = 0; c < kCardCols; ++c) {
      BoardCard(r, c).state = kCardDown;
      BoardCard(r, c).answered = 0;
      DrawBack(r, c);
    }
  }
}

int cards_remain() {
  for (const Card& card : BoardCards) {
    if (card.state != kCardRemoved) return 1;
  }
  return 0;
}

void frame_card(int row, int col, int colour) {
  q_setcolor(colour);
  // The frame lies just outside the card: column 0 spans x 14 to 53 and column 1 starts at 54, so
  // neighbouring frames never overwrite each other.
  q_rectangle(kOutline, CellX(col) - 1, CellY(row) - 1, CellX(col) + kCardSize,
              CellY(row) + kCardSize);
}

void draw_card(int row, int col) {
  Card& card = BoardCard(row, col);
  if (card.state == kCardDown) {
    DrawBack(row, col);
  } else if (card.state != kCardRemoved) {
    if (card.hfont != nullptr) card.hfont->Set(kFaceInk, -1, -1, -1, -1, -1, -1);
    if (Art.face != nullptr) q_TempDisplay(Art.face, CellX(col), CellY(row));
    const Rectangle laid = card.Size(CellX(col), CellY(row));
    // Centres the problem by its measured width: 20 pixels wide in column 2 gives 80 + 9 + 15 =
    // 104.
    const int x = kCardPitch * col + (kCardSize - laid.w) / 2 + kBoardLeft;
    const int y = kCardPitch * row + kProblemTop;
    const Rectangle shown =
        card.answered != 0 ? DisplayAns(card, x, y, kFaceInk, 0) : card.Display(x, y, 1);
    // A negative x is the sign of a failed layout and doubles as the error code. The card is then
    // not sent.
    if (shown.x < 0) {
      abt(shown.x, kDrawErrorLine);
      return;
    }
  }
  if (sending == 1) {
    // An answering phase is kept, so redrawing a card during an answer does not report a return to
    // choosing.
    SendCard(row, col, LiveRecord.phase == kPhaseAnswering ? kPhaseAnswering : kPhaseChoosing);
  }
}

void flip_card(int row, int col) {
  Card& card = BoardCard(row, col);
  card.state = card.state == kCardDown ? kCardUp : kCardDown;
  draw_card(row, col);
}

void remove_card(int row, int col) {
  // Set first, so that draw_card paints nothing and only sends the new state. The picture is
  // uncovered after that.
  BoardCard(row, col).state = kCardRemoved;
  draw_card(row, col);
  // The hidden picture has no board margin, so its source point lacks the offset: row 1, column 2
  // copies from (80, 40) to (95, 61).
  Blit(HiddenBits, kCardPitch * col, kCardPitch * row, DisplayBitMap, CellX(col), CellY(row),
       kCardSize, kCardSize);
}

int point_to_card(int x, int y, int* row, int* col) {
  // The inclusive limits still give valid cells: x = 214 gives 199 / 40 = 4 and y = 180 gives 159
  // / 40 = 3. A point in the gap counts for the card to its left or above.
  if (x < kBoardLeft || x > kBoardRight || y < kBoardTop || y > kBoardBottom) return 0;
  *col = (x - kBoardLeft) / kCardPitch;
  *row = (y - kBoardTop) / kCardPitch;
  return 1;
}

int select_card(Fields& group) {
  SetNumLock(0);
  bool chosen = false;
  while (!chosen) {
    frame_card(CursorRow, CursorCol, kFrameCursor);
    const bool face_down = BoardCard(CursorRow, CursorCol).state == kCardDown;
    if (face_down) DrawHighlightedBack(CursorRow, CursorCol);
    InputEvent event;
    const int type = group.WaitKeyOrMousePress(event, 0);
    frame_card(CursorRow, CursorCol, kFrameErase);
    // The plain back returns before the event is handled, because the handlers move the cursor and
    // the highlight would stay on the old card. The state is read again after the wait.
    if (BoardCard(CursorRow, CursorCol).state == kCardDown) DrawBack(CursorRow, CursorCol);
    if (type == EV_LBUTTON_DOWN || type == EV_RBUTTON_DOWN || type == EV_MBUTTON_DOWN) {
      chosen = FollowPointer(event);
    } else if (type == EV_KEY) {
      chosen = TakeKey(event.key);
    }
    // Sent after each event, chosen or not, so that the record follows the cursor.
    SendCard(CursorRow, CursorCol, kPhaseChoosing);
  }
  SetNumLock(1);
  return 0;
}
