/*
 * Turns the bag's current token into a tile with a sprite. The constructor paints the face
 * straight onto the screen at the lookahead slot, grabs that area as a picture and adds it to the
 * shared sprite set, then advances the bag. It therefore needs graphics mode, a chosen picture set
 * and the objects lent through tile_graphics().
 */
#include "games/tiles/tile.h"

#include <cstdio>
#include <cstring>

#include "games/tiles/board.h"
#include "games/tiles/pictureset.h"
#include "games/tiles/tilebag.h"
#include "games/tiles/tilegraphics.h"
#include "kit/fatal.h"
#include "kit/font.h"
#include "kit/rect.h"
#include "kit/sprites.h"
#include "kit/tempbuffer.h"
#include "platform/dos/process.h"

// Indexed by token code, so the order must follow the codes 0 to 6; the constructor draws only
// entries 2 to 6.
const char* const kTokenGlyph[7] = {"None_tk", "Number_tk", "+", "-", "*", "/", "="};

namespace {

[[noreturn]] void fail(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
  dos::exit(1);
}

// Centres the text in the 20 x 17 cell at (x, y) in the tile font.
void plot_face_text(const char* text, int x, int y) {
  Font* font = tile_graphics().tile_font;
  if (font == nullptr) return;
  const int tx = x + (kTileWidth - font->Width(text)) / 2;
  const int ty = y + (kTileHeight - font->CellHeight()) / 2;
  font->Plot(text, tx, ty);
}

}  // namespace

void format_real(float v, char* out, int size) {
  std::snprintf(out, static_cast<size_t>(size), "%f", static_cast<double>(v));
  size_t n = std::strlen(out);
  // Without a point the zeros belong to the number itself and must stay. With one, "2.500000"
  // becomes "2.5" and "3.000000" becomes "3".
  if (std::strchr(out, '.') == nullptr) return;
  while (n > 0 && out[n - 1] == '0') out[--n] = '\0';
  if (n > 0 && out[n - 1] == '.') out[--n] = '\0';
}

void TessraTile_t::ClearLists() {
  // Swapping with an empty temporary hands it the old contents, which are freed with it.
  for (auto& list : lists) TessraExprList().swap(list);
}

TessraTile_t::TessraTile_t(TessraBag_t& bag, int n) {
  char line[96];
  int x = 0, y = 0;
  if (lookahead_position(n, &x, &y) != 0) {
    std::snprintf(line, sizeof line, "Error: Insanity in place_lookahead_tile(%d)\n", n);
    fail(line);
  }
  Rect(x + 1, y + 1, kTileWidth - 2, kTileHeight - 2).Fill(picture_set().face);

  token = bag_token(bag);
  // A number tile is drawn by its value type, the others by their token. An empty bag gives
  // None_tk and ends in the default case, so the caller must check bag_empty first.
  const int face = token == Number_tk ? bag_type(bag) : token;
  char text[64];
  switch (face) {
    case Plus_tk:
    case Minus_tk:
    case Times_tk:
    case Divide_tk:
      plot_face_text(kTokenGlyph[face], x, y);
      break;
    case Equal_tk:
      ClearLists();
      plot_face_text(kTokenGlyph[Equal_tk], x, y);
      break;
    case Wildcard_tk:
      ClearLists();
      if (tile_graphics().wildcard != nullptr) tile_graphics().wildcard->PlotTrans(x + 1, y + 1);
      type = Wildcard_tk;
      break;
    case IntLiteral_tk:
      value = bag_value(bag);
      std::snprintf(text, sizeof text, "%ld", static_cast<long>(value.l));
      type = IntLiteral_tk;
      plot_face_text(text, x, y);
      break;
    case RealLiteral_tk:
      value = bag_value(bag);
      format_real(value.f, text, sizeof text);
      type = RealLiteral_tk;
      plot_face_text(text, x, y);
      break;
    default:
      std::snprintf(line, sizeof line,
                    "Error: Insanity in TessraTile_t constructor: undrawable token(%d)\n", token);
      fail(line);
  }

  // Cleared so that the checks below see only errors from grabbing the picture and adding the
  // sprite.
  FatalError = 0;
  FatalLine = 0;
  TempBuffer image;
  image.Get(x, y, kTileWidth, kTileHeight);
  if (FatalError != 0) {
    std::snprintf(line, sizeof line,
                  "Error: Fatal error %d(%d) when getting image of new tile\n", FatalError,
                  FatalLine);
    fail(line);
  }
  AnimBase* anim = tile_graphics().anim;
  sprite = anim != nullptr ? anim->AddOb(image, x, y, 0, 0, -1, -1, 16) : nullptr;
  if (sprite == nullptr || FatalError != 0) {
    std::snprintf(line, sizeof line, "Error: Unable to add tile to anim (%d, %d)\n", FatalError,
                  FatalLine);
    fail(line);
  }
  // Advances last, because the token, type and value above must all be read from the same bag
  // entry.
  bag_next(bag);
}
