// The kit's own PCX reader for the small pictures and cut-outs (.pcx, .pcc) it keeps in
// memory as Temp images. It uses the header's ymin, ymax and bytes per line only; the
// file must be an 8-bit, single-plane, run-length encoded PCX. Its palette is ignored.
#pragma once
#include <cstdint>

#include "kit/tempimage.h"

// The result besides 0 and kNoMemory (-26): the file does not open or cannot be read
// whole, or does not hold the picture its header gives (too short for the header, no
// pixels, or data that ends before the last pixel).
constexpr int kPcxNoFile = -1;

// Reads the whole file into one new far-heap block (*block, *size). 0, kPcxNoFile (an
// empty file too), or -26 for no memory and for files of 65,536 bytes or more.
int qpcxFileBuffer(const char* file, uint8_t** block, uint32_t* size);
// q_TempSize of (bytes per line, ymax - ymin + 1); 0 when the header is not there or
// gives no rows.
uint32_t qpcxTempSize(const uint8_t* file, uint32_t size);
// Decodes the file image into a Temp image of `capacity` bytes. 0, or kPcxNoFile when
// the header is missing, the picture does not fit the image, or the data ends before the
// last pixel (the pixels not reached are 0).
int qpcxBufferTemp(const uint8_t* file, uint32_t size, TempPtr image, uint32_t capacity);
// Loads a PCX file as a new Temp image from the far heap: 0, kPcxNoFile, or -26 when the
// image cannot be held; *image is null on failure.
int qpcxFileTemp(const char* file, TempPtr* image);
