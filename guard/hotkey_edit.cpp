// Adding and removing bindings of a field group's hot-key table.
#include <new>

#include "kit/hotkey.h"

int HotKey::AddKey(int key, int (*handler)()) {
  // Allocated before the old binding goes, so that with no memory left the table keeps
  // what it had.
  KeyFunc* entry = new (std::nothrow) KeyFunc;
  if (entry == nullptr) return -26;
  RemoveKey(key);
  entry->key = static_cast<int16_t>(key);
  entry->eventfunc = handler;
  entry->next = first;
  first = entry;
  return 0;
}

int HotKey::RemoveKey(int key) {
  KeyFunc* prev = nullptr;
  for (KeyFunc* entry = first; entry != nullptr; prev = entry, entry = entry->next) {
    if (entry->key != static_cast<int16_t>(key)) continue;
    (prev != nullptr ? prev->next : first) = entry->next;
    delete entry;
    return 0;
  }
  return -1;
}
