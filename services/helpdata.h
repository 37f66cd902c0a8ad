// The help data file: text lines, comments and the picture and margin commands, read into
// whatever holds the help (the help window, or a check of a file's content).
#pragma once

class HelpDataTarget {
 public:
  virtual ~HelpDataTarget() = default;
  virtual void AddText(const char* text) = 0;
  // A picture at a path as the lookups give it.
  virtual void AddImage(const char* path) = 0;
  // The margin command's numbers, -1 for a missing one.
  virtual void SetMargins(int left, int right) = 0;
};

// Reads the help data file at `path` (a DOS path) into the target; `dataset` goes to
// FindImage for the picture command. Returns 0, or -1 when the file does not open (after
// its message on standard output).
int ReadHelpData(const char* path, int dataset, HelpDataTarget& target);
