// The Temp image, the kit's in-memory picture: a 16-bit width, a 16-bit height (both
// little-endian) and the pixels row by row. One of w x h is allocated with q_TempSize(w, h)
// bytes, one byte a row more than it uses; the block stays within 65,535 bytes.
//
// The q_ routines address the screen directly. Their callers keep every pixel on the
// screen; what would fall outside the screen, or outside an image block of the far heap,
// is cut off here.
#pragma once
#include <cstdint>

using TempPtr = uint8_t*;

// The largest Temp image block.
constexpr uint32_t kTempMaxBlock = 65535;

// (w + 1) x h + 4, computed in 32 bits.
uint32_t q_TempSize(int w, int h);
int q_TempWidth(const uint8_t* image);
int q_TempHeight(const uint8_t* image);
// Writes the header.
void q_TempSetSize(uint8_t* image, int w, int h);
// The first pixel of an image.
inline uint8_t* q_TempPixels(uint8_t* image) { return image + 4; }

// Writes w and h into the image's header and copies the w x h screen block at (x, y)
// into it; screen pixels off the screen read as 0.
void q_DisplayTemp(TempPtr image, int x, int y, int w, int h);
// Copies the image's rows row .. row + rows - 1 to the screen, the first at (x, y).
void q_TempDisplayPart(const uint8_t* image, int x, int y, int row, int rows);
// The same with colour 0 transparent (the screen shows through).
void q_TempDisplayTransPart(const uint8_t* image, int x, int y, int row, int rows);
// All rows from row 0, opaque / colour 0 transparent.
void q_TempDisplay(const uint8_t* image, int x, int y);
void q_TempDisplayTrans(const uint8_t* image, int x, int y);
