// The card board: 20 cards in 4 rows and 5 columns over the hidden picture, drawn by their
// state, and the pupil's choice of a card with the arrow keys and Enter or the mouse.
#pragma once

class Fields;

// Cell geometry: the card at row r, column c covers 38 x 38 pixels from (15 + 40c, 21 + 40r).
constexpr int kCardSize = 38;
constexpr int kCardPitch = 40;
constexpr int kBoardLeft = 15;
constexpr int kBoardTop = 21;
// Frame colours: this pupil's cursor, the partner's cursor, erased.
constexpr int kFrameCursor = 14;
constexpr int kFramePartner = 15;
constexpr int kFrameErase = 20;
// The line a card that could not be laid out is reported with.
constexpr int kDrawErrorLine = 1169;

// Draws every card's back and sets every state and answered to 0.
void draw_card_backs();
// 1 while any card is not removed.
int cards_remain();
// The one-pixel frame round the cell in `colour`.
void frame_card(int row, int col, int colour);
// Draws one card by its state and, while sending, sends it.
void draw_card(int row, int col);
// Turns a face-down card up and any other card down, then draws it.
void flip_card(int row, int col);
// Takes the card off the board and uncovers the cell's piece of the hidden picture.
void remove_card(int row, int col);
// Waits until the pupil chooses a card that is not removed; the cursor holds it. Returns 0.
int select_card(Fields& group);
// 1 when the screen point lies on the board (row and column written), else 0.
int point_to_card(int x, int y, int* row, int* col);
