// The hot-key table: the standard bindings, the search, the results and the move of a
// used entry to the head of the list.
#include <gtest/gtest.h>

#include <vector>

#include "kit/hotkey.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

std::vector<int> Keys(const HotKey& table) {
  std::vector<int> keys;
  for (const KeyFunc* e = table.first; e != nullptr && keys.size() < 100; e = e->next) {
    keys.push_back(e->key);
  }
  return keys;
}

// Appends a binding at the tail, as a table built over time would hold it.
void Append(HotKey& table, int key, int (*handler)()) {
  KeyFunc** tail = &table.first;
  while (*tail != nullptr) tail = &(*tail)->next;
  *tail = new KeyFunc{static_cast<int16_t>(key), handler, nullptr};
}

int ReturnsMinus5() { return -5; }
int ReturnsZero() { return 0; }
int ReturnsSeven() { return 7; }

}  // namespace

TEST(HotKeyTable, StandardModeBindsF1ThenF5AndOtherModesNothing) {
  HotKey standard(2);
  EXPECT_EQ(Keys(standard), (std::vector<int>{315, 319}));
  HotKey plain(0);
  EXPECT_EQ(plain.first, nullptr);
  EXPECT_EQ(plain.CheckKey(315), 0);
}

TEST(HotKeyTable, StandardBindingsCallHelpAndStatus) {
  fieldtest::calls() = fieldtest::Calls();
  HotKey standard(2);
  EXPECT_EQ(standard.CheckKey(315), 1);
  EXPECT_EQ(standard.CheckKey(319), 1);
  EXPECT_EQ(fieldtest::calls().instructions, 1);
  EXPECT_EQ(fieldtest::calls().status, 1);
}

TEST(HotKeyTable, ResultIsNegativeHandlerResultElseOne) {
  HotKey table(0);
  Append(table, 'a', ReturnsMinus5);
  Append(table, 'b', ReturnsZero);
  Append(table, 'c', ReturnsSeven);
  Append(table, 'd', nullptr);
  EXPECT_EQ(table.CheckKey('a'), -5);
  EXPECT_EQ(table.CheckKey('b'), 1);
  EXPECT_EQ(table.CheckKey('c'), 1);
  EXPECT_EQ(table.CheckKey('d'), 1);
  EXPECT_EQ(table.CheckKey('e'), 0);
  EXPECT_EQ(table.IsKey('c'), 1);
  EXPECT_EQ(table.IsKey('e'), 0);
}

TEST(HotKeyTable, UsedEntryMovesToHeadAndTheRestKeepTheirOrder) {
  HotKey table(0);
  for (int k : {'a', 'b', 'c', 'd'}) Append(table, k, ReturnsZero);
  table.CheckKey('c');
  EXPECT_EQ(Keys(table), (std::vector<int>{'c', 'a', 'b', 'd'}));
  table.CheckKey('c');
  EXPECT_EQ(Keys(table), (std::vector<int>{'c', 'a', 'b', 'd'}));
  table.CheckKey('d');
  EXPECT_EQ(Keys(table), (std::vector<int>{'d', 'c', 'a', 'b'}));
}

TEST(HotKeyTable, KeysCompareAsSixteenBitCodes) {
  HotKey table(0);
  Append(table, 336, ReturnsZero);  // Down
  EXPECT_EQ(table.CheckKey(336), 1);
  EXPECT_EQ(table.CheckKey(336 - 256), 0);  // 'P': the same scan code, no match
}
