/*
 * Reads a help file piece by piece and turns it into calls on a HelpDataTarget. A piece starting
 * with '#' is skipped, one starting with a single backslash is run as a command, and the rest is
 * passed on as text without its newline.
 */
#include "services/helpdata.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/findfile.h"
#include "platform/dos/textfile.h"

namespace {

// The run-time's fgets into a 256-byte buffer: up to 255 characters, through the line's
// end when it comes first, so a longer line is read as several.
bool ReadPiece(dos::TextReader& in, std::string& piece) {
  piece.clear();
  while (piece.size() < 255) {
    const int c = in.get();
    if (c < 0) break;
    piece += static_cast<char>(c);
    if (c == '\n') break;
  }
  // An empty line still yields its newline, so an empty piece means the end of the input.
  return !piece.empty();
}

std::vector<std::string> Words(const std::string& text) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) words.push_back(text.substr(start, i - start));
  }
  return words;
}

bool SameWord(const std::string& a, const char* b) {
  // Without the length test "im" would match "image", and the empty word of a lone backslash would
  // match every command.
  return a.size() == std::strlen(b) && strncasecmp(a.c_str(), b, a.size()) == 0;
}

void Command(const std::string& line, int line_number, const char* path, int dataset,
             HelpDataTarget& target) {
  const std::vector<std::string> words = Words(line.substr(1));
  const std::string word = words.empty() ? std::string() : words[0];
  if (SameWord(word, "image") && words.size() > 1) {
    const std::string picture = FindImage(words[1].c_str(), dataset);
    target.AddImage(picture.c_str());
  } else if (SameWord(word, "image_abs") && words.size() > 1) {
    target.AddImage(words[1].c_str());
  } else if (SameWord(word, "set_margins")) {
    // A margin that is not given is passed as -1, which Help's SetMargins treats like any value
    // below 5.
    const int left = words.size() > 1 ? std::atoi(words[1].c_str()) : -1;
    const int right = words.size() > 2 ? std::atoi(words[2].c_str()) : -1;
    target.SetMargins(left, right);
    target.AddText("%n");
  } else {
    // Also a lone backslash, and a picture command without its picture.
    std::printf("Error: Invalid command %s on line number %d of file %s\n", word.c_str(),
                line_number, path);
  }
}

}  // namespace

int ReadHelpData(const char* path, int dataset, HelpDataTarget& target) {
  dos::TextReader in;
  if (in.open(path) != 0) {
    std::printf("Error: Unable to open file %s in Help::ReadDataFile\n", path);
    return -1;
  }
  std::string line;
  // Pieces are counted, not lines: a line of 300 characters comes as 255 and then 45, raises the
  // number by two, and its second piece is tested for '#' and backslash anew.
  for (int line_number = 1; ReadPiece(in, line); ++line_number) {
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line[0] == '#') continue;
    // Two leading backslashes make the line text, and both are passed on.
    if (line.size() >= 1 && line[0] == '\\' && (line.size() < 2 || line[1] != '\\')) {
      Command(line, line_number, path, dataset, target);
      continue;
    }
    target.AddText(line.c_str());
  }
  return 0;
}
