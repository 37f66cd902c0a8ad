// The evaluator of expression trees and parameter assignments, and the rearrangement of
// Compare and Equivalence objectives.
#include "objective/fdpcode.h"

#include <cstring>

#include "objective/fdperror.h"

namespace {
constexpr const char* kModule = "fdpcode";

// Deeper nesting than the pool holds can only come from a cycle of links.
constexpr int kMaxDepth = kExpressionPoolSize;
int depth = 0;
// Set when the nesting limit was hit: the rest of that evaluation gives 0 at once.
bool abandoned = false;

// The operands that go to slots 0 and 2 per selector; row 0 is the unchanged arrangement.
const int kComparePairs[6][2] = {{0, 2}, {2, 0}, {0, 3}, {3, 0}, {2, 3}, {3, 2}};
}  // namespace

// It is null outside the assignment loop of eval_assignments, so an address can only be tied to an
// objective while that loop runs.
Objective* evaluated_objective = nullptr;
// Entry k belongs to objective_data_list[k]. When the ring hands slot k out again, the entry has
// to be released before the new objective is rearranged.
SwapOperandInfo_t SwapOperandInfo[kObjectivePoolSize];

// The order is fixed by the fn number stored in each Assignment: 0 stores a long, 1 a float.
const AssignmentFn assignment_fns[num_assignment_fns] = {AssignI, AssignF};

// Table functions come back here for their linked arguments, so depth counts the nodes open at one
// time. A null link or bad function number is reported and counts as 0, which lets the rest of the
// tree still be evaluated.
ExpressionResult_t eval_expression(Expression* e) {
  ExpressionResult_t zero;
  zero.i = 0;
  if (!e) {
    fdp_error_message("Expression link to nothing.", kModule, __LINE__, kFdpError);
    return zero;
  }
  if (e->fn < 0 || e->fn >= num_functions) {
    fdp_error_format(kModule, __LINE__, kFdpError, "Invalid function number(%ld) in expression.",
                     static_cast<long>(e->fn));
    return zero;
  }
  // Unwinding alone would not be enough after the limit is hit: a node with two links into a cycle
  // would try its second link at every level on the way back.
  if (abandoned) return zero;
  if (depth >= kMaxDepth) {
    fdp_error_message("Expressions nested too deeply.", kModule, __LINE__, kFdpError);
    abandoned = true;
    return zero;
  }
  ++depth;
  ExpressionResult_t r = function_names[e->fn].fn(e->arg1, e->arg2);
  // Only the return of the outermost node ends the abandoned state, so the next expression starts
  // afresh.
  if (--depth == 0) abandoned = false;
  return r;
}

ExpressionResult_t eval_argument(Argument_t a) { return eval_expression(linked_expression(a)); }

// A Cont node holds one argument and a link to the next node, while the End node holds the last
// two. For Cont(a, End(b, c)), i = 2 steps to End with i = 1 and takes its arg2, c.
ExpressionResult_t eval_operand(Expression* list, int i) {
  static const int list_end = get_function_index("OprndListEnd");
  Expression* node = list;
  for (;;) {
    if (!node || (node->fn != kFnOprndListCont && node->fn != list_end)) {
      fdp_error_message("Argument list expected.", kModule, __LINE__, kFdpError);
      ExpressionResult_t zero;
      zero.i = 0;
      return zero;
    }
    if (i == 0) return eval_argument(node->arg1);
    if (node->fn == list_end) return eval_argument(node->arg2);
    node = linked_expression(node->arg2);
    --i;
  }
}

namespace {

// The address is worked out before the value, and both are evaluated even if the address turns out
// to name nothing. In that case the store is skipped.
void assign(Argument_t variable, Argument_t value, bool is_float) {
  ExpressionResult_t address = eval_argument(variable);
  ExpressionResult_t v = eval_argument(value);
  if (uint8_t* p = resolve_address(address.v)) {
    if (is_float) {
      // Operand fields are packed to 2 bytes, so a field such as the one at offset 6 may not be
      // aligned for a direct 4-byte store.
      std::memcpy(p, &v.f, 4);
    } else {
      std::memcpy(p, &v.i, 4);
    }
  }
}

}  // namespace

void AssignI(Argument_t variable, Argument_t value) { assign(variable, value, false); }
void AssignF(Argument_t variable, Argument_t value) { assign(variable, value, true); }

void eval_assignment(Assignment* a) {
  if (a->fn < 0 || a->fn >= num_assignment_fns) {
    fdp_error_format(kModule, __LINE__, kFdpError, "Invalid assignment function(%d).", a->fn);
    return;
  }
  assignment_fns[a->fn](a->variable, a->value);
}

// The assignments run first because the rearrangement reads its selector from an operand they may
// just have set. The swap functions then move whole operands, so the stores must be finished by
// then.
void eval_assignments(Objective* obj) {
  evaluated_objective = obj;
  // A chain never holds more assignments than the pool; a longer walk is a cycle.
  int n = 0;
  for (Assignment* a = obj->ParameterAssignments; a && n < kAssignmentPoolSize; a = a->next, ++n) {
    eval_assignment(a);
  }
  evaluated_objective = nullptr;
  if (obj->Type == Compare) {
    SwapCompareOperands(obj);
  } else if (obj->Type == Equivalence) {
    SwapEquivalenceOperands(obj);
  }
}

namespace {

// The swap entry of an objective's ring slot, or null for an objective outside the ring.
SwapOperandInfo_t* swap_entry(Objective* obj) {
  int slot = objective_slot(obj);
  return slot < 0 ? nullptr : &SwapOperandInfo[slot];
}

// Counts held in an objective are clamped before they limit a loop over fixed arrays: -1 gives 0,
// and 9 operands give 5.
int bounded(int n, int max) { return n < 0 ? 0 : (n > max ? max : n); }

}  // namespace

