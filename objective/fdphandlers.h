// Signatures of the drawing and answer-checking handlers that a game keeps in the handler
// slots of the objective and operand type tables. The engine only stores and returns them.
#pragma once
#include <cstdint>

class Font;
struct AnswerBox_t;
struct AnswerField_t;

// A slot that no program of the suite fills.
using FdpUnusedFn = void (*)();

// Lays out and draws a whole problem of an objective type in the rectangle x, y, w, h; marks
// and places the answer boxes it uses and returns the asked operand's place through the
// last five arguments (x, y, alignment width, width, height).
using ObjectiveDisplayFn = int (*)(int16_t answer, Font* first, Font* second, int16_t x,
                                   int16_t y, int16_t w, int16_t h, AnswerBox_t* boxes,
                                   int16_t* ax, int16_t* ay, int16_t* aalign, int16_t* aw,
                                   int16_t* ah);
// Judges the asked answer of the current objective; a result code of the problem bar.
using ObjectiveCheckAnswerFn = int (*)(int16_t answer, AnswerBox_t* boxes);

// Measures operand `oper` drawn as a value.
using OperandDisplaySizeFn = int (*)(int16_t oper, Font* first, Font* second, int16_t* align,
                                     int16_t* w, int16_t* h);
// Draws operand `oper` as a value in the given place.
using OperandDisplayFn = int (*)(int16_t oper, Font* first, Font* second, int16_t x, int16_t y,
                                 int16_t align, int16_t w, int16_t h);
// Measures operand `oper` drawn with the answer boxes of `fields`.
using OperandAnswerSizeFn = int (*)(int16_t oper, Font* first, Font* second,
                                    AnswerField_t* fields, int16_t* align, int16_t* w,
                                    int16_t* h);
// Draws operand `oper` with answer boxes in the given place.
using OperandAnswerFn = int (*)(int16_t oper, Font* first, Font* second, int16_t x, int16_t y,
                                int16_t align, int16_t w, int16_t h, AnswerField_t* fields,
                                AnswerBox_t* boxes);
// Judges the texts of the answer boxes for operand `oper` under the answer flags.
using OperandAnswerCheckFn = int (*)(int16_t oper, AnswerBox_t* boxes, char (*texts)[20],
                                     int16_t flags);
