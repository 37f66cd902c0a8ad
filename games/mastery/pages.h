// One try of the drill as pages of problems: generating and reordering the problems,
// laying a page out, asking its problems against their time limit.
#pragma once

// Generates the P problems of a try and puts the horizontal ones first.
void GenerateTry();
void SortByOrientation();
// Lays out and draws the page from `first`; returns the index after it.
int ShowPage(int first);
// Asks the problems first .. last - 1 one after the other.
void AskPage(int first, int last);
// start != 0: the problem's clock starts. Otherwise 2001 when the problem's time is up
// (time spent in the help not counted), else 0.
int ProblemTimer(int start);
