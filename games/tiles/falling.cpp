// The lookahead column and the falling tile under the pupil's keys and the fall timer.
#include <cstdio>
#include <memory>
#include <new>

#include "games/tiles/board.h"
#include "games/tiles/game.h"
#include "games/tiles/rules.h"
#include "games/tiles/screenobjects.h"
#include "games/tiles/screens.h"
#include "games/tiles/sounds.h"
#include "kit/fatal.h"
#include "kit/input.h"
#include "kit/program.h"
#include "platform/dos/process.h"
#include "platform/pc/keyboard.h"
#include "services/timer.h"

namespace {

// Shared by restart_fall and check_fall, so one delay runs at a time and each restart discards
// what was left of the last one.
Timer g_fall;

[[noreturn]] void fail(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
  dos::exit(1);
}

void update_or_fail() {
  screen_objects().anim.Update();
  if (FatalError != 0) {
    char line[96];
    std::snprintf(line, sizeof line, "Error:  Fatal error %d(%d) after update in move_tile\n",
                  FatalError, FatalLine);
    fail(line);
  }
}

// A new tile from the bag in a lookahead slot. A tile draws its face on the screen to
// take its picture; the slot's picture is put back under it before the sprite set saves
// what the sprite covers, so that the slot stays clean when the tile moves on.
std::unique_ptr<TessraTile_t> new_slot_tile(TessraBag_t& bag, int slot) {
  // An empty bag gives null, which poise_tile treats as fatal for the last slot; play_level
  // therefore refills the bag before it poises a tile.
  if (bag_empty(bag)) return nullptr;
  int x = 0, y = 0;
  if (lookahead_position(slot, &x, &y) != 0) return nullptr;
  TempBuffer under;
  under.Get(x, y, kTileWidth, kTileHeight);
  std::unique_ptr<TessraTile_t> tile(new (std::nothrow) TessraTile_t(bag, slot));
  under.Plot(x, y);
  return tile;
}

void restart_fall() { g_fall.Start(current_level().fall_delay * kTicksPerSecond, nullptr, 0); }

int check_fall() { return g_fall.Check(); }

}  // namespace

void fill_lookahead(TessraBag_t& bag, const TessraLevel_t& level) {
  // Must come before the tiles are made: lookahead_position refuses slots at or above this count,
  // and new_slot_tile would then return null.
  lookahead_count = lookahead_slots(level);
  for (int i = 0; i < lookahead_count; ++i) lookahead[i] = new_slot_tile(bag, i);
  screen_objects().anim.Update();
}

void poise_tile(TessraBag_t& bag, int column, int row) {
  char line[96];
  AnimBase& anim = screen_objects().anim;
  int x = column, y = row;
  if (cell_to_pixel(&x, &y) != 0 || lookahead[0] == nullptr) {
    std::snprintf(line, sizeof line, "Error: Insanity in poise_tile (%d, %d)\n", column, row);
    fail(line);
  }
  // Moving the tile hands its ownership to the board and leaves slot 0 empty for the loop below.
  // With a lookahead of one, the loop does not run and the new tile goes straight into slot 0.
  board[column][row] = std::move(lookahead[0]);
  anim.MoveAbs(board[column][row]->sprite, x, y);
  // Works from front to back, so that each slot has already been emptied when the tile behind it
  // moves in.
  for (int i = 1; i < lookahead_count; ++i) {
    int sx = 0, sy = 0;
    if (lookahead_position(i - 1, &sx, &sy) != 0 || lookahead[i] == nullptr) {
      std::snprintf(line, sizeof line, "Error: Insanity in poise_tile (%d)\n", i);
      fail(line);
    }
    lookahead[i - 1] = std::move(lookahead[i]);
    anim.MoveAbs(lookahead[i - 1]->sprite, sx, sy);
  }
  // Let the moved tiles leave the last slot before the new tile is drawn there.
  anim.Update();
  lookahead[lookahead_count - 1] = new_slot_tile(bag, lookahead_count - 1);
  if (lookahead[lookahead_count - 1] == nullptr) fail("Error: Unable to allocate a new tile in poise_tile.\n");
  update_or_fail();
}

int move_tile(int* column, int* row, int dc, int dr) {
  const int c = *column + dc, r = *row + dr;
  // The target is tested before anything changes, so a refused move leaves the tile and the
  // caller's column and row as they were.
  if (!valid_cell(c, r) || cell_taken(c, r)) {
    play_thud();
    return 0;
  }
  // The old position indexes the source cell, so the tile has to move before the caller's
  // coordinates are updated.
  board[c][r] = std::move(board[*column][*row]);
  *column = c;
  *row = r;
  int x = c, y = r;
  if (cell_to_pixel(&x, &y) != 0) {
    char line[64];
    std::snprintf(line, sizeof line, "Error: Insanity in move_tile (%d, %d)\n", c, r);
    fail(line);
  }
  screen_objects().anim.MoveAbs(board[c][r]->sprite, x, y);
  update_or_fail();
  return 1;
}

int drop_tile(int* column, int* row) {
  InputState state;
  // Each tile starts with a full delay, and keys still waiting in the BIOS buffer are dropped so
  // that they do not steer it.
  restart_fall();
  while (pc::bios_key_check()) pc::bios_key_read();
  show_column_marker(*column);

  for (bool resting = false; !resting;) {
    InputEvent ev;
    const int type = state.Wait(ev, EV_KEY, check_fall);
    if (type == EV_TIMEOUT) {
      if (move_tile(column, row, 0, 1)) restart_fall();
      else resting = true;
      continue;
    }
    if (type == EV_ABORT) return 512;
    if (type != EV_KEY) continue;
    switch (ev.key) {
      case 13:
      case ' ':
        // Each pass drops the tile one row and redraws it; the refused step at the bottom plays
        // the thud and ends the loop.
        while (move_tile(column, row, 0, 1)) {
        }
        resting = true;
        break;
      case 27:
        return 512;
      case 315:
        instructions();
        // Time spent in the box must not count as fall time, or the tile could drop as soon as it
        // closes.
        restart_fall();
        break;
      case 316:
        display_requirements();
        restart_fall();
        break;
      case 317:
        sound_settings_key();
        restart_fall();
        break;
      case 331:
      case 333: {
        const int dc = ev.key == 331 ? -1 : 1;
        // The marker follows only a move that succeeded. The fall timer is not restarted here, so
        // sideways steps do not hold the tile up.
        if (move_tile(column, row, dc, 0)) {
          move_column_marker(20 * dc);
          screen_objects().anim.Update();
        }
        break;
      }
      case 336:
        // A step down by key counts like a timed one: it earns a full delay, and a blocked step
        // brings the tile to rest at once.
        if (move_tile(column, row, 0, 1)) restart_fall();
        else resting = true;
        break;
      default:
        break;
    }
  }
  hide_column_marker();
  return 0;
}
