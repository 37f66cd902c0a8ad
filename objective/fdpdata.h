// The objective model: the records of an objective, the objective and operand type tables,
// the fixed pools objectives are built in, and the current objective.
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>

#include "objective/fdphandlers.h"

enum ObjectiveType_t : int16_t {
  Addition = 0,
  ThreeOperAddition = 1,
  Subtraction = 2,
  Multiplication = 3,
  OfMultiplication = 4,
  Division = 5,
  ToDivision = 6,
  LeastCommonDenom = 7,
  Reciprocal = 8,
  Compare = 9,
  Equivalence = 10,
  Sequence = 11,
  DecimalSlideMult = 12,
  Question = 13,
};
constexpr int kNumObjectiveTypes = 14;

enum OperandType_t : int16_t {
  VoidOperand = 0,
  WholeNumber = 1,
  Fraction = 2,
  Decimal = 3,
  Percent = 4,
  YesNoAnswer = 5,
  Comparator = 6,
  AnyOperand = 7,
  SameOperand = 8,
};
constexpr int kNumOperandTypes = 9;

enum AnswerFieldName_t : int16_t {
  None = 0,
  Whole = 1,
  Numerator = 2,
  Denominator = 3,
  Value = 4,
  Percentage = 5,
  Answer = 6,
  Any = 7,
};
constexpr int kNumAnswerFieldNames = 8;

constexpr int kMaxOperands = 5;
constexpr int kMaxAnswers = 5;
constexpr int kMaxAnswerFields = 3;
// Answer boxes hold at most 19 characters.
constexpr int kMaxAnswerDigits = 19;

// The operand record. Compiled objectives address its fields by byte offset, so the layout
// is the original one: 2-byte packing, 4-byte pointer slots.
#pragma pack(push, 2)
struct FractionOperand_t {
  float Value;
  int32_t Whole;
  int32_t Numerator;
  int32_t Denominator;
  char WholeStr[6];
  char NumeratorStr[6];
  char DenominatorStr[6];
  int16_t WholeStrLen, WholeStrWidth, WholeStrHeight;
  int16_t NumeratorStrLen, NumeratorStrWidth, NumeratorStrHeight;
  int16_t DenominatorStrLen, DenominatorStrWidth, DenominatorStrHeight;
};

struct DecimalOperand_t {
  float Value;
  int32_t Whole;
  int32_t Tenths;
  int32_t Hundredths;
  int32_t Thousandths;
  int32_t Precision;
  char ValueStr[20];
  uint32_t DecimalPtr;  // working field of the drawing handlers (a 4-byte slot)
  int16_t ValueStrLen, ValueStrWidth, ValueStrHeight, DecimalPtrWidth, DecimalPtrLen;
};

struct PercentOperand_t {
  float Value;
  float Percentage;
  int32_t Precision;
  char PercentStr[20];
  uint32_t DecimalPtr;  // working field of the drawing handlers (a 4-byte slot)
  int16_t PercentStrLen, PercentStrWidth, PercentStrHeight, DecimalPtrWidth, DecimalPtrLen;
};

// A yes/no answer (non-zero yes) or a comparator (-1, 0, 1).
struct QuestionAnswer_t {
  int32_t Answer;
};
using CompareAnswer_t = QuestionAnswer_t;

union OperandInfo_t {
  FractionOperand_t F;
  DecimalOperand_t D;
  PercentOperand_t P;
  QuestionAnswer_t Q;
  CompareAnswer_t C;
};

struct Operand_t {
  OperandType_t Type;
  OperandInfo_t Info;
};
#pragma pack(pop)

constexpr int kOperandSize = 60;
static_assert(sizeof(Operand_t) == kOperandSize);
static_assert(offsetof(Operand_t, Info) == 2);
static_assert(offsetof(Operand_t, Info.F.Whole) == 6);
static_assert(offsetof(Operand_t, Info.F.Denominator) == 14);
static_assert(offsetof(Operand_t, Info.F.WholeStrLen) == 36);
static_assert(offsetof(Operand_t, Info.D.Precision) == 22);
static_assert(offsetof(Operand_t, Info.D.DecimalPtr) == 46);
static_assert(offsetof(Operand_t, Info.D.DecimalPtrLen) == 58);
static_assert(offsetof(Operand_t, Info.P.Percentage) == 6);
static_assert(offsetof(Operand_t, Info.P.DecimalPtr) == 34);
static_assert(offsetof(Operand_t, Info.P.DecimalPtrLen) == 46);

using OperandList_t = Operand_t[kMaxOperands];

// The answer flags word: orientation in bits 0-1, answer form in bits 2-3.
struct Flag_t {
  uint16_t word;
  int Orientation() const { return word & 3; }
  int Answer() const { return (word >> 2) & 3; }
};

struct FlagName_t {
  const char* name;
  uint16_t value;
};
constexpr int num_flag_names = 4;
extern const FlagName_t flag_names[num_flag_names];

struct AnswerField_t {
  AnswerFieldName_t name;     // None marks an empty entry
  int16_t num_answer_digits;  // characters the answer box takes
  uint16_t offset;            // not stored in compiled files
};
using AnswerFieldList_t = AnswerField_t[kMaxAnswerFields];

struct Answer_t {
  int16_t OperandNum;  // -(k + 1): operand k shown without answer boxes
  Flag_t Flags;
  int16_t num_answer_fields;
  AnswerFieldList_t AnswerFields;
};
using AnswerList_t = Answer_t[kMaxAnswers];

// A 4-byte value of an expression: a long, a float or an engine address (see fdpcode.h).
union ExpressionResult_t {
  int32_t i;
  float f;
  uint32_t v;
};

