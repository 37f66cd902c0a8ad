// Writes the board game's help data file DATA\fishhelp.txt: the F1 help of every screen
// of Coralhop and of its problem bar.
#include <cstdio>
#include <string>

#include "sample/pictures/pcx_writer.h"

namespace {

// The pieces join into one string, so a line break reaches the file only where \n is written, and
// a sentence running over two pieces needs the space before the closing quote. The percent codes
// must arrive unchanged: the text goes out through fwrite and must not be used as a printf format.
constexpr const char* kHelp =
    "# The help of Coralhop, shown with F1.\n"
    "%F014Welcome to Coralhop!%F016%N%N\n"
    "Objective :%N\n"
    "Move your fish across the reef and capture the computer's fish.  Every turn begins "
    "with a maths problem.  Answer it correctly and you may move one of your fish.  A wrong "
    "answer loses your turn.%N%N\n"
    "Moving :%N\n"
    "Use the arrow keys or the mouse to put the cursor on one of your fish and press "
    "Enter, then choose the square it should swim to.  A fish swims one square diagonally "
    "forward.  It jumps over a computer's fish onto the empty square behind it and eats "
    "it.  After a jump it goes on jumping while it can.  Choose the fish again to pick "
    "another one.%N%N\n"
    "Kings :%N\n"
    "A fish that reaches the far side of the reef is crowned and may then swim and jump "
    "backwards too.%N%N\n"
    "Scoring :%N\n"
    "1500 points for each correct answer, 5000 for a jump and more for every further jump "
    "in a row, and a bonus for each of your fish left when the game ends.  You win when "
    "the computer cannot move any more.%N%N\n"
    "Keys :%N\n"
    "F1 help, F3 sound settings, F4 pass a problem, F5 restart the clock, Esc leave.%N\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argv[0]);
    return 1;
  }
  const std::string path = sample::make_folder(argv[1], "DATA") + "fishhelp.txt";
  // Binary mode keeps each \n a single byte on systems that would otherwise expand it.
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    std::fprintf(stderr, "Error: cannot write %s\n", path.c_str());
    return 1;
  }
  const std::string text = kHelp;
  const bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  // fclose stands first so that the file is closed even after a short write; it also flushes
  // buffered text, so its failure makes the exit code 1 too.
  return std::fclose(f) == 0 && ok ? 0 : 1;
}
