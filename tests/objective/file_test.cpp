// Compiled objective files: the layout the writer gives and the reader takes back.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "engine_fixture.h"
#include "objective/fdpbuild.h"
#include "objective/fdpcode.h"
#include "objective/fdpfile.h"
#include "platform/dos/errors.h"

namespace {

// The bytes are little-endian and the result is signed: FB FF becomes 0xFFFB, which is -5. The
// caller must see to it that `at + 1` lies inside the vector, since the indexing is not checked.
int16_t I16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int16_t>(b[at] | (b[at + 1] << 8));
}
// Each byte is widened to uint32_t before its shift, so that a top byte of 0x80 or more does not
// shift into the sign of an int.
int32_t I32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<int32_t>(uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 |
                              uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24);
}

using FileTest = EngineTest;

TEST_F(FileTest, EverySampleObjectiveRoundTripsByteForByte) {
  std::vector<std::string> names = SampleObjectives();
  ASSERT_GE(names.size(), 6u);
  EXPECT_NE(std::find(names.begin(), names.end(), "fdp18_07.obj"), names.end());
  for (const std::string& name : names) {
    // Each objective is read into empty pools, so one sample's records cannot affect how the next
    // is numbered.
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
    // The copied sample has to go first: if it stayed, the comparison below would pass even if the
    // writer had put its file elsewhere or written nothing.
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
  b.AddAnswer(1, 1, {{None, 0, 0}, {Whole, 2, 0}, {None, 0, 0}});
  b.AddAnswer(-1, 5, {{Whole, 1, 0}, {Numerator, 2, 0}, {Denominator, 3, 0}});
  ASSERT_EQ(write_objective(b.objective(), "size.obj"), 0);
  std::vector<uint8_t> f = ReadBytes("size.obj");
  // 312 bytes are the header and its counts, then come 2 bytes per operand type, 6 per answer and
  // 6 per field record. Only fields other than None are stored, 1 for the first answer and 3 for
  // the second, so the size is 312 + 4 + 12 + 24 = 352.
  ASSERT_EQ(f.size(), 312u + 2 * 2 + 6 * 2 + 6 * (1 + 3));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(f.data())), "size");
  EXPECT_EQ(I16(f, 296), Reciprocal);
  EXPECT_EQ(I16(f, 300), 12);
  EXPECT_EQ(I16(f, 304), 2);
  EXPECT_EQ(I16(f, 308), Fraction);
  // First answer: operand 1, flags 1, one field record (index 1, Whole, 2 digits).
  const int16_t first[] = {2, 1, 1, 1, 1, Whole, 2};
  // The two operand types fill 306 to 309, so the leading 2 at 310 is the number of answers and
  // the first answer's own values start at 312.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(I16(f, 310 + 2 * i), first[i]) << i;

  reset_engine();
  Objective* obj = read_objective("size.obj");
  ASSERT_NE(obj, nullptr);
  const Answer_t& a = obj->AnswerOperand[0];
  // This counts stored records and is not the highest index in use. The single record carries its
  // index, 1, so the reader must put it in the middle place and leave None on both sides.
  EXPECT_EQ(a.num_answer_fields, 1);
  EXPECT_EQ(a.AnswerFields[0].name, None);
  EXPECT_EQ(a.AnswerFields[1].name, Whole);
  EXPECT_EQ(a.AnswerFields[1].num_answer_digits, 2);
  EXPECT_EQ(a.AnswerFields[2].name, None);
  EXPECT_EQ(obj->AnswerOperand[1].OperandNum, -1);
  EXPECT_EQ(obj->AnswerOperand[1].Flags.Answer(), 1);
  EXPECT_EQ(obj->AnswerOperand[1].AnswerFields[2].num_answer_digits, 3);
}

