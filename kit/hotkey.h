// The hot-key table of a field group: keys that are taken, with their handler, before any
// field sees them.
#pragma once
#include <cstdint>

// One binding of the table (heap allocated, singly linked).
struct KeyFunc {
  int16_t key = 0;
  int (*eventfunc)() = nullptr;
  KeyFunc* next = nullptr;
};

class HotKey {
 public:
  // An empty table; mode 2 binds F1 (315) to instructions() and F5 (319) to
  // show_status(), F1 first in the list.
  explicit HotKey(int mode);
  ~HotKey();
  HotKey(const HotKey&) = delete;
  HotKey& operator=(const HotKey&) = delete;

  // Runs the handler bound to `key` and moves its entry to the head of the list: the
  // handler's result when negative, else 1; 0 when the key is not bound.
  int CheckKey(int key);
  // 1 when `key` is bound, else 0.
  int IsKey(int key) const;
  // Binds `key` to `handler` at the head of the list, replacing an older binding of it;
  // returns 0 (-26 when no memory is left for the entry).
  int AddKey(int key, int (*handler)());
  // Unbinds `key`: 0, or -1 when it was not bound.
  int RemoveKey(int key);

  // Head of the list; the most recently used or added binding comes first.
  KeyFunc* first = nullptr;
};
