// Field: one clickable input field of a screen's field group (a button, an answer box, a
// drill problem, a graphic object).
#pragma once

#include "kit/rect.h"

class Fields;

class Field {
 public:
  // No links yet and a hit rectangle of 0 x 0.
  Field() = default;
  virtual ~Field() = default;
  Field(const Field&) = delete;
  Field& operator=(const Field&) = delete;

  // The field stops being the active one of its group.
  virtual void deactivate() = 0;
  // A mouse button went down inside the field at (x, y); non-zero = accepted.
  virtual int ClickWork(int x, int y) = 0;
  // A key for the active field; non-zero = taken.
  virtual int Key(int key) = 0;

  Field* next = nullptr;     // the next field of the group's list
  Rect hit;                  // the clickable rectangle
  Fields* fields = nullptr;  // the owning group
};
