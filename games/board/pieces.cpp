/*
 * Turns changes in the piece table into pictures and sound on the board's sprite set. Colour, king
 * flag, facing and kind select a picture file, which is loaded into a buffer and given to a
 * sprite. The run's objects must exist before the game's pictures and sounds are loaded, and the
 * animations use the sprite pointers that placing the pieces stores in the table. Without those
 * objects nothing is drawn, but captures and crownings still change the table.
 */
#include "games/board/pieces.h"

#include <cstdio>
#include <new>

#include "kit/findfile.h"
#include "platform/dos/process.h"
#include "services/effect.h"
#include "services/sounddrv.h"
#include "services/timer.h"

int16_t pupil_colour = 0;
int16_t computer_colour = 1;

namespace {

constexpr int kNameSize = 80;
char szImageName[kPieceImages][kNameSize];
bool g_names_made = false;

// Fills the table once, at the first lookup. Colour 1, normal, facing 1, resting gives 16 + 0 + 4
// + 1 = 21 and "fshrngg.pcc"; the last index is 80 + 8 + 4 + 3 = 95, which fits the 96 names.
void make_names() {
  static const char kColour[] = "bgopry";
  for (int colour = 0; colour < 6; ++colour) {
    for (int king = 0; king < 2; ++king) {
      for (int facing = 0; facing < 2; ++facing) {
        const char f = facing ? 'r' : 'l';
        const char k = king ? 'k' : 'n';
        const char c = kColour[colour];
        const int base = colour * 16 + king * 8 + facing * 4;
        std::snprintf(szImageName[base + kSwimming], kNameSize, "fsh%c%cs%c.pcc", f, k, c);
        std::snprintf(szImageName[base + kResting], kNameSize, "fsh%c%cg%c.pcc", f, k, c);
        // The turning name has no facing letter, so both facings share one file.
        std::snprintf(szImageName[base + kTurning], kNameSize, "fsht%ct%c.pcc", k, c);
        std::snprintf(szImageName[base + kEel], kNameSize, "eel%c%c%c.pcx", f, k, c);
      }
    }
  }
  g_names_made = true;
}

BoardObjects* g_objects = nullptr;

// The game's objects besides the pictures and the font of the run's objects.
struct GameSounds {
  EffectSound* swim = nullptr;
  EffectSound* slurp = nullptr;
  EffectSound* crown = nullptr;
};
GameSounds g_sounds;
bool g_loaded = false;

// Allocates without exceptions so that a null result can be reported; the text is flushed before
// the program exits.
EffectSound* make_sound(const char* file, const char* failure) {
  EffectSound* s = new (std::nothrow) EffectSound;
  if (!s) {
    std::fputs(failure, stdout);
    std::fflush(stdout);
    dos::exit(1);
  }
  s->SetName(FindSound(file, kLayoutMath), 0, 8000);
  return s;
}

// The sound pointers are null outside a loaded game, and the animations then run silently.
void play(EffectSound* s) {
  if (s) s->Play();
}

// Loads a piece picture into a buffer; an unknown picture leaves it empty.
void load_piece(TempBuffer& buffer, int colour, int king, int facing, int kind) {
  const char* path = GetPieceImage(colour, king, facing, kind);
  if (path) {
    buffer = path;
  } else {
    buffer.Clear();
  }
}

int colour_of_type(int type) { return type == 1 ? pupil_colour : computer_colour; }

int king_of(const Piece& p) { return p.status == kKing ? 1 : 0; }

// Shows one frame of an eel strip for 2.0 ticks.
void eel_frame(SaveAnim& set, AnimOb* sprite, TempBuffer& strip, int frame) {
  // Started before the drawing, so that the drawing time counts towards the 2 ticks.
  Timer t;
  t.Start(2.0, nullptr, 0);
  // Frames are 32 pixels wide and start 34 apart: frame 3 begins at x 102.
  set.ChangeImage(sprite, strip, frame * 34, 0, 32, 25);
  set.Update();
  while (t.Check() != kTimerExpired) {
  }
}

}  // namespace

const char* piece_image_name(int index) {
  if (index < 0 || index >= kPieceImages) return nullptr;
  if (!g_names_made) make_names();
  return szImageName[index];
}

const char* GetPieceImage(int colour, int king, int facing, int kind) {
  const char* name = piece_image_name(colour * 16 + king * 8 + facing * 4 + kind);
  return name ? FindImage(name, kLayoutMath) : nullptr;
}

