// Running a program of the suite screen by screen for the gallery: on a copy of the sample
// tree, by script, with the text record on and every screenshot written to
// build/gallery/, and the checks that each screen's texts keep to their boxes and that a
// box leaves the screen as it found it.
#pragma once
#include <string>
#include <vector>

#include "tests/gallery/textrecord.h"
#include "tests/support/program_run.h"

namespace gallery {

// build/gallery/, made when missing; ends in '/'.
std::string Folder();
// The sheet of every glyph of the sample fonts, in the gallery folder.
constexpr const char* kFontSheet = "font-sheet.png";

class ProgramScreens {
 public:
  // `executable` is the program under the build folder (games/board/coralhop); `name`
  // begins its screenshots (coralhop-...), and those of an earlier run are removed.
  ProgramScreens(const std::string& name, const std::string& executable);
  ~ProgramScreens();
  ProgramScreens(const ProgramScreens&) = delete;
  ProgramScreens& operator=(const ProgramScreens&) = delete;

  // The copy of the sample tree the program runs on (ends in '/'), empty when it could not
  // be made.
  const std::string& tree() const { return dir_; }
  // A script line that writes the screen as <name>-<shot>.png in the gallery.
  std::string Shot(const std::string& shot);
  // Runs the program once with the script; the texts it drew are added to texts().
  suitetest::Outcome Run(const std::string& script, const std::string& args = "'PQ:\\'",
                         const std::vector<std::string>& env = {});
  const std::vector<DrawnText>& texts() const { return texts_; }
  // Adds the texts of a record written in this process (the kit driven in the test).
  void AddRecord(const std::string& path);
  // The path of the screenshot <name>-<shot>.png.
  std::string ShotPath(const std::string& shot) const;

  // Every text drawn so far keeps to its box and the screen, covers no other text in part
  // and stands out from what lies under it; failures are reported with the text.
  void CheckTexts() const;
  // The two screenshots are the same outside the areas given (where the game itself
  // draws meanwhile, such as a running clock).
  void CheckSame(const std::string& before, const std::string& after, const std::vector<Area>& moving = {}) const;

 private:
  std::string name_, executable_, dir_;
  std::vector<DrawnText> texts_;
};

// Writes build/gallery/index.html, which shows every screenshot of the gallery folder and
// links the font sheet.
void WriteIndex();

}  // namespace gallery
