// Help: the modal help window of the games and the tips viewer. A bevelled box of flowing
// text (colour, background, underline and tab codes, word wrap) and pictures cut into
// line-high slices, scrolled and closed with five picture buttons or the keys.
// Build one, fill it (AddText, ReadDataFile), show it (display), destroy it.
#pragma once
#include <cstdint>
#include <memory>

#include "kit/font.h"
#include "services/helpflow.h"
#include "services/helpline.h"

class Help : private HelpFlowTarget {
 public:
  // The window's box, moved to x, y >= 2 and shrunk to x + w <= 318, y + h <= 198; loads
  // the help font "help.GFT" and sets its foreground colour to 16.
  Help(int x, int y, int w, int h);
  ~Help() override;
  Help(const Help&) = delete;
  Help& operator=(const Help&) = delete;

  // Appends text with its codes: %Bnnn background, %Fnnn foreground, %Tnnn pen x, %U
  // underline, %N new row, %% a '%'; other % codes are dropped.
  void AddText(const char* text);
  // Appends a help data file (a DOS path); `dataset` goes to FindImage for its pictures.
  void ReadDataFile(const char* path, int dataset);
  // Appends a picture file centred on the rows below the current one.
  void AddImage(const char* path);
  // Sets the left and right indents (a value below 5 gives 5).
  void SetMargins(int left, int right);
  // Shows the window until it is closed: 27 after Esc or the leave button; -1 when the
  // screen could not be put back after the leave button or the out-of-memory stop; -26
  // after the out-of-memory stop.
  int display();
  // Draws the lines with from <= y < to, shifted up by `offset`: bit 0 of the result when
  // a line lies above `from`, bit 1 when one lies at or below `to`.
  int DrawLines(int from, int to, int offset);
  // Makes a line of the collected text at the pen and moves the pen past it.
  void endo_line();

  int16_t x, y, w, h;                    // the box after clamping
  int16_t text_x, text_y, text_width, text_height;
  int16_t left_margin = 5, right_margin = 5, top_margin = 5, bottom_margin = 5;
  int16_t line_height = 0;
  int16_t visible_lines = 0;
  int16_t line_count = 0;
  HelpLine* lines[kHelpMaxLines] = {};   // owned, in the order they were made
  Font font;

  // The pen and the current attributes live in the text flow.
  HelpFlow& flow() { return *flow_; }

 private:
  int TextWidth(const char* text) override;
  bool LinesFull() override;
  bool MakeTextLine(const char* text, int x, int y, int fg, int bg, int face) override;
  bool AddLine(HelpLine* line);
  // One scroll step down (+1) or up (-1) when it is possible; `flags` holds the last
  // drawing's result and `offset` the scroll offset.
  void Step(int direction, int& offset, int& flags);

  std::unique_ptr<HelpFlow> flow_;
};
