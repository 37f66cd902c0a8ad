/*
 * Converts a sequence record to and from its struct piece by piece, so padding in MathParmsDesc
 * never reaches the file.
 */
#include "tools/timelimit/seqrecord.h"

#include <cstring>

void MathParmsDescFromBytes(const uint8_t* bytes, MathParmsDesc* out) {
  MathParmsFromBytes(bytes, &out->parms);
  // Copied whole, bytes after a terminating zero included.
  std::memcpy(out->objid, bytes + kMathParmsSize, sizeof out->objid);
  std::memcpy(out->desc, bytes + kMathParmsSize + sizeof out->objid, sizeof out->desc);
}

void MathParmsDescToBytes(const MathParmsDesc& d, uint8_t* bytes) {
  MathParmsToBytes(d.parms, bytes);
  std::memcpy(bytes + kMathParmsSize, d.objid, sizeof d.objid);
  std::memcpy(bytes + kMathParmsSize + sizeof d.objid, d.desc, sizeof d.desc);
}
