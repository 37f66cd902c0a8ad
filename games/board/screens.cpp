/*
 * Runs the choices made before a game and the closing of a finished one. Both choice screens loop
 * in the same way: a key is handled at once, a button press goes to track_button until the
 * release, and a time-out ends the loop. The highlighted choices live in globals, so a screen
 * opens on the previous pick. select_fish turns its pick into the two players' colours, and
 * end_game folds the score into the best score before it clears the pieces.
 */
#include "games/board/screens.h"

#include <cstdio>
#include <cstring>

#include "games/board/opponent.h"
#include "games/board/pieces.h"
#include "guard/guard.h"
#include "kit/draw.h"
#include "kit/fatal.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/input.h"
#include "kit/program.h"
#include "platform/dos/process.h"
#include "platform/gx/pcxtoolkit.h"
#include "services/scores.h"
#include "services/soundbox.h"

int16_t level_choice = 0;
int16_t colour_choice = 0;
int32_t board_score = 0;
int32_t best_score = 0;

namespace {

constexpr int kIdleSeconds = 300;
constexpr int kKeyEnter = 13, kKeyEsc = 27, kKeyF1 = 315, kKeyF3 = 317, kKeyLeft = 331, kKeyRight = 333;
constexpr int kButtonsDown = EV_LBUTTON_DOWN | EV_RBUTTON_DOWN | EV_MBUTTON_DOWN;
constexpr int kButtonsUp = EV_LBUTTON_UP | EV_RBUTTON_UP | EV_MBUTTON_UP;

// The message strip of the board.
constexpr int kStripX = 0, kStripY = 146, kStripW = 214, kStripH = 55;

// The board's sprite set; a set of its own when the run's objects are not made.
SaveAnim& sprites() {
  // The fallback set is static, so sprites added through one call can be removed through a later
  // one.
  if (BoardObjects* objects = board_objects()) return objects->sprites;
  static SaveAnim own;
  return own;
}

[[noreturn]] void fail(const char* format, const char* path, int code) {
  std::printf(format, path, code);
  std::fflush(stdout);
  dos::exit(1);
}

// Loads a picture the screen cannot do without.
void load_or_fail(TempBuffer& buffer, const char* name, const char* format) {
  // The path is copied because it is needed twice, for the load and for the error message.
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindImage(name, kLayoutMath));
  // The load reports through the global FatalError. Clearing it first means that a negative value
  // below belongs to this picture and not to an earlier one.
  FatalError = 0;
  FatalLine = 0;
  buffer = path;
  if (FatalError < 0) fail(format, path, FatalError);
}

// Follows the mouse while a button is held after `press`: `hit` sees the press point and
// every move. Returns 1 when the button was released over a hit.
template <typename Hit>
int track_button(const InputEvent& press, Hit&& hit) {
  InputState drag;
  // The press point is tested before any waiting, so a click without movement still selects.
  hit(press.x, press.y);
  for (;;) {
    InputEvent ev;
    const int type = drag.OnWait(ev, EV_MOVE | kButtonsUp);
    if (type == EV_MOVE) {
      hit(ev.x, ev.y);
    } else if (type & kButtonsUp) {
      return hit(ev.x, ev.y) ? 1 : 0;
    } else {
      return 0;  // a time-out or an abort while the button was held
    }
  }
}

struct FrameGeometry {
  int x0 = 0, y0 = 0, cell = 0, height = 0, gap = 0;
};
// Written by fish_frame(-1, ...) and read by each later fish_frame call, so the geometry must be
// stored before a frame is drawn.
FrameGeometry g_frame;

}  // namespace

int level_at_pixel(int x, int y, int& level) {
  if (x < 14 || x >= 302 || y < 120 || y >= 180) return 0;
  // The 288 pixels from 14 to 301 hold four icons of 72: x = 157 gives 143 / 72 = 1. The bounds
  // test above keeps the result in 0..3.
  level = (x - 14) / 72;
  return 1;
}

