/*
 * Finds equations around pivots and clears their tiles. A landing reads the affected sides again
 * into the pivots' lists and queues checks; process_checks empties that queue, compares opposite
 * lists and gathers matching cells in a sorted removal list. Tiles are removed and columns
 * collapsed only after the last check, so one tile can serve several equations. The collapse does
 * not refresh the lists, so recheck_pivots has to run before the next round.
 */
#include "games/tiles/finder.h"

#include <cstdint>
#include <cstdio>
#include <vector>

#include "games/tiles/board.h"
#include "games/tiles/directions.h"
#include "games/tiles/parser.h"
#include "games/tiles/pictureset.h"
#include "games/tiles/sounds.h"
#include "games/tiles/tilegraphics.h"
#include "kit/draw.h"
#include "kit/rect.h"
#include "kit/sprites.h"
#include "platform/dos/process.h"
#include "services/timer.h"

namespace {

struct TessraCheckEquation {
  int16_t column, row, direction;
};

struct TessraRemoveTile_t {
  int16_t column, row;
};

// The check queue is a stack: the newest entry at the back is taken first.
std::vector<TessraCheckEquation> g_checks;
// Sorted by column, then row; each cell once.
std::vector<TessraRemoveTile_t> g_remove;
EquationCounter g_counter = nullptr;

// Reads runs of 1, 2, 3, ... tiles that begin next to the pivot at (a, b) and lead away.
int parse_right_expressions(TessraExprList* list, int a, int b, int d);
// Reads runs of 1, 2, 3, ... tiles that end next to the pivot, their start moving away.
int parse_left_expressions(TessraExprList* list, int a, int b, int d);

// Puts a batch of readings, given direction d, in front of the list.
int add_readings(TessraExprList* list, TessraExprList& batch, int d) {
  for (auto& e : batch) e.direction = static_cast<int16_t>(d);
  // Runs are read from short to long, so inserting at the front puts the longest first, and
  // check_equation tries those before shorter ones.
  list->insert(list->begin(), batch.begin(), batch.end());
  return static_cast<int>(batch.size());
}

int parse_right_expressions(TessraExprList* list, int a, int b, int d) {
  int added = 0;
  TessraExprList batch;
  for (int n = 1;; ++n) {
    if (!start_token_cursor(a, b, n, d)) break;
    const int rc = do_parse(&batch);
    // A result other than 0 or 1 adds nothing but lets the next, longer run be tried.
    if (rc == 0) added += add_readings(list, batch, d);
    else if (rc == 1) break;
  }
  return added;
}

int parse_left_expressions(TessraExprList* list, int a, int b, int d) {
  int added = 0;
  TessraExprList batch;
  // Left sides are read towards the pivot, while the start moves out one tile for each tile added,
  // so every run ends beside the pivot. For a pivot in column 5 and d = 2, the runs start in
  // columns 4, 3 and 2 with lengths 1, 2 and 3.
  const int toward = opposite_direction(d);
  for (int n = 1;; ++n) {
    if (!start_token_cursor(a, b, n, toward)) break;
    const int rc = do_parse(&batch);
    if (rc == 0) {
      added += add_readings(list, batch, d);
    } else if (rc == 1) {
      // Unlike on the right side, a failed run does not end the search by itself, because the next
      // run has a different first tile. Only a missing tile or an equal sign at the cursor stops
      // it.
      const TessraTile_t* t = token_cursor.tile;
      if (t == nullptr || t->token == Equal_tk) break;
    }
    a += kDirColumn[d];
    b += kDirRow[d];
  }
  return added;
}

[[noreturn]] void fail(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
  dos::exit(1);
}

// Polls a timer of `ticks` until it runs out.
void pause_ticks(double ticks) {
  Timer t;
  t.Start(ticks, nullptr, 0);
  while (t.Check() != kTimerExpired) {
  }
}

void update_sprites() {
  if (tile_graphics().anim != nullptr) tile_graphics().anim->Update();
}

}  // namespace

void set_equation_counter(EquationCounter counter) { g_counter = counter; }

void tile_landed(int column, int row) {
  const TessraTile_t* t = tile_at(column, row);
  if (t == nullptr) return;
  // A wildcard can be a pivot itself and also part of another pivot's side, so both kinds of
  // reading are renewed.
  if (t->token == Wildcard_tk) {
    reparse_pivot(column, row);
    reparse_neighbours(column, row);
  } else if (t->token == Equal_tk) {
    reparse_pivot(column, row);
  } else {
    reparse_neighbours(column, row);
  }
}

void reparse_pivot(int column, int row) {
  TessraTile_t* p = tile_at(column, row);
  if (p == nullptr) return;
  // With all lists emptied first, an axis can be queued only on its second side, and so once. The
  // horizontal one is queued at d = 6, after d = 2 has filled the opposite list.
  p->ClearLists();
  for (int d = 0; d < kDirections; ++d) {
    parse_side(&p->lists[d], column, row, d);
    if (!p->lists[d].empty() && !p->lists[opposite_direction(d)].empty()) {
      add_equation_to_check(column, row, d);
    }
  }
}

void reparse_neighbours(int column, int row) {
  for (int d = 0; d < kDirections; ++d) {
    int c = column, r = row;
    while (find_pivot(d, &c, &r)) {
      TessraTile_t* p = tile_at(c, r);
      // The pivot was found by going in direction d, so the landed tile lies on its opposite side,
      // and only that side is read again.
      const int facing = opposite_direction(d);
      if (parse_side(&p->lists[facing], c, r, facing) > 0) add_equation_to_check(c, r, facing);
      // A wildcard can also be read as part of a longer side, so pivots beyond it may be affected
      // too; an equal sign ends the search.
      if (p->token != Wildcard_tk) break;
    }
  }
}

