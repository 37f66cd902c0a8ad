// GRObject: a field of a field group whose picture is a sprite in the group's own sprite
// set, so that it can be clicked and given another picture without disturbing what lies
// under it (the switches and arrows of the sound-settings box).
#pragma once

#include "kit/field.h"
#include "kit/sprites.h"
#include "kit/tempbuffer.h"

class Fields;

class GRObject : public Field {
 public:
  // Not in any group, no picture and no sprite; Init makes it live.
  GRObject() = default;
  // The same as GRObject() followed by Init with these arguments.
  GRObject(Fields& group, TempBuffer& picture, int x, int y, int sx, int sy, int w, int h,
           int level);
  // Takes the sprite off (the screen under it is restored) and leaves the group's list.
  ~GRObject() override;

  // Joins the group (front of its list), hit rectangle (x, y) with the whole picture's
  // size, and shows the part (sx, sy, w, h) of a copy of the picture at (x, y) at the
  // given depth level (w or h negative: the picture's width or height).
  void Init(Fields& group, TempBuffer& picture, int x, int y, int sx, int sy, int w, int h,
            int level);
  // Shows the part (sx, sy, w, h) of another picture; the hit rectangle stays.
  void Change(TempBuffer& picture, int sx, int sy, int w, int h);

  void deactivate() override {}
  // Follows the mouse until a button is released: 1 when the pointer was last inside
  // the object (accepted), else 0.
  int ClickWork(int x, int y) override;
  int Key(int) override { return 0; }

  TempBuffer image;      // the object's own copy of its picture
  AnimOb* ob = nullptr;  // its sprite in the group's sprite set
};