// Records the arrangement before anything is moved. SwapCompareOperands calls this before it
// lowers NumOperands to 3, so the types of operands 3 and 4 are kept as well.
void save_swap_info(Objective* obj) {
  SwapOperandInfo_t* s = swap_entry(obj);
  if (!s) return;
  if (s->in_use) {
    fdp_error_format(kModule, __LINE__, kFdpFatal,
                     "Attempt to save swap information into index that is in use.(%d)",
                     objective_slot(obj));
  }
  s->in_use = 1;
  s->NumOperands = obj->NumOperands;
  for (int i = 0; i < bounded(obj->NumOperands, kMaxOperands); ++i) {
    s->OperandTypes[i] = obj->Operands[i].Type;
  }
  s->NumAnswers = obj->NumAnswers;
  for (int i = 0; i < bounded(obj->NumAnswers, kMaxAnswers); ++i) {
    s->AnswerOperandNums[i] = obj->AnswerOperand[i].OperandNum;
  }
}

// Puts back types and answer operand numbers only; operand values and the objective's own counts
// stay as they are. The loops use the saved counts, since a Compare objective now says 3 operands
// although all its types were saved.
void restore_swap_info(Objective* obj) {
  SwapOperandInfo_t* s = swap_entry(obj);
  if (!s) return;
  if (!s->in_use) {
    fdp_error_format(kModule, __LINE__, kFdpFatal,
                     "Attempt to restore operand types from an index not in use.(%d)",
                     objective_slot(obj));
  }
  for (int i = 0; i < bounded(s->NumOperands, kMaxOperands); ++i) {
    obj->Operands[i].Type = static_cast<OperandType_t>(s->OperandTypes[i]);
  }
  for (int i = 0; i < bounded(s->NumAnswers, kMaxAnswers); ++i) {
    obj->AnswerOperand[i].OperandNum = s->AnswerOperandNums[i];
  }
}

void clear_swap_info(Objective* obj) {
  if (SwapOperandInfo_t* s = swap_entry(obj)) s->in_use = 0;
}

// Tells the first problem of an objective from later ones. An objective outside the ring has no
// entry and always gives 0.
int swap_info_saved(Objective* obj) {
  SwapOperandInfo_t* s = swap_entry(obj);
  return s && s->in_use;
}

// Operands 0, 2 and 3 are the candidates, operand 1 is the comparator and operand 4 holds the
// selector. The first call saves the layout and hides operands 3 and 4; later calls undo the
// previous type changes before choosing again.
void SwapCompareOperands(Objective* obj) {
  int s = static_cast<int16_t>(obj->Operands[4].Info.F.Whole);
  if (swap_info_saved(obj)) {
    restore_swap_info(obj);
  } else {
    save_swap_info(obj);
    obj->NumOperands = 3;
  }
  // Selector 0 or one out of range keeps the operands in place and leaves the comparator's answer
  // untouched.
  if (s < 1 || s > 5) return;
  // Both operands are copied before either slot is written, since selector 1 exchanges slots 0 and
  // 2 directly. Selector 3 is the pair {3, 0}: slot 0 gets operand 3 and slot 2 gets operand 0.
  Operand_t a = obj->Operands[kComparePairs[s][0]];
  Operand_t b = obj->Operands[kComparePairs[s][1]];
  obj->Operands[0] = a;
  obj->Operands[2] = b;
  float x = get_operand_value(&obj->Operands[0]);
  float y = get_operand_value(&obj->Operands[2]);
  // The answer follows the new order, left against right: 0.5 against 0.25 gives 1, the ">" entry
  // of comparator_operand_values.
  obj->Operands[1].Info.C.Answer = x > y ? 1 : (x == y ? 0 : -1);
}

// Shuffles up to three operands by the selector in operand 3 and renumbers the answers to match.
// The saved numbers are restored first, otherwise each problem would permute the previous
// permutation.
void SwapEquivalenceOperands(Objective* obj) {
  static const int kPermutations[6][3] = {{0, 1, 2}, {1, 0, 2}, {0, 2, 1},
                                          {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  int s = static_cast<int16_t>(obj->Operands[3].Info.F.Whole);
  if (swap_info_saved(obj)) {
    restore_swap_info(obj);
  } else {
    save_swap_info(obj);
  }
  if (s < 1 || s > 5) return;
  // With two operands, only the plain exchange stays within slots 0 and 1; selector 2, for
  // example, would send operand 1 to slot 2.
  if (obj->NumOperands == 2 && s > 1) s = 1;
  int n = bounded(obj->NumOperands, 3);
  const int* p = kPermutations[s];
  Operand_t copy[3];
  for (int i = 0; i < n; ++i) copy[i] = obj->Operands[i];
  // Each p[i] is a destination, not a source: for selector 3, {1, 2, 0}, operand 0 goes to slot 1,
  // 1 to 2 and 2 to 0.
  for (int i = 0; i < n; ++i) obj->Operands[p[i]] = copy[i];
  for (int i = 0; i < bounded(obj->NumAnswers, kMaxAnswers); ++i) {
    int16_t& k = obj->AnswerOperand[i].OperandNum;
    if (k >= 0 && k < n) {
      k = static_cast<int16_t>(p[k]);
    } else if (k < 0 && -k - 1 < n) {
      // An operand shown without answer boxes moves with its operand too.
      k = static_cast<int16_t>(-(p[-k - 1] + 1));
    }
  }
}
