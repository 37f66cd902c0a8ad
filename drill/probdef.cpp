// Byte codec of ProbDef, as the card game's game file stores it.
#include "drill/probdef.h"

#include "drill/lebytes.h"

// The fields take 8 + 16 + 2 + 3 + 2 = 31 bytes, in the order ProbDefToBytes writes them; *out
// changes only after all are read.
int ProbDefFromBytes(const uint8_t* bytes, ProbDef* out) {
  if (bytes == nullptr || out == nullptr) return -2;
  drill_bytes::LeReader r(bytes);
  ProbDef p;
  p.x = r.s16();
  p.y = r.s16();
  p.Width = r.s16();
  p.Height = r.s16();
  for (auto& v : p.Number) v = r.s32();
  for (auto& v : p.Operator) v = r.s8();
  p.Blank = r.s8();
  // kProbVertical (128) is read as -128, and the cast turns it back into 128.
  p.Orientation = static_cast<uint8_t>(r.s8());
  p.MathParm = r.s8();
  p.MaxDig = r.s16();
  *out = p;
  return 0;
}

// Needs room for kProbDefSize bytes, which it does not check.
void ProbDefToBytes(const ProbDef& p, uint8_t* bytes) {
  drill_bytes::LeWriter w(bytes);
  w.s16(p.x);
  w.s16(p.y);
  w.s16(p.Width);
  w.s16(p.Height);
  for (auto v : p.Number) w.s32(v);
  for (auto v : p.Operator) w.s8(v);
  w.s8(p.Blank);
  w.s8(static_cast<int8_t>(p.Orientation));
  w.s8(p.MathParm);
  w.s16(p.MaxDig);
}
