// A settings file read as the C run-time's text mode and fgets read it: CR LF becomes a
// line end, Ctrl-Z ends the file, and a line longer than 255 characters comes in pieces.
#pragma once
#include <string>
#include <vector>

struct ProfileLine {
  std::string text;   // without the line end
  bool ended = false; // the piece ended with its line end
};

// The lines of a settings file; false when it cannot be opened.
bool ReadProfileLines(const char* file, std::vector<ProfileLine>& lines);

// True when the line is the header of `section`: "[" + section + "]" without regard to
// case, with nothing after it but the line end (the file's last line may lack it).
bool IsSectionHeader(const ProfileLine& line, const char* section, bool last);
// True when the text before the line's first "=" is `key`, without regard to case.
bool IsKeyLine(const ProfileLine& line, const char* key);
