// The check-answer handlers of the problem bar: one per objective type, which gathers the
// texts of the answer boxes, and one per operand type, which judges them.
#pragma once
#include <cstdint>

struct AnswerBox_t;

// Results of a check.
enum : int {
  kAnswerCorrect = 0,
  kAnswerWrong = 1,
  kAnswerNotYet = 2,    // a wrong value or an incomplete answer: the pupil tries again
  kAnswerReduce = 4,    // the right value in another form: "Reduce your answer."
};

// Registers the handlers in the engine's type tables and checks that none is missing.
void install_check_answer_fns();

// The answer flags the operand handlers judge by: 0 any equal value, 1 reduced, 2 exact.
int answer_check_flags(uint16_t flags_word);

// Whether two values are equal within the tolerance of the checks.
bool values_match(double a, double b);
