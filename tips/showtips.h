// Showing an objective's tips: the record's tip files read into one help window.
#pragma once
#include <cstdint>

// Looks record n of the tip database up and, when it names tips, shows them.
void ShowTips(const char* database, int32_t n, const char* objective);
// The help window with the tip files of the set bits, in tip table order; with no tips
// only "No tips for this objective." on standard output.
void DisplayTips(uint32_t tips);
