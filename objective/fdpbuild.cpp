/*
 * Fills in one objective record step by step, drawing its expression nodes and assignments from
 * lists shared with other objectives. The constructor clears the record and notes where its share
 * of those lists starts. Methods that add a node return its number relative to that start, and
 * these numbers are passed on to Call, Assign and Set to build expression trees. A failed step
 * clears ok_ and, where it returns a number, gives -1, so a chain of calls can run to its end and
 * be judged once.
 */
#include "objective/fdpbuild.h"

#include <strings.h>

#include <cstring>

#include "objective/fdpcode.h"

namespace {

int field_type(OperandType_t type, const char* field) {
  // An unknown type or field name counts as integer, which steers OperandValue and Set to their
  // integer forms. Names match without regard to case.
  if (type < 0 || type >= kNumOperandTypes) return kFieldInteger;
  const OperandTypeName_t& row = OperandTypeNames[type];
  for (int i = 0; i < row.num_fields; ++i) {
    if (strcasecmp(row.fields[i].name, field) == 0) return row.fields[i].data_type;
  }
  return kFieldInteger;
}

Argument_t literal(int32_t v) {
  Argument_t a;
  a.value.i = v;
  return a;
}

}  // namespace

ObjectiveBuilder::ObjectiveBuilder(const char* name, ObjectiveType_t type, int problems,
                                   int time_limit, int accuracy)
    : obj_(get_objective()) {
  // Must come before the fields are set: it zeroes the counters that the Add methods index with,
  // and it supplies the final zero byte that the strncpy calls here and in Describe leave
  // untouched.
  std::memset(static_cast<void*>(obj_), 0, sizeof *obj_);
  std::strncpy(obj_->Name, name, sizeof obj_->Name - 1);
  obj_->Type = type;
  obj_->NumProblems = static_cast<int16_t>(problems);
  obj_->TimeLimit = static_cast<int16_t>(time_limit);
  obj_->Accuracy = static_cast<int16_t>(accuracy);
  obj_->StartAssignmentNum = num_assignment_data;
  obj_->StartExpressionNum = num_expression_data;
}

void ObjectiveBuilder::Describe(const char* description, const char* help_file,
                                const char* help_image) {
  std::strncpy(obj_->Description, description, sizeof obj_->Description - 1);
  std::strncpy(obj_->HelpDescriptionFile, help_file, sizeof obj_->HelpDescriptionFile - 1);
  std::strncpy(obj_->HelpImageFile, help_image, sizeof obj_->HelpImageFile - 1);
}

int ObjectiveBuilder::AddOperand(OperandType_t type) {
  if (obj_->NumOperands >= kMaxOperands) {
    ok_ = false;
    return -1;
  }
  obj_->Operands[obj_->NumOperands].Type = type;
  // The returned number is the index into Operands that OperandRef, OperandValue and Set expect as
  // n.
  return obj_->NumOperands++;
}

void ObjectiveBuilder::AddAnswer(int operand, uint16_t flags,
                                 std::initializer_list<AnswerField_t> fields) {
  // Checked before NumAnswers grows, so a refused answer takes no slot.
  if (obj_->NumAnswers >= kMaxAnswers || fields.size() > kMaxAnswerFields) {
    ok_ = false;
    return;
  }
  Answer_t& a = obj_->AnswerOperand[obj_->NumAnswers++];
  a.OperandNum = static_cast<int16_t>(operand);
  a.Flags.word = flags;
  int k = 0, used = 0;
  for (const AnswerField_t& f : fields) {
    a.AnswerFields[k++] = AnswerField_t{f.name, f.num_answer_digits, 0};
    // Fields named None are stored but not counted: three fields with one None give a count of 2.
    used += f.name != None;
  }
  a.num_answer_fields = static_cast<int16_t>(used);
}

int ObjectiveBuilder::Node(int32_t fn, Argument_t arg1, Argument_t arg2) {
  Expression* e = get_expression();
  if (!e) {
    ok_ = false;
    return -1;
  }
  int slot = static_cast<int>(e - expression_data_list);
  // Marks the slot as an ordinary expression. Values sets the flag again after Node returns, so
  // that order matters.
  if (expressions_in_values_list) expressions_in_values_list[slot] = 0;
  e->fn = fn;
  e->arg1 = arg1;
  e->arg2 = arg2;
  ++obj_->NumExpressions;
  // With a start of 40, slot 43 is returned as 3, and Link(3) gives 43 again.
  return slot - obj_->StartExpressionNum;
}

int ObjectiveBuilder::Link(int n) const { return obj_->StartExpressionNum + n; }

int ObjectiveBuilder::ConstI(int32_t v) { return Node(kFnConstantValueI, literal(v), literal(0)); }

