// Compiled objectives outside the format's limits: each is refused with a fatal report
// before anything is stored outside the records or called outside the tables.
#include <gtest/gtest.h>

#include <functional>

#include "engine_fixture.h"
#include "objective/fdpbuild.h"
#include "objective/fdpcode.h"
#include "objective/fdpfile.h"

namespace {

// Numbers of the fixture's expressions that the corruptions aim at.
struct Nodes {
  // Numbers count from the objective's first expression, not from the start of the shared pool;
  // Node and Link add StartExpressionNum.
  int range, oprnd_ref, temp_ref, list, choose, exclude, list_end;
};

// Overwrites two bytes in place, low byte first, so the file keeps its length and later offsets
// still hold. A negative value goes in as two's complement: -1 becomes FF FF. The caller must keep
// at + 1 inside the vector.
void Put16(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v);
  b[at + 1] = static_cast<uint8_t>(v >> 8);
}

class BadFileTest : public EngineTest {
 protected:
  // Writes the fixture objective, changed in memory by `corrupt` first, and gives its bytes.
  std::vector<uint8_t> Fixture(const std::function<void(Objective*, const Nodes&)>& corrupt) {
    // Starts from a clean engine, so nothing left by an earlier case shares the pools with the
    // objective built here.
    reset_engine();
    ObjectiveBuilder b("bad", Addition, 5, 10, 80);
    b.AddOperand(Fraction);
    b.AddOperand(Fraction);
    b.AddOperand(WholeNumber);
    b.AddAnswer(2, 1, {{Whole, 3, 0}});
    Nodes n{};
    n.range = b.Call("Range", b.ConstI(1), b.ConstI(9));
    b.Set(0, "numer", n.range);
    n.temp_ref = b.TempRef(0);
    b.AssignI(n.temp_ref, b.OperandValue(0, "numer"));
    n.list = b.ValuesI({4, 5, 6});
    n.choose = b.Call("ChooseValueFromListI", b.ConstI(3), n.list);
    b.Set(2, "whole", n.choose);
    n.exclude = b.Call3("RangeExclude", b.ConstI(1), b.ConstI(9), b.ConstI(5));
    // The three-argument call keeps its further arguments in a list node, taken here to be the one
    // built directly before the call's own node.
    n.list_end = n.exclude - 1;
    b.Set(1, "numer", n.exclude);
    n.oprnd_ref = b.OperandRef(1, "denom");
    b.AssignI(n.oprnd_ref, b.ConstI(10));
    EXPECT_TRUE(b.ok());
    // The damage is done after the builder has reported success and before writing, so links and
    // node contents reach the file already wrong. The writer is expected to accept them; refusing
    // is left to the reader.
    corrupt(b.objective(), n);
    EXPECT_EQ(write_objective(b.objective(), "bad.obj"), 0);
    return ReadBytes("bad.obj");
  }
  // Refers straight into the shared pool, so a change lands in what write_objective writes. Use it
  // only before the next reset_engine.
  static Expression& Node(Objective* obj, int n) { return expression_data_list[obj->StartExpressionNum + n]; }
  // Takes numbers outside the objective on purpose: -1 and NumExpressions give links just before
  // and just past its nodes.
  static Argument_t Link(Objective* obj, int n) { return expression_link(obj->StartExpressionNum + n); }
};

// Guards the corruption cases: if the undamaged file were refused, they could pass for the wrong
// reason. The denominator of 10 comes from the last assignment, made through an operand reference,
// so that path survives writing and reading too.
TEST_F(BadFileTest, TheFixtureItselfIsGood) {
  Fixture([](Objective*, const Nodes&) {});
  reset_engine();
  Objective* obj = read_objective("bad.obj");
  ASSERT_NE(obj, nullptr);
  eval_assignments(obj);
  EXPECT_EQ(obj->Operands[1].Info.F.Denominator, 10);
  EXPECT_EQ(abt_calls, 0);
}

