/*
 * Describes both files as keyed on the leading 17-byte login, with duplicates just in the log.
 */
#include "games/mastery/recordfiles.h"

#include "games/mastery/logrecords.h"

rm::FileSpec MathLogFileSpec() {
  return rm::FileSpec{kMathLogSize, {{0, kLoginField, true}}};
}

rm::FileSpec MathStatFileSpec() {
  return rm::FileSpec{kMathStatSize, {{0, kLoginField, false}}};
}
