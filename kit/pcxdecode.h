// The kit's own PCX reader for the small pictures and cut-outs (.pcx, .pcc) it keeps in
// memory as Temp images. It uses the header's ymin, ymax and bytes per line only; the
// file must be an 8-bit, single-plane, run-length encoded PCX. Its palette is ignored.
#pragma once
#include <cstdint>

#include "kit/tempimage.h"

// Result codes besides 0.
constexpr int kPcxNoFile = -1;       // the file does not open
constexpr int kPcxBroken = -2;       // a header that does not fit the file or the image
// (no memory is kNoMemory, -26)

// Reads the whole file into one new far-heap block (*block, *size). 0, kPcxNoFile, or -26
// for no memory and for files of 65,536 bytes or more.
int qpcxFileBuffer(const char* file, uint8_t** block, uint32_t* size);
// q_TempSize of (bytes per line, ymax - ymin + 1); 0 when the header is not there or
// gives no rows.
uint32_t qpcxTempSize(const uint8_t* file, uint32_t size);
// Decodes the file image into a Temp image of `capacity` bytes. 0, or kPcxBroken when
// the header is missing, the picture does not fit the image, or the data ends before the
// last pixel (the pixels not reached are 0).
int qpcxBufferTemp(const uint8_t* file, uint32_t size, TempPtr image, uint32_t capacity);
// Loads a PCX file as a new Temp image from the far heap: 0, the read error, kPcxBroken,
// or -26; *image is null on failure.
int qpcxFileTemp(const char* file, TempPtr* image);