void board_objects_startup() {
  if (!g_objects) g_objects = new BoardObjects;
}

// The game's resources go first, because freeing them clears buffers inside the objects deleted
// next.
void board_objects_shutdown() {
  free_game_resources();
  delete g_objects;
  g_objects = nullptr;
}

BoardObjects* board_objects() { return g_objects; }

void load_game_resources() {
  if (g_loaded || !g_objects) return;
  g_objects->cursor = FindImage("fishcurs.pcc", kLayoutMath);
  g_objects->selection = FindImage("selcurs.pcc", kLayoutMath);
  g_objects->message_font = FindFont("smt13.gft", kLayoutMath);
  g_sounds.swim = make_sound("fishswim.abt", "Error: Unable to allocate swimming sound\n");
  g_sounds.slurp = make_sound("fshslurp.abt", "Error: Unable to allocate slurping sound\n");
  g_sounds.crown = make_sound("fshcrown.abt", "Error: Unable to allocated crowning sound\n");
  g_loaded = true;
}

// The strip is emptied too, so the next game has to save its own fresh board. Resetting g_loaded
// lets the next load run.
void free_game_resources() {
  if (!g_loaded) return;
  if (g_objects) {
    for (TempBuffer* b : {&g_objects->pupil_piece, &g_objects->computer_piece, &g_objects->pupil_crown,
                          &g_objects->computer_crown, &g_objects->cursor, &g_objects->selection,
                          &g_objects->strip}) {
      b->Clear();
    }
  }
  delete g_sounds.swim;
  delete g_sounds.slurp;
  delete g_sounds.crown;
  g_sounds = GameSounds();
  g_loaded = false;
}

int game_resources_loaded() { return g_loaded ? 1 : 0; }

void wait_ticks(double ticks) {
  Timer t;
  t.Start(ticks, nullptr, 0);
  while (t.Check() != kTimerExpired) {
  }
}

void place_piece_sprites() {
  if (!g_objects) return;
  for (Piece& p : pieces) {
    if (p.status == kCaptured) continue;
    const bool pupil = p.owner == kPupilSide;
    TempBuffer& buffer = pupil ? g_objects->pupil_piece : g_objects->computer_piece;
    load_piece(buffer, pupil ? pupil_colour : computer_colour, 0, p.facing, kResting);
    // Squares are 34 x 23 pixels from (60, 3): column 2, row 3 goes to (128, 72).
    p.sprite = g_objects->sprites.AddOb(buffer, p.col * 34 + 60, p.row * 23 + 3, 0, 0, -1, -1, kPieceLevel);
    p.removed = 0;
  }
  g_objects->sprites.Update();
}

// Divides the distance by count - 1 so that both ends are among the points. From x 60 to 94 with
// 20 points the step is 34 / 19, about 1.79, and point 10 is 60 + 17 = 77. The offset is cut
// towards zero, so leftward paths also fall short rather than overshoot.
int interpolate_path(const BoardPoint* start, const BoardPoint* end, BoardPoint* points, int count) {
  if (!start || !end || !points || count < 1) return 0;
  // One point has no step; the division below needs two.
  const float xstep = count > 1 ? static_cast<float>(end->x - start->x) / static_cast<float>(count - 1) : 0.0f;
  const float ystep = count > 1 ? static_cast<float>(end->y - start->y) / static_cast<float>(count - 1) : 0.0f;
  for (int i = 0; i < count; ++i) {
    points[i].x = static_cast<int16_t>(start->x + static_cast<int>(static_cast<float>(i) * xstep));
    points[i].y = static_cast<int16_t>(start->y + static_cast<int>(static_cast<float>(i) * ystep));
  }
  return 1;
}

