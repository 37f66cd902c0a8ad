// The checks that make an objective safe to evaluate and write: every link inside the
// objective's own expressions, no cycles, operand and temporary references inside their
// records, values lists where the list functions expect them.
#include <vector>

#include "objective/fdpcode.h"
#include "objective/fdperror.h"
#include "objective/fdpfile.h"

namespace {
constexpr const char* kModule = "fdpread";

bool invalid(const char* label, long value) {
  fdp_error_format(kModule, __LINE__, kFdpFatal, "Error: Invalid %s(%ld) in objective file.",
                   label, value);
  return false;
}

// The end is exclusive: 5 expressions from slot 10 on take slots 10 to 14, and an objective
// without expressions holds no slot.
struct Range {
  int start, end;  // pool slots of the objective's expressions
  bool holds(int slot) const { return slot >= start && slot < end; }
};

// The flag has to be asked as well, because the raw bytes of a values list can happen to match a
// list node's number. The slot must already be known to lie in the pool.
bool is_list_node(int slot) {
  int fn = expression_data_list[slot].fn;
  return !is_values_list_slot(slot) && (fn == kFnOprndListCont || fn == kFnOprndListEnd);
}

// A link argument: inside the objective, to a values list exactly when one is expected.
bool link_ok(const Range& r, const char* label, Argument_t a, bool values_list) {
  int slot = linked_slot(a);
  // expr counts slots from 1, so an expr of 13 with a start of 10 is reported as number 2, counted
  // from 0 as in the file.
  long number = a.expr - 1 - r.start;
  // The range is tested first, so the flag is looked up only for a slot of this objective.
  if (!r.holds(slot) || is_values_list_slot(slot) != values_list) return invalid(label, number);
  return true;
}

bool literal_ok(const Expression& e) {
  switch (e.fn) {
    case kFnOprndRef:
    case kFnOprndValueI:
    case kFnOprndValueF:
      if (e.arg1.value.i < 0 || e.arg1.value.i >= kMaxOperands) {
        return invalid("ExpressionArgument1", e.arg1.value.i);
      }
      // Evaluation reads four bytes from this offset, so the last one allowed is kOperandSize - 4,
      // the same limit that resolve_address applies.
      if (e.arg2.value.i < 0 || e.arg2.value.i > kOperandSize - 4) {
        return invalid("ExpressionArgument2", e.arg2.value.i);
      }
      return true;
    case kFnTempRef:
    case kFnTempValueI:
    case kFnTempValueF:
      if (e.arg1.value.i < 0 || e.arg1.value.i >= kNumTemporaries) {
        return invalid("ExpressionArgument1", e.arg1.value.i);
      }
      return true;
    default:
      return true;
  }
}

bool expression_ok(const Range& r, int slot) {
  const Expression& e = expression_data_list[slot];
  // Must come first, since the function number is used as an index into function_names below.
  if (e.fn < 0 || e.fn >= num_functions) return invalid("ExpressionFunction", e.fn);
  if (function_takes_literals(e.fn)) return literal_ok(e);
  int count = function_names[e.fn].num_args;
  if (count >= 1 && !link_ok(r, "ExpressionArgument1", e.arg1, false)) return false;
  if (count >= 2 &&
      !link_ok(r, "ExpressionArgument2", e.arg2, function_takes_values_list(e.fn))) {
    return false;
  }
  // Further arguments come through a chain of list nodes.
  if ((count >= 3 || e.fn == kFnOprndListCont) && !is_list_node(linked_slot(e.arg2))) {
    return invalid("ExpressionArgument2", linked_slot(e.arg2) - r.start);
  }
  return true;
}

// The expression links that evaluation follows from a slot.
int links_of(int slot, int out[2]) {
  const Expression& e = expression_data_list[slot];
  if (is_values_list_slot(slot) || function_takes_literals(e.fn)) return 0;
  int count = function_names[e.fn].num_args;
  int n = 0;
  if (count >= 1) out[n++] = linked_slot(e.arg1);
  if (count >= 2 && !function_takes_values_list(e.fn)) out[n++] = linked_slot(e.arg2);
  return n;
}

// Whether the links of the (already checked) expressions form a cycle.
bool has_cycle(const Range& r) {
  std::vector<uint8_t> state(r.end - r.start, 0);  // 0 new, 1 on the path, 2 done
  std::vector<std::pair<int, int>> stack;          // slot, next link to follow
  for (int s = r.start; s < r.end; ++s) {
    if (state[s - r.start]) continue;
    stack.push_back({s, 0});
    state[s - r.start] = 1;
    while (!stack.empty()) {
      auto& [slot, next] = stack.back();
      int links[2];
      int n = links_of(slot, links);
      if (next < n) {
        // Steps `next` before the push below: push_back can move the stack's storage, after which
        // the references slot and next must not be used.
        int t = links[next++];
        if (state[t - r.start] == 1) return true;
        if (state[t - r.start] == 0) {
          state[t - r.start] = 1;
          stack.push_back({t, 0});
        }
      } else {
        state[slot - r.start] = 2;
        stack.pop_back();
      }
    }
  }
  return false;
}

}  // namespace

