// Writes the problem bar's attribute file (DATA\fishbar.atr), its button picture and
// fonts, and the pictures of the sound-settings box.
#include <cstdio>
#include <string>

#include "sample/probbar/bar_art.h"

namespace {

// Every attribute, so that the file shows them all; all but four have the bar's default.
// The digit background colours are the clock's unlit segments. The clock fills each
// character cell of its value with black and switches the old value off by drawing it in
// that colour, so the segments that stay in view are those of old digits left of a
// shorter value: the leading 1 of the blank 188:88, the 1 of 10.00 before 9.99. Beside the
// lit digits a dim colour makes them read as part of the value, so they take colours just
// above the black: grey 19, and for the warning the dark brown 194 (20, 10, 0 of the dark
// block of hues), in which the used restart's F5 label also stands, dimmer than the label's
// dark grey on the bar's light grey but still read. The labels and the right answer after
// a wrong one are drawn on the bar's light greys, so they take a dark grey and a dark red
// instead of a mid grey and yellow.
const char kAttributes[] =
    "button_image_name probbutn.pcx\n"
    "clock_bg_color 16\n"
    "clock_digit_bg_color 19\n"
    "clock_digit_fg_color 10\n"
    "clock_digit_bg_warning_color 194\n"
    "clock_digit_fg_warning_color 12\n"
    "pass_arrow_start_color 15\n"
    "pass_arrow_warning_color 4\n"
    "answer_font_color 15\n"
    "answer_cursor_color 14\n"
    "answer_box_interior_color 24\n"
    "answer_box_light_edge_color 22\n"
    "answer_box_dark_edge_color 26\n"
    "button_bg_color 28\n"
    "button_label_color 18\n"
    "button_light_edge_color 31\n"
    "button_dark_edge_color 22\n"
    "score_digit_bg_color 20\n"
    "score_digit_fg_color 31\n"
    "problem_area_color 27\n"
    "problem_color 16\n"
    "problem_incorrect_color 4\n";

bool Put(const std::string& path, const std::vector<uint8_t>& bytes) {
  if (sample::write_file(path, bytes)) return true;
  std::fprintf(stderr, "Error: cannot write %s\n", path.c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  const std::string data = sample::make_folder(argv[1], "DATA");
  const std::string images = sample::make_folder(argv[1], "MATH/IMAGES");
  const std::string fonts = sample::make_folder(argv[1], "FONTS");
  bool ok = Put(data + "fishbar.atr", std::vector<uint8_t>(kAttributes, kAttributes + sizeof kAttributes - 1));
  ok = Put(images + "probbutn.pcx", sample::encode_pcx(sample::BarButtons())) && ok;
  ok = Put(images + "dndot.pcc", sample::encode_pcx(sample::SwitchDot(true))) && ok;
  ok = Put(images + "updot.pcc", sample::encode_pcx(sample::SwitchDot(false))) && ok;
  ok = Put(images + "larrow.pcc", sample::encode_pcx(sample::VolumeArrow(true))) && ok;
  ok = Put(images + "rarrow.pcc", sample::encode_pcx(sample::VolumeArrow(false))) && ok;
  ok = Put(fonts + "led5x9.gft", sample::encode_gft(sample::SevenSegmentFont())) && ok;
  ok = Put(fonts + "pbar5x4.gft", sample::encode_gft(sample::BarFont(true))) && ok;
  ok = Put(fonts + "pbar5x7.gft", sample::encode_gft(sample::BarFont(false))) && ok;
  return ok ? 0 : 1;
}
