/*
 * Draws the fixed parts of the tile game's screen and owns the objects the tiles draw with.
 * screen_objects_startup builds g_objects and lends members of it to the tiles through
 * tile_graphics(); init_graphics comes after it, since it loads the fonts into that object.
 * draw_background puts up the base picture, setup_level lays the level's pictures and numbers over
 * it, and the show functions repaint single boxes. The tiles in board and lookahead have their
 * sprites in this module's sprite set, so clearing takes a sprite out before freeing its tile.
 */
#include "games/tiles/screens.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "games/tiles/board.h"
#include "games/tiles/pictureset.h"
#include "games/tiles/rules.h"
#include "games/tiles/screenobjects.h"
#include "games/tiles/tilegraphics.h"
#include "kit/fatal.h"
#include "kit/findfile.h"
#include "kit/input.h"
#include "kit/rect.h"
#include "platform/dos/process.h"
#include "platform/gx/gxkernel.h"
#include "platform/gx/pcxtoolkit.h"

namespace {

// Null before screen_objects_startup and after screen_objects_shutdown; the drawing functions use
// it without a test, so they may run only between the two.
ScreenObjects* g_objects = nullptr;

constexpr const char* kModule = "TSRATILE";
constexpr int kPanelColour = 135;
constexpr int kTextColour = 141;

// Prints a GX failure "(code place module)" after the text and ends the program.
[[noreturn]] void gx_fail(const char* format, int code, int place) {
  // The format must take the code, the place and the module in this order; gx_file_fail puts the
  // path before them.
  std::printf(format, code, place, kModule);
  std::fflush(stdout);
  dos::exit(1);
}
[[noreturn]] void gx_file_fail(const char* format, const char* path, int code, int place) {
  std::printf(format, path, code, place, kModule);
  std::fflush(stdout);
  dos::exit(1);
}

void display_picture(const char* name, int x, int y, const char* format, int place) {
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindImage(name, kLayoutMath));
  if (const int r = PCXFILEDISPLAY(path, x, y, 0)) gx_file_fail(format, path, r, place);
}

void load_font(Font& font, const char* name, int fg, int bg) {
  font = FindFont(name, kLayoutMath);
  font.Set(fg, bg, txLEFT, txTOP, txBACKGROUND, -1, -1);
}

// The text centred across a box whose text starts one pixel in, as the score boxes are.
void plot_in_box(Font& font, const char* text, int left, int width, int top, int height) {
  // A text 30 pixels wide in the score box (left 262, width 36) starts at 262 + 6 / 2 = 265.
  const int x = left + (width - font.Width(text)) / 2;
  const int y = top + (height - font.CellHeight()) / 2;
  font.Plot(text, x, y);
}

void show_six_digits(int32_t value, int top) {
  Rect(261, top, 36, 14).Fill(kPanelColour);
  char text[16];
  // Values above 999999 show as 999999 so that the text stays six digits wide; smaller ones get
  // leading zeros, 1250 becoming "001250".
  std::snprintf(text, sizeof text, "%06ld", static_cast<long>(value > 999999 ? 999999 : value));
  plot_in_box(g_objects->score_font, text, 262, 36, top, 14);
}

}  // namespace

ScreenObjects& screen_objects() { return *g_objects; }

void screen_objects_startup() {
  if (g_objects != nullptr) return;
  // Registered only on the call that makes the objects, so it is entered once. Exit routines run
  // in reverse order of registration: those registered later still find the objects alive.
  std::atexit(screen_objects_shutdown);
  g_objects = new ScreenObjects;
  g_objects->state = std::make_unique<InputState>();
  TileGraphics& g = tile_graphics();
  g.anim = &g_objects->anim;
  g.tile_font = &g_objects->tile_font;
  g.wildcard = &g_objects->wildcard;
}

void screen_objects_shutdown() {
  if (g_objects == nullptr) return;
  // The lent pointers are cleared first, so that tile_graphics() never points at destroyed
  // objects.
  tile_graphics() = TileGraphics{};
  // The members go in the reverse order of their making: the input state, the two
  // pictures, the four fonts, the sprite set.
  delete g_objects;
  g_objects = nullptr;
}

void init_graphics() {
  if (const int r = GXSETDISPLAY(gxVGA_13)) gx_fail("Error: unable to set display(%d %d %s)\n", r, 176);
  if (const int r = GXSETMODE(gxGRAPHICS)) gx_fail("Error: unable to set mode(%d %d %s)\n", r, 183);
  char path[kFindPathSize];
  // The palette comes from the same picture that draw_background displays, so the two file names
  // must stay in step.
  std::snprintf(path, sizeof path, "%s", FindImage("ndisps9.pcx", kLayoutMath));
  uint8_t palette[768];
  if (const int r = PCXGETFILEPALETTE(gxVGA_13, path, palette))
    gx_file_fail("Error: unable to get palette from file %s(%d %d %s)\n", path, r, 191);
  if (const int r = GXSETDISPLAYPALETTE(palette))
    gx_fail("Error: unable to set palette(%d %d %s)\n", r, 198);
  g_objects->wildcard = FindImage("wildcrd9.pcx", kLayoutMath);
  load_font(g_objects->tile_font, "bit5x7.gft", 20, 0);
  load_font(g_objects->score_font, "bit5x7.gft", kTextColour, kPanelColour);
  load_font(g_objects->level_font, "bit5x7.gft", kTextColour, kPanelColour);
  load_font(g_objects->panel_font, "bit5x4.gft", kTextColour, kPanelColour);
}

