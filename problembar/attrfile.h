// The look of the problem bar: its attribute record (the button picture and the colours)
// and the small text file of "name value" lines that sets it.
#pragma once
#include <cstdint>
#include <string>

struct probbar_attributes {
  std::string button_image_name;
  int16_t clock_bg_color;
  int16_t clock_digit_bg_color;
  int16_t clock_digit_fg_color;
  int16_t clock_digit_bg_warning_color;
  int16_t clock_digit_fg_warning_color;
  int16_t pass_arrow_start_color;
  int16_t pass_arrow_warning_color;
  int16_t answer_font_color;
  int16_t answer_cursor_color;
  int16_t answer_box_interior_color;
  int16_t answer_box_light_edge_color;
  int16_t answer_box_dark_edge_color;
  int16_t button_bg_color;
  int16_t button_label_color;
  int16_t button_light_edge_color;
  int16_t button_dark_edge_color;
  int16_t score_digit_bg_color;
  int16_t score_digit_fg_color;
  int16_t problem_area_color;
  int16_t problem_color;
  int16_t problem_incorrect_color;
};

// Sets every attribute to its default ("probbutn.pcx" and the standard colours).
void set_attribute_defaults(probbar_attributes& a);

// Reads the attribute file at `path` (a DOS path, used as given) over the record: each
// line names an attribute (any case) and its value; unknown names and names without a
// value are reported on standard output and skipped. 0, or -1 when the file cannot be
// opened (reported too).
int read_attribute_file(probbar_attributes& a, const char* path);
