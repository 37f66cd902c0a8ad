// Where the problems of a page stand: rows from the top left, and the page break.
#pragma once
#include <functional>

#include "kit/rect.h"

// Lays out the problems from `first` on (of `count`) in rows from (15, 5); measure(i, x, y)
// lays problem i out at (x, y) and gives its size. places[i] gets the corner and size of
// each problem of the page. Returns the index after the page: a page is full when the
// next row would reach below y 172, and when fewer problems remain than the page holds,
// this page and the last share them.
int LayOutPage(int first, int count, const std::function<Rectangle(int index, int x, int y)>& measure,
               Rectangle* places);