// Tests each count before the loop that depends on it and stops at the first fault. It does not
// rely on the reader's checks, so it also suits an objective that did not just come from a file.
bool verify_objective(const Objective* obj) {
  if (obj->Type < 0 || obj->Type >= kNumObjectiveTypes) return invalid("Type", obj->Type);
  if (obj->NumOperands < 0 || obj->NumOperands > kMaxOperands) {
    return invalid("NumOperands", obj->NumOperands);
  }
  for (int i = 0; i < obj->NumOperands; ++i) {
    int t = obj->Operands[i].Type;
    if (t < 0 || t >= kNumOperandTypes) return invalid("OperandType", t);
  }
  if (obj->NumAnswers < 0 || obj->NumAnswers > kMaxAnswers) {
    return invalid("NumAnswers", obj->NumAnswers);
  }
  for (int i = 0; i < obj->NumAnswers; ++i) {
    const Answer_t& a = obj->AnswerOperand[i];
    if (a.OperandNum < -obj->NumOperands || a.OperandNum >= obj->NumOperands) {
      return invalid("AnswerOperandNum", a.OperandNum);
    }
    // Goes through all the fields, not just the first num_answer_fields, because the reader can
    // place a used field at any index.
    for (const AnswerField_t& f : a.AnswerFields) {
      if (f.name < 0 || f.name >= kNumAnswerFieldNames) return invalid("AnswerAnswerFieldName", f.name);
      // The digit count of an unused field is not set by the reader, so it is tested only for
      // fields with a name.
      if (f.name != None && (f.num_answer_digits < 0 || f.num_answer_digits > kMaxAnswerDigits)) {
        return invalid("AnswerAnswerFieldNumAnswerDigits", f.num_answer_digits);
      }
    }
  }
  Range r{obj->StartExpressionNum, obj->StartExpressionNum + obj->NumExpressions};
  // The whole range must lie in the pool before the loops below look at its slots.
  if (r.start < 0 || obj->NumExpressions < 0 || r.end > kExpressionPoolSize) {
    return invalid("NumExpressions", obj->NumExpressions);
  }
  for (int s = r.start; s < r.end; ++s) {
    if (!is_values_list_slot(s) && !expression_ok(r, s)) return false;
  }
  // Runs only after every expression has passed, because has_cycle uses linked slots as indexes
  // into its state array without checking them.
  if (has_cycle(r)) {
    fdp_error_message("Error: The expressions of the objective file refer to themselves.",
                      kModule, __LINE__, kFdpFatal);
    return false;
  }
  int n = 0;
  for (const Assignment* a = obj->ParameterAssignments; a; a = a->next, ++n) {
    // Ends the walk once the chain is longer than the stored count, which also stops a chain that
    // loops back on itself.
    if (n >= obj->NumAssignments) return invalid("NumAssignments", obj->NumAssignments);
    if (a->fn < 0 || a->fn >= num_assignment_fns) return invalid("AssignmentFunctionNum", a->fn);
    if (!link_ok(r, "AssignmentVariableExpr", a->variable, false) ||
        !link_ok(r, "AssignmentValueExpr", a->value, false)) {
      return false;
    }
  }
  return true;
}
