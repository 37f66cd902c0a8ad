/*
 * Runs the pupil's turn: a problem is asked, and a correct answer earns points and the right to
 * move a fish. The pupil then chooses two squares with the same cursor routine, first the fish and
 * then its destination, and a jump goes on by itself while another is found. The move state
 * carries the data between the steps: its destination square is both the cursor's position and the
 * chosen square, so a value needed after the next choice must be copied first.
 */
#include "games/board/playerturn.h"

#include "games/board/board.h"
#include "games/board/game.h"
#include "games/board/messages.h"
#include "games/board/pieces.h"
#include "games/board/screens.h"
#include "guard/guard.h"
#include "kit/input.h"
#include "kit/program.h"
#include "kit/tempbuffer.h"
#include "problembar/probbar.h"
#include "services/soundbox.h"

int16_t last_pupil_piece = -1;

namespace {

constexpr int kIdleSeconds = 300;
// Codes above 255 are 256 plus the key's PC scan code: F1 is 59, hence 315.
constexpr int kKeyEnter = 13, kKeyEsc = 27, kKeyF1 = 315, kKeyF3 = 317;
constexpr int kKeyUp = 328, kKeyLeft = 331, kKeyRight = 333, kKeyDown = 336;
constexpr int kButtonsDown = EV_LBUTTON_DOWN | EV_RBUTTON_DOWN | EV_MBUTTON_DOWN;
constexpr int kButtonsUp = EV_LBUTTON_UP | EV_RBUTTON_UP | EV_MBUTTON_UP;
// The colour of a message the pupil has done with.
constexpr int kDoneColour = 86;
constexpr int32_t kAnswerPoints = 1500;
constexpr int32_t kChainPoints = 5000;

// Adding the board size first keeps the remainder from going negative: -1 becomes the last column
// or row.
int wrap(int v) { return (v + kBoardSize) % kBoardSize; }

void show_score() {
  if (game_bar) game_bar->ShowScore(board_score);
}

// Moves the cursor square and its sprite.
void put_cursor(SaveAnim& set, AnimOb* sprite, int col, int row) {
  move_state.dest_col = static_cast<int16_t>(col);
  move_state.dest_row = static_cast<int16_t>(row);
  set.MoveAbs(sprite, mark_x(col), mark_y(row));
  set.Update();
}

// Follows the pointer while a button is held: the cursor goes to every square hit.
// 1 when the button was released over a square.
int drag_cursor(SaveAnim& set, AnimOb* sprite, const InputEvent& press) {
  InputState drag;
  auto follow = [&](int x, int y) {
    int col = 0, row = 0;
    if (!pixel_to_square(x, y, col, row)) return 0;
    if (col != move_state.dest_col || row != move_state.dest_row) put_cursor(set, sprite, col, row);
    return 1;
  };
  // The press itself moves the cursor, so a click without any movement chooses the square under
  // it.
  follow(press.x, press.y);
  for (;;) {
    InputEvent ev;
    const int type = drag.OnWait(ev, EV_MOVE | kButtonsUp);
    if (type == EV_MOVE) {
      follow(ev.x, ev.y);
    } else if (type & kButtonsUp) {
      // A release off the board returns 0: the cursor stays on the last square hit and the choice
      // goes on.
      return follow(ev.x, ev.y);
    } else {
      return 0;  // a time-out or an abort while the button was held
    }
  }
}

// The fish swims from its square to the destination square, which becomes its square;
// a jump eats the fish on the jumped square.
void move_fish(int piece, bool eat) {
  Piece& p = pieces[piece];
  BoardPoint* to = record_move(move_state.dest_col, move_state.dest_row);
  BoardPoint* from = record_move(p.col, p.row);
  swim_piece(piece, kPupilSide, from, to);
  if (eat) {
    const int victim = piece_at(move_state.jumped_col, move_state.jumped_row);
    if (victim >= 0) eel_capture(victim, kComputerSide);
  }
  // The square changes after the swim, which starts from the old one, and before the crowning,
  // which depends on the new row.
  p.col = move_state.dest_col;
  p.row = move_state.dest_row;
  crown_piece(pupil_side, piece);
}

}  // namespace

// Starts the cursor on the fish moved last, or on the first living one when that fish is gone or
// none has moved yet.
void place_pupil_cursor() {
  int piece = -1;
  if (last_pupil_piece >= kSidePieces && last_pupil_piece < kPieces &&
      pieces[last_pupil_piece].status != kCaptured) {
    piece = last_pupil_piece;
  } else {
    for (int i = kSidePieces; i < kPieces && piece < 0; ++i) {
      if (pieces[i].status != kCaptured) piece = i;
    }
  }
  if (piece < 0) return;  // no fish left: the cursor stays where it was
  move_state.dest_col = pieces[piece].col;
  move_state.dest_row = pieces[piece].row;
}

