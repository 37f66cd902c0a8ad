/*
 * Builds a level's supply of tiles and deals them out. fill_bag appends each problem token by
 * token in reading order, adds the wildcards and shuffles; the tokens themselves stay put, and
 * only the index table order is mixed. The readers look at the entry order[next] without consuming
 * it, and bag_next moves on.
 */
#include "games/tiles/tilebag.h"

#include <cstdio>

#include "drill/probgen.h"
#include "platform/dos/crt.h"
#include "platform/dos/process.h"

namespace {

void append(TessraBag_t& bag, int16_t token, int16_t type = None_tk, int32_t value = 0) {
  // Dropping the excess keeps count within the arrays. Wildcards are appended last, so they are
  // lost first: 14 problems of 7 tokens leave room for 2.
  if (bag.count >= kBagSize) return;
  bag.tokens[bag.count] = token;
  bag.values[bag.count].type = type;
  bag.values[bag.count].value.l = value;
  ++bag.count;
}

void append_number(TessraBag_t& bag, int32_t value) { append(bag, Number_tk, IntLiteral_tk, value); }

// The operator tile of an operator byte: the first of +, -, x, / whose bit is set.
int16_t operator_token(int8_t op, int problem) {
  const auto bits = static_cast<uint8_t>(op);
  if (bits & kMathAdd) return Plus_tk;
  if (bits & kMathSub) return Minus_tk;
  if (bits & kMathMul) return Times_tk;
  if (bits & kMathDiv) return Divide_tk;
  std::printf("Error: insane operator(%c) in problem(%d)\n", static_cast<char>(op), problem);
  std::printf("       this shouldn't happen, exiting.\n");
  std::fflush(stdout);
  dos::exit(1);
}

}  // namespace

int fill_bag(TessraBag_t& bag, const TessraLevel_t& level, const MathParms* groups, int count) {
  bag.count = 0;
  bag.next = 0;
  for (int p = 0; p < level.problems; ++p) {
    ProbDef prob;
    const int rc = GenerateProblem(groups, count, &prob);
    if (rc != 0) return rc;
    // The operator tiles follow the group's operators; a group index out of the table
    // falls back on the problem's own.
    const int8_t* ops = prob.MathParm >= 0 && prob.MathParm < count
                            ? groups[prob.MathParm].Operator
                            : prob.Operator;
    int j = 0;
    // Number[0] is the result and the operands follow it, so 3 + 4 = 7 becomes 3, +, 4, =, 7. At
    // most two operators are read, and a zero ends them sooner.
    for (; j < 2 && ops[j] != 0; ++j) {
      append_number(bag, prob.Number[1 + j]);
      append(bag, operator_token(ops[j], p));
    }
    append_number(bag, prob.Number[1 + j]);
    append(bag, Equal_tk);
    append_number(bag, prob.Number[0]);
  }
  for (int w = 0; w < level.wildcards; ++w) append(bag, Wildcard_tk, Wildcard_tk);
  shuffle_bag(bag);
  bag.next = 0;
  return 0;
}

void shuffle_bag(TessraBag_t& bag) {
  const int n = bag.count;
  for (int i = 0; i < n; ++i) bag.order[i] = static_cast<int16_t>(i);
  for (int i = 0; i < n; ++i) {
    // Scales a random number of 0 to 32767 to an index below n: with n = 25, 16384 gives 12.
    // Swapping keeps each index in the table exactly once.
    const int r = static_cast<int>((static_cast<int32_t>(dos::rand()) * n) / 32768);
    const int16_t t = bag.order[i];
    bag.order[i] = bag.order[r];
    bag.order[r] = t;
  }
}

int bag_empty(const TessraBag_t& bag) { return bag.next >= bag.count ? 1 : 0; }

// May step past the end: bag_empty tests with >=, and the readers then return None_tk or 0.
void bag_next(TessraBag_t& bag) { ++bag.next; }

int16_t bag_token(const TessraBag_t& bag) {
  return bag_empty(bag) ? static_cast<int16_t>(None_tk) : bag.tokens[bag.order[bag.next]];
}

int16_t bag_type(const TessraBag_t& bag) {
  return bag_empty(bag) ? static_cast<int16_t>(None_tk) : bag.values[bag.order[bag.next]].type;
}

TessraValue_t bag_value(const TessraBag_t& bag) {
  return bag_empty(bag) ? TessraValue_t{0} : bag.values[bag.order[bag.next]].value;
}
