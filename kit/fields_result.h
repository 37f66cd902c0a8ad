// What a field group's dispatch or wait ended with: the field that took the event, or a
// code when no field did.
#pragma once
#include <cstdint>

class Field;

// Codes of a result without a field.
constexpr int32_t kFieldsNone = 0;         // nothing taken; for a wait: it timed out
constexpr int32_t kFieldsKey = 1;          // a key that nobody took (Fields::GetKey reads it)
constexpr int32_t kFieldsCallBack = 1024;  // the poll call-back ended the wait
// A negative code is the result of a hot key's handler that asked to end the wait.

struct FieldsResult {
  Field* field = nullptr;      // the field that took the key or the click
  int32_t code = kFieldsNone;  // when field is null

  constexpr FieldsResult() = default;
  // A field that took the event is a result by itself.
  constexpr FieldsResult(Field* f) : field(f) {}
  static constexpr FieldsResult Code(int32_t c) {
    FieldsResult r;
    r.code = c;
    return r;
  }
  // Nothing taken (and, for a wait, the time-out).
  constexpr bool empty() const { return field == nullptr && code == kFieldsNone; }
};
