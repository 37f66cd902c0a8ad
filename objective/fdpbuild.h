// Builds an objective in the pools from code, laid out as the reader lays out a compiled
// file: consecutive assignments and expressions from the pools' next free slots. The sample
// tree and the tests make their objectives with it. Nothing else may take pool slots while
// a builder is in use.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "objective/fdpdata.h"

class ObjectiveBuilder {
 public:
  // Takes the next objective slot and clears it.
  ObjectiveBuilder(const char* name, ObjectiveType_t type, int problems, int time_limit,
                   int accuracy);

  void Describe(const char* description, const char* help_file = "", const char* help_image = "");
  // Adds an operand; gives its number.
  int AddOperand(OperandType_t type);
  // Adds an answer on operand `operand` with up to three fields (name, digits) at indices 0..2.
  void AddAnswer(int operand, uint16_t flags, std::initializer_list<AnswerField_t> fields);

  // Expressions; each gives its expression number within the objective, -1 when the pool
  // is full.
  int ConstI(int32_t v);
  int ConstF(float v);
  // The byte offset of `field` of operand n's type.
  int FieldOffset(int n, const char* field);
  int OperandRef(int n, const char* field);
  int OperandValue(int n, const char* field);  // OprndValueI or OprndValueF by field type
  int TempRef(int k);
  int TempValueI(int k);
  int TempValueF(int k);
  // A node of the named function with two expression arguments (or one, b unused).
  int Call(const char* fn, int a, int b = -1);
  // A function of three or four arguments: its list nodes come first.
  int Call3(const char* fn, int a, int b, int c);
  int Call4(const char* fn, int a, int b, int c, int d);
  // A values list of longs or floats; gives the number of its first slot.
  int ValuesI(std::initializer_list<int32_t> values);
  int ValuesF(std::initializer_list<float> values);
  // A node with raw fields, for fixtures of faulty objectives.
  int Raw(int32_t fn, int32_t arg1, int32_t arg2);

  // Assignments, in evaluation order: operand field or temporary `variable` gets `value`.
  void AssignI(int variable, int value);
  void AssignF(int variable, int value);
  // Operand n's field gets the value, AssignI or AssignF by the field's type.
  void Set(int n, const char* field, int value);

  Objective* objective() { return obj_; }
  // Whether every part found its pool slot.
  bool ok() const { return ok_; }

 private:
  int Node(int32_t fn, Argument_t arg1, Argument_t arg2);
  int Values(const void* values, int count);
  int Link(int n) const;
  void Assign(int16_t fn, int variable, int value);

  Objective* obj_;
  Assignment* last_ = nullptr;
  bool ok_ = true;
};
