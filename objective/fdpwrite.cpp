/*
 * Turns an objective held in the pools into a flat byte stream on disk. The public calls check
 * that the counts fit, create the file, write the body field by field and close it. Links between
 * assignments and expressions leave as numbers counted from the objective's own first expression,
 * so the file does not depend on where the objective sat in the pools. The handle and the first
 * failure are shared state of the file, so one objective is written at a time. The stream has no
 * field tags, so order and widths must match what read_objective expects.
 */
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "objective/dostext.h"
#include "objective/fdpcode.h"
#include "objective/fdperror.h"
#include "objective/fdpfile.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"

namespace {
constexpr const char* kModule = "fdpwrite";

// The writer's own handle and the first failure of the file being written.
int write_handle = -1;
int write_error = dos::kOk;

// Writes one field. A field that cannot be written whole is reported, and where the report
// returns (the tool) the writing goes on with the next field; the first failure is kept as
// the result, so that a file with a field missing is never taken for a good one.
void write_field(const char* label, const void* buf, uint32_t size) {
  uint32_t done = 0;
  int rc = dos::write(write_handle, buf, size, &done);
  if (rc != dos::kOk && done == 0) {
    fdp_error_format(kModule, __LINE__, kFdpFatal, "Error: Unable to write data of field %s(%s)\n",
                     label, dos_error_text(rc));
    // Later failures do not replace the first, which is the one the caller gets.
    if (write_error == dos::kOk) write_error = rc;
    return;
  }
  if (done < size) {
    fdp_error_format(kModule, __LINE__, kFdpFatal,
                     "Error: Unable to write complete data of field %s(%d/%d)\n", label,
                     static_cast<int>(done), static_cast<int>(size));
    // A short count that comes with kOk still has to end as a failure, hence the substitute code.
    if (write_error == dos::kOk) write_error = rc != dos::kOk ? rc : dos::kErrWriteFault;
  }
}

// Low byte first, whatever the host's order; -2 goes out as FE FF, and read16 restores the sign.
void write16(const char* label, int v) {
  uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
  write_field(label, b, 2);
}

void write32(const char* label, int32_t v) {
  uint32_t u = static_cast<uint32_t>(v);
  uint8_t b[4] = {static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8),
                  static_cast<uint8_t>(u >> 16), static_cast<uint8_t>(u >> 24)};
  write_field(label, b, 4);
}

// The expression number of a link, counted from the objective's first expression.
int32_t number_of(const Objective* obj, Argument_t a) {
  // A link holds the pool slot plus one, with 0 for no link. With StartExpressionNum 40, expr 43
  // is slot 42 and gives 2. The -1 of an empty link is refused by the reader's link_number.
  return a.expr == 0 ? -1 : a.expr - 1 - obj->StartExpressionNum;
}

