// The text flow of the help window: the % codes, the word wrap and the pen. It is kept
// apart from the font and the screen: it measures and makes its lines through a target,
// so the help window and a layout check can share it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// What the flow needs of the window that holds its lines.
class HelpFlowTarget {
 public:
  virtual ~HelpFlowTarget() = default;
  // Width in pixels of `text` in the help font.
  virtual int TextWidth(const char* text) = 0;
  // True when the window holds as many lines as it can.
  virtual bool LinesFull() = 0;
  // Makes a text line at (x, y) with the given attributes; false when no line was made.
  virtual bool MakeTextLine(const char* text, int x, int y, int fg, int bg, int face) = 0;
};

// A window holds at most this many lines.
constexpr int kHelpMaxLines = 500;

// GX Text face bits that the codes switch.
constexpr int kHelpFaceUnderline = 4;
constexpr int kHelpFaceBackground = 32;

class HelpFlow {
 public:
  // The geometry of the window: window x, the top left of the text area, its width, the
  // line height and the left and right margins (the indents never go below them).
  HelpFlow(HelpFlowTarget& target, int window_x, int text_x, int text_y, int text_width,
           int line_height, int left_margin, int right_margin);

  // Appends text with its codes; the pen stays after the last text.
  void AddText(const char* text);
  // Makes a line of the collected text at the pen and moves the pen right by its width.
  void endo_line();
  // Starts a new row: pen x back to the left indent, pen y down one line.
  void NewRow();
  // Sets the left and right indents; a value below the matching margin gives the margin.
  void SetMargins(int left, int right);

  int16_t pen_x() const { return pen_x_; }
  int16_t pen_y() const { return pen_y_; }
  void set_pen(int x, int y) { pen_x_ = static_cast<int16_t>(x); pen_y_ = static_cast<int16_t>(y); }
  int16_t line_height() const { return line_height_; }
  int16_t left_indent() const { return left_indent_; }
  int16_t right_indent() const { return right_indent_; }
  int16_t foreground() const { return fg_; }
  int16_t background() const { return bg_; }
  int16_t face() const { return static_cast<int16_t>(underline_ | background_flag_); }

 private:
  // The collecting buffer holds at most this many characters; a longer run of text that
  // measures no wider than the line (characters without glyphs) is made into a line early.
  static constexpr int kCollectMax = 255;

  // Adds one character taken from source position `from` (the text goes on at `next`) and
  // wraps when it no longer fits. Returns the source position to go on from.
  size_t Collect(char c, size_t from, size_t next);
  // Breaks the collected text that has just grown past the right edge.
  size_t Wrap(size_t next);
  void Forget();
  int16_t RowStartX() const;
  int16_t RightEdge() const;

  HelpFlowTarget& target_;
  int16_t window_x_;
  int16_t text_width_;
  int16_t line_height_;
  int16_t left_margin_, right_margin_;
  int16_t left_indent_, right_indent_;
  int16_t pen_x_, pen_y_;
  int16_t fg_ = -1, bg_ = -1;
  int16_t underline_ = 0;
  int16_t background_flag_ = kHelpFaceBackground;
  std::string collected_;
  std::vector<size_t> source_;  // the source position of each collected character
};
