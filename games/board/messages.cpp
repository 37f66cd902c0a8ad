/*
 * Saves, restores and writes on the message strip through the run's objects; without them each
 * call does nothing, and a clear draws what the last save took.
 */
#include "games/board/messages.h"

#include "games/board/pieces.h"
#include "platform/gx/gxtext.h"

namespace {
// The strip starts at x 0, so its centre is 214 / 2 = 107.
constexpr int kCentreX = 107;
constexpr int kFaceBackground = 32;
}  // namespace

void save_message_strip() {
  if (BoardObjects* objects = board_objects()) objects->strip.Get(kStripX, kStripY, kStripW, kStripH);
}

void clear_message_strip() {
  if (BoardObjects* objects = board_objects()) objects->strip.Plot(kStripX, kStripY);
}

void set_message_font() {
  if (BoardObjects* objects = board_objects())
    objects->message_font.Set(kMessageColour, 0, txCENTER, txTOP, kFaceBackground, -1, -1);
}

void show_message(const char* text, int y, int colour) {
  if (BoardObjects* objects = board_objects())
    objects->message_font.Plot(text, kCentreX, y, colour, 0, txCENTER, txTOP, kFaceBackground);
}
