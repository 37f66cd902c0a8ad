// Compiled objective files: the layout the writer gives and the reader takes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine_fixture.h"
#include "objective/fdpbuild.h"
#include "objective/fdpcode.h"
#include "objective/fdpfile.h"

namespace {

// Reads a little-endian 16-bit value. The cast restores the sign: bytes FF FF make 65535 and then
// -1. The caller must keep at + 1 inside b, as operator[] makes no check.
int16_t I16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}
// Each byte is widened to unsigned before its shift, since a byte of 0x80 or more shifted left by
// 24 would not fit a signed int.
int32_t I32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 |
                              uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24);
}

using FileTest = EngineTest;

TEST_F(FileTest, EverySampleObjectiveRoundTripsByteForByte) {
  std::vector<std::string> names = SampleObjectives();
  // An empty list would let the loop below pass without checking a single file.
  ASSERT_GE(names.size(), 6u);
  EXPECT_NE(std::find(names.begin(), names.end(), "fdp18_07.obj"), names.end());
  for (const std::string& name : names) {
    // Objectives that have been read stay in the pools until a clear, so each file starts with
    // empty ones.
    reset_engine();
    CopySample(name);
    std::vector<uint8_t> original = ReadBytes(name);
    std::string upper = name;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    Objective* obj = read_objective(upper.c_str());  // found without regard to case
    ASSERT_NE(obj, nullptr) << name;
    EXPECT_EQ(std::string("fdp") + obj->Name + ".obj", name);
    ASSERT_EQ(write_objective(obj, "copy.obj"), 0);
    EXPECT_EQ(ReadBytes("copy.obj"), original) << name;
    // With the sample gone, the ReadBytes below can find only what write_objective creates under
    // the name it builds from obj->Name.
    std::remove(name.c_str());
    ASSERT_EQ(write_objective(obj), 0) << "fdp<Name>.obj in the current folder";
    EXPECT_EQ(ReadBytes(name), original) << name;
  }
  EXPECT_EQ(abt_calls, 0);
}

TEST_F(FileTest, FixedPartOperandTypesAndAnswersHaveTheirSizes) {
  ObjectiveBuilder b("size", Reciprocal, 4, 12, 75);
  b.AddOperand(Fraction);
  b.AddOperand(Fraction);
  // Fields named None are not written. This answer has one named field, at index 1, so it gets one
  // record, while the next answer gets three.
  b.AddAnswer(1, 1, {{None, 0, 0}, {Whole, 2, 0}, {None, 0, 0}});
  b.AddAnswer(-1, 5, {{Whole, 1, 0}, {Numerator, 2, 0}, {Denominator, 3, 0}});
  ASSERT_EQ(write_objective(b.objective(), "size.obj"), 0);
  std::vector<uint8_t> f = ReadBytes("size.obj");
  // 308 bytes come before the operand types and two 2-byte counts, both zero here, end the file,
  // which makes 312. Two types add 4, two answer heads of 6 bytes add 12 and four field records of
  // 6 bytes add 24, for 352 in all.
  ASSERT_EQ(f.size(), 312u + 2 * 2 + 6 * 2 + 6 * (1 + 3));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data())), "size");
  EXPECT_EQ(I16(f, 296), Reciprocal);
  EXPECT_EQ(I16(f, 300), 12);
  EXPECT_EQ(I16(f, 304), 2);
  EXPECT_EQ(I16(f, 308), Fraction);
  // First answer: operand 1, flags 1, one field record (index 1, Whole, 2 digits).
  const int16_t first[] = {2, 1, 1, 1, 1, Whole, 2};
  // Offset 310 holds the second operand type, the leading 2 in the array. The answer begins at 312
  // with operand, flags and field count, and its record follows at 318.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(I16(f, 310 + 2 * i), first[i]) << i;

  reset_engine();
  Objective* obj = read_objective("size.obj");
  ASSERT_NE(obj, nullptr);
  const Answer_t& a = obj->AnswerOperand[0];
  EXPECT_EQ(a.num_answer_fields, 1);
  // The record carries its index, so the reader puts the field back at 1 and leaves None on both
  // sides of it.
  EXPECT_EQ(a.AnswerFields[0].name, None);
  EXPECT_EQ(a.AnswerFields[1].name, Whole);
  EXPECT_EQ(a.AnswerFields[1].num_answer_digits, 2);
  EXPECT_EQ(a.AnswerFields[2].name, None);
  EXPECT_EQ(obj->AnswerOperand[1].OperandNum, -1);
  EXPECT_EQ(obj->AnswerOperand[1].Flags.Answer(), 1);
  EXPECT_EQ(obj->AnswerOperand[1].AnswerFields[2].num_answer_digits, 3);
}

