// A screen area kept in a temporary PCX file while a window covers it: the file gets a
// name of its own, created exclusively, and lives only until the area is put back.
#pragma once

#include <cstdint>

class ScreenFile {
 public:
  ScreenFile() = default;
  // Deletes the file when it is still there.
  ~ScreenFile();
  ScreenFile(const ScreenFile&) = delete;
  ScreenFile& operator=(const ScreenFile&) = delete;

  // Saves the screen area (x1, y1)-(x2, y2) (inclusive corners) into a new file named from
  // `pattern` (a run of X's in its name part, for example "msgXXXXX"). Returns 0, or the
  // DOS or GX error; on failure no file is left and nothing is saved.
  int Save(const char* pattern, int x1, int y1, int x2, int y2);
  // Puts the saved area back at the corner it was saved from and deletes the file.
  // Returns 0, or the GX error (the screen is then left as it is).
  int Restore();
  // Whether an area is saved.
  bool saved() const { return name_[0] != '\0'; }
  // The file's DOS name ("" when nothing is saved).
  const char* name() const { return name_; }

 private:
  void Discard();

  char name_[81] = {};
  int16_t x_ = 0, y_ = 0;
};
