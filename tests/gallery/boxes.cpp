#include "tests/gallery/boxes.h"

#include <algorithm>
#include <regex>

namespace gallery {
namespace {

constexpr Area kScreen{0, 0, 319, 199};

// Every text the suite draws and the box its screen gives it; the first rule that fits a
// text is its rule. Where the box is smaller than the text's cell (a 13-row font in a
// 10-row box), the ink is what must stay inside: the cell's background band is the font's
// height and no font of that name can be lower.
const BoxRule kRules[] = {
    // The kit's boxes.
    {"", "smt13.gft", "Error #-?[0-9]+ on line -?[0-9]+", kScreen, {100, 90, 219, 109}, "the error box"},
    {"", "smt18.gft", "Returning to menu\\.?|Returning to login\\.|Here's Pippa!", kScreen, {100, 90, 219, 109},
     "the leaving box"},
    {"", "bit5x4.gft", "OK", kScreen, {142, 0, 176, 199}, "an OK button"},
    {"", "bit5x4.gft", "YES", kScreen, {106, 0, 157, 199}, "a YES button"},
    {"", "bit5x4.gft", "NO", kScreen, {142, 0, 194, 199}, "a NO button"},
    {"", "bit5x4.gft", "CANCEL", kScreen, {178, 0, 211, 199}, "the CANCEL button"},
    // A message box grows with its lines; with its shadow it must stay on the screen.
    {"", "", ".*", kScreen, {15, 0, 299, 194}, "a message box on the screen", 0, 0, 0, 15, 24, 0},
    {"", "bit5x8.gft", ".*", {50, 61, 269, 140}, {54, 63, 261, 88}, "the status window's text strips"},
    // The sound-settings box.
    {"", "smt13.gft", "Sound Effects O(n  |ff)", kScreen, {100, 60, 219, 80}, "the sound box above the music panel"},
    {"", "smt13.gft", "Background O(n  |ff)", kScreen, {120, 82, 186, 107}, "the music panel"},
    {"", "smt13.gft", "Audio Instructions O(n  |ff)", kScreen, {100, 109, 219, 123}, "the sound box above OK"},
    // The help windows.
    {"summitry", "help.gft", ".*", kScreen, {20, 10, 299, 159}, "the help window's text area"},
    {"hintshow", "help.gft", ".*", kScreen, {7, 7, 312, 166}, "the help window's text area"},
    {"", "help.gft", ".*", kScreen, {35, 15, 264, 164}, "the help window's text area"},
    // The scores box.
    {"", "smt13.gft", "Press Enter for another game, ESC to return to menu", kScreen, {40, 170, 279, 179},
     "the scores box's prompt"},
    {"", "smt13.gft", "Your Scores|Your best score : .*|-?[0-9,.]+", {100, 58, 219, 141}, {100, 60, 219, 139},
     "the scores box"},

    // Coralhop: the message strip under the board and the problem bar.
    {"coralhop", "smt13.gft", ".*", {0, 146, 213, 199}, {0, 146, 213, 199}, "the message strip"},
    // The clock's unlit segments, in the sample's digit background colours (normal and
    // warning): the clock switches old segments off by drawing them so, and draws the
    // lit value over them. The score's unlit eights are covered by the score at once.
    {"coralhop", "led5x9.gft", ".*", {269, 167, 315, 179}, {269, 167, 315, 179}, "the clock box", 0, 0, 0, 19, -1,
     -1, false, true},
    {"coralhop", "led5x9.gft", ".*", {269, 167, 315, 179}, {269, 167, 315, 179}, "the clock box", 0, 0, 0, 194, -1,
     -1, false, true},
    {"coralhop", "led5x9.gft", "8+", {242, 187, 296, 199}, {242, 187, 296, 199}, "the score box", 0, 0, 0, 20, -1,
     -1, true},
    {"coralhop", "pbar5x4.gft", "F5", {269, 167, 315, 179}, {269, 167, 315, 179}, "the clock box"},
    {"coralhop", "", ".*", {0, 146, 214, 199}, {1, 147, 213, 199}, "the problem area"},
    {"coralhop", "led5x9.gft", ".*", {269, 167, 315, 179}, {269, 167, 315, 179}, "the clock box"},
    {"coralhop", "led5x9.gft", ".*", {242, 187, 296, 199}, {242, 187, 296, 199}, "the score box"},

    // Tessra: tiles are drawn at their lookahead slot; the panel on the right.
    {"tessra", "bit5x7.gft", ".*", {14, 25, 33, 84}, {15, 26, 32, 40}, "a tile's face", 0, 20, 0, 20},
    {"tessra", "bit5x7.gft", ".*", {272, 40, 283, 53}, {272, 40, 283, 53}, "the level box"},
    // Six digits of a six-column cell font centred at 262 end one column past the 36-pixel
    // box; the picture's panel behind the box is one column wider.
    {"tessra", "bit5x7.gft", ".*", {261, 75, 297, 88}, {261, 75, 297, 88}, "the score box"},
    {"tessra", "bit5x7.gft", ".*", {261, 108, 297, 121}, {261, 108, 297, 121}, "the best-score box"},
    {"tessra", "bit5x4.gft", ".*", {242, 150, 317, 195}, {244, 152, 316, 192}, "the equations-left panel"},

    // Twinlock: title strip, score, side panel, the strip under the board, the cards and the
    // play-mode menu.
    {"twinlock", "smt13.gft", ".*", {4, 4, 229, 20}, {4, 4, 229, 20}, "the title strip"},
    {"twinlock", "smt13.gft", "[0-9,]+", {244, 4, 298, 27}, {248, 6, 298, 21}, "the score box"},
    {"twinlock", "smt13.gft", ".*", {220, 28, 315, 182}, {220, 4, 315, 185},
     "the side panel, a line every ten rows", 0, 0, 10},
    {"twinlock", "smt13.gft", ".*", {4, 183, 315, 195}, {4, 186, 315, 195},
     "the strip under the board, below the rows the side panel clears"},
    {"twinlock", "smt13.gft", "With others|By myself", kScreen, {103, 114, 158, 126}, "its item's column", 56, 0},
    {"twinlock", "smt18.gft", "I want to play", kScreen, {95, 62, 222, 135}, "the play-mode menu"},
    // The result of a game with a partner, in its box over the board.
    {"twinlock", "smt18.gft", "You won!|It's a tie!|.* won!", kScreen, {80, 40, 239, 159}, "the result box"},
    {"twinlock", "smt13.gft", "Your Cards|.*'s", {80, 140, 239, 159}, {80, 140, 239, 159}, "the result box"},
    // The search for a partner writes on the cleared play area.
    {"twinlock", "smt18.gft", ".*", kScreen, {4, 4, 315, 195}, "the play area"},
    {"twinlock", "smt13.gft", ".*", {15, 21, 214, 180}, {15, 21, 52, 58}, "its card", 40, 40},

    // Summitry: the page of problems, the name strip and the chart.
    {"summitry", "smt18.gft", ".*", {4, 4, 315, 187}, {4, 4, 315, 187}, "the page inside its frame"},
    {"summitry", "bit5x8.gft", ".*", {1, 190, 148, 198}, {3, 190, 148, 198}, "the strip left of the lights"},
    {"summitry", "bit5x8.gft", ".*", {240, 190, 318, 198}, {240, 190, 318, 198}, "the strip right of the lights"},
    // The chart's titles are drawn twice, first two pixels down and right in colour 19 as
    // a shadow, and the mastery line once more a letter at a time in the rainbow.
    {"summitry", "tms19.gft", ".*", kScreen, {3, 0, 316, 199}, "the screen, as a shadow", 0, 0, 0, 19, -1, -1, true},
    {"summitry", "tms19.gft", "(First|Second|Third) Try", kScreen, {6, 18, 109, 38}, "its panel's column", 102, 0},
    {"summitry", "tms19.gft", ".", {3, 0, 316, 19}, {3, 0, 316, 19}, "the band above the panels"},
    {"summitry", "tms19.gft", ".*STATS", kScreen, {3, 0, 316, 19}, "the band above the panels"},
    {"summitry", "tms19.gft", ".*", {3, 180, 316, 199}, {3, 182, 316, 197}, "the band under the notice"},
    {"summitry", "smt13.gft", " = Accuracy| = Problems / Minute", kScreen, {4, 157, 315, 170}, "the legend"},
    {"summitry", "smt13.gft", "Please wait \\. \\. \\.|Press Enter\\.", kScreen, {128, 171, 192, 179}, "the notice"},
    {"summitry", "smt13.gft", "[0-9]+", {11, 44, 308, 156}, {11, 44, 104, 156}, "its panel", 102, 0},
};

bool Fits(const BoxRule& r, const std::string& program, const DrawnText& t) {
  if (*r.program && program != r.program) return false;
  if (*r.font && t.font != r.font) return false;
  if ((r.fg >= 0 && t.fg != r.fg) || (r.bg >= 0 && t.bg != r.bg) || (r.face >= 0 && t.face != r.face))
    return false;
  const int cx = (t.cell.x0 + t.cell.x1) / 2, cy = (t.cell.y0 + t.cell.y1) / 2;
  if (!r.where.holds(cx, cy)) return false;
  return std::regex_match(t.text, std::regex(r.text));
}

}  // namespace

const BoxRule* FindBox(const std::string& program, const DrawnText& t) {
  for (const BoxRule& r : kRules)
    if (Fits(r, program, t)) return &r;
  return nullptr;
}

Area BoxFor(const BoxRule& r, const DrawnText& t) {
  Area b = r.box;
  const int cx = (t.cell.x0 + t.cell.x1) / 2, cy = (t.cell.y0 + t.cell.y1) / 2;
  if (r.pitch_x > 0 && cx >= b.x0) {
    const int k = (cx - b.x0) / r.pitch_x;
    b.x0 += k * r.pitch_x;
    b.x1 += k * r.pitch_x;
  }
  if (r.pitch_y > 0 && cy >= b.y0) {
    const int k = (cy - b.y0) / r.pitch_y;
    b.y0 += k * r.pitch_y;
    b.y1 += k * r.pitch_y;
  }
  if (r.rows > 0) b.y1 = std::min(b.y1, t.cell.y0 + r.rows - 1);
  return b;
}

}  // namespace gallery
