// The parser is a stack machine of actions over the token cursor. A wildcard met between
// operands pushes a choice point that keeps copies of the pending actions and of the
// operand stack; after each reading the newest choice point moves on to its next operator
// and the reading runs again from there, so every reading comes out, depth first.
#include "games/tiles/parser.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "games/tiles/board.h"
#include "games/tiles/directions.h"
#include "platform/dos/process.h"

TokenCursor token_cursor;

namespace {

using ActionFn = int (*)(int16_t argument);

// The id doubles as the index into kActionTable. For kCompute the argument is an operator token or
// kJoin, for kExpect the token that must come next; the other actions ignore it.
struct TessraAction_t {
  int16_t id;
  ActionFn function;
  int16_t argument;
};

// The state as it was when the tail action met the wildcard, before it moved the cursor or added
// actions. The running action is already off g_actions by then, so its id is kept here and
// backtrack adds it again.
struct TessraChoice_t {
  int16_t id;
  ActionFn function;  // the action to run again with the next alternative
  TokenCursor cursor;
  std::vector<TessraAction_t> actions;
  std::vector<TessraExpression_t> stack;
  int16_t alternatives[4];
  int16_t index;
  int16_t count;
};

// Top of each stack at the back.
std::vector<TessraAction_t> g_actions;
std::vector<TessraExpression_t> g_stack;
std::vector<TessraChoice_t> g_choices;
// Set by run_reading before each call, so that add_choice knows which action to repeat.
TessraAction_t g_running{};

// The order must match kActionTable, which add_action indexes with these values.
enum : int16_t { kExpression, kExpressionTail, kTerm, kTermTail, kFactor, kCompute, kExpect };
// Travels in the same argument as the operator tokens, so it must differ from each of their codes.
constexpr int16_t kJoin = 1;

[[noreturn]] void fail(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
  dos::exit(1);
}

[[noreturn]] void fail_type(const char* format, int type) {
  char line[160];
  std::snprintf(line, sizeof line, format, type);
  fail(line);
}

void load_tile() { token_cursor.tile = tile_at(token_cursor.column, token_cursor.row); }

// Testing left first keeps a tile just beyond the run from being read as part of it.
bool next_token_is(int16_t code) {
  return token_cursor.left > 0 && token_cursor.tile != nullptr && token_cursor.tile->token == code;
}

// The cell moves on even when left is already 0, so the loaded tile may lie outside the run;
// readers must test left as well.
void advance() {
  if (token_cursor.left > 0) --token_cursor.left;
  token_cursor.column = static_cast<int16_t>(token_cursor.column + kDirColumn[token_cursor.direction]);
  token_cursor.row = static_cast<int16_t>(token_cursor.row + kDirRow[token_cursor.direction]);
  load_tile();
}

int act_expression(int16_t);
int act_expression_tail(int16_t);
int act_term(int16_t);
int act_term_tail(int16_t);
int act_factor(int16_t);
int compute_equation(int16_t);
int act_expect(int16_t);

constexpr ActionFn kActionTable[] = {act_expression, act_expression_tail, act_term, act_term_tail,
                                     act_factor,     compute_equation,    act_expect};

// The action added last runs first, so callers add their steps in reverse order.
void add_action(int16_t id, int16_t argument = 0) {
  g_actions.push_back({id, kActionTable[id], argument});
}

void push_expression(const TessraExpression_t& e) { g_stack.push_back(e); }

TessraExpression_t pop_expression() {
  if (g_stack.empty()) fail("Error: Attempt to pop expression from empty stack.\n");
  TessraExpression_t e = g_stack.back();
  g_stack.pop_back();
  return e;
}

// Must run before the tail action advances or adds anything, because the copies are what the next
// alternative starts from. The order of the four operators fixes the order of the readings: for 2
// ? 3 they give 5, -1, 6 and 0.
void add_choice() {
  TessraChoice_t c{g_running.id, g_running.function, token_cursor, g_actions, g_stack,
                   {WildPlus_tk, WildMinus_tk, WildTimes_tk, WildDivide_tk}, 0, 4};
  g_choices.push_back(std::move(c));
}

// The wildcard operator under the cursor for this reading (a choice point is made the
// first time a reading meets the cell).
int16_t current_alternative() {
  // Only the newest choice point is compared, and only by cell. The term tail meets a wildcard
  // first and makes the choice point; when it declines plus or minus, the expression tail finds
  // the same one here instead of making a second. After a backtrack the advanced index is found
  // the same way.
  if (g_choices.empty() || g_choices.back().cursor.column != token_cursor.column ||
      g_choices.back().cursor.row != token_cursor.row) {
    add_choice();
  }
  const TessraChoice_t& c = g_choices.back();
  return c.alternatives[c.index];
}

// The operator of a tail action at the cursor: one of the two plain ones, or a wildcard
// whose alternative for this reading is one of them; 0 when the tail ends here.
int16_t tail_operator(int16_t first, int16_t second) {
  if (next_token_is(first)) return first;
  if (next_token_is(second)) return second;
  if (next_token_is(Wildcard_tk)) {
    const int16_t alt = current_alternative();
    // The wildcard code itself is returned, not the plain one, so that compute_equation can mark
    // the result. An alternative of the other pair falls through to 0 and leaves the cursor in
    // place for the other tail.
    if (alt - kWildOperatorOffset == first || alt - kWildOperatorOffset == second) return alt;
  }
  return 0;
}

// The term runs first and the tail then picks up any plus or minus after it.
int act_expression(int16_t) {
  add_action(kExpressionTail);
  add_action(kTerm);
  return 0;
}

// Runs as term, compute, then this tail again, which makes equal operators group from the left: 8
// - 3 - 2 is (8 - 3) - 2 = 3. Products are finished inside kTerm before the compute, so 2 + 3 * 4
// gives 14.
int act_expression_tail(int16_t) {
  const int16_t op = tail_operator(Plus_tk, Minus_tk);
  if (op == 0) return 0;
  advance();
  add_action(kExpressionTail);
  add_action(kCompute, op);
  add_action(kTerm);
  return 0;
}

int act_term(int16_t) {
  add_action(kTermTail);
  add_action(kFactor);
  return 0;
}

int act_term_tail(int16_t) {
  const int16_t op = tail_operator(Times_tk, Divide_tk);
  if (op == 0) return 0;
  advance();
  add_action(kTermTail);
  add_action(kCompute, op);
  add_action(kFactor);
  return 0;
}

// Reads one operand. The null test comes before the count, so a run that ends in front of an empty
// cell yields 1, and 2 needs a tile beyond its end.
int act_factor(int16_t) {
  const TessraTile_t* tile = token_cursor.tile;
  if (tile == nullptr) return 1;
  if (token_cursor.left <= 0) return 2;
  switch (tile->token) {
    case Number_tk:
    case Wildcard_tk: {
      TessraExpression_t e;
      e.column = token_cursor.column;
      e.row = token_cursor.row;
      e.length = 1;
      e.type = tile->type;
      e.value = tile->value;
      e.wild_value = tile->token == Wildcard_tk ? 1 : 0;
      push_expression(e);
      const bool number = tile->token == Number_tk;
      advance();
      // Joining groups from the right: for 1 2 3 the pair 2, 3 becomes 23 with length 2, then 1 is
      // scaled by 100 to give 123. A wildcard next to a number is not joined; after a number it is
      // read as an operator.
      if (number && next_token_is(Number_tk)) {
        add_action(kCompute, kJoin);
        add_action(kFactor);
      }
      return 0;
    }
    case Plus_tk:
    case Minus_tk:
    case Times_tk:
    case Divide_tk:
    case Equal_tk:
      return 1;
    case LeftParen_tk:
      advance();
      // Lies under the expression, so the closing parenthesis is checked once everything inside
      // has been computed.
      add_action(kExpect, RightParen_tk);
      add_action(kExpression);
      return 0;
    default:
      return token_cursor.left;
  }
}

int act_expect(int16_t code) {
  if (!next_token_is(code)) return 1;
  advance();
  return 0;
}

double as_double(const TessraExpression_t& e) {
  return is_real_type(e.type) ? static_cast<double>(e.value.f) : static_cast<double>(e.value.l);
}

// Zero test of the known side of a zero rule; `format` names the rule and side for the
// consistency failure of an unknown type.
bool known_zero(const TessraExpression_t& e, const char* format) {
  // Callers pass only the side that is not a wildcard; any type that is neither integer nor real
  // ends the program.
  if (is_integer_type(e.type)) return e.value.l == 0;
  if (is_real_type(e.type)) return std::fabs(e.value.f) < kRealEpsilon;
  fail_type(format, e.type);
}

bool plain_zero(const TessraExpression_t& e) {
  if (is_integer_type(e.type)) return e.value.l == 0;
  if (is_real_type(e.type)) return std::fabs(e.value.f) < kRealEpsilon;
  return false;
}

// L takes the zero that a wildcard met in a product or quotient.
void become_zero(TessraExpression_t& l, const TessraExpression_t& r, bool real) {
  // The result takes the type of the known side and counts both operands plus the operator: 0 * ?
  // has length 3. It is no longer a wildcard type, but wild_value still records that one took
  // part.
  if (real) {
    l.type = RealResult_tk;
    l.value.f = 0.0f;
  } else {
    l.type = IntResult_tk;
    l.value.l = 0;
  }
  l.wild_value = 1;
  l.length = static_cast<int16_t>(l.length + r.length + 1);
}

// Keeps the low 32 bits by way of unsigned types, so 2147483647 + 1 becomes -2147483648 without
// signed overflow.
int32_t wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

// Pops the right operand and overwrites the left one in place, so the stack shrinks by one. The
// zero rules have to come before the types are merged, since after that the known side can no
// longer be told from the wildcard. Returns 0, or 3 for a division by zero.
int compute_equation(int16_t op) {
  const TessraExpression_t r = pop_expression();
  if (g_stack.empty()) fail("Error: Attempt to pop expression from empty stack.\n");
  TessraExpression_t& l = g_stack.back();
  const bool times = op == Times_tk || op == WildTimes_tk;
  const bool divide = op == Divide_tk || op == WildDivide_tk;
  const bool lw = is_wildcard_type(l.type);
  const bool rw = is_wildcard_type(r.type);

  // A known zero fixes the product whatever the wildcard stands for, so ? * 0 is compared later as
  // 0 and not as a match for everything. With two wildcards nothing is known and the result stays
  // a wildcard.
  if (times && lw != rw) {
    if (lw && known_zero(r, "Error: Insanity reigns in multiply_wildcard_by_zero.  Unknown "
                            "expression type %d in r_expr\n")) {
      become_zero(l, r, is_real_type(r.type));
      return 0;
    }
    if (rw && known_zero(l, "Error: Insanity reigns in multiply_wildcard_by_zero.  Unknown "
                            "expression_type %d in l_expr\n")) {
      become_zero(l, r, is_real_type(l.type));
      return 0;
    }
  }
  if (divide && lw && !rw && plain_zero(r)) return 3;
  if (divide && !lw && rw &&
      known_zero(l, "Error: Insanity reigns in divide_zero_by_wildcard.  Unknown expression "
                    "type %d in l_expr\n")) {
    become_zero(l, r, is_real_type(l.type));
    return 0;
  }

  // A wildcard on the right turns the left type into a wildcard too, so the test further down
  // catches a wildcard on either side.
  if (rw) l.type = r.type;
  if (r.op_mark == Wildcard_tk) l.op_mark = Wildcard_tk;
  l.wild_value = static_cast<int16_t>(l.wild_value | r.wild_value);

  if (op == kJoin) {
    if (is_integer_type(l.type) && is_integer_type(r.type)) {
      uint32_t scale = 1;
      // The scale follows the number of tiles in the right part, not its value, so 5 joined with 0
      // 7 gives 507.
      for (int i = 0; i < r.length; ++i) scale *= 10u;
      l.value.l = wrap32(static_cast<int64_t>(static_cast<uint32_t>(l.value.l) * scale) +
                         static_cast<int64_t>(r.value.l));
    } else {
      l.value.f = static_cast<float>(as_double(l) * std::pow(10.0, r.length) + as_double(r));
    }
    l.length = static_cast<int16_t>(l.length + r.length);
    return 0;
  }

  // Wildcard operators lie a fixed offset above the plain ones, so one switch serves both.
  const int plain = is_wild_operator(op) ? op - kWildOperatorOffset : op;
  if (is_wildcard_type(l.type)) {
    l.type = WildcardResult_tk;
    l.length = static_cast<int16_t>(l.length + r.length + 1);
    return 0;
  }
  // Integer and real values never meet in play; a mix is computed in reals.
  if (is_integer_type(l.type) && !is_real_type(r.type)) {
    l.type = IntResult_tk;
    l.length = static_cast<int16_t>(l.length + r.length + 1);
    // In 64 bits neither the product nor the lowest 32-bit value divided by -1 can overflow;
    // wrap32 then cuts the result. Division drops the fraction: 7 / 2 is 3.
    const int64_t a = l.value.l, b = r.value.l;
    switch (plain) {
      case Plus_tk: l.value.l = wrap32(a + b); break;
      case Minus_tk: l.value.l = wrap32(a - b); break;
      case Times_tk: l.value.l = wrap32(a * b); break;
      case Divide_tk:
        if (b == 0) return 3;
        l.value.l = wrap32(a / b);
        break;
      default: break;
    }
    if (is_wild_operator(op)) l.op_mark = Wildcard_tk;
    return 0;
  }
  if (is_integer_type(l.type) || is_real_type(l.type)) {
    // Both values must be read before l.type changes, because as_double picks the member by type.
    const float a = static_cast<float>(as_double(l)), b = static_cast<float>(as_double(r));
    l.type = RealResult_tk;
    l.length = static_cast<int16_t>(l.length + r.length + 1);
    switch (plain) {
      case Plus_tk: l.value.f = a + b; break;
      case Minus_tk: l.value.f = a - b; break;
      case Times_tk: l.value.f = a * b; break;
      case Divide_tk:
        if (std::fabs(b) < kRealEpsilon) return 3;
        l.value.f = a / b;
        break;
      default: break;
    }
    if (is_wild_operator(op)) l.op_mark = Wildcard_tk;
    return 0;
  }
  fail_type("Error: Insanity in compute equation: unknow expression type %d\n", l.type);
}

// One reading: runs the pending actions; 0 with *result, or the failing code.
int run_reading(TessraExpression_t* result) {
  // Each action is popped before it runs, so a choice point copies only what comes after it. A
  // failing reading clears both stacks but leaves the choice points, from which backtrack can
  // still go on.
  while (!g_actions.empty()) {
    g_running = g_actions.back();
    g_actions.pop_back();
    const int rc = g_running.function(g_running.argument);
    if (rc != 0) {
      g_actions.clear();
      g_stack.clear();
      return rc;
    }
  }
  if (g_stack.empty()) fail("Error: Attempt to pop expression from empty stack.\n");
  *result = g_stack.back();
  g_stack.clear();
  // A reading that stops early, as at a gap in the run, fails here although it has a value.
  return token_cursor.left > 0 ? 1 : 0;
}

// Moves the newest choice point on to its next alternative and sets the reading up
// again from there; false when every alternative of every choice point was read.
bool backtrack() {
  // Counts like an odometer: the newest choice point turns fastest, and a used-up one is dropped
  // and moves the one below on. Two wildcard operators, as in 1 ? 2 ? 3, give 4 * 4 = 16 readings.
  if (g_choices.empty()) return false;
  ++g_choices.back().index;
  while (!g_choices.empty() && g_choices.back().index >= g_choices.back().count) {
    g_choices.pop_back();
    if (!g_choices.empty()) ++g_choices.back().index;
  }
  if (g_choices.empty()) return false;
  const TessraChoice_t& c = g_choices.back();
  token_cursor.column = c.cursor.column;
  token_cursor.row = c.cursor.row;
  token_cursor.left = c.cursor.left;
  token_cursor.direction = c.cursor.direction;
  load_tile();
  g_actions = c.actions;
  // Repeats the tail action that met the wildcard; the choice point stays in g_choices with its
  // new index.
  add_action(c.id, 0);
  g_stack = c.stack;
  return true;
}

}  // namespace

