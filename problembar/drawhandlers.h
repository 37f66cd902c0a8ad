// The problem drawing handlers of the problem bar: one per objective type, which lays out
// a whole problem in the bar's problem rectangle, and four per operand type, which
// measure and draw one operand as a value or with answer boxes.
#pragma once
#include <cstdint>

class Font;

// Registers the handlers in the engine's type tables and checks that none is missing.
void install_drawing_fns();

// Draws the asked operand of answer `answer` of the current objective with its correct
// value at the given place (after judging).
int draw_answer_operand(int16_t answer, Font* first, Font* second, int16_t x, int16_t y,
                        int16_t align, int16_t w, int16_t h);

// Moves the decimal point of a decimal-slide problem's shown value one place: direction
// +1 to the right (the value times 10), -1 to the left; nothing past either end.
int slide_decimal_point(int direction, Font* first, Font* second, int16_t x, int16_t y,
                        int16_t w, int16_t h);
