// Board positions for the tests, drawn as six rows of six characters from the top:
// '.' empty, 'p' / 'P' a pupil's fish / king, 'c' / 'C' a computer's fish / king.
// The computer's pieces take indices 0.. in reading order, the pupil's 6..; unused
// indices are captured.
#pragma once
#include <string>

namespace boardtest {

void SetPosition(const char* const rows[6]);
// The position in the same drawing.
std::string Drawing();

}  // namespace boardtest
