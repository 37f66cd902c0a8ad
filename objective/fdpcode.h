// The expression evaluator: the function table of expression nodes, the parameter
// assignments that give an objective's operands fresh values for every problem, and the
// rearrangement of Compare and Equivalence objectives.
#pragma once
#include <cstdint>

#include "objective/fdpdata.h"

// An expression function: the node's two arguments in, a 4-byte value out.
using ExpressionFn = ExpressionResult_t (*)(Argument_t, Argument_t);

enum : int16_t { kArgNone = 0, kArgInteger = 1, kArgFloat = 2 };

struct FunctionName_t {
  const char* name;
  ExpressionFn fn;
  int16_t num_args;
  int16_t arg_types[5];
  int16_t result_type;
};

constexpr int num_functions = 43;
extern const FunctionName_t function_names[num_functions];

// Indices of the table that the engine itself relies on.
enum : int {
  kFnNoOp = 0,
  kFnOprndRef = 1,
  kFnOprndValueI = 2,
  kFnOprndValueF = 3,
  kFnTempRef = 4,
  kFnTempValueI = 5,
  kFnTempValueF = 6,
  kFnConstantValueI = 7,
  kFnConstantValueF = 8,
  kFnOprndListCont = 9,
  kFnOprndListEnd = 10,
  kFnAddI = 13,
  kFnChooseValueFromListI = 39,
  kFnGetValueFromListF = 42,
};

// Whether function `fn` takes its stored arguments as literal values (else as links).
inline bool function_takes_literals(int fn) { return fn >= 0 && fn <= kFnConstantValueF; }
// Whether function `fn` takes a values list as its second argument.
inline bool function_takes_values_list(int fn) {
  return fn >= kFnChooseValueFromListI && fn <= kFnGetValueFromListF;
}

// The index of a function by name (any case) or by address; -1 after a fatal report.
int get_function_index(const char* name);
int get_function_index(ExpressionFn fn);

// Engine addresses, the results of OprndRef and TempRef: a tag in the high byte, then the
// operand number and byte offset, or the temporary's number.
constexpr uint32_t kAddressOperand = 0x01000000u;
constexpr uint32_t kAddressTemporary = 0x02000000u;
inline uint32_t operand_address(int n, int offset) {
  return kAddressOperand | (static_cast<uint32_t>(n & 0xFF) << 8) | static_cast<uint32_t>(offset & 0xFF);
}
inline uint32_t temporary_address(int k) { return kAddressTemporary | static_cast<uint32_t>(k & 0xFF); }
// The 4 bytes an engine address names, or null (after a report) when it names nothing of
// the objective being evaluated.
uint8_t* resolve_address(uint32_t address);

// The objective being evaluated; set only during eval_assignments.
extern Objective* evaluated_objective;

using AssignmentFn = void (*)(Argument_t variable, Argument_t value);
constexpr int num_assignment_fns = 2;
extern const AssignmentFn assignment_fns[num_assignment_fns];
void AssignI(Argument_t variable, Argument_t value);
void AssignF(Argument_t variable, Argument_t value);

// Generates one problem of the objective: runs its assignments, then rearranges Compare and
// Equivalence objectives.
void eval_assignments(Objective* obj);
void eval_assignment(Assignment* a);
ExpressionResult_t eval_expression(Expression* e);
// Evaluates the expression an argument links to (0 after a report when it links nothing).
ExpressionResult_t eval_argument(Argument_t a);
// Argument i of an argument list (the list's first argument is 0).
ExpressionResult_t eval_operand(Expression* list, int i);

// Operand types and answer operands saved at the first rearrangement of an objective.
struct SwapOperandInfo_t {
  int16_t in_use;
  int16_t NumOperands;
  int16_t NumAnswers;
  int16_t OperandTypes[kMaxOperands];
  int16_t AnswerOperandNums[kMaxAnswers];
};
extern SwapOperandInfo_t SwapOperandInfo[kObjectivePoolSize];

void save_swap_info(Objective* obj);
void restore_swap_info(Objective* obj);
void clear_swap_info(Objective* obj);
int swap_info_saved(Objective* obj);
void SwapCompareOperands(Objective* obj);
void SwapEquivalenceOperands(Objective* obj);