// Equal squares or absent objects count as success with nothing shown. The caller changes the
// piece's square afterwards.
int swim_piece(int piece, int type, const BoardPoint* from, const BoardPoint* to) {
  if (piece < 0 || piece >= kPieces || (type != 1 && type != 2) || !from || !to) return 0;
  if (from->x == to->x && from->y == to->y) return 1;
  if (!g_objects) return 1;
  SaveAnim& set = g_objects->sprites;
  Piece& p = pieces[piece];
  AnimOb* sprite = p.sprite;

  constexpr int kPoints = 20;
  BoardPoint a = *from, b = *to;
  square_to_pixel(a);
  square_to_pixel(b);
  BoardPoint path[kPoints];
  interpolate_path(&a, &b, path, kPoints);

  const int facing = a.x < b.x ? kFacingRight : kFacingLeft;
  const int colour = colour_of_type(type);
  const int king = king_of(p);
  TempBuffer resting, swimming, turning;
  load_piece(resting, colour, king, facing, kResting);
  load_piece(swimming, colour, king, facing, kSwimming);
  load_piece(turning, colour, king, facing, kTurning);

  play(g_sounds.swim);
  // The turning picture appears only when the direction changes; the new facing is stored because
  // the eel and crown pictures depend on it.
  if (p.facing != facing) {
    Timer t;
    t.Start(1.82, nullptr, 0);
    set.ChangeImage(sprite, turning, 0, 0, -1, -1);
    set.Update();
    p.facing = static_cast<int16_t>(facing);
    while (t.Check() != kTimerExpired) {
    }
  }
  set.ChangeImage(sprite, swimming, 0, 0, -1, -1);
  // Lower depths lie nearer the front, so 0 lifts the swimmer over the other pieces until
  // kPieceLevel is given back at the end.
  set.Prioritize(sprite, 0);
  for (int i = 0; i < kPoints; ++i) {
    Timer t;
    // Each point lasts 1.82 ticks, so the 20 points take 36.4, about two seconds at 18.2 ticks a
    // second.
    t.Start(1.82, nullptr, 0);
    // Points 0-4 and 10-14 show the resting picture, 5-9 and 15-19 the swimming one.
    if (i % 5 == 0) set.ChangeImage(sprite, (i / 5) % 2 ? swimming : resting, 0, 0, -1, -1);
    set.MoveAbs(sprite, path[i].x, path[i].y);
    set.Update();
    while (t.Check() != kTimerExpired) {
    }
  }
  // The truncated path may stop a pixel short of the square.
  set.ChangeImage(sprite, resting, 0, 0, -1, -1);
  set.MoveAbs(sprite, b.x, b.y);
  set.Update();
  set.Prioritize(sprite, kPieceLevel);
  set.Update();
  return 1;
}

// A piece already captured is refused, so the living count drops once per piece. The table changes
// last, because the pictures depend on the piece's king status and facing.
void eel_capture(int piece, int type) {
  if (piece < 0 || piece >= kPieces || pieces[piece].status == kCaptured) return;
  Piece& p = pieces[piece];
  if (g_objects) {
    SaveAnim& set = g_objects->sprites;
    TempBuffer strip;
    load_piece(strip, colour_of_type(type), king_of(p), p.facing, kEel);
    play(g_sounds.slurp);
    set.MoveRel(p.sprite, -1, -1);
    TempBuffer end(FindImage(p.facing == kFacingRight ? "eelrend.pcx" : "eellend.pcx", kLayoutMath));
    // Facing left, both strips play from the last frame to the first. Either way 9 + 5 frames of 2
    // ticks take 28 ticks.
    if (p.facing == kFacingRight) {
      for (int n = 0; n <= 8; ++n) eel_frame(set, p.sprite, strip, n);
      for (int n = 0; n <= 4; ++n) eel_frame(set, p.sprite, end, n);
    } else {
      for (int n = 8; n >= 0; --n) eel_frame(set, p.sprite, strip, n);
      for (int n = 4; n >= 0; --n) eel_frame(set, p.sprite, end, n);
    }
    set.Remove(p.sprite);
    set.Update();
    if (g_sounds.slurp) SndWaitSample();
  }
  // The redraw freed the sprite's records.
  p.sprite = nullptr;
  p.removed = 1;
  p.status = kCaptured;
  p.col = p.row = -1;
  if (p.owner == kPupilSide || p.owner == kComputerSide) move_state.living[p.owner]--;
}

// The status changes before the objects are checked, so the piece is a king even when nothing can
// be drawn. Its sprite stays in place and only changes picture.
void crown_piece(int side, int piece) {
  if (!crown_due(side, piece)) return;
  Piece& p = pieces[piece];
  p.status = kKing;
  if (!g_objects) return;
  TempBuffer& crown = side == kPupilSide ? g_objects->pupil_crown : g_objects->computer_crown;
  load_piece(crown, side == kPupilSide ? pupil_colour : computer_colour, 1, p.facing, kResting);
  g_objects->sprites.ChangeImage(p.sprite, crown, 0, 0, -1, -1);
  play(g_sounds.crown);
  g_objects->sprites.Update();
  if (g_sounds.crown) SndWaitSample();
}
