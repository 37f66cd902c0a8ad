/*
 * Hands out the one shared TileGraphics, made on the first call.
 */
#include "games/tiles/tilegraphics.h"

TileGraphics& tile_graphics() {
  static TileGraphics g;
  return g;
}