// Returns 1 with the chosen square in the move state's destination, or 0 after Esc or the alarm.
// Every way out of the loop goes through `done`, so that the cursor sprite is removed and Num Lock
// is set again.
int select_square(TempBuffer& cursor) {
  BoardObjects* objects = board_objects();
  if (!objects) return 0;
  SaveAnim& set = objects->sprites;
  InputState state;
  SetNumLock(0);
  AnimOb* sprite = set.AddOb(cursor, mark_x(move_state.dest_col), mark_y(move_state.dest_row), 0, 0, -1, -1,
                             kPieceLevel);
  set.Update();

  int result = 0;
  for (bool done = false; !done;) {
    // Set again for every event, so the 300 seconds count from the pupil's last action.
    state.Time(kIdleSeconds);
    InputEvent ev;
    const int type = state.OnWait(ev, EV_KEY | kButtonsDown);
    if (type & kButtonsDown) {
      if (drag_cursor(set, sprite, ev)) result = done = true;
    } else if (type == EV_KEY) {
      const int col = move_state.dest_col, row = move_state.dest_row;
      switch (ev.key) {
        case kKeyEnter: result = done = true; break;
        case kKeyEsc: done = true; break;
        case kKeyF1: instructions(); break;
        case kKeyF3: sound_settings(); break;
        case kKeyUp: put_cursor(set, sprite, col, wrap(row - 1)); break;
        case kKeyDown: put_cursor(set, sprite, col, wrap(row + 1)); break;
        case kKeyLeft: put_cursor(set, sprite, wrap(col - 1), row); break;
        case kKeyRight: put_cursor(set, sprite, wrap(col + 1), row); break;
        default: break;
      }
    } else {
      done = true;  // the alarm: no choice
    }
  }
  set.Remove(sprite);
  set.Update();
  SetNumLock(1);
  return result;
}

int pupil_move() {
  BoardObjects* objects = board_objects();
  if (!objects) return 0;
  SaveAnim& set = objects->sprites;
  int fish = -1;
  for (;;) {
    show_message("Select a Fish To Move.", kLine2);
    // A square without a movable fish of the pupil just asks again, with no message.
    do {
      if (!select_square(objects->cursor)) return 0;
    } while (!piece_can_move(pupil_side, move_state.dest_col, move_state.dest_row));
    // The fish is taken from the move state's selection for the square just accepted. Its column
    // and row are kept because the second choice overwrites the destination.
    fish = move_state.selected;
    const int col = pieces[fish].col, row = pieces[fish].row;

    AnimOb* mark = set.AddOb(objects->selection, mark_x(col), mark_y(row), 0, 0, -1, -1, kSelectionLevel);
    set.Update();
    show_message("Select a Fish To Move.", kLine2, kDoneColour);
    show_message("Now Select Your Move.", kLine3);

    bool same = false;
    for (;;) {
      if (!select_square(objects->cursor)) {
        set.Remove(mark);
        set.Update();
        return 0;
      }
      // The fish's own square is tested first, so it ends the loop without being checked as a
      // destination.
      same = move_state.dest_col == col && move_state.dest_row == row;
      if (same || valid_destination(pupil_side, move_state.dest_col, move_state.dest_row)) break;
    }
    set.Remove(mark);
    set.Update();
    if (!same) break;
    // The fish's own square: the choice is taken back and the pupil chooses again.
    move_state.jump = 0;
    clear_message_strip();
  }

  last_pupil_piece = static_cast<int16_t>(fish);
  const bool jumped = move_state.jump != 0;
  move_fish(fish, jumped);
  if (jumped) {
    // Every jump of the chain scores more than the one before; the chain follows the
    // fixed order of directions.
    for (int32_t k = 1;; ++k) {
      // The first jump adds 5000 and the second 10000, so a chain of two is worth 15000 on top of
      // the 1500 for the answer.
      board_score += kChainPoints * k;
      show_score();
      // Searches from the square where the fish has just landed; the move state then holds the
      // next landing and jumped squares for move_fish, without another choice by the pupil.
      move_state.jump = static_cast<int16_t>(jump_from(pieces[fish].col, pieces[fish].row));
      if (!move_state.jump) break;
      move_fish(fish, true);
      set.Update();
    }
  }
  move_state.jump = 0;
  return 1;
}

// Returns 1 when the turn is over, including after a wrong answer, and 0 when the pupil left the
// problem, gave up the choice or let the alarm run out, or when there is no problem bar.
int playersturn() {
  move_state.jump = 0;
  move_state.jumped_col = move_state.jumped_row = -1;
  place_pupil_cursor();
  set_message_font();
  if (!game_bar) return 0;
  const int result = game_bar->AskProblem(nullptr, -1);
  if (result == kAskLeft) return 0;
  if (result != kAskCorrect) {
    clear_message_strip();
    show_message("Incorrect Answer.", kLine1);
    show_message("You Lose Your Turn.", kLine2);
    return 1;
  }
  board_score += kAnswerPoints;
  show_score();
  clear_message_strip();
  show_message("Correct answer!", kLine1);
  return pupil_move();
}
