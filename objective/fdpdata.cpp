/*
 * Holds the fixed storage and type tables that objectives are built from, and hands out pool slots
 * in order. Expressions and assignments are taken from the front until their pools are full, while
 * objectives come from a ring whose slots are reused. Links between expressions are slot numbers
 * rather than pointers, so a slot's place in the pool is part of the data. Named operand fields
 * are turned into byte offsets through OperandTypeNames, which get_operand_value also relies on to
 * read an operand without knowing its layout. Clearing the pools invalidates whatever was built in
 * them.
 */
#include "objective/fdpdata.h"

#include <strings.h>

#include <cstring>

#include "objective/fdpcode.h"
#include "objective/fdperror.h"

namespace {
constexpr const char* kModule = "fdpdata";
// Short forms that keep the operand type columns of the template table narrow.
constexpr OperandType_t V = VoidOperand, A = AnyOperand, S = SameOperand;
}  // namespace

// The values are bits of the answer flags word. Horizontal and Vertical fall in the two bits read
// by Flag_t::Orientation; Reduce (4) and Exact (8) read as 1 and 2 through Flag_t::Answer.
const FlagName_t flag_names[num_flag_names] = {
    {"Horizontal", 1}, {"Vertical", 2}, {"Reduce", 4}, {"Exact", 8}};

// Rows must stay in the order of ObjectiveType_t, since row k describes type k. The handler
// pointers start null and the table is not const, so they can be filled in at run time. The last
// WholeNumber operand of Compare and of Equivalence is the selector that the swap functions read,
// not something to be arranged.
ObjectiveTemplate_t ObjectiveTemplates[kNumObjectiveTypes] = {
    {"Addition", Addition, 1, 3, {A, S, S, V, V}, 3, 2, nullptr, nullptr, nullptr, nullptr},
    {"ThreeOperAddition", ThreeOperAddition, 1, 4, {A, S, S, Decimal, V}, 1, 3, nullptr, nullptr, nullptr, nullptr},
    {"Subtraction", Subtraction, 1, 3, {A, S, S, V, V}, 3, 2, nullptr, nullptr, nullptr, nullptr},
    {"Multiplication", Multiplication, 1, 3, {A, S, S, V, V}, 3, 2, nullptr, nullptr, nullptr, nullptr},
    {"OfMultiplication", OfMultiplication, 3, 3, {A, A, S, V, V}, 1, 2, nullptr, nullptr, nullptr, nullptr},
    {"Division", Division, 1, 3, {A, S, S, V, V}, 3, 2, nullptr, nullptr, nullptr, nullptr},
    {"ToDivision", ToDivision, 0, 3, {WholeNumber, WholeNumber, Percent, V, V}, 1, 2, nullptr, nullptr, nullptr, nullptr},
    {"LeastCommonDenom", LeastCommonDenom, 0, 3, {Fraction, Fraction, WholeNumber, V, V}, 1, 2, nullptr, nullptr, nullptr, nullptr},
    {"Reciprocal", Reciprocal, 0, 2, {Fraction, Fraction, V, V, V}, 1, 1, nullptr, nullptr, nullptr, nullptr},
    {"Compare", Compare, 3, 5, {A, Comparator, A, A, WholeNumber}, 1, 2, nullptr, nullptr, nullptr, nullptr},
    {"Equivalence", Equivalence, 2, 4, {A, A, A, WholeNumber, V}, 1, 0, nullptr, nullptr, nullptr, nullptr},
    {"Sequence", Sequence, 2, 4, {A, S, S, S, V}, 1, 0, nullptr, nullptr, nullptr, nullptr},
    {"DecimalSlideMult", DecimalSlideMult, 0, 3, {Decimal, S, S, V, V}, 2, 3, nullptr, nullptr, nullptr, nullptr},
    {"Question", Question, 2, 2, {A, YesNoAnswer, V, V, V}, 1, 2, nullptr, nullptr, nullptr, nullptr},
};

