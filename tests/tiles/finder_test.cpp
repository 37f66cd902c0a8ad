/*
 * Checks the search for equations on the board and the removal and fall of the tiles they use. A
 * test lays lines of tiles, calls recheck_pivots and then process_checks, which returns 1 after a
 * removal and 0 when nothing was found. During the search the game calls Count, which appends each
 * equation to g_found, and the tests compare that list with the tiles left on the board. The
 * board, g_found and the installed counter are global, so the fixture resets them around each
 * test.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "games/tiles/board.h"
#include "games/tiles/directions.h"
#include "games/tiles/finder.h"
#include "games/tiles/pictureset.h"
#include "games/tiles/tilegraphics.h"
#include "kit/sprites.h"
#include "kit/tempbuffer.h"
#include "kit/rect.h"
#include "platform/pc/ticks.h"
#include "tests/kit_fields/screen_fixture.h"
#include "tests/tiles/board_fixture.h"

namespace {

using fieldtest::Pixel;
using tiletest::ClearBoard;
using tiletest::Lay;
using tiletest::MakeTile;

// One call of the equation counter: the direction, the value and length in tiles of both sides,
// and the token that served as the equal sign.
struct Found {
  int d;
  int32_t left, right;
  int left_length, right_length;
  int pivot;
};
// Global so that the free function Count can reach it; whoever counts equations must clear it
// first.
std::vector<Found> g_found;

void Count(int d, const TessraExpression_t& l, const TessraExpression_t& r, int pivot) {
  g_found.push_back({d, l.value.l, r.value.l, l.length, r.length, pivot});
}

class Finder : public fieldtest::Screen {
 protected:
  void SetUp() override {
    Screen::SetUp();
    ClearBoard();
    g_found.clear();
    set_equation_counter(Count);
    current_picture_set = 0;
  }
  // The counter is taken out before the board is cleared, so later tests do not write into
  // g_found.
  void TearDown() override {
    set_equation_counter(nullptr);
    ClearBoard();
    Screen::TearDown();
  }
  // The game's turn after a landing: the checks, and after every removal all pivots again.
  static int Turn(int column, int row) {
    tile_landed(column, row);
    int removals = 0;
    while (process_checks() == 1) {
      ++removals;
      recheck_pivots();
    }
    return removals;
  }
  // Lays the line with the item `last` left out, reads the board, then lands that item.
  static int LayAndLand(const std::string& line, int column, int row, int d, int last) {
    // The loop runs one step past the end of the line, because the last item has no space after it
    // and would otherwise not be stored.
    std::vector<std::string> items;
    std::string rest, item;
    for (size_t at = 0; at <= line.size(); ++at) {
      if (at == line.size() || line[at] == ' ') {
        if (!item.empty()) items.push_back(item);
        item.clear();
      } else {
        item += line[at];
      }
    }
    // A "." stands in for the missing item, so the items behind it keep their cells: "2 + 3 = 5"
    // with last = 2 is laid as "2 + . = 5".
    for (size_t i = 0; i < items.size(); ++i) rest += (static_cast<int>(i) == last ? "." : items[i]) + " ";
    Lay(rest, column, row, d);
    recheck_pivots();
    EXPECT_EQ(process_checks(), 0) << "found before the last tile: " << line;
    // Item `last` lies that many steps from the start. A line from (0, 9) along direction 7 has
    // its item 4 at (4, 5).
    const int c = column + last * kDirColumn[d], r = row + last * kDirRow[d];
    board[c][r] = MakeTile(items[last]);
    return Turn(c, r);
  }
  static int TilesOnBoard() {
    int n = 0;
    for (auto& column : board) {
      for (auto& cell : column) n += cell != nullptr;
    }
    return n;
  }
};

struct LineCase {
  const char* line;
  int column, row, d;  // where and along which direction the line is laid
  int equations;       // found (and removed) after the landing of each tile
  int pivot;
};

class FinderLines : public Finder, public ::testing::WithParamInterface<LineCase> {};

TEST_P(FinderLines, IsFoundWhicheverTileLandsLast) {
  const LineCase& c = GetParam();
  // Laid once just to learn the number of cells, then cleared again.
  const int n = Lay(c.line, 0, 0, 6);
  ClearBoard();
  for (int last = 0; last < n; ++last) {
    SCOPED_TRACE(std::string(c.line) + ", last tile " + std::to_string(last));
    g_found.clear();
    const int removals = LayAndLand(c.line, c.column, c.row, c.d, last);
    EXPECT_EQ(removals, c.equations ? 1 : 0);
    // Fatal on a mismatch, since g_found[0] is read below.
    ASSERT_EQ(static_cast<int>(g_found.size()), c.equations);
    if (c.equations == 0) {
      EXPECT_EQ(TilesOnBoard(), n);
    } else {
      EXPECT_EQ(g_found[0].pivot, c.pivot);
      // Both sides and the pivot must cover the whole line: 3 + 1 + 1 = 5 for "2 + 3 = 5".
      EXPECT_EQ(g_found[0].left_length + g_found[0].right_length + 1, n);
      EXPECT_EQ(TilesOnBoard(), 0);
    }
    // Lines without an equation stay on the board and must go before the next round lays its
    // tiles.
    ClearBoard();
  }
}

// A wildcard may be the pivot, as in 7 ? 5 + 2, or an operand, as in 2 + ? = 5. The pivot column
// is not read when no equation is expected.
INSTANTIATE_TEST_SUITE_P(
    Lines, FinderLines,
    ::testing::Values(LineCase{"2 + 3 = 5", 0, 9, 6, 1, Equal_tk},
                      LineCase{"5 = 2 + 3", 4, 9, 6, 1, Equal_tk},
                      LineCase{"2 + 3 = 4 + 1", 1, 9, 6, 1, Equal_tk},
                      LineCase{"7 ? 5 + 2", 0, 9, 6, 1, Wildcard_tk},
                      LineCase{"2 + ? = 5", 0, 9, 6, 1, Equal_tk},
                      LineCase{"8 - 3 = 5", 3, 5, 4, 1, Equal_tk},     // top to bottom
                      LineCase{"5 = 8 - 3", 3, 5, 4, 1, Equal_tk},
                      LineCase{"2 + 3 = 5", 0, 5, 5, 1, Equal_tk},     // down-right
                      LineCase{"2 + 3 = 5", 0, 9, 7, 1, Equal_tk},     // up-right
                      LineCase{"3 = 2 / 6", 8, 5, 3, 1, Equal_tk},     // reads up-right: 6 / 2 = 3
                      LineCase{"5 = 5", 0, 9, 6, 0, 0},                // no side computed
                      LineCase{"1 2 = 1 2", 0, 9, 6, 0, 0},            // joined numbers are not
                      LineCase{"2 + 3 = 6", 0, 9, 6, 0, 0}));

// The cell directly left of the equal sign is empty, so that side has no tile to start from.
TEST_F(Finder, AGapEndsASide) {
  Lay("2 + 3 . = 5", 0, 9, 6);
  recheck_pivots();
  EXPECT_EQ(process_checks(), 0);
  EXPECT_TRUE(g_found.empty());
}

TEST_F(Finder, TheLongestMatchingSidesAreTakenAndTheAxisIsReported) {
  // 4 = 1 + 3 on the right reads 1 + 3 first; on the left 9 - 5 before 5.
  Lay("9 - 5 = 1 + 3", 1, 9, 6);
  recheck_pivots();
  EXPECT_EQ(process_checks(), 1);
  ASSERT_EQ(g_found.size(), 1u);
  EXPECT_EQ(g_found[0].d, 6);
  EXPECT_EQ(g_found[0].left, 4);
  EXPECT_EQ(g_found[0].left_length, 3);
  EXPECT_EQ(g_found[0].right_length, 3);
  EXPECT_EQ(TilesOnBoard(), 0);
}

// Both equations are found in one pass of process_checks, so Turn counts one removal while g_found
// holds two entries. The nine tiles go together, the shared 5 among them.
TEST_F(Finder, TwoEquationsThroughOneLandingShareTheirTile) {
  // A row and a column cross at the 5 in (4, 9): 2 + 3 = 5 and 8 - 3 = 5.
  Lay("2 + 3 = .", 0, 9, 6);
  Lay("8 - 3 =", 4, 5, 4);
  recheck_pivots();
  ASSERT_EQ(process_checks(), 0);
  board[4][9] = MakeTile("5");
  EXPECT_EQ(Turn(4, 9), 1);
  ASSERT_EQ(g_found.size(), 2u);
  EXPECT_EQ(TilesOnBoard(), 0);
}

// Thirteen tiles are laid. The first removal takes five, as 5 + 1 does not equal 2 + 3 and the
// right side is the single 5. The second takes seven, and the 4 drops one row each time, from row
// 7 to row 9.
TEST_F(Finder, RemovalLetsTilesFallAndTheFallMakesAnEquationInTheSameTurn) {
  // Row 9: 2 + 3 = 5 + 1 with 3 * 2 = 5 above the first five; once the row's equation
  // goes, the row above falls into 3 * 2 = 5 + 1.
  Lay("3 * 2 = 5", 0, 8, 6);
  Lay("2 + 3 = 5 + 1", 0, 9, 6);
  board[2][7] = MakeTile("4");  // rides on the falling tiles
  recheck_pivots();
  int removals = 0;
  // The loop of Turn without tile_landed, since no tile lands here.
  while (process_checks() == 1) {
    ++removals;
    recheck_pivots();
  }
  EXPECT_EQ(removals, 2);
  ASSERT_EQ(g_found.size(), 2u);
  EXPECT_EQ(g_found[0].left_length + g_found[0].right_length + 1, 5);
  EXPECT_EQ(g_found[1].left_length + g_found[1].right_length + 1, 7);
  ASSERT_EQ(TilesOnBoard(), 1);
  ASSERT_NE(board[2][9], nullptr);
  EXPECT_EQ(board[2][9]->value.l, 4);
}

TEST_F(Finder, CollapseDropsEveryTileByTheRemovedCellsBelowIt) {
  // Rows 9 and 7 go, which hold 5 and 3. The 4 has one removed cell below it and drops to row 9; 1
  // and 2 have two and drop to rows 7 and 8.
  Lay("1 2 3 4 5", 0, 5, 4);  // column 0, rows 5..9
  add_tile_to_remove(0, 9);
  add_tile_to_remove(0, 7);
  add_tile_to_remove(0, 7);  // once only
  remove_marked_tiles();
  ASSERT_EQ(TilesOnBoard(), 3);
  EXPECT_EQ(board[0][7]->value.l, 1);
  EXPECT_EQ(board[0][8]->value.l, 2);
  EXPECT_EQ(board[0][9]->value.l, 4);
  EXPECT_EQ(board[0][6], nullptr);
}

TEST_F(Finder, RemovedTilesLeaveTheSpriteSetAndFallingTilesTakeTheirSpritesAlong) {
  SaveAnim anim;
  tile_graphics().anim = &anim;
  TempBuffer face(20, 17, 50);
  Lay("9 2 + 3 = 5", 0, 4, 4);  // column 0, rows 4..9: 9 above 2 + 3 = 5
  for (int r = 4; r < 10; ++r) {
    // cell_to_pixel overwrites its arguments: x and y go in as column and row and come out as
    // pixels.
    int x = 0, y = r;
    cell_to_pixel(&x, &y);
    board[0][r]->sprite = anim.AddOb(face, x, y, 0, 0, -1, -1, 16);
  }
  // Kept from before the fall, to show that the same sprite object moves with the tile.
  AnimOb* nine = board[0][4]->sprite;
  anim.Update();
  recheck_pivots();
  ASSERT_EQ(process_checks(), 1);
  ASSERT_EQ(TilesOnBoard(), 1);
  ASSERT_NE(board[0][9], nullptr);
  EXPECT_EQ(board[0][9]->sprite, nine);
  EXPECT_EQ(nine->rect.r.x, 53);
  // The top of row 9 is 9 * 17 + 14 = 167; from row 4 the sprite has moved down 85 pixels.
  EXPECT_EQ(nine->rect.r.y, 9 * 17 + 14);
  int live = 0;
  for (AnimOb* ob = anim.firstob; ob != nullptr; ob = ob->next) live += !ob->back && !ob->removed;
  EXPECT_EQ(live, 1);
  EXPECT_EQ(Pixel(60, 9 * 17 + 20), 50);  // the fallen tile shows in its new cell
  tile_graphics().anim = nullptr;
}

TEST_F(Finder, MarkedTilesShowTheMarkedFaceAndFrameForTwoSeconds) {
  Lay("2 + 3 = 5", 0, 9, 6);
  // Lay gives tiles no sprite, so the face is painted by hand. Cell (0, 9) spans x 53 to 72 and y
  // 167 to 183; the filled part leaves its one-pixel border free for the frame.
  Rect(54, 168, 18, 15).Fill(kPictureSet[0].face);
  Pixel(60, 170) = 20;  // the face text keeps its colour
  const int64_t before = static_cast<int64_t>(pc::bios_ticks());
  recheck_pivots();
  ASSERT_EQ(process_checks(), 1);
  // BIOS ticks come about 18.2 times a second, so two seconds are some 36 ticks; the bound asks
  // for five more.
  EXPECT_GE(static_cast<int64_t>(pc::bios_ticks()) - before, 36 + 5);
  EXPECT_EQ(Pixel(54, 168), kPictureSet[0].marked_face);
  EXPECT_EQ(Pixel(71, 182), kPictureSet[0].marked_face);
  EXPECT_EQ(Pixel(60, 170), 20);
  EXPECT_EQ(Pixel(60, 167), kPictureSet[0].frame1);  // top
  EXPECT_EQ(Pixel(72, 175), kPictureSet[0].frame1);  // right
  EXPECT_EQ(Pixel(53, 175), kPictureSet[0].frame2);  // left
  EXPECT_EQ(Pixel(60, 183), kPictureSet[0].frame2);  // bottom
}

}  // namespace