void draw_background() {
  display_picture("ndisps9.pcx", 0, 0, "Error: unable to display background %s(%d %d %s)\n", 1545);
}

void setup_level(int level) {
  TessraGame_t& game = tessra_game();
  const TessraLevel_t& l = game.levels[level];
  game.horizontal = game.vertical = game.diagonal = 0;

  // The lookahead count and the picture set must be chosen before the drawing below, which reads
  // both.
  lookahead_count = lookahead_slots(l);
  choose_picture_set(level);
  const TessraPictureSet_t& set = picture_set();
  display_picture(set.background, 53, 14, "Error: unable to display background %s(%d %d %s)\n", 247);
  display_picture(set.shadow, 53, 186, "Error: unable to display shadow %s(%d %d %s)\n", 259);
  display_picture(set.banner, 2, 11, "Error: unable to display banner %s(%d %d %s)\n", 271);
  display_picture(set.slot, 14, 25, "Error: unable to display tile %s(%d %d %s)\n", 283);
  // Only the first slot is read from the file; the others are copied from the screen at steps of
  // 20 pixels, which leaves 3 pixels between tiles 17 high. Slot 2 gets a step of 40.
  for (int i = 1; i < lookahead_count; ++i) Rect(14, 25, kTileWidth, kTileHeight).CopyTo(0, 20 * i);
  g_objects->marker = FindImage(set.marker, kLayoutMath);

  // Levels count from 0 in the table and from 1 on the screen.
  show_level(level + 1);
  show_score(game.score);
  show_best_score(game.best);
  draw_equations_left(l.horizontal, l.vertical, l.diagonal);
}

void show_score(int32_t score) { show_six_digits(score, 75); }
void show_best_score(int32_t best) { show_six_digits(best, 108); }

void show_level(int number) {
  Rect(272, 40, 12, 14).Fill(kPanelColour);
  char text[8];
  std::snprintf(text, sizeof text, "%d", number);
  plot_in_box(g_objects->level_font, text, 272, 12, 40, 14);
}

void draw_equations_left(int horizontal, int vertical, int diagonal) {
  Rect(248, 162, 8, 25).Fill(kPanelColour);
  Font& font = g_objects->panel_font;
  font.Set(kTextColour, -1, -1, -1, -1, -1, -1);
  font.Plot("Equations left:", 245, 154);
  const struct {
    int count;
    const char* name;
  } lines[3] = {{horizontal, "horizontal"}, {vertical, "vertical"}, {diagonal, "diagonal"}};
  for (int i = 0; i < 3; ++i) {
    char text[32];
    // The count is padded to two places so that the names line up whether it has one digit or two;
    // the rows fall at y = 163, 172 and 181.
    std::snprintf(text, sizeof text, "%2d %s", lines[i].count, lines[i].name);
    font.Plot(text, 245, 163 + 9 * i);
  }
}

// Visits only the first lookahead_count slots, so it has to run before setup_level changes that
// count for another level. The flag 0 keeps the screen in graphics mode.
void clear_play_area() {
  AnimBase& anim = g_objects->anim;
  close_graphics(0);
  anim.Update();
  for (int i = 0; i < lookahead_count; ++i) {
    auto& slot = lookahead[i];
    if (slot == nullptr) continue;
    // The tile holds a plain pointer to its sprite and does not remove it when freed, so the
    // sprite must go first.
    if (slot->sprite != nullptr) anim.Remove(slot->sprite);
    slot.reset();
  }
  anim.Update();
  hide_column_marker();
}

// Empties each occupied board cell but does not call Update; clear_play_area does that afterwards.
// The lookahead tiles and the marker are left alone.
void close_graphics(int flag) {
  AnimBase& anim = g_objects->anim;
  for (auto& column : board) {
    for (auto& cell : column) {
      if (cell == nullptr) continue;
      if (cell->sprite != nullptr) anim.Remove(cell->sprite);
      cell.reset();
    }
  }
  if (flag) GXSETMODE(gxTEXT);
}

void show_column_marker(int column) {
  // Columns are 20 pixels apart and start at x = 53, the left edge of the background and shadow
  // pictures: column 3 gives 113.
  const int x = column * 20 + 53;
  AnimBase& anim = g_objects->anim;
  if (g_objects->marker_sprite == nullptr) {
    g_objects->marker_sprite = anim.AddOb(g_objects->marker, x, 186, 0, 0, -1, -1, 16);
  } else {
    anim.MoveAbs(g_objects->marker_sprite, x, 186);
  }
  anim.Update();
}

// Unlike showing and hiding, this leaves the Update to the caller. Without a marker on the screen
// it does nothing.
void move_column_marker(int dx) {
  if (g_objects->marker_sprite != nullptr) g_objects->anim.MoveRel(g_objects->marker_sprite, dx, 0);
}

void hide_column_marker() {
  if (g_objects->marker_sprite == nullptr) return;
  g_objects->anim.Remove(g_objects->marker_sprite);
  // Null tells show_column_marker to add a new sprite next time instead of moving the removed one.
  g_objects->marker_sprite = nullptr;
  g_objects->anim.Update();
}
