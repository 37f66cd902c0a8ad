#include "kit/hotkey.h"

#include <new>

#include "kit/program.h"
#include "kit/sstatus.h"

namespace {

constexpr int kKeyF1 = 315;
constexpr int kKeyF5 = 319;

}  // namespace

HotKey::HotKey(int mode) {
  if (mode != 2) return;
  // Built tail first so that F1 heads the list. A binding that cannot be allocated is
  // left out; the rest of the table still works.
  KeyFunc* f5 = new (std::nothrow) KeyFunc;
  if (f5 != nullptr) {
    f5->key = kKeyF5;
    f5->eventfunc = show_status;
    first = f5;
  }
  KeyFunc* f1 = new (std::nothrow) KeyFunc;
  if (f1 != nullptr) {
    f1->key = kKeyF1;
    f1->eventfunc = instructions;
    f1->next = first;
    first = f1;
  }
}

HotKey::~HotKey() {
  while (first != nullptr) {
    KeyFunc* next = first->next;
    delete first;
    first = next;
  }
}

int HotKey::CheckKey(int key) {
  KeyFunc* prev = nullptr;
  KeyFunc* entry = first;
  while (entry != nullptr && entry->key != static_cast<int16_t>(key)) {
    prev = entry;
    entry = entry->next;
  }
  if (entry == nullptr) return 0;
  // The entry moves to the head before its handler runs, so the list is whole while the
  // handler may add or remove bindings, its own included; the entry is not touched
  // after the call, since the handler may have freed it.
  if (prev != nullptr) {
    prev->next = entry->next;
    entry->next = first;
    first = entry;
  }
  int (*handler)() = entry->eventfunc;
  const int r = handler != nullptr ? handler() : 0;
  return r < 0 ? r : 1;
}

int HotKey::IsKey(int key) const {
  for (const KeyFunc* entry = first; entry != nullptr; entry = entry->next) {
    if (entry->key == static_cast<int16_t>(key)) return 1;
  }
  return 0;
}
