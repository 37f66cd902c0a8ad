/*
 * Fills the problem bar's attributes from a text file with a name and a value on each line.
 * read_attribute_file reads the file piece by piece, splits off the two tokens and finds the field
 * by a binary search over a table of member pointers. Fields the file does not name keep their
 * values, so set_attribute_defaults belongs before it. Names are matched without regard to case.
 */
#include "problembar/attrfile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

#include "platform/dos/textfile.h"

namespace {

// The colour attributes by name, sorted for the binary search.
struct ColourName {
  const char* name;
  int16_t probbar_attributes::*field;
};

// Must stay in the order strcasecmp gives, or FindColour misses entries; a new colour goes in at
// its sorted place.
constexpr ColourName kColours[] = {
    {"answer_box_dark_edge_color", &probbar_attributes::answer_box_dark_edge_color},
    {"answer_box_interior_color", &probbar_attributes::answer_box_interior_color},
    {"answer_box_light_edge_color", &probbar_attributes::answer_box_light_edge_color},
    {"answer_cursor_color", &probbar_attributes::answer_cursor_color},
    {"answer_font_color", &probbar_attributes::answer_font_color},
    {"button_bg_color", &probbar_attributes::button_bg_color},
    {"button_dark_edge_color", &probbar_attributes::button_dark_edge_color},
    {"button_label_color", &probbar_attributes::button_label_color},
    {"button_light_edge_color", &probbar_attributes::button_light_edge_color},
    {"clock_bg_color", &probbar_attributes::clock_bg_color},
    {"clock_digit_bg_color", &probbar_attributes::clock_digit_bg_color},
    {"clock_digit_bg_warning_color", &probbar_attributes::clock_digit_bg_warning_color},
    {"clock_digit_fg_color", &probbar_attributes::clock_digit_fg_color},
    {"clock_digit_fg_warning_color", &probbar_attributes::clock_digit_fg_warning_color},
    {"pass_arrow_start_color", &probbar_attributes::pass_arrow_start_color},
    {"pass_arrow_warning_color", &probbar_attributes::pass_arrow_warning_color},
    {"problem_area_color", &probbar_attributes::problem_area_color},
    {"problem_color", &probbar_attributes::problem_color},
    {"problem_incorrect_color", &probbar_attributes::problem_incorrect_color},
    {"score_digit_bg_color", &probbar_attributes::score_digit_bg_color},
    {"score_digit_fg_color", &probbar_attributes::score_digit_fg_color},
};
constexpr const char* kImageName = "button_image_name";

// With 21 entries the search for problem_color tries indexes 10, 15, 18 and 16 and finds it at 17.
// An unknown name gives null.
const ColourName* FindColour(const char* name) {
  int lo = 0, hi = static_cast<int>(sizeof kColours / sizeof kColours[0]) - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = strcasecmp(name, kColours[mid].name);
    if (c == 0) return &kColours[mid];
    if (c < 0) hi = mid - 1;
    else lo = mid + 1;
  }
  return nullptr;
}

// One read of at most 255 characters, through the line's end: a longer line comes as
// several reads, as the run-time's line read gives it.
bool ReadPiece(dos::TextReader& in, std::string& piece) {
  piece.clear();
  int c;
  // The size is tested before get(), so a full piece takes no character that would then be lost.
  // Dropped CRs do not count towards the 255.
  while (piece.size() < 255 && (c = in.get()) >= 0) {
    if (c == '\r') continue;  // text mode: CR LF reads as LF
    piece += static_cast<char>(c);
    if (c == '\n') break;
  }
  // A blank line still holds its line feed, so it does not end the reading.
  return !piece.empty();
}

// The next token: characters up to a blank or a line end (a tab belongs to the token).
const char* NextToken(const std::string& s, size_t& at, std::string& token) {
  while (at < s.size() && (s[at] == ' ' || s[at] == '\n')) ++at;
  // at moves past the token, so a second call on the same line gives the value after the name. The
  // pointer returned is into token and lasts until token changes.
  const size_t start = at;
  while (at < s.size() && s[at] != ' ' && s[at] != '\n') ++at;
  token.assign(s, start, at - start);
  return token.empty() ? nullptr : token.c_str();
}

// format must hold exactly one %s, which what fills.
void Say(const char* format, const char* what) {
  std::printf(format, what);
  std::fflush(stdout);
}

}  // namespace

// Sets every field that read_attribute_file can change.
void set_attribute_defaults(probbar_attributes& a) {
  a.button_image_name = "probbutn.pcx";
  a.clock_bg_color = 16;
  a.clock_digit_bg_color = 2;
  a.clock_digit_fg_color = 10;
  a.clock_digit_bg_warning_color = 4;
  a.clock_digit_fg_warning_color = 12;
  a.pass_arrow_start_color = 15;
  a.pass_arrow_warning_color = 4;
  a.answer_font_color = 15;
  a.answer_cursor_color = 14;
  a.answer_box_interior_color = 24;
  a.answer_box_light_edge_color = 22;
  a.answer_box_dark_edge_color = 26;
  a.button_bg_color = 28;
  a.button_label_color = 25;
  a.button_light_edge_color = 31;
  a.button_dark_edge_color = 22;
  a.score_digit_bg_color = 20;
  a.score_digit_fg_color = 31;
  a.problem_area_color = 27;
  a.problem_color = 16;
  a.problem_incorrect_color = 14;
}

// Returns -1 only when the file cannot be opened; a bad line is reported and passed over, and the
// result is still 0.
int read_attribute_file(probbar_attributes& a, const char* path) {
  dos::TextReader in;
  if (path == nullptr || in.open(path) != 0) {
    Say("Error: Unable to open attribute file %s\n", path != nullptr ? path : "");
    return -1;
  }
  std::string line, name, value;
  // The rest of a line longer than 255 characters comes as a new piece, so its first token is
  // taken as a name.
  while (ReadPiece(in, line)) {
    size_t at = 0;
    if (NextToken(line, at, name) == nullptr) continue;
    // The image name is text, not a 16-bit colour, so it cannot stand in the colour table and is
    // tested on its own.
    const bool image = strcasecmp(name.c_str(), kImageName) == 0;
    const ColourName* colour = image ? nullptr : FindColour(name.c_str());
    if (!image && colour == nullptr) {
      Say("Error: Invalid probbar attribute %s\n", name.c_str());
      continue;
    }
    if (NextToken(line, at, value) == nullptr) {
      Say("Missing attribute value for attribute %s\n", name.c_str());
      continue;
    }
    // A name given twice keeps its last value. A colour that does not start with a number becomes
    // 0, and "12abc" becomes 12.
    if (image) a.button_image_name = value;
    else a.*(colour->field) = static_cast<int16_t>(std::atol(value.c_str()));
  }
  return 0;
}