int find_pivot(int d, int* column, int* row) {
  int c = *column, r = *row;
  for (;;) {
    c += kDirColumn[d];
    r += kDirRow[d];
    const TessraTile_t* t = tile_at(c, r);
    // A gap stops the search just as the board's edge does.
    if (t == nullptr) return 0;
    if (is_pivot(t)) {
      *column = c;
      *row = r;
      return 1;
    }
  }
}

int parse_side(TessraExprList* list, int column, int row, int d) {
  list->clear();
  const int a = column + kDirColumn[d], b = row + kDirRow[d];
  return d >= 4 ? parse_right_expressions(list, a, b, d) : parse_left_expressions(list, a, b, d);
}

void add_equation_to_check(int column, int row, int d) {
  g_checks.push_back({static_cast<int16_t>(column), static_cast<int16_t>(row), static_cast<int16_t>(d)});
}

int check_equation(int column, int row, int d) {
  const TessraTile_t* p = tile_at(column, row);
  if (p == nullptr) return 0;
  // Both directions of an axis lead to the same pair of lists: d = 2 and d = 6 both compare list 2
  // with list 6.
  const int left = d < 4 ? d : d - 4;
  for (const auto& l : p->lists[left]) {
    for (const auto& r : p->lists[left + 4]) {
      if (value_equal(l, r) && (is_computed_type(l.type) || is_computed_type(r.type))) {
        // The left side's first tile is the one farthest from the pivot, so marking starts there
        // and runs across the pivot. For 1+2=3 that is 3 + 1 + 1 = 5 cells.
        mark_equation(l.column, l.row, left + 4, l.length + r.length + 1);
        if (g_counter != nullptr) g_counter(d, l, r, p->token);
        return 1;
      }
    }
  }
  return 0;
}

int process_checks() {
  int found = 0;
  while (!g_checks.empty()) {
    const TessraCheckEquation c = g_checks.back();
    g_checks.pop_back();
    if (check_equation(c.column, c.row, c.direction)) found = 1;
  }
  if (found) remove_marked_tiles();
  return found;
}

void recheck_pivots() {
  for (int c = 0; c < kBoardColumns; ++c) {
    for (int r = 0; r < kBoardRows; ++r) {
      if (is_pivot(tile_at(c, r))) reparse_pivot(c, r);
    }
  }
}

void mark_equation(int column, int row, int d, int n) {
  for (int i = 0; i < n; ++i) {
    add_tile_to_remove(column + i * kDirColumn[d], row + i * kDirRow[d]);
  }
}

void add_tile_to_remove(int column, int row) {
  auto at = g_remove.begin();
  for (; at != g_remove.end(); ++at) {
    if (at->column == column && at->row == row) return;
    // Keeps the upper cells of a column ahead of the lower ones, an order that collapse_column
    // depends on.
    if (at->column > column || (at->column == column && at->row > row)) break;
  }
  g_remove.insert(at, {static_cast<int16_t>(column), static_cast<int16_t>(row)});
  highlight_tile(column, row);
}

void highlight_tile(int column, int row) {
  int x = column, y = row;
  if (cell_to_pixel(&x, &y) != 0) {
    char line[80];
    std::snprintf(line, sizeof line, "Error: invalid tile coord in highlight_tile (%d, %d)\n",
                  column, row);
    fail(line);
  }
  const TessraPictureSet_t& set = picture_set();
  Rect(x + 1, y + 1, kTileWidth - 2, kTileHeight - 2).ChangeColor(set.face, set.marked_face);
  const int saved = q_getcolor();
  q_setcolor(set.frame1);
  q_rectwh(2, x, y, kTileWidth, 1);
  q_rectwh(2, x + kTileWidth - 1, y, 1, kTileHeight);
  q_setcolor(set.frame2);
  q_rectwh(2, x, y, 1, kTileHeight);
  q_rectwh(2, x, y + kTileHeight - 1, kTileWidth, 1);
  q_setcolor(saved);
}

void remove_marked_tiles() {
  pause_ticks(36.4);
  AnimBase* anim = tile_graphics().anim;
  for (const auto& cell : g_remove) {
    auto& slot = board[cell.column][cell.row];
    if (slot != nullptr && slot->sprite != nullptr && anim != nullptr) anim->Remove(slot->sprite);
    slot.reset();
    // Started before the redraw, so that drawing time counts towards the one tick per tile.
    Timer t;
    t.Start(1, nullptr, 0);
    update_sprites();
    while (t.Check() != kTimerExpired) {
    }
  }
  const std::vector<TessraRemoveTile_t> cells = std::move(g_remove);
  g_remove.clear();
  // Upper cells must be closed first. With rows 4 and 5 emptied, closing 4 brings the tiles above
  // down one row, and closing 5 then brings them down another. In the reverse order, row 5 would
  // find nothing above it and stay a gap.
  for (const auto& cell : cells) collapse_column(cell.column, cell.row);
}

void collapse_column(int column, int row) {
  bool moved = false;
  AnimBase* anim = tile_graphics().anim;
  // Cell r is empty at the start of each pass, either cleared by the removal or vacated by the
  // previous pass. The shift ends at the first gap or at the top row.
  for (int r = row; valid_cell(column, r - 1) && cell_taken(column, r - 1); --r) {
    board[column][r] = std::move(board[column][r - 1]);
    TessraTile_t* t = board[column][r].get();
    int x = column, y = r;
    cell_to_pixel(&x, &y);
    if (t->sprite != nullptr && anim != nullptr) anim->MoveAbs(t->sprite, x, y);
    moved = true;
  }
  update_sprites();
  if (moved) play_thud();
}
