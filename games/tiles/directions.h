// The eight directions of the board as (column step, row step), rows growing downward:
// 0 up, 1 up-left, 2 left, 3 down-left, 4 down, 5 down-right, 6 right, 7 up-right.
// Directions 0..3 lead to the left side of an axis, 4..7 to its right side.
#pragma once

constexpr int kDirections = 8;
constexpr int kDirColumn[kDirections] = {0, -1, -1, -1, 0, 1, 1, 1};
constexpr int kDirRow[kDirections] = {-1, -1, 0, 1, 1, 1, 0, -1};

inline int opposite_direction(int d) { return (d + 4) % kDirections; }