int fish_at_pixel(int x, int y, int& index, int x0, int y0, int width, int height, int cell, int gap) {
  if (x < x0 || x >= x0 + width || y < y0 || y >= y0 + height) return 0;
  // Keeps the division and the remainder below from a zero divisor when the fish have no size.
  if (cell + gap <= 0) return 0;
  index = (x - x0) / (cell + gap);
  // With x0 = 16, cell 30 and gap 3, x = 47 is 31 pixels in: index 0, but 31 is not below 30, so
  // the point lies in the gap.
  return (x - x0) % (cell + gap) < cell ? 1 : 0;
}

void fish_frame(int i, int x0, int y0, int cell, int height, int gap) {
  if (i == -1) {
    g_frame = {x0, y0, cell, height, gap};
    return;
  }
  q_setcolor(14);
  // The outline lies one pixel outside the cell on each side, hence the -1 and the +2.
  q_rectwh(kOutline, g_frame.x0 + i * (g_frame.cell + g_frame.gap) - 1, g_frame.y0 - 1, g_frame.cell + 2,
           g_frame.height + 2);
}

int select_level() {
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", FindImage("fishsel.pcx", kLayoutMath));
  if (const int r = PCXFILEDISPLAY(path, 0, 0, 0); r != 0)
    fail("Error: Unable to load select level file %s(%d).\n", path, r);
  TempBuffer icons, highlight;
  load_or_fail(icons, "fishicon.pcx", "Error: Unable to load fish icon image %s into memory(%d)\n");
  load_or_fail(highlight, "fishhigh.pcx", "Error: Unable to load fish highligh image %s into memory(%d)\n");

  SaveAnim& set = sprites();
  AnimOb* icon_ob = set.AddOb(icons, 34, 126, 0, 0, -1, -1, kPieceLevel);
  // Uses the same 14 and 72 as level_at_pixel, so level 2 is highlighted at x = 158. level_choice
  // must be 0..3 here.
  AnimOb* high_ob = set.AddOb(highlight, level_choice * 72 + 14, 120, 0, 0, -1, -1, kSelectionLevel);
  set.Update();
  SetNumLock(0);

  InputState state;
  for (bool done = false; !done;) {
    // Set again on each pass, so the limit counts from the last handled input and not from the
    // opening of the screen.
    state.Time(kIdleSeconds);
    InputEvent ev;
    const int type = state.OnWait(ev, EV_KEY | kButtonsDown);
    if (type & kButtonsDown) {
      int last = -1;
      const int hit = track_button(ev, [&](int x, int y) {
        int level = 0;
        if (!level_at_pixel(x, y, level)) return false;
        if (level != last) {
          set.MoveAbs(high_ob, level * 72 + 14, 120);
          set.Update();
        }
        last = level;
        return true;
      });
      // The last icon touched stays chosen even when the button is released elsewhere. The screen
      // then remains open with that icon highlighted.
      if (last >= 0) level_choice = static_cast<int16_t>(last);
      done = hit != 0;
    } else if (type == EV_KEY) {
      switch (ev.key) {
        case kKeyEsc: level_choice = -1; done = true; break;
        case kKeyEnter: done = true; break;
        case kKeyF1: instructions(); break;
        case kKeyF3: sound_settings(); break;
        // Adding 3 steps back by one without going negative: 0 becomes 3, and 3 becomes 6 % 4 = 2.
        case kKeyLeft: level_choice = static_cast<int16_t>((level_choice + 3) % 4); break;
        case kKeyRight: level_choice = static_cast<int16_t>((level_choice + 1) % 4); break;
        default: break;
      }
      // After Esc the level is -1, which would move the highlight to x = -58.
      if (level_choice >= 0) {
        set.MoveAbs(high_ob, level_choice * 72 + 14, 120);
        set.Update();
      }
    } else {
      done = true;  // the alarm: play the highlighted level
    }
  }
  const int chosen = level_choice;
  // Esc leaves the program; a later run of the screen starts on the first level again.
  if (level_choice < 0) level_choice = 0;
  set.Remove(icon_ob);
  set.Remove(high_ob);
  set.Update();
  SetNumLock(1);
  return chosen;
}

