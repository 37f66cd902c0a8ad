// Selection frames: the outline drawn around the row of a box that the keys act on, and
// the list of a box's frames with the one selected now.
#pragma once
#include <cstdint>

class Highlight {
 public:
  Highlight(int x, int y, int w, int h, int colour, int line_width);
  // Puts the frame on the screen, or takes it off again (drawing it in the colour that
  // was found under its corner when it was put on).
  void Draw();

  int16_t x, y, w, h;
  uint8_t colour;
  uint8_t saved_colour = 255;
  uint8_t line_width;
  uint8_t drawn = 0;
};

class HighlightList {
 public:
  static constexpr int kMaxFrames = 20;

  HighlightList() = default;
  ~HighlightList();
  HighlightList(const HighlightList&) = delete;
  HighlightList& operator=(const HighlightList&) = delete;

  // Adds a frame: 0, or -1 when the list is full (nothing added).
  int Add(int x, int y, int w, int h, int colour, int line_width);
  // Takes the current frame off and puts frame n (taken modulo the count) on.
  void Select(int n);
  void Next();
  void Prev();
  int Current() const { return current; }
  int Count() const { return count; }

 private:
  int16_t current = -1;
  int16_t count = 0;
  Highlight* frames[kMaxFrames] = {};
};
