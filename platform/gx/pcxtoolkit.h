// PCX Programmer's Toolkit: whole pictures from PCX files or memory blocks to the screen,
// screen areas saved as PCX files or memory blocks, and header and palette reads.
// The pictures are 8-bit, single-plane, run-length encoded PCX files with the 256-colour
// palette at the end (a 0Ch byte and 768 bytes of 8-bit red, green, blue).
// Corners are inclusive screen pixels; a picture shown partly off the screen is clipped,
// an area to save is cut to the screen. Only page 0 (the visible screen) exists.
#pragma once
#include <cstdint>

// The 128-byte header at the start of a PCX file, field by field.
struct PCXHEADER {
  uint8_t pcxid = 0;       // 0Ah
  uint8_t pcxver = 0;      // 5 for files with a 256-colour palette
  uint8_t pcxencode = 0;   // 1: run-length encoded
  uint8_t pcxbits = 0;     // bits per pixel and plane (8)
  int16_t x1 = 0, y1 = 0;  // top-left corner (xmin, ymin)
  int16_t x2 = 0, y2 = 0;  // bottom-right corner, inclusive (xmax, ymax)
  int16_t hres = 0, vres = 0;
  uint8_t palette[48] = {};
  uint8_t reserved = 0;
  uint8_t nplanes = 0;     // 1
  int16_t bplin = 0;       // bytes per line and plane (even)
  int16_t palinfo = 0;
  int16_t shres = 0, svres = 0;
  uint8_t extra[54] = {};
};

constexpr int pcxHEADER_BYTES = 128;
constexpr int pcxPALETTE_BYTES = 768;

// Reads the header of a PCX file.
int PCXGETFILEHEADER(const char* file, PCXHEADER* header);
// Reads the 256-colour palette at the end of a PCX file into `palette` (768 bytes of
// 0..63, ready for GXSETDISPLAYPALETTE); the display type must be gxVGA_13.
int PCXGETFILEPALETTE(int display, const char* file, uint8_t* palette);
// Shows the whole picture of a PCX file with its top-left corner at (x, y).
int PCXFILEDISPLAY(const char* file, int x, int y, int page);
// Shows the picture of a PCX file image held in memory (`size` bytes) at (x, y).
int PCXBUFFERDISPLAY(const uint8_t* buffer, int32_t size, int x, int y, int page);
// Saves the screen area (x1, y1)-(x2, y2) as a PCX file with the current palette.
int PCXDISPLAYFILE(const char* file, int x1, int y1, int x2, int y2, int page);
// Saves the screen area (x1, y1)-(x2, y2) as a PCX file image into the memory block
// `buffer` of `size` bytes; gxERR_BUFFER when the encoded picture does not fit (a block of
// PCXMAXBUFFER bytes always holds it).
int PCXDISPLAYBUFFER(uint8_t* buffer, int32_t size, int x1, int y1, int x2, int y2, int page);
// The largest PCX file image of a w x h area: header, every byte its own run, palette.
int32_t PCXMAXBUFFER(int w, int h);
