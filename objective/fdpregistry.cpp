/*
 * Puts a game's handlers into the two type tables and checks that the slots are filled. The
 * setters write straight into ObjectiveTemplates and OperandTypeNames and silently ignore a type
 * outside the table. The checks walk the same tables, so they belong after the setters. Each empty
 * slot is reported as a nonfatal error and counted, and only the end of the walk turns a count
 * above zero into a fatal report, so one run can name all the gaps.
 */
#include "objective/fdpregistry.h"

#include "objective/fdperror.h"

namespace {
constexpr const char* kModule = "fdpdata";
// Operand types that problems show.
constexpr int kFirstShownOperand = WholeNumber;
// The operand checks stop here, though the setters also accept operand types outside the shown
// range.
constexpr int kLastShownOperand = Comparator;

bool objective_type_ok(int type) { return type >= 0 && type < kNumObjectiveTypes; }
bool operand_type_ok(int type) { return type >= 0 && type < kNumOperandTypes; }

// Reports an empty slot; counts it.
void missing(int* errors, int line, const char* fmt, int type) {
  // `line` comes from the caller, so the report points to the check that found the gap. fmt must
  // hold exactly one %d, for the type.
  fdp_error_format(kModule, line, kFdpError, fmt, type);
  ++*errors;
}

void end_check(int errors) {
  if (errors > 0) fdp_error_message("Too many errors.", kModule, __LINE__, kFdpFatal);
}

}  // namespace

void set_objective_drawing_fn(ObjectiveType_t type, ObjectiveDisplayFn fn) {
  if (objective_type_ok(type)) ObjectiveTemplates[type].display_fn = fn;
}

void set_obj_check_answer_fn(ObjectiveType_t type, ObjectiveCheckAnswerFn fn) {
  if (objective_type_ok(type)) ObjectiveTemplates[type].check_answer_fn = fn;
}

void set_operand_drawing_fns(OperandType_t type, OperandDisplaySizeFn display_size,
                             OperandDisplayFn display, OperandAnswerSizeFn answer_size,
                             OperandAnswerFn answer) {
  if (!operand_type_ok(type)) return;
  OperandTypeName_t& row = OperandTypeNames[type];
  // The four slots are replaced together, so a null argument empties its slot and
  // check_operand_drawing_fns will report it.
  row.display_size_fn = display_size;
  row.display_fn = display;
  row.answer_size_fn = answer_size;
  row.answer_fn = answer;
}

void set_oper_check_answer_fn(OperandType_t type, OperandAnswerCheckFn fn) {
  if (operand_type_ok(type)) OperandTypeNames[type].answer_check_fn = fn;
}

void check_objective_drawing_fns() {
  int errors = 0;
  for (int t = 0; t < kNumObjectiveTypes; ++t) {
    if (!ObjectiveTemplates[t].display_fn) missing(&errors, __LINE__, "Objective %d has no display fn.", t);
  }
  end_check(errors);
}

void check_obj_check_answer_fns() {
  int errors = 0;
  for (int t = 0; t < kNumObjectiveTypes; ++t) {
    if (!ObjectiveTemplates[t].check_answer_fn) {
      missing(&errors, __LINE__, "Objective %d has no check answer fn.", t);
    }
  }
  end_check(errors);
}

void check_operand_drawing_fns() {
  int errors = 0;
  for (int t = kFirstShownOperand; t <= kLastShownOperand; ++t) {
    // Each slot is tested on its own, so one type can add up to four errors.
    const OperandTypeName_t& row = OperandTypeNames[t];
    if (!row.display_size_fn) missing(&errors, __LINE__, "Operand type %d has no display size fn.", t);
    if (!row.display_fn) missing(&errors, __LINE__, "Operand type %d has no display fn.", t);
    if (!row.answer_size_fn) missing(&errors, __LINE__, "Operand type %d has no answer size fn.", t);
    if (!row.answer_fn) missing(&errors, __LINE__, "Operand type %d has no answer fn.", t);
  }
  end_check(errors);
}

void check_oper_check_answer_fns() {
  int errors = 0;
  for (int t = kFirstShownOperand; t <= kLastShownOperand; ++t) {
    if (!OperandTypeNames[t].answer_check_fn) {
      missing(&errors, __LINE__, "Operand %d has no answer check fn.", t);
    }
  }
  end_check(errors);
}
