/*
 * Draws the message boxes and the score with the game's small font, and plays the cheers. Each
 * routine works directly on the shared Game and Flow objects and leaves quietly when the font or
 * sound it needs is absent.
 */
#include "games/cards/sidepanel.h"

#include <cstdarg>
#include <cstdio>

#include "games/cards/deck.h"
#include "games/cards/flow.h"
#include "games/cards/gameobjects.h"
#include "kit/draw.h"
#include "kit/font.h"
#include "platform/gx/gxtext.h"
#include "services/effect.h"
#include "services/scores.h"

void show_message(int x, int y, int wait, int count, ...) {
  if (count <= 0) return;
  // The array holds ten lines; further arguments are left unread.
  if (count > 10) count = 10;
  const char* lines[10] = {};
  va_list args;
  va_start(args, count);
  for (int i = 0; i < count; ++i) lines[i] = va_arg(args, const char*);
  va_end(args);
  if (Game.small == nullptr) return;

  int width = 0;
  for (int i = 0; i < count; ++i) {
    const int w = Game.small->Width(lines[i]);
    if (w > width) width = w;
  }
  width += 4;
  // The widest line sets the width, with 4 pixels to spare; two lines give a height of 25.
  ThreeDBox(x - width / 2, y, width, 10 * count + 5, 33, 34, 35);
  Game.small->Set(15, 20, 2, 8, 32, -1, -1);
  for (int i = 0; i < count; ++i) Game.small->Plot(lines[i], x, y + 10 * i);
  if (wait == 1) {
    DrawEnterKey();
    WaitAnyKey();
  }
}

void draw_score() {
  char text[24];
  std::snprintf(text, sizeof text, "%ld", static_cast<long>(Flow.score));
  // The commas go in before the width is measured, so the box fits the finished text.
  insert_commas(text);
  q_setcolor(20);
  q_rectangle(1, 244, 4, 298, 27);
  ThreeDBox(248, 6, TXSTRWIDTH(text) + 4, 16, 22, 24, 26);
  if (Game.small == nullptr) return;
  Game.small->Set(15, -1, 1, 2, 32, -1, -1);
  Game.small->Plot(text, 250, 18);
}

void play_cheer() {
  // An empty slot makes this cheer silent; no other is drawn in its place.
  EffectSound* cheer = Game.effects[CardRandom(kCheerSounds)];
  if (cheer != nullptr) cheer->Play();
}