TEST_F(FileTest, ExpressionsAreStoredByFunctionWithLiteralsOrNumbers) {
  ObjectiveBuilder b("expr", Addition, 1, 1, 1);
  b.AddOperand(WholeNumber);
  int c = b.ConstI(-5);
  int sum = b.Call("AddI", c, b.ConstI(9));
  // Values are stored three to a slot, so seven take three slots: 10 to 30, 40 to 60, and 70
  // alone. The list is known by the number of its first slot.
  int list = b.ValuesI({10, 20, 30, 40, 50, 60, 70});
  int pick = b.Call("ChooseValueFromListI", b.ConstI(7), list);
  b.Set(0, "whole", b.Call("AddI", sum, pick));
  ASSERT_TRUE(b.ok());
  ASSERT_EQ(write_objective(b.objective(), "expr.obj"), 0);
  std::vector<uint8_t> f = ReadBytes("expr.obj");
  size_t at = 306 + 2 + 2 + 2;  // one operand type, no answers
  EXPECT_EQ(I16(f, at - 2), 1) << "NumAssignments";
  // The one assignment takes 10 bytes, and the expression count follows it.
  at += 10;
  EXPECT_EQ(I16(f, at), b.objective()->NumExpressions);
  at += 2;
  // Expressions differ in length: a constant takes 8 bytes (function, literal), a call 12
  // (function, two links) and a values slot 16 (-1, three values). The reads below step over them
  // in the order in which they were built.
  EXPECT_EQ(I32(f, at), kFnConstantValueI);
  EXPECT_EQ(I32(f, at + 4), -5);
  at += 8;
  EXPECT_EQ(I32(f, at + 8), kFnAddI);
  EXPECT_EQ(I32(f, at + 12), c);
  EXPECT_EQ(I32(f, at + 16), 1);
  // Skips the constant 9 (8 bytes) and the AddI node (12 bytes) to reach the first values slot.
  at += 8 + 12;
  for (int slot = 0; slot < 3; ++slot, at += 16) EXPECT_EQ(I32(f, at), -1) << "values slot " << slot;
  // The loop has moved at past three 16-byte slots, so at - 48 is the first of them again.
  EXPECT_EQ(I32(f, at - 48 + 4), 10);
  EXPECT_EQ(I32(f, at - 48 + 16 + 4), 40);
  EXPECT_EQ(I32(f, at - 48 + 32 + 4), 70) << "the seventh value lies in the third slot";
  EXPECT_EQ(I32(f, at), kFnConstantValueI);
  EXPECT_EQ(I32(f, at + 8), kFnChooseValueFromListI);
  EXPECT_EQ(I32(f, at + 16), list) << "the list's first slot by number";

  reset_engine();
  Objective* obj = read_objective("expr.obj");
  ASSERT_NE(obj, nullptr);
  // The reset cleared the values-list flags, so these must have been set again by reading the
  // file.
  for (int s = 0; s < 3; ++s) EXPECT_TRUE(is_values_list_slot(obj->StartExpressionNum + list + s));
  EXPECT_FALSE(is_values_list_slot(obj->StartExpressionNum + list + 3));
  eval_assignments(obj);
  int32_t whole = obj->Operands[0].Info.F.Whole;
  // The sum is -5 + 9 = 4 and the pick is one of 10 to 70, so the result is 14, 24 and so on up to
  // 74.
  EXPECT_TRUE(whole >= 14 && whole <= 74 && (whole - 4) % 10 == 0) << whole;
}

TEST_F(FileTest, ASecondCopyLiesAfterTheFirstUnlessThePoolsAreCleared) {
  CopySample("fdp18_07.obj");
  Objective* a = read_objective("fdp18_07.obj");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->StartExpressionNum, 0);
  Objective* b = read_objective("fdp18_07.obj");
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->StartExpressionNum, a->NumExpressions);
  EXPECT_EQ(b->StartAssignmentNum, a->NumAssignments);
  // This copy does not start at slot 0, yet it must give the same bytes, so expression numbers in
  // the file count from the objective's own start and not from the pool's.
  ASSERT_EQ(write_objective(b, "second.obj"), 0);
  EXPECT_EQ(ReadBytes("second.obj"), ReadBytes("fdp18_07.obj"));
  clear_objective_data();
  Objective* c = read_objective("fdp18_07.obj");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->StartExpressionNum, 0);
}

TEST_F(FileTest, ReadFailuresAreReportedAndGiveNoObjective) {
  CopySample("fdp18_07.obj");
  std::vector<uint8_t> good = ReadBytes("fdp18_07.obj");
  // Description starts at byte 32, so a file of 132 bytes holds 100 of its 200, the numbers in the
  // expected report.
  WriteBytes("short.obj", std::vector<uint8_t>(good.begin(), good.begin() + 132));
  WriteBytes("empty.obj", {});
  // The last three bytes belong to the final expression, so its argument comes up short.
  WriteBytes("cut.obj", std::vector<uint8_t>(good.begin(), good.end() - 3));
  struct Case {
    const char* file;
    const char* report;
  } cases[] = {
      {"short.obj", "FDP Error: Error: Unable to read complete data of field Description(100/200)\n"
                    "File: fdpread, Line: "},
      {"empty.obj", "FDP Error: End of file reached reading objective file.\n"},
      {"cut.obj", "Error: Unable to read complete data of field ExpressionArgument"},
      {"none.obj", "FDP Error: Error: Unable to open compiled objective file none.obj(No such file or directory)\n"},
  };
  for (const Case& c : cases) {
    reset_engine();
    Objective* obj = reinterpret_cast<Objective*>(1);
    std::string out = captured([&] { obj = read_objective(c.file); });
    EXPECT_EQ(obj, nullptr) << c.file;
    EXPECT_NE(out.find(c.report), std::string::npos) << c.file << ": " << out;
    // The search starts at 1 to pass over the report at the very beginning, so a hit would be a
    // second one.
    EXPECT_EQ(out.find("FDP Error", 1), std::string::npos) << "one report: " << out;
    EXPECT_EQ(abt_calls, 1) << c.file;
  }
}

TEST_F(FileTest, WriteFailureIsReportedWithItsCode) {
  ObjectiveBuilder b("x", Addition, 1, 1, 1);
  int rc = 0;
  // To a POSIX system a backslash is an ordinary character in a file name. The open fails only
  // because the path is taken as a folder and a file, while the report keeps the name as it was
  // given.
  std::string out = captured([&] { rc = write_objective(b.objective(), "nofolder\\x.obj"); });
  EXPECT_NE(rc, 0);
  EXPECT_NE(out.find("Error: Unable to open compiled objective file nofolder\\x.obj("), std::string::npos);
  EXPECT_EQ(abt_calls, 1);
}

}  // namespace
