#include <cstdint>
#include <cstring>

#include "objective/dostext.h"
#include "objective/fdpcode.h"
#include "objective/fdperror.h"
#include "objective/fdpfile.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"

namespace {
constexpr const char* kModule = "fdpread";

// The reader's own handle; -1 when closed.
int read_handle = -1;
// A field of the file being read could not be read: the objective is not whole.
bool field_missed = false;

// Setting the handle back to -1 makes a second call harmless; otherwise it could close a file that
// has since been given the same number.
void close_reader() {
  if (read_handle >= 0) dos::close(read_handle);
  read_handle = -1;
}

// Reads `size` bytes of a field into `buf`. A field that cannot be read is reported and
// leaves `buf` as it was; where the report returns (the tool), the reading goes on with the
// next field. False when the field was not read.
bool read_field(const char* label, void* buf, uint32_t size) {
  uint8_t bytes[sizeof Objective::Description];
  static_assert(sizeof bytes >= kExpressionSize);
  uint32_t done = 0;
  int rc = dos::read(read_handle, bytes, size, &done);
  if (rc == dos::kOk && done == size) {
    std::memcpy(buf, bytes, size);
    return true;
  }
  field_missed = true;
  if (rc != dos::kOk) {
    fdp_error_format(kModule, __LINE__, kFdpFatal, "Unable to read data of field %s(%s)", label,
                     dos_error_text(rc));
  } else if (done == 0) {
    fdp_error_message("End of file reached reading objective file.", kModule, __LINE__, kFdpFatal);
  } else {
    fdp_error_format(kModule, __LINE__, kFdpFatal,
                     "Error: Unable to read complete data of field %s(%d/%d)", label,
                     static_cast<int>(done), static_cast<int>(size));
  }
  return false;
}

// Puts the value together from bytes, so the byte order of the machine does not matter: FE FF
// gives -2.
bool read16(const char* label, int16_t* v) {
  uint8_t b[2];
  if (!read_field(label, b, 2)) return false;
  *v = static_cast<int16_t>(b[0] | (b[1] << 8));
  return true;
}

// Each byte is widened to unsigned before the shift, since a top byte of 0x80 or more shifted by
// 24 would overflow an int.
bool read32(const char* label, int32_t* v) {
  uint8_t b[4];
  if (!read_field(label, b, 4)) return false;
  *v = static_cast<int32_t>(uint32_t{b[0]} | (uint32_t{b[1]} << 8) | (uint32_t{b[2]} << 16) |
                            (uint32_t{b[3]} << 24));
  return true;
}

// A value outside what the format allows: the file is not a valid compiled objective, and
// the reading stops.
bool invalid(const char* label, long value) {
  fdp_error_format(kModule, __LINE__, kFdpFatal, "Error: Invalid %s(%ld) in objective file.",
                   label, value);
  return false;
}

// Reads a 16-bit field that must lie within lo..hi; false after a report when the value
// read does not. A field that cannot be read keeps *v.
bool read16_in(const char* label, int16_t* v, int lo, int hi) {
  if (!read16(label, v)) return true;
  return (*v >= lo && *v <= hi) || invalid(label, *v);
}

// Reads a count of the records that follow. The count in force, the slot's own when the
// field cannot be read, must lie within lo..hi, as the records are read by it.
bool read_count(const char* label, int16_t* v, int lo, int hi) {
  read16(label, v);
  return (*v >= lo && *v <= hi) || invalid(label, *v);
}

// Reads a text field, which must end within its array.
bool read_text(const char* label, char* text, uint32_t size) {
  if (!read_field(label, text, size) || std::memchr(text, 0, size)) return true;
  fdp_error_format(kModule, __LINE__, kFdpFatal, "Error: Field %s of objective file has no end.",
                   label);
  return false;
}

bool read_header(Objective* obj) {
  auto type = static_cast<int16_t>(obj->Type);
  if (!read_text("Name", obj->Name, sizeof obj->Name) ||
      !read_text("Description", obj->Description, sizeof obj->Description) ||
      !read_text("HelpDescriptionFile", obj->HelpDescriptionFile, sizeof obj->HelpDescriptionFile) ||
      !read_text("HelpImageFile", obj->HelpImageFile, sizeof obj->HelpImageFile) ||
      !read16_in("Type", &type, 0, kNumObjectiveTypes - 1)) {
    return false;
  }
  obj->Type = static_cast<ObjectiveType_t>(type);
  read16("NumProblems", &obj->NumProblems);
  read16("TimeLimit", &obj->TimeLimit);
  read16("Accuracy", &obj->Accuracy);
  if (!read_count("NumOperands", &obj->NumOperands, 0, kMaxOperands)) return false;
  for (int i = 0; i < obj->NumOperands; ++i) {
    auto t = static_cast<int16_t>(obj->Operands[i].Type);
    if (!read16_in("OperandType", &t, 0, kNumOperandTypes - 1)) return false;
    obj->Operands[i].Type = static_cast<OperandType_t>(t);
  }
  return true;
}

bool read_answers(Objective* obj) {
  if (!read_count("NumAnswers", &obj->NumAnswers, 0, kMaxAnswers)) return false;
  for (int i = 0; i < obj->NumAnswers; ++i) {
    Answer_t& a = obj->AnswerOperand[i];
    auto flags = static_cast<int16_t>(a.Flags.word);
    if (!read16_in("AnswerOperandNum", &a.OperandNum, -obj->NumOperands, obj->NumOperands - 1))
      return false;
    read16("AnswerFlags", &flags);
    if (!read_count("AnswerNumAnswerFields", &a.num_answer_fields, 0, kMaxAnswerFields)) return false;
    a.Flags.word = static_cast<uint16_t>(flags);
    for (AnswerField_t& f : a.AnswerFields) f.name = None;
    for (int k = 0; k < a.num_answer_fields; ++k) {
      int16_t index = -1;
      if (!read16_in("AnswerFieldNameIndex", &index, 0, kMaxAnswerFields - 1)) return false;
      // A record whose index was not read names no entry; its fields are still read.
      AnswerField_t unnamed{};
      AnswerField_t& f = index >= 0 ? a.AnswerFields[index] : unnamed;
      auto name = static_cast<int16_t>(f.name);
      int16_t digits = f.num_answer_digits;
      if (!read16_in("AnswerAnswerFieldName", &name, 0, kNumAnswerFieldNames - 1) ||
          !read16_in("AnswerAnswerFieldNumAnswerDigits", &digits, 0, kMaxAnswerDigits)) {
        return false;
      }
      f.name = static_cast<AnswerFieldName_t>(name);
      f.num_answer_digits = digits;
    }
  }
  return true;
}

// Turns expression number n of the objective into a link; false after a report when the
// objective has no such expression.
bool link_number(const Objective* obj, const char* label, int32_t n, Argument_t* out) {
  // File numbers count from 0 within the objective, so number 3 of an objective that starts at
  // slot 40 links to slot 43. NumExpressions must already be set.
  if (n < 0 || n >= obj->NumExpressions) return invalid(label, n);
  *out = expression_link(obj->StartExpressionNum + n);
  return true;
}

// Keeps an assignment's two expression numbers until the number of expressions is known and
// read_body can turn them into links.
struct AssignmentNumbers {
  Assignment* a;
  int32_t variable, value;
};

bool read_assignments(Objective* obj, AssignmentNumbers* numbers) {
  if (!read_count("NumAssignments", &obj->NumAssignments, 0, INT16_MAX)) return false;
  Assignment* last = nullptr;
  for (int i = 0; i < obj->NumAssignments; ++i) {
    Assignment* a = get_assignment();
    if (!a) return false;
    AssignmentNumbers& n = numbers[i];
    n = {a, 0, 0};
    if (!read16_in("AssignmentFunctionNum", &a->fn, 0, num_assignment_fns - 1)) return false;
    read32("AssignmentVariableExpr", &n.variable);
    read32("AssignmentValueExpr", &n.value);
    a->next = nullptr;
    if (last) {
      last->next = a;
    } else {
      obj->ParameterAssignments = a;
    }
    last = a;
  }
  return true;
}

bool read_expressions(Objective* obj) {
  if (!read_count("NumExpressions", &obj->NumExpressions, 0, INT16_MAX)) return false;
  for (int i = 0; i < obj->NumExpressions; ++i) {
    Expression* e = get_expression();
    if (!e) return false;
    int slot = static_cast<int>(e - expression_data_list);
    // A function number that cannot be read leaves the record as the slot holds it.
    int32_t fn = e->fn;
    const bool have_fn = read32("ExpressionFunction", &fn);
    if (have_fn && fn < 0) {
      read_field("ValueListExpression", e, kExpressionSize);
      values_list_flags()[slot] = 1;
      continue;
    }
    if (have_fn && fn >= num_functions) return invalid("ExpressionFunction", fn);
    if (fn < 0 || fn >= num_functions) continue;  // nor does the slot hold a function
    if (expressions_in_values_list) expressions_in_values_list[slot] = 0;
    e->fn = fn;
    const char* const labels[] = {"ExpressionArgument1", "ExpressionArgument2"};
    Argument_t* const args[] = {&e->arg1, &e->arg2};
    const int count = function_names[fn].num_args;
    for (int k = 0; k < 2 && k < count; ++k) {
      int32_t arg = 0;
      if (!read32(labels[k], &arg)) continue;
      if (function_takes_literals(fn)) {
        args[k]->value.i = arg;
      } else if (!link_number(obj, labels[k], arg, args[k])) {
        return false;
      }
    }
  }
  return true;
}

bool read_body(Objective* obj) {
  if (!read_header(obj) || !read_answers(obj)) return false;
  obj->StartAssignmentNum = num_assignment_data;
  obj->StartExpressionNum = num_expression_data;
  obj->ParameterAssignments = nullptr;
  // Bounded by the pool: a larger count fails at get_assignment before it is used.
  static AssignmentNumbers numbers[kAssignmentPoolSize + 1];
  if (!read_assignments(obj, numbers) || !read_expressions(obj)) return false;
  // An objective with a field missing is never linked, checked or given out.
  if (field_missed) return false;
  for (int i = 0; i < obj->NumAssignments; ++i) {
    if (!link_number(obj, "AssignmentVariableExpr", numbers[i].variable, &numbers[i].a->variable) ||
        !link_number(obj, "AssignmentValueExpr", numbers[i].value, &numbers[i].a->value)) {
      return false;
    }
  }
  return verify_objective(obj);
}

}  // namespace

Objective* read_objective(const char* name) {
  Objective* obj = get_objective();
  close_reader();
  int rc = dos::open(name, dos::kAccessRead, &read_handle);
  if (rc != dos::kOk) {
    read_handle = -1;
    fdp_error_format(kModule, __LINE__, kFdpFatal,
                     "Error: Unable to open compiled objective file %s(%s)", name,
                     dos_error_text(rc));
    return nullptr;
  }
  field_missed = false;
  bool ok = read_body(obj);
  close_reader();
  return ok ? obj : nullptr;
}