TEST_F(BadFileTest, CorruptionsAreRefused) {
  using Mem = std::function<void(Objective*, const Nodes&)>;
  using Bytes = std::function<void(std::vector<uint8_t>&)>;
  // A case damages the objective either in memory or in the written bytes; these two stand in for
  // the side left alone.
  const Mem none = [](Objective*, const Nodes&) {};
  const Bytes same = [](std::vector<uint8_t>&) {};
  // Byte offsets of the fixture: three operand types, then the answer.
  constexpr size_t kNumAnswers = 306 + 6, kAnswer = kNumAnswers + 2, kField = kAnswer + 6;
  // With operand types at 306, 308 and 310, the answer count falls at 312, the answer at 314, its
  // field at 320 and the assignment count at 326. Adding an operand, answer or answer field to the
  // fixture moves what follows it.
  struct Case {
    const char* what;
    Mem mem;
    Bytes bytes;
    // Matched as a part of the output. Where the text stops before the number, the case does not
    // depend on how many nodes the fixture builds.
    const char* report;
  } cases[] = {
      {"objective type 14", none, [](auto& f) { Put16(f, 296, 14); }, "Invalid Type(14)"},
      {"negative objective type", none, [](auto& f) { Put16(f, 296, -1); }, "Invalid Type(-1)"},
      {"six operands", none, [](auto& f) { Put16(f, 304, 6); }, "Invalid NumOperands(6)"},
      {"operand type 9", none, [](auto& f) { Put16(f, 308, 9); }, "Invalid OperandType(9)"},
      {"six answers", none, [](auto& f) { Put16(f, kNumAnswers, 6); }, "Invalid NumAnswers(6)"},
      {"answer on operand 3 of 3", none, [](auto& f) { Put16(f, kAnswer, 3); }, "Invalid AnswerOperandNum(3)"},
      {"answer on operand -4 of 3", none, [](auto& f) { Put16(f, kAnswer, -4); }, "Invalid AnswerOperandNum(-4)"},
      {"four answer fields", none, [](auto& f) { Put16(f, kAnswer + 4, 4); }, "Invalid AnswerNumAnswerFields(4)"},
      {"field index 3", none, [](auto& f) { Put16(f, kField, 3); }, "Invalid AnswerFieldNameIndex(3)"},
      {"field name 8", none, [](auto& f) { Put16(f, kField + 2, 8); }, "Invalid AnswerAnswerFieldName(8)"},
      {"20 answer digits", none, [](auto& f) { Put16(f, kField + 4, 20); }, "Invalid AnswerAnswerFieldNumAnswerDigits(20)"},
      {"negative assignment count", none, [](auto& f) { Put16(f, kField + 6, -1); }, "Invalid NumAssignments(-1)"},
      {"name without an end", none, [](auto& f) { std::fill(f.begin(), f.begin() + 32, 'A'); },
       "Field Name of objective file has no end"},
      {"assignment function 2", [](Objective* o, const Nodes&) { o->ParameterAssignments->fn = 2; }, same,
       "Invalid AssignmentFunctionNum(2)"},
      {"assignment value past the expressions",
       [](Objective* o, const Nodes&) { o->ParameterAssignments->value = Link(o, o->NumExpressions); }, same,
       "Invalid AssignmentValueExpr"},
      {"assignment variable before the expressions",
       [](Objective* o, const Nodes&) { o->ParameterAssignments->variable = Link(o, -1); }, same,
       "Invalid AssignmentVariableExpr(-1)"},
      {"function 43", [](Objective* o, const Nodes& n) { Node(o, n.range).fn = 43; }, same,
       "Invalid ExpressionFunction(43)"},
      {"argument past the expressions",
       [](Objective* o, const Nodes& n) { Node(o, n.range).arg2 = Link(o, o->NumExpressions + 3); }, same,
       "Invalid ExpressionArgument2"},
      {"operand 5", [](Objective* o, const Nodes& n) { Node(o, n.oprnd_ref).arg1.value.i = 5; }, same,
       "Invalid ExpressionArgument1(5)"},
      {"offset past the operand", [](Objective* o, const Nodes& n) { Node(o, n.oprnd_ref).arg2.value.i = 57; },
       same, "Invalid ExpressionArgument2(57)"},
      {"temporary 10", [](Objective* o, const Nodes& n) { Node(o, n.temp_ref).arg1.value.i = 10; }, same,
       "Invalid ExpressionArgument1(10)"},
      {"a node that is its own argument",
       [](Objective* o, const Nodes& n) { Node(o, n.range).arg1 = Link(o, n.range); }, same,
       "refer to themselves"},
      {"two nodes in a cycle",
       [](Objective* o, const Nodes& n) {
         // The loop closes through a link the fixture already has: range leads to exclude, exclude
         // to its list node, and the list node back to range.
         Node(o, n.range).arg1 = Link(o, n.exclude);
         Node(o, n.list_end).arg1 = Link(o, n.range);
       },
       same, "refer to themselves"},
      {"list function without a values list",
       [](Objective* o, const Nodes& n) { Node(o, n.choose).arg2 = Link(o, n.range); }, same,
       "Invalid ExpressionArgument2"},
      {"values list used as an expression",
       [](Objective* o, const Nodes& n) { Node(o, n.range).arg1 = Link(o, n.list); }, same,
       "Invalid ExpressionArgument1"},
      {"three arguments without a list node",
       [](Objective* o, const Nodes& n) { Node(o, n.exclude).arg2 = Link(o, n.range); }, same,
       "Invalid ExpressionArgument2"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> f = Fixture(c.mem);
    c.bytes(f);
    WriteBytes("bad.obj", f);
    // Drops the builder's objective from the pools, so the reader has only the file to work from.
    reset_engine();
    // A non-null start value that is never dereferenced: the null checked below can only come from
    // read_objective.
    Objective* obj = reinterpret_cast<Objective*>(1);
    std::string out = captured([&] { obj = read_objective("bad.obj"); });
    EXPECT_EQ(obj, nullptr) << c.what;
    EXPECT_NE(out.find(c.report), std::string::npos) << c.what << ": " << out;
    EXPECT_NE(out.find("File: fdpread, Line: "), std::string::npos) << c.what;
    // One report per file means the reader stops at the first fault; the count must start at zero
    // in each pass.
    EXPECT_EQ(abt_calls, 1) << c.what;
  }
}

TEST_F(BadFileTest, FullPoolsStopTheReader) {
  // The file is good, so only the raised pool counters can make the reads below fail.
  Fixture([](Objective*, const Nodes&) {});
  struct Case {
    int16_t* count;
    // Leaves one free assignment or three free expressions, fewer than the fixture needs, so the
    // pool runs out partway through the read.
    int16_t used;
    const char* report;
  } cases[] = {{&num_assignment_data, kAssignmentPoolSize - 1, "Too many assignments allocated(75)"},
               {&num_expression_data, kExpressionPoolSize - 3, "Too many expressions allocated(750)"}};
  for (const Case& c : cases) {
    // Must come before the counter is raised, as a reset afterwards would empty the pool again.
    reset_engine();
    *c.count = c.used;
    Objective* obj = reinterpret_cast<Objective*>(1);
    std::string out = captured([&] { obj = read_objective("bad.obj"); });
    EXPECT_EQ(obj, nullptr);
    EXPECT_NE(out.find(c.report), std::string::npos) << out;
    // The count ends exactly at the pool's size: the free slots were taken and none beyond. The
    // case is recognised by its `used` value, so the two values must stay different.
    EXPECT_EQ(*c.count, c.used == kAssignmentPoolSize - 1 ? kAssignmentPoolSize : kExpressionPoolSize);
  }
  // The reader's handle was closed: the next read works.
  reset_engine();
  EXPECT_NE(read_objective("bad.obj"), nullptr);
}

}  // namespace
