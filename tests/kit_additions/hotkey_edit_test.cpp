// Adding and removing hot keys, also from inside a running handler.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "kit/hotkey.h"

namespace {

std::vector<int> Keys(const HotKey& table) {
  std::vector<int> keys;
  // The limit of 100 ends the walk even if the list has been linked into a circle; the caller
  // treats 100 keys as that fault.
  for (const KeyFunc* e = table.first; e != nullptr && keys.size() < 100; e = e->next) {
    keys.push_back(e->key);
  }
  return keys;
}

// Handlers take no arguments, so they reach the table under test through this pointer. It must be
// set before CheckKey runs them.
HotKey* g_table = nullptr;
std::vector<char> g_ran;

int A() { g_ran.push_back('A'); return 0; }
int B() { g_ran.push_back('B'); return 0; }
// The binding is removed while CheckKey is still running it, so CheckKey must cope with its
// current entry being gone when the handler returns.
int RemovesItself() { g_ran.push_back('r'); g_table->RemoveKey('x'); return 0; }
int RebindsItself() { g_ran.push_back('b'); g_table->AddKey('x', B); return -3; }
int RemovesAnother() { g_ran.push_back('o'); g_table->RemoveKey('a'); return 0; }
int AddsAnother() { g_ran.push_back('n'); g_table->AddKey('n', A); return 0; }
int RemovesAll() {
  g_ran.push_back('*');
  for (int k : {'a', 'x', 'c'}) g_table->RemoveKey(k);
  return 0;
}

}  // namespace

TEST(HotKeyEdit, AddPutsNewestFirstAndReplacesAnOldBinding) {
  HotKey table(0);
  EXPECT_EQ(table.AddKey('a', A), 0);
  EXPECT_EQ(table.AddKey('b', A), 0);
  // Binding 'a' again leaves one entry and moves it to the front: the order is a, b, although b
  // was added after the first a.
  EXPECT_EQ(table.AddKey('a', B), 0);
  EXPECT_EQ(Keys(table), (std::vector<int>{'a', 'b'}));
  g_ran.clear();
  table.CheckKey('a');
  EXPECT_EQ(g_ran, std::vector<char>{'B'});
}

TEST(HotKeyEdit, RemoveUnbindsOrReportsAnUnboundKey) {
  // A table made with 2 starts with the keys 315 and 319, as the removals below show.
  HotKey table(2);
  EXPECT_EQ(table.RemoveKey('z'), -1);
  EXPECT_EQ(table.RemoveKey(319), 0);
  EXPECT_EQ(Keys(table), std::vector<int>{315});
  EXPECT_EQ(table.RemoveKey(319), -1);
  EXPECT_EQ(table.RemoveKey(315), 0);
  EXPECT_EQ(table.first, nullptr);
}

// A handler may change the table it was called from; afterwards the table is whole and
// holds exactly what the handler left in it.
TEST(HotKeyEdit, HandlerMayAddAndRemoveBindingsOfItsOwnTable) {
  struct Case {
    int (*handler)();
    int result;
    std::vector<int> keys_after;   // as a set, sorted
    char x_runs_next;              // what 'x' runs afterwards (0: unbound)
  };
  // A handler's 0 comes out of CheckKey as 1, because 0 there means the key is unbound; any other
  // value, such as -3, is passed on unchanged.
  const Case cases[] = {
      {RemovesItself, 1, {'a', 'c'}, 0},
      {RebindsItself, -3, {'a', 'c', 'x'}, 'B'},
      {RemovesAnother, 1, {'c', 'x'}, 'o'},
      {AddsAnother, 1, {'a', 'c', 'n', 'x'}, 'n'},
      {RemovesAll, 1, {}, 0},
  };
  for (const Case& c : cases) {
    HotKey table(0);
    g_table = &table;
    // Newest first, the list runs a, x, c. That puts x in the middle, so removing it has to join a
    // neighbour on each side.
    table.AddKey('c', A);
    table.AddKey('x', c.handler);
    table.AddKey('a', A);
    g_ran.clear();
    EXPECT_EQ(table.CheckKey('x'), c.result);
    std::vector<int> keys = Keys(table);
    ASSERT_LT(keys.size(), 100u) << "the list runs in a circle";
    // Only the set of keys matters here, as rebinding and adding change the order.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, c.keys_after);
    g_ran.clear();
    // The second press shows which handler is really bound now: after RebindsItself it must log
    // 'B', not 'b'.
    EXPECT_EQ(table.CheckKey('x') != 0, c.x_runs_next != 0);
    if (c.x_runs_next != 0) {
      ASSERT_FALSE(g_ran.empty());
      EXPECT_EQ(g_ran[0], c.x_runs_next);
    }
  }
  g_table = nullptr;
}