int start_token_cursor(int column, int row, int count, int direction) {
  token_cursor.column = static_cast<int16_t>(column);
  token_cursor.row = static_cast<int16_t>(row);
  token_cursor.left = static_cast<int16_t>(count > 0 ? count : 0);
  token_cursor.direction = static_cast<int16_t>(direction & 7);
  load_tile();
  if (token_cursor.tile == nullptr || count < 1) return 0;
  // The last cell is count - 1 steps away. Gaps between the two ends are not looked for here; they
  // make the parse fail.
  const TessraTile_t* last = tile_at(column + (count - 1) * kDirColumn[token_cursor.direction],
                                     row + (count - 1) * kDirRow[token_cursor.direction]);
  return last != nullptr && last->token != Equal_tk ? 1 : 0;
}

// Needs start_token_cursor to have set the run. A failed reading does not end the loop, so one
// good alternative is enough for success.
int do_parse(TessraExprList* list) {
  list->clear();
  g_actions.clear();
  g_stack.clear();
  g_choices.clear();
  add_action(kExpression);
  int failure = 3;
  for (;;) {
    TessraExpression_t result;
    const int rc = run_reading(&result);
    if (rc == 0) {
      list->push_back(result);
    } else if (rc < failure) {
      failure = rc;
    }
    if (!backtrack()) break;
  }
  g_actions.clear();
  g_stack.clear();
  return list->empty() ? failure : 0;
}

int value_equal(const TessraExpression_t& a, const TessraExpression_t& b) {
  // A wildcard result such as ? + 2 can take whatever value the other side has.
  if (is_wildcard_type(a.type) || is_wildcard_type(b.type)) return 1;
  if (is_integer_type(a.type)) {
    if (is_real_type(b.type)) return std::fabs(as_double(a) - as_double(b)) < kRealEpsilon ? 1 : 0;
    return a.value.l == b.value.l ? 1 : 0;
  }
  if (is_real_type(a.type)) {
    const float bv = static_cast<float>(as_double(b));
    return std::fabs(a.value.f - bv) < kRealEpsilon ? 1 : 0;
  }
  fail_type("Error: Insanity in value equal: unknown expression_type %d\n", a.type);
}
