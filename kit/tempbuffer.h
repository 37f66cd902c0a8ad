// TempBuffer: owns at most one Temp image (an off-screen picture), made blank, grabbed
// from the screen or loaded from a PCX file, and drawn back to the screen.
#pragma once
#include <cstdint>

#include "kit/tempimage.h"

class TempBuffer {
 public:
  // Empty.
  TempBuffer() = default;
  // A w x h image; colour >= 0 fills every pixel byte with it. No memory: empty, with
  // TempFatalError = FatalError = -26 and FatalLine = 16.
  TempBuffer(int w, int h, int colour);
  // The picture of a PCX file. Failure (the load failed or left the buffer empty):
  // empty, TempFatalError = FatalError = -26, FatalLine = 22.
  explicit TempBuffer(const char* file);
  ~TempBuffer();
  TempBuffer(const TempBuffer&) = delete;

  // Frees the image; the buffer is empty.
  void Clear();
  // Grabs the screen block (x, y, w, h) (w <= 0: the current width, h <= 0: the current
  // height), reusing the image when the size is the same. No memory: nothing grabbed,
  // TempFatalError = FatalError = -26, FatalLine = 23. width and height are w and h.
  void Get(int x, int y, int w, int h);
  // Draws the image at (x, y) / with colour 0 transparent / rows first .. first + rows - 1
  // with colour 0 transparent; nothing when empty.
  void Plot(int x, int y);
  void PlotTrans(int x, int y);
  void PlotTransPart(int x, int y, int first, int rows);
  // The size, 0 x 0 when empty.
  int Width() const;
  int Height() const;

  // Frees the image and loads a PCX file; returns the new height, or 0. TempFatalError =
  // the load's result; a negative one also goes to FatalError with FatalLine = 16.
  int operator=(const char* file);
  // Makes this buffer an independent copy of the source (no memory: no image, -26, line 23;
  // the size is taken from the source in any case).
  TempBuffer& operator=(const TempBuffer& source);
  // Makes the buffer hold a w x h image, keeping the pixels when the size is the same;
  // -26 (FatalLine 19) when out of memory, else 0.
  int Size(int w, int h);

  TempPtr ptr = nullptr;
  int16_t width = 0;
  int16_t height = 0;
};