int select_fish() {
  BoardObjects* objects = board_objects();
  if (!objects) return 0;
  Font& font = objects->message_font;
  font.Plot("Select Your Fish", 107, kStripY, 14, 0, 2, 8, 32);

  // The fish are laid from the right edge, colour 5 first, so colour 0 ends leftmost and supplies
  // the row's origin and cell size. With fish 30 wide, colour 5 lands at 181 and colour 0 at 16.
  // Hit tests and frames take this one size for the whole row, so the six pictures must be equally
  // wide.
  int x = kStripX + kStripW;
  int x0 = x, y0 = kStripY, cell = 0, height = 0;
  for (int colour = 5; colour >= 0; --colour) {
    TempBuffer fish;
    if (const char* path = GetPieceImage(colour, 0, kFacingLeft, kResting)) fish = path;
    x -= fish.Width() + 3;
    const int y = kStripY + (kStripH - fish.Height()) / 2;
    fish.PlotTrans(x, y);
    if (colour == 0) {
      x0 = x;
      y0 = y;
      cell = fish.Width();
      height = fish.Height();
    }
  }
  constexpr int kGap = 3;
  fish_frame(-1, x0, y0, cell, height, kGap);
  // Six cells with five gaps between them; the gap after the last fish is left out. Cells of 30
  // give 195.
  const int total = (cell + kGap) * 6 - kGap;

  TempBuffer strip;
  // Saved with the fish drawn but before the first frame, so that plotting it back in frame_on
  // erases the old frame.
  strip.Get(kStripX, kStripY, kStripW, kStripH);
  if (colour_choice < 0 || colour_choice > 5) colour_choice = 0;
  fish_frame(colour_choice);
  SetNumLock(0);

  auto frame_on = [&](int i) {
    strip.Plot(kStripX, kStripY);
    fish_frame(i);
  };

  InputState state;
  int chosen = 0;
  for (bool done = false; !done;) {
    state.Time(kIdleSeconds);
    InputEvent ev;
    const int type = state.OnWait(ev, EV_KEY | kButtonsDown);
    if (type & kButtonsDown) {
      int last = -1;
      const int hit = track_button(ev, [&](int px, int py) {
        int index = 0;
        if (!fish_at_pixel(px, py, index, x0, y0, total, height, cell, kGap)) return false;
        if (index != last) frame_on(index);
        last = index;
        return true;
      });
      if (last >= 0) colour_choice = static_cast<int16_t>(last);
      if (hit) chosen = done = true;
    } else if (type == EV_KEY) {
      switch (ev.key) {
        case kKeyEnter: chosen = done = true; break;
        case kKeyEsc: done = true; break;
        case kKeyF1: instructions(); break;
        case kKeyF3: sound_settings(); break;
        case kKeyLeft:
          colour_choice = static_cast<int16_t>(colour_choice == 0 ? 5 : colour_choice - 1);
          frame_on(colour_choice);
          break;
        case kKeyRight:
          colour_choice = static_cast<int16_t>(colour_choice == 5 ? 0 : colour_choice + 1);
          frame_on(colour_choice);
          break;
        default: break;
      }
    } else {
      done = true;  // the alarm: no choice
    }
  }
  if (chosen) {
    // Draws again until the colours differ, so both sides never share one. After Esc or a time-out
    // neither player's colour is touched.
    do {
      computer_colour = static_cast<int16_t>(board_random(6));
    } while (computer_colour == colour_choice);
    pupil_colour = colour_choice;
  }
  SetNumLock(1);
  return chosen;
}

void end_game() {
  // The scores box gets a font of its own, loaded before the game's resources are freed.
  Font font(FindFont("smt13.gft", kLayoutMath));
  free_game_resources();
  if (board_score > best_score) best_score = board_score;

  SaveAnim& set = sprites();
  for (Piece& p : pieces) {
    // Marking the piece removed and clearing its pointer keeps a later pass from removing the same
    // sprite twice.
    if (p.removed == 0 && p.sprite) {
      set.Remove(p.sprite);
      p.sprite = nullptr;
      p.removed = 1;
    }
  }
  set.Update();
  if (board_score == 0) return;

  show_scores(board_score, font);
  InputState state;
  for (;;) {
    state.Time(kIdleSeconds);
    InputEvent ev;
    const int type = state.Wait(ev, EV_KEY);
    // A time-out leaves the program just as Esc does. Keys other than Enter and Esc only restart
    // the wait.
    if (type != EV_KEY || ev.key == kKeyEsc) {
      abt(0, 3253);
      return;
    }
    if (ev.key == kKeyEnter) return;
  }
}
