#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "games/tiles/parser.h"
#include "tests/tiles/board_fixture.h"

namespace {

using tiletest::ClearBoard;
using tiletest::Lay;

struct Reading {
  int type;
  double value;
  int length;
  int wild_value;
  int op_mark;
};

struct Case {
  const char* line;
  int count;  // cells in the run (0: all of the line)
  int result;
  std::vector<Reading> readings;
};

constexpr int W = Wildcard_tk;

class ParserTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { ClearBoard(); }
  void TearDown() override { ClearBoard(); }
};

void ExpectReading(const TessraExpression_t& got, const Reading& want, size_t i) {
  SCOPED_TRACE("reading " + std::to_string(i));
  EXPECT_EQ(got.type, want.type);
  if (is_integer_type(want.type)) {
    EXPECT_EQ(got.value.l, static_cast<int32_t>(want.value));
  }
  if (is_real_type(want.type)) {
    EXPECT_NEAR(got.value.f, want.value, 1e-5);
  }
  EXPECT_EQ(got.length, want.length);
  EXPECT_EQ(got.wild_value, want.wild_value);
  EXPECT_EQ(got.op_mark, want.op_mark);
  EXPECT_EQ(got.column, 0);
  EXPECT_EQ(got.row, 5);
}

TEST_P(ParserTest, ReadsEveryReadingOfARun) {
  const Case& c = GetParam();
  const int cells = Lay(c.line, 0, 5, 6);
  start_token_cursor(0, 5, c.count != 0 ? c.count : cells, 6);
  TessraExprList list{TessraExpression_t{}};
  EXPECT_EQ(do_parse(&list), c.result);
  ASSERT_EQ(list.size(), c.readings.size());
  for (size_t i = 0; i < list.size(); ++i) ExpectReading(list[i], c.readings[i], i);
}

constexpr int IL = IntLiteral_tk, IR = IntResult_tk, WR = WildcardResult_tk, RR = RealResult_tk;

INSTANTIATE_TEST_SUITE_P(
    Runs, ParserTest,
    ::testing::Values(
        Case{"3 + 4", 0, 0, {{IR, 7, 3, 0, 0}}},
        Case{"1 2", 0, 0, {{IL, 12, 2, 0, 0}}},
        // A join scales by the tiles on its right, not by their digits.
        Case{"12 5", 0, 0, {{IL, 125, 2, 0, 0}}},
        Case{"5 12", 0, 0, {{IL, 62, 2, 0, 0}}},
        Case{"1 2 3 + 4", 0, 0, {{IR, 127, 5, 0, 0}}},
        Case{"7 / 2", 0, 0, {{IR, 3, 3, 0, 0}}},
        Case{"-7 / 2", 0, 0, {{IR, -3, 3, 0, 0}}},
        Case{"7 / 0", 0, 3, {}},
        Case{"2 + 3 * 4", 0, 0, {{IR, 14, 5, 0, 0}}},
        Case{"8 - 3 - 2", 0, 0, {{IR, 3, 5, 0, 0}}},
        Case{"2147483647 + 1", 0, 0, {{IR, -2147483648.0, 3, 0, 0}}},
        Case{"2.5 * 2", 0, 0, {{RR, 5.0, 3, 0, 0}}},
        Case{"1 / 0.000001", 0, 3, {}},
        Case{"3 ? 4", 0, 0, {{IR, 7, 3, 0, W}, {IR, -1, 3, 0, W}, {IR, 12, 3, 0, W}, {IR, 0, 3, 0, W}}},
        // A wildcard times or into zero is a computed zero; a wildcard over zero fails.
        Case{"? * 0", 0, 0, {{IR, 0, 3, 1, 0}}},
        Case{"0 * ?", 0, 0, {{IR, 0, 3, 1, 0}}},
        Case{"0 / ?", 0, 0, {{IR, 0, 3, 1, 0}}},
        Case{"? / 0", 0, 3, {}},
        Case{"? + 4", 0, 0, {{WR, 0, 3, 1, 0}}},
        Case{"? ? 4", 0, 0, {{WR, 0, 3, 1, 0}, {WR, 0, 3, 1, 0}, {WR, 0, 3, 1, 0}, {WR, 0, 3, 1, 0}}},
        Case{"4 / 5 * 7", 0, 0, {{IR, 0, 5, 0, 0}}},
        // Failures: an operand missing at the end of the run, an operator first, a gap,
        // tokens left over; a division by zero among good readings drops only that one.
        Case{"3 + =", 2, 2, {}},
        Case{"+ 3", 0, 1, {}},
        Case{"3 . 4", 0, 1, {}},
        Case{"3 4 =", 0, 1, {}},
        Case{"3 ? 0", 0, 0, {{IR, 3, 3, 0, W}, {IR, 3, 3, 0, W}, {IR, 0, 3, 0, W}}},
        Case{"?", 0, 0, {{W, 0, 1, 1, 0}}}));