// The assignment built here is (-5 + 9) + one of seven list values. The test walks the file record
// by record, so the order of the builder calls fixes each offset below.
TEST_F(FileTest, ExpressionsAreStoredByFunctionWithLiteralsOrNumbers) {
  ObjectiveBuilder b("expr", Addition, 1, 1, 1);
  b.AddOperand(WholeNumber);
  int c = b.ConstI(-5);
  int sum = b.Call("AddI", c, b.ConstI(9));
  int list = b.ValuesI({10, 20, 30, 40, 50, 60, 70});
  int pick = b.Call("ChooseValueFromListI", b.ConstI(7), list);
  b.Set(0, "whole", b.Call("AddI", sum, pick));
  ASSERT_TRUE(b.ok());
  ASSERT_EQ(write_objective(b.objective(), "expr.obj"), 0);
  std::vector<uint8_t> f = ReadBytes("expr.obj");
  size_t at = 306 + 2 + 2 + 2;  // one operand type, no answers
  EXPECT_EQ(I16(f, at - 2), 1) << "NumAssignments";
  // Skips the one assignment record, which takes 10 bytes.
  at += 10;
  EXPECT_EQ(I16(f, at), b.objective()->NumExpressions);
  at += 2;
  EXPECT_EQ(I32(f, at), kFnConstantValueI);
  EXPECT_EQ(I32(f, at + 4), -5);
  at += 8;
  // A constant's record is 8 bytes, the function and its literal. The checks at `at + 8` therefore
  // skip the constant 9 and look at the 12-byte AddI record, whose arguments are expression
  // numbers: c, and 1 for the constant 9.
  EXPECT_EQ(I32(f, at + 8), kFnAddI);
  EXPECT_EQ(I32(f, at + 12), c);
  EXPECT_EQ(I32(f, at + 16), 1);
  at += 8 + 12;
  // A values slot is 16 bytes, a -1 and room for three values, so seven values need three slots:
  // 10 20 30, 40 50 60, and 70. The loop leaves `at` behind them, hence the 48 subtracted below.
  for (int slot = 0; slot < 3; ++slot, at += 16) EXPECT_EQ(I32(f, at), -1) << "values slot " << slot;
  EXPECT_EQ(I32(f, at - 48 + 4), 10);
  EXPECT_EQ(I32(f, at - 48 + 16 + 4), 40);
  EXPECT_EQ(I32(f, at - 48 + 32 + 4), 70) << "the seventh value lies in the third slot";
  EXPECT_EQ(I32(f, at), kFnConstantValueI);
  EXPECT_EQ(I32(f, at + 8), kFnChooseValueFromListI);
  EXPECT_EQ(I32(f, at + 16), list) << "the list's first slot by number";

  // The reset also clears the values-list flags, so the ones found below were set by the reader
  // and not left by the builder.
  reset_engine();
  Objective* obj = read_objective("expr.obj");
  ASSERT_NE(obj, nullptr);
  for (int s = 0; s < 3; ++s) EXPECT_TRUE(is_values_list_slot(obj->StartExpressionNum + list + s));
  EXPECT_FALSE(is_values_list_slot(obj->StartExpressionNum + list + 3));
  eval_assignments(obj);
  int32_t whole = obj->Operands[0].Info.F.Whole;
  // The sum is 4 and the pick is 10 to 70 in tens, so only 14, 24 and so on up to 74 can come out.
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
  // The second copy starts further along in the pools, yet must give the same bytes: expression
  // numbers in the file count from the objective's own start, not from the start of the pool.
  ASSERT_EQ(write_objective(b, "second.obj"), 0);
  EXPECT_EQ(ReadBytes("second.obj"), ReadBytes("fdp18_07.obj"));
  clear_objective_data();
  Objective* c = read_objective("fdp18_07.obj");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->StartExpressionNum, 0);
}

// The first line of every report in `out`, in order.
std::vector<std::string> Reports(const std::string& out) {
  std::vector<std::string> lines;
  // 11 is the length of "FDP Error: ". A last report without a line end is still taken whole,
  // because substr stops at the end of the text.
  for (size_t at = out.find("FDP Error: "); at != std::string::npos; at = out.find("FDP Error: ", at + 1))
    lines.push_back(out.substr(at + 11, out.find('\n', at) - at - 11));
  return lines;
}

