// The 157-byte record of a sequence database: a MathParms record, the objective's id and
// its description.
#pragma once
#include <cstdint>

#include "drill/aparms.h"

constexpr int kMathParmsDescSize = 157;

struct MathParmsDesc {
  MathParms parms;
  char objid[9];
  char desc[81];
};

// Decodes a little-endian record; every byte comes back unchanged from MathParmsDescToBytes.
void MathParmsDescFromBytes(const uint8_t* bytes, MathParmsDesc* out);
void MathParmsDescToBytes(const MathParmsDesc& d, uint8_t* bytes);