void write_body(const Objective* obj) {
  write_field("Name", obj->Name, sizeof obj->Name);
  write_field("Description", obj->Description, sizeof obj->Description);
  write_field("HelpDescriptionFile", obj->HelpDescriptionFile, sizeof obj->HelpDescriptionFile);
  write_field("HelpImageFile", obj->HelpImageFile, sizeof obj->HelpImageFile);
  write16("Type", obj->Type);
  write16("NumProblems", obj->NumProblems);
  write16("TimeLimit", obj->TimeLimit);
  write16("Accuracy", obj->Accuracy);
  write16("NumOperands", obj->NumOperands);
  for (int i = 0; i < obj->NumOperands; ++i) write16("OperandType", obj->Operands[i].Type);

  write16("NumAnswers", obj->NumAnswers);
  for (int i = 0; i < obj->NumAnswers; ++i) {
    const Answer_t& a = obj->AnswerOperand[i];
    int fields = 0;
    // The count must equal the number of records the loop below writes, so both test the name
    // against None.
    for (const AnswerField_t& f : a.AnswerFields) fields += f.name != None;
    write16("AnswerOperandNum", a.OperandNum);
    write16("AnswerFlags", a.Flags.word);
    write16("AnswerNumAnswerFields", fields);
    for (int k = 0; k < kMaxAnswerFields; ++k) {
      const AnswerField_t& f = a.AnswerFields[k];
      if (f.name == None) continue;
      // Unnamed entries are skipped, so each record carries its place: with entries 0 and 2 named,
      // the count is 2 and the indexes 0 and 2.
      write16("AnswerFieldIndex", k);
      write16("AnswerAnswerFieldName", f.name);
      write16("AnswerAnswerFieldNumAnswerDigits", f.num_answer_digits);
    }
  }

  write16("NumAssignments", obj->NumAssignments);
  for (int i = 0; i < obj->NumAssignments; ++i) {
    // Taken as a contiguous run of the pool, not by following the next links.
    const Assignment& a = assignment_data_list[obj->StartAssignmentNum + i];
    write16("AssignmentFunctionNum", a.fn);
    write32("AssignmentVariableExpr", number_of(obj, a.variable));
    write32("AssignmentValueExpr", number_of(obj, a.value));
  }

  write16("NumExpressions", obj->NumExpressions);
  for (int i = 0; i < obj->NumExpressions; ++i) {
    int slot = obj->StartExpressionNum + i;
    const Expression& e = expression_data_list[slot];
    if (is_values_list_slot(slot)) {
      // A negative function number tells the reader that a raw record of kExpressionSize bytes
      // follows instead of arguments.
      write32("ValuesMarkerWrite", -1);
      write_field("ValuesExpressionWrite", &e, kExpressionSize);
      continue;
    }
    write32("ExpressionFunctionNum", e.fn);
    // A number outside the table counts as no arguments, which keeps function_names from being
    // indexed out of range.
    int count = (e.fn >= 0 && e.fn < num_functions) ? function_names[e.fn].num_args : 0;
    // Literal arguments go out unchanged; others are links and become expression numbers. The
    // reader makes the same choice from the function number.
    bool literal = function_takes_literals(e.fn);
    if (count >= 1) write32("ExpressionArgument1", literal ? e.arg1.value.i : number_of(obj, e.arg1));
    if (count >= 2) write32("ExpressionArgument2", literal ? e.arg2.value.i : number_of(obj, e.arg2));
  }
}

// Whether the objective's counts and runs fit the records and pools they index.
bool writable(const Objective* obj) {
  const char* what = nullptr;
  if (obj->NumOperands < 0 || obj->NumOperands > kMaxOperands) what = "NumOperands";
  else if (obj->NumAnswers < 0 || obj->NumAnswers > kMaxAnswers) what = "NumAnswers";
  else if (obj->NumAssignments < 0 || obj->StartAssignmentNum < 0 ||
           obj->StartAssignmentNum + obj->NumAssignments > kAssignmentPoolSize) what = "NumAssignments";
  else if (obj->NumExpressions < 0 || obj->StartExpressionNum < 0 ||
           obj->StartExpressionNum + obj->NumExpressions > kExpressionPoolSize) what = "NumExpressions";
  // A run that ends exactly at the pool's end is accepted.
  if (!what) return true;
  fdp_error_format(kModule, __LINE__, kFdpFatal, "Error: Invalid %s of objective %.32s\n", what,
                   obj->Name);
  return false;
}

}  // namespace

int write_objective(Objective* obj, const char* path) {
  // Checked before dos::create, which truncates, so a refused objective leaves an existing file as
  // it was.
  if (!writable(obj)) return dos::kErrInvalidFunction;
  int rc = dos::create(path, 0, dos::kShareCompat, &write_handle);
  if (rc != dos::kOk) {
    write_handle = -1;
    fdp_error_format(kModule, __LINE__, kFdpFatal,
                     "Error: Unable to open compiled objective file %s(%s)\n", path,
                     dos_error_text(rc));
    return rc;
  }
  // Cleared for each file, or a failure of an earlier one would be returned here.
  write_error = dos::kOk;
  write_body(obj);
  int close_rc = dos::close(write_handle);
  write_handle = -1;
  // A failed close counts only when every field was written without a recorded failure.
  return write_error != dos::kOk ? write_error : close_rc;
}

int write_objective(Objective* obj) {
  char name[48];
  // The precision stops at the array's end even if Name has no terminator.
  std::snprintf(name, sizeof name, "fdp%.*s.%s", static_cast<int>(strnlen(obj->Name, sizeof obj->Name)),
                obj->Name, "obj");
  return write_objective(obj, name);
}