// Rows are indexed directly by operand type, so their order must match OperandType_t. Offsets
// count from the start of Operand_t, including its 2-byte Type: Value lies at 2, and the next
// 4-byte field at 2 + 4 = 6. A change to the packed structs has to be repeated here. Void, Any and
// Same operands list no fields, so every field lookup on them fails.
OperandTypeName_t OperandTypeNames[kNumOperandTypes] = {
    {"VoidOperand", VoidOperand, 0, {}, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"WholeNumber", WholeNumber, 2,
     {{"whole", kFieldInteger, Whole, 6}, {"value", kFieldFloat, None, 2}},
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Fraction", Fraction, 4,
     {{"whole", kFieldInteger, Whole, 6},
      {"numer", kFieldInteger, Numerator, 10},
      {"denom", kFieldInteger, Denominator, 14},
      {"value", kFieldFloat, None, 2}},
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Decimal", Decimal, 6,
     {{"whole", kFieldInteger, None, 6},
      {"tenths", kFieldInteger, None, 10},
      {"hundredths", kFieldInteger, None, 14},
      {"thousandths", kFieldInteger, None, 18},
      {"precision", kFieldInteger, None, 22},
      {"value", kFieldFloat, Value, 2}},
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Percent", Percent, 3,
     {{"percentage", kFieldFloat, Percentage, 6},
      {"value", kFieldFloat, None, 2},
      {"precision", kFieldInteger, None, 10}},
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"YesNoAnswer", YesNoAnswer, 1, {{"YesNo", kFieldInteger, Answer, 2}},
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"Comparator", Comparator, 1, {{"comparator", kFieldInteger, Answer, 2}},
     nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"AnyOperand", AnyOperand, 0, {}, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {"SameOperand", SameOperand, 0, {}, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
};

const ComparatorValue_t comparator_operand_values[3] = {{-1, "<"}, {0, "="}, {1, ">"}};

Expression expression_data_list[kExpressionPoolSize];
// Both the number of slots in use and the index of the next free one; the same holds for
// num_assignment_data.
int16_t num_expression_data = 0;
Assignment assignment_data_list[kAssignmentPoolSize];
int16_t num_assignment_data = 0;
Objective objective_data_list[kObjectivePoolSize];
// Counts objectives handed out since the last clear, while next_objective_data is the ring
// position. The two are separate because the position wraps at five and the count does not.
int16_t num_objective_data = 0;
int16_t next_objective_data = 0;
// One set shared by all objectives; clear_objective_data leaves the values as they are.
ExpressionResult_t temporary_variables[kNumTemporaries];

uint8_t* expressions_in_values_list = nullptr;
Objective* current_objective = nullptr;

namespace {
// Storage of the values-list flags; they count as made once expressions_in_values_list is set.
uint8_t values_list_storage[kExpressionPoolSize];
}  // namespace

// Creates the flags on first use. The pointer itself is the sign that they exist, so setting it to
// null makes the next call start again with every flag clear.
uint8_t* values_list_flags() {
  if (!expressions_in_values_list) {
    std::memset(values_list_storage, 0, sizeof values_list_storage);
    expressions_in_values_list = values_list_storage;
  }
  return expressions_in_values_list;
}

// Asks without creating the flags: while none exist, no slot is a list slot. Any index may be
// passed, as one outside the pool gives false.
bool is_values_list_slot(int index) {
  return expressions_in_values_list && index >= 0 && index < kExpressionPoolSize &&
         expressions_in_values_list[index] != 0;
}

void set_current_objective(Objective* obj) { current_objective = obj; }

// Zeroed contents matter as well as the counts: a zero argument links to nothing and a null next
// ends an assignment chain. The ring position is kept, so the next objective takes the slot after
// the last one handed out.
void clear_objective_data() {
  num_expression_data = 0;
  num_assignment_data = 0;
  num_objective_data = 0;
  std::memset(static_cast<void*>(expression_data_list), 0, sizeof expression_data_list);
  std::memset(static_cast<void*>(assignment_data_list), 0, sizeof assignment_data_list);
  std::memset(static_cast<void*>(objective_data_list), 0, sizeof objective_data_list);
}

// Slots are given out consecutively and are not cleared here, so the caller fills in all fields.
// The last slot, 749, goes out when the count is 749; at 750 the caller gets null and must check
// for it.
Expression* get_expression() {
  if (num_expression_data >= kExpressionPoolSize) {
    fdp_error_format(kModule, __LINE__, kFdpFatal, "Too many expressions allocated(%d)",
                     num_expression_data);
    return nullptr;
  }
  return &expression_data_list[num_expression_data++];
}

// Works like get_expression on the pool of 75. The slot's next pointer is not set here, so
// chaining is left to the caller.
Assignment* get_assignment() {
  if (num_assignment_data >= kAssignmentPoolSize) {
    fdp_error_format(kModule, __LINE__, kFdpFatal, "Too many assignments allocated(%d)",
                     num_assignment_data);
    return nullptr;
  }
  return &assignment_data_list[num_assignment_data++];
}

// Unlike the other two pools, this one gives a slot even when full. Starting from position 0, the
// sixth call reports and then returns slot 0, overwriting nothing itself but giving the caller a
// slot an earlier objective may still occupy.
Objective* get_objective() {
  if (num_objective_data >= kObjectivePoolSize) {
    fdp_error_format(kModule, __LINE__, kFdpFatal, "Too many objectives allocated(%d)",
                     num_objective_data);
  }
  Objective* obj = &objective_data_list[next_objective_data];
  ++num_objective_data;
  next_objective_data = static_cast<int16_t>((next_objective_data + 1) % kObjectivePoolSize);
  // A reused slot could still carry the types saved for its former objective. The swap functions
  // would then take the new one as already rearranged and restore the wrong types into it.
  clear_swap_info(obj);
  return obj;
}

// Compares addresses one by one because the objective may lie outside the pool, where subtracting
// pointers would have no defined result.
int objective_slot(const Objective* obj) {
  for (int i = 0; i < kObjectivePoolSize; ++i) {
    if (obj == &objective_data_list[i]) return i;
  }
  return -1;
}

// The operand's own Type selects the layout, so Type must be set and must be one that has a
// "value" field.
float get_operand_value(const Operand_t* op) {
  int offset = get_field_offset(op->Type, "value");
  float v;
  // The field lies at offset 2, which need not be aligned for a float, so its bytes are copied
  // out.
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(op) + offset, sizeof v);
  return v;
}

// Looks the name up in the type's row without regard to case: "Denom" of a Fraction gives 14. The
// result 0 can only mean failure, since offset 0 is the operand's Type and the smallest field
// offset is 2.
int get_field_offset(OperandType_t type, const char* field_name) {
  // The type is checked before it is used as a row index, and this report prints its number
  // because there is no row to take a name from.
  if (type < 0 || type >= kNumOperandTypes) {
    fdp_error_format(kModule, __LINE__, kFdpFatal, "Invalid field %s for operand type %d",
                     field_name, static_cast<int>(type));
    return 0;
  }
  const OperandTypeName_t& row = OperandTypeNames[type];
  for (int i = 0; i < row.num_fields; ++i) {
    if (strcasecmp(row.fields[i].name, field_name) == 0) return row.fields[i].offset;
  }
  fdp_error_format(kModule, __LINE__, kFdpFatal, "Invalid field %s for operand type %s",
                   field_name, row.name);
  return 0;
}
