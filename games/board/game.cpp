/*
 * Runs one game from the level screen to its end and keeps its score. play_game resets the score,
 * picks the level, loads the resources, draws the board and lets the pupil choose a fish before it
 * sets up the pieces and hands over to play_turns. There the sides alternate until game_over is
 * set by pupil_won or computer_won, or the pupil leaves.
 */
#include "games/board/game.h"

#include <cstdio>
#include <cstring>

#include "games/board/board.h"
#include "games/board/messages.h"
#include "games/board/opponent.h"
#include "games/board/pieces.h"
#include "games/board/playerturn.h"
#include "games/board/screens.h"
#include "kit/alpha.h"
#include "kit/findfile.h"
#include "kit/input.h"
#include "kit/program.h"
#include "platform/dos/crt.h"
#include "platform/gx/pcxtoolkit.h"
#include "problembar/probbar.h"

fdp_prob_bar* game_bar = nullptr;
BackgroundMusic* game_music = nullptr;
char player_names[2][kNameSize] = {"Computer", "Foo"};

namespace {

constexpr int32_t kKingPoints = 10000;
constexpr int32_t kFishPoints = 5000;
constexpr int32_t kWinPoints = 50000;
constexpr int kEscLine = 645;

void show_score() {
  if (game_bar) game_bar->ShowScore(board_score);
}

// Draws the fresh board and the bar, and keeps the empty message strip.
void draw_board() {
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindImage("reefbrd3.pcx", kLayoutMath));
  PCXFILEDISPLAY(path, 0, 0, 0);
  save_message_strip();
  if (game_bar) {
    game_bar->Display(-1);
    game_bar->ShowScore(0);
  }
  clear_message_strip();
  set_message_font();
}

void new_board() {
  reset_board();
  pupil_side = kPupilSide;
  computer_side = kComputerSide;
  // Comes after reset_board, which nulls the sprite pointers and puts the pieces back on their
  // starting squares.
  place_piece_sprites();
  if (game_bar) game_bar->ForceRequirements();
}

void pupil_won() {
  move_state.game_over = 1;
  // One king and two normal fish left give 10000 + 2 * 5000 + 50000 = 70000 points.
  board_score += surviving_fish_points() + kWinPoints;
  show_score();
  clear_message_strip();
  char line[kNameSize + 2];
  std::snprintf(line, sizeof line, "%s,", player_names[1]);
  show_message(line, kLine1);
  show_message("You Won!!", kLine2);
  show_message("Press a key", kLine3);
  dos::delay(500);
}

void computer_won() {
  move_state.game_over = 1;
  // The pupil can be blocked with fish still alive, so these points may be above zero.
  board_score += surviving_fish_points();
  show_score();
  clear_message_strip();
  show_message("The computer won.", kLine1);
  show_message("Press a key", kLine3);
  dos::delay(500);
}

// The end of a game that was played out: a key or a button goes on.
void wait_for_a_key() {
  InputState state;
  InputEvent ev;
  state.OnWait(ev, EV_KEY | EV_LBUTTON_DOWN | EV_RBUTTON_DOWN | EV_MBUTTON_DOWN);
}

}  // namespace

void read_pupil_name(char name[kNameSize]) {
  char value[kAlphaValueBuffer] = "";
  const int found = AlphaRead("FNAME", value) == 0;
  const char* word = value;
  while (*word == ' ') ++word;
  size_t n = 0;
  while (word[n] != 0 && word[n] != ' ' && n < kNameSize - 1) ++n;
  // A value of blanks only also ends up here, with n at 0.
  if (!found || n == 0) {
    std::snprintf(name, kNameSize, "Foo");
    return;
  }
  // n is at most 16, which leaves room for the closing zero; "  ab cd" gives "ab".
  std::memcpy(name, word, n);
  name[n] = 0;
}

int32_t surviving_fish_points() {
  int32_t points = 0;
  for (const Piece& p : pieces) {
    if (p.status == kCaptured || p.owner == computer_side) continue;
    points += p.status == kKing ? kKingPoints : kFishPoints;
  }
  return points;
}

void play_game() {
  board_score = 0;
  move_state.game_over = 0;
  const int level = select_level();
  // The return matters where abt comes back to its caller, as the one in the fuzz harnesses does.
  if (level < 0) {
    abt(0, kEscLine);
    return;
  }
  computer_level = static_cast<int16_t>(level + 1);

  load_game_resources();
  draw_board();
  // Leaving the fish screen ends the game before any turn, so the resources loaded above are
  // released here.
  if (!select_fish()) {
    free_game_resources();
    return;
  }
  move_state.turn = 1;
  std::snprintf(player_names[0], kNameSize, "Computer");
  read_pupil_name(player_names[1]);
  new_board();

  play_turns();
}

void play_turns() {
  while (!move_state.game_over) {
    clear_message_strip();
    move_state.turn = 1;
    // A pupil who leaves gets no survivor points and no wait for a key.
    if (!playersturn()) {
      end_game();
      return;
    }
    // A side with no living pieces cannot move either, so this one test covers both capture of all
    // and a blocked side.
    if (!side_can_move(computer_side)) pupil_won();
    move_state.turn = 0;
    // Must come before the computer's turn: computersturn ends the program with an error when no
    // computer piece lives.
    if (move_state.game_over) break;

    clear_message_strip();
    show_message("It's the computer's turn.", kLine1);
    dos::delay(400);
    computersturn();
    if (!side_can_move(pupil_side)) computer_won();
  }
  wait_for_a_key();
  end_game();
}