TEST(ParserBacktracking, TwoWildcardOperatorsGiveSixteenReadingsInOrder) {
  ClearBoard();
  Lay("3 ? 4 ? 5", 0, 5, 6);
  ASSERT_EQ(start_token_cursor(0, 5, 5, 6), 1);
  TessraExprList list;
  ASSERT_EQ(do_parse(&list), 0);
  // The wildcard nearest the end changes fastest: + - * / for each of + - * / before it.
  const std::vector<int32_t> want = {12, 2, 23, 3, 4, -6, -17, 3, 17, 7, 60, 2, 5, -5, 0, 0};
  ASSERT_EQ(list.size(), want.size());
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(list[i].value.l, want[i]) << "reading " << i;
    EXPECT_EQ(list[i].length, 5);
    EXPECT_EQ(list[i].op_mark, Wildcard_tk);
  }
  // Parsing again starts from clean stacks.
  Lay("6 - 1", 0, 6, 6);
  ASSERT_EQ(start_token_cursor(0, 6, 3, 6), 1);
  ASSERT_EQ(do_parse(&list), 0);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].value.l, 5);
  ClearBoard();
}

TEST(ParserCursor, RunsMustStartAndEndOnATileThatIsNoEqualSign) {
  ClearBoard();
  Lay("3 + 4 = 7", 0, 0, 6);
  EXPECT_EQ(start_token_cursor(0, 0, 3, 6), 1);
  EXPECT_EQ(start_token_cursor(0, 0, 4, 6), 0);   // ends on =
  EXPECT_EQ(start_token_cursor(0, 0, 5, 6), 1);   // an = inside is the parser's business
  EXPECT_EQ(start_token_cursor(0, 0, 6, 6), 0);   // ends on an empty cell
  EXPECT_EQ(start_token_cursor(0, 1, 1, 6), 0);   // starts on an empty cell
  EXPECT_EQ(start_token_cursor(0, 0, 2, 2), 0);   // runs off the board
  EXPECT_EQ(start_token_cursor(4, 0, 5, 2), 1);   // read backwards: 7 = 4 + 3
  EXPECT_EQ(start_token_cursor(0, 0, 0, 6), 0);
  // A vertical run reads down the column.
  Lay("8 - 3", 5, 3, 4);
  ASSERT_EQ(start_token_cursor(5, 3, 3, 4), 1);
  TessraExprList list;
  ASSERT_EQ(do_parse(&list), 0);
  EXPECT_EQ(list.at(0).value.l, 5);
  ClearBoard();
}

TEST(ValueEqual, WildcardsMatchAnythingIntegersExactlyRealsWithinTolerance) {
  auto e = [](int type, double v) {
    TessraExpression_t x;
    x.type = static_cast<int16_t>(type);
    if (is_real_type(type)) x.value.f = static_cast<float>(v);
    else x.value.l = static_cast<int32_t>(v);
    return x;
  };
  EXPECT_EQ(value_equal(e(WR, 0), e(IL, 99)), 1);
  EXPECT_EQ(value_equal(e(IR, 5), e(W, 0)), 1);
  EXPECT_EQ(value_equal(e(IL, 12), e(IR, 12)), 1);
  EXPECT_EQ(value_equal(e(IL, 12), e(IR, 13)), 0);
  EXPECT_EQ(value_equal(e(RR, 2.5), e(RealLiteral_tk, 2.500001)), 1);
  EXPECT_EQ(value_equal(e(RR, 2.5), e(RealLiteral_tk, 2.6)), 0);
}

}  // namespace
