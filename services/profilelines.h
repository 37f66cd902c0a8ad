// A settings file read as the C run-time's text mode reads it: CR LF becomes a line end
// and Ctrl-Z ends the file. Each line is kept whole, however long, so that a rewrite puts
// back exactly the lines it did not mean to change.
#pragma once
#include <string>
#include <vector>

struct ProfileLine {
  std::string text;    // the whole line, without its line end
  bool ended = false;  // the line had its line end (the file's last line may lack it)
};

// The lines of a settings file: 0, or the DOS error of the open or of a read that
// failed part-way (then `lines` is empty, so that nothing is rewritten from half a file).
int ReadProfileLines(const char* file, std::vector<ProfileLine>& lines);

// True when the line is the header of `section`: "[" + section + "]" without regard to
// case, with nothing after it but the line end (the file's last line may lack it).
bool IsSectionHeader(const ProfileLine& line, const char* section);
// True when the text before the line's first "=" is `key`, without regard to case.
bool IsKeyLine(const ProfileLine& line, const char* key);
// True for an empty line, the end of a section for the writer.
inline bool IsEmptyLine(const ProfileLine& line) { return line.text.empty(); }
// True for a line that begins with "[", where the readers end a section and so does the
// writer, before the line.
inline bool BeginsSection(const ProfileLine& line) { return line.text.starts_with("["); }