TEST_F(FileTest, EveryFieldThatCannotBeReadIsReportedAndGivesNoObjective) {
  CopySample("fdp18_07.obj");
  std::vector<uint8_t> good = ReadBytes("fdp18_07.obj");
  // 132 bytes are the 32 of the name and the first 100 of the 200 of the description.
  WriteBytes("short.obj", std::vector<uint8_t>(good.begin(), good.begin() + 132));
  WriteBytes("empty.obj", {});
  // Three bytes less leave one byte of the last four-byte argument.
  WriteBytes("cut.obj", std::vector<uint8_t>(good.begin(), good.end() - 3));
  ObjectiveBuilder b("ans", Addition, 1, 1, 1);
  b.AddOperand(WholeNumber);
  b.AddAnswer(0, 1, {{Whole, 2, 0}});
  ASSERT_EQ(write_objective(b.objective(), "ans.obj"), 0);
  std::vector<uint8_t> ans = ReadBytes("ans.obj");
  ans.resize(306 + 2 + 2);  // up to NumAnswers
  WriteBytes("ans.obj", ans);
  const std::string eof = "End of file reached reading objective file.";
  struct Case {
    const char* file;
    std::string first;  // the first report
    size_t ends;        // the reports of the end of the file that follow it
  } cases[] = {
      // The header's last seven fields and the three counts; no operand, answer or record
      // is read by a count that was not read.
      {"short.obj", "Error: Unable to read complete data of field Description(100/200)", 10},
      {"empty.obj", eof, 11},
      // The answer's three fields and the two counts.
      {"ans.obj", eof, 4},
      {"cut.obj", "Error: Unable to read complete data of field ExpressionArgument2(1/4)", 0},
      {"none.obj", "Error: Unable to open compiled objective file none.obj(No such file or directory)", 0},
  };
  for (const Case& c : cases) {
    reset_engine();
    // Starts as a non-null marker, so that a null afterwards can only have come from the reader.
    Objective* obj = reinterpret_cast<Objective*>(1);
    std::string out = captured([&] { obj = read_objective(c.file); });
    EXPECT_EQ(obj, nullptr) << c.file;
    std::vector<std::string> expected(1 + c.ends, eof);
    expected[0] = c.first;
    EXPECT_EQ(Reports(out), expected) << c.file << ": " << out;
    EXPECT_EQ(abt_calls, static_cast<int>(expected.size())) << c.file;
  }
}

// Writes the objective to "limit.obj" in a child whose files may not grow past `limit`
// bytes, as on a full disk; what the child printed. The writer's result goes to *rc.
std::string WriteWithFileSizeLimit(Objective* obj, rlim_t limit, int* rc) {
  // The limit is set in a child because it lasts for the rest of a process and would hamper the
  // later tests. The result comes back as the exit status, which carries only values from 0 to
  // 255.
  int out[2];
  if (::pipe(out) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 1);
    ::close(out[0]);
    std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the child
    const rlimit r{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &r);
    const int result = write_objective(obj, "limit.obj");
    // _exit does not flush stdio, so without this the reports still in the buffer would be lost.
    std::fflush(stdout);
    ::_exit(result);
  }
  ::close(out[1]);
  std::string text;
  char buf[4096];
  // Reads until the child's end of the pipe closes, and before waiting for the child: a child
  // blocked on a full pipe would never exit.
  for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<size_t>(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  *rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return text;
}

TEST_F(FileTest, EveryFieldThatCannotBeWrittenIsReportedAndTheFirstFailureIsTheResult) {
  ObjectiveBuilder b("x", Addition, 1, 1, 1);
  int rc = 0;
  std::string out = captured([&] { rc = write_objective(b.objective(), "nofolder\\x.obj"); });
  EXPECT_NE(rc, 0);
  EXPECT_EQ(Reports(out),
            std::vector<std::string>{"Error: Unable to open compiled objective file nofolder\\x.obj(Path not found)"});
  EXPECT_EQ(abt_calls, 1);

  // Room for the name and 8 bytes of the description: the writer goes on after each report.
  const char* const labels[] = {"Name", "Description", "HelpDescriptionFile", "HelpImageFile", "Type",
                                "NumProblems", "TimeLimit", "Accuracy", "NumOperands", "NumAnswers",
                                "NumAssignments", "NumExpressions"};
  std::vector<std::string> expected = {"Error: Unable to write complete data of field Description(8/200)"};
  // Starts at 2 because the name fits and the description has its own, partial report. With no
  // operands, answers or expressions, only the header fields and counts remain, ten in all.
  for (size_t i = 2; i < std::size(labels); ++i)
    expected.push_back(std::string("Error: Unable to write data of field ") + labels[i] + "(Write fault)");
  out = WriteWithFileSizeLimit(b.objective(), 40, &rc);
  // The result is the description's failure, and the failures after it must not replace it.
  EXPECT_EQ(rc, dos::kErrWriteFault);
  EXPECT_EQ(Reports(out), expected) << out;
  EXPECT_EQ(ReadBytes("limit.obj").size(), 40u);
}

}  // namespace