// An expression argument: a literal value, or a link to an expression slot (the slot's pool
// index + 1; 0 links nothing).
union Argument_t {
  int32_t expr;
  ExpressionResult_t value;
};

struct Expression {
  int32_t fn;  // index into function_names
  Argument_t arg1;
  Argument_t arg2;
};
using Expression_t = Expression;
using Expression_ptr = Expression*;
constexpr int kExpressionSize = 12;
static_assert(sizeof(Expression) == kExpressionSize);
// Values lists are kept as the raw little-endian bytes of their slots.
static_assert(std::endian::native == std::endian::little);

struct Assignment {
  int16_t fn;           // 0 AssignI, 1 AssignF
  Argument_t variable;  // the expression giving the address to store into
  Argument_t value;     // the expression giving the value
  Assignment* next;
};
using Assignment_t = Assignment;
using Assignment_ptr = Assignment*;
using AssignmentList_t = Assignment;

struct Objective {
  char Name[32];
  char Description[200];
  char HelpDescriptionFile[32];
  char HelpImageFile[32];
  ObjectiveType_t Type;
  int16_t NumProblems;
  int16_t TimeLimit;  // seconds per problem
  int16_t Accuracy;   // percent
  int16_t NumOperands;
  OperandList_t Operands;
  int16_t NumAnswers;
  AnswerList_t AnswerOperand;
  Assignment* ParameterAssignments;
  int16_t StartAssignmentNum;
  int16_t StartExpressionNum;
  int16_t NumAssignments;
  int16_t NumExpressions;
  Objective* next;
};
using Objective_t = Objective;
using Objective_ptr = Objective*;

// Type tables: row k describes type k.
struct ObjectiveTemplate_t {
  const char* name;
  ObjectiveType_t type;
  int16_t extra1;
  int16_t num_operands;
  OperandType_t operand_types[kMaxOperands];
  uint16_t orientations;
  int16_t extra2;
  FdpUnusedFn check_fn;
  ObjectiveDisplayFn display_fn;
  ObjectiveCheckAnswerFn check_answer_fn;
  FdpUnusedFn verify_fn;
};
extern ObjectiveTemplate_t ObjectiveTemplates[kNumObjectiveTypes];

enum : int16_t { kFieldInteger = 1, kFieldFloat = 2 };

struct OperandField_t {
  const char* name;
  int16_t data_type;  // kFieldInteger (a long) or kFieldFloat
  AnswerFieldName_t answer_field;
  uint16_t offset;    // byte offset in Operand_t
};

constexpr int kMaxOperandFields = 10;

struct OperandTypeName_t {
  const char* name;
  OperandType_t type;
  int16_t num_fields;
  OperandField_t fields[kMaxOperandFields];
  FdpUnusedFn values_list_fn;
  FdpUnusedFn check_fn;
  FdpUnusedFn check_required_fn;
  OperandDisplaySizeFn display_size_fn;
  OperandDisplayFn display_fn;
  OperandAnswerSizeFn answer_size_fn;
  OperandAnswerFn answer_fn;
  OperandAnswerCheckFn answer_check_fn;
};
extern OperandTypeName_t OperandTypeNames[kNumOperandTypes];

struct ComparatorValue_t {
  int16_t value;
  const char* text;
};
// -1 "<", 0 "=", 1 ">": the entry of value v is entry v + 1.
extern const ComparatorValue_t comparator_operand_values[3];

// Pools.
constexpr int kExpressionPoolSize = 750;
constexpr int kAssignmentPoolSize = 75;
constexpr int kObjectivePoolSize = 5;
constexpr int kNumTemporaries = 10;

extern Expression expression_data_list[kExpressionPoolSize];
extern int16_t num_expression_data;
extern Assignment assignment_data_list[kAssignmentPoolSize];
extern int16_t num_assignment_data;
extern Objective objective_data_list[kObjectivePoolSize];
extern int16_t num_objective_data;
extern int16_t next_objective_data;
extern ExpressionResult_t temporary_variables[kNumTemporaries];

// One flag per expression slot, 1 when the slot is raw storage of a values list; null until
// the first values-list slot is filled.
extern uint8_t* expressions_in_values_list;
// The flags, made (all clear) when they do not exist yet.
uint8_t* values_list_flags();
// Whether pool slot `index` belongs to a values list.
bool is_values_list_slot(int index);

// The objective whose problem is being asked; null until the first set_current_objective.
extern Objective* current_objective;

void set_current_objective(Objective* obj);
// Empties the three pools (counts to 0, contents zeroed).
void clear_objective_data();
// The next free slot of a pool, or null (with a fatal report) when the pool is full.
Expression* get_expression();
Assignment* get_assignment();
// The next slot of the objective ring; past five objectives it reports and reuses slots.
Objective* get_objective();
// The ring slot number of an objective of the pool, or -1.
int objective_slot(const Objective* obj);

// The operand's "value" field.
float get_operand_value(const Operand_t* op);
// The byte offset of a named field (any case) of an operand type; 0 after a report.
int get_field_offset(OperandType_t type, const char* field_name);

// A link to expression pool slot `index`.
inline Argument_t expression_link(int index) {
  Argument_t a;
  a.expr = index + 1;
  return a;
}
// The pool slot an argument links to; -1 for no link or one outside the pool.
inline int linked_slot(Argument_t a) {
  return (a.expr >= 1 && a.expr <= kExpressionPoolSize) ? a.expr - 1 : -1;
}
// The expression an argument links to, or null.
inline Expression* linked_expression(Argument_t a) {
  int s = linked_slot(a);
  return s < 0 ? nullptr : &expression_data_list[s];
}