int ObjectiveBuilder::ConstF(float v) {
  Argument_t a;
  a.value.f = v;
  return Node(kFnConstantValueF, a, literal(0));
}

// Uses n as an index without a check, so it must be a number that AddOperand handed out, not its
// -1.
int ObjectiveBuilder::FieldOffset(int n, const char* field) {
  return get_field_offset(obj_->Operands[n].Type, field);
}

int ObjectiveBuilder::OperandRef(int n, const char* field) {
  return Node(kFnOprndRef, literal(n), literal(FieldOffset(n, field)));
}

int ObjectiveBuilder::OperandValue(int n, const char* field) {
  // The field's declared type picks the function, so float fields are read through the float
  // variant.
  int fn = field_type(obj_->Operands[n].Type, field) == kFieldFloat ? kFnOprndValueF : kFnOprndValueI;
  return Node(fn, literal(n), literal(FieldOffset(n, field)));
}

int ObjectiveBuilder::TempRef(int k) { return Node(kFnTempRef, literal(k), literal(0)); }
int ObjectiveBuilder::TempValueI(int k) { return Node(kFnTempValueI, literal(k), literal(0)); }
int ObjectiveBuilder::TempValueF(int k) { return Node(kFnTempValueF, literal(k), literal(0)); }

int ObjectiveBuilder::Call(const char* fn, int a, int b) {
  int index = get_function_index(fn);
  if (index < 0 || a < 0) {
    ok_ = false;
    return -1;
  }
  // A negative b means there is no second argument and becomes a literal 0. If b is -1 from a
  // failed step, ok_ is already false.
  return Node(index, expression_link(Link(a)), b < 0 ? literal(0) : expression_link(Link(b)));
}

int ObjectiveBuilder::Call3(const char* fn, int a, int b, int c) {
  return Call(fn, a, Call("OprndListEnd", b, c));
}

int ObjectiveBuilder::Call4(const char* fn, int a, int b, int c, int d) {
  // An expression holds two arguments, so further ones are chained: fn(a, Cont(b, End(c, d))). The
  // inner calls run first and get their nodes before the outer one.
  return Call(fn, a, Call("OprndListCont", b, Call("OprndListEnd", c, d)));
}

int ObjectiveBuilder::ValuesI(std::initializer_list<int32_t> values) {
  return Values(values.begin(), static_cast<int>(values.size()));
}

int ObjectiveBuilder::ValuesF(std::initializer_list<float> values) {
  return Values(values.begin(), static_cast<int>(values.size()));
}

int ObjectiveBuilder::Values(const void* values, int count) {
  // Integers and floats both take 4 bytes. The division rounds down and one slot is added, so the
  // values fit, and a list that exactly fills its slots gets an extra one.
  int slots = count * 4 / kExpressionSize + 1;
  int first = -1;
  for (int i = 0; i < slots; ++i) {
    int n = Node(0, literal(0), literal(0));
    if (n < 0) return -1;
    if (first < 0) first = n;
    values_list_flags()[Link(n)] = 1;
  }
  // The values overwrite whole expression slots in one run, which relies on the Node calls above
  // having returned neighbouring slots.
  std::memcpy(&expression_data_list[Link(first)], values, 4 * static_cast<size_t>(count));
  return first;
}

// The arguments are stored as plain integers: node numbers among them are not passed through Link,
// unlike in Call.
int ObjectiveBuilder::Raw(int32_t fn, int32_t arg1, int32_t arg2) {
  return Node(fn, literal(arg1), literal(arg2));
}

void ObjectiveBuilder::Assign(int16_t fn, int variable, int value) {
  Assignment* a = get_assignment();
  if (!a || variable < 0 || value < 0) {
    ok_ = false;
    return;
  }
  a->fn = fn;
  a->variable = expression_link(Link(variable));
  a->value = expression_link(Link(value));
  a->next = nullptr;
  // Appending at the tail keeps the assignments in the order of the calls. The first one becomes
  // the head of the list.
  if (last_) {
    last_->next = a;
  } else {
    obj_->ParameterAssignments = a;
  }
  last_ = a;
  ++obj_->NumAssignments;
}

void ObjectiveBuilder::AssignI(int variable, int value) { Assign(0, variable, value); }
void ObjectiveBuilder::AssignF(int variable, int value) { Assign(1, variable, value); }

// Here value is the number of an expression node, such as ConstI returns, not the value to store.
// The target reference is added after that node, and the field's type chooses between the codes
// AssignI and AssignF use.
void ObjectiveBuilder::Set(int n, const char* field, int value) {
  int ref = OperandRef(n, field);
  Assign(field_type(obj_->Operands[n].Type, field) == kFieldFloat ? 1 : 0, ref, value);
}
