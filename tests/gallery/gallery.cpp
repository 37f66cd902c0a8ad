#include "tests/gallery/gallery.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "tests/gallery/boxes.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_tree.h"

namespace gallery {
namespace {

constexpr Area kScreen{0, 0, 319, 199};
// The least contrast between a text and what lies round it (3 is the usual floor for
// large text; every font here is drawn with whole pixels on a low-resolution screen).
constexpr double kLeastContrast = 3.0;
// Unlit segments of a display must be seen (from the contrast at which the text record
// takes a text as seen), but those of old digits stand beside the lit value: from a
// contrast of about 2 they read as digits of it.
constexpr double kUnlitLeast = 1.5;
constexpr double kUnlitMost = 2.0;

std::string Describe(const DrawnText& t) {
  char head[160];
  // A head longer than 159 characters is cut by snprintf; the text itself is appended outside the
  // buffer and stays whole.
  std::snprintf(head, sizeof head, "#%ld %s fg %d bg %d face %d cell %s ink %s: \"", t.seq, t.font.c_str(), t.fg,
                t.bg, t.face, Show(t.cell).c_str(), Show(t.ink).c_str());
  return head + t.text + "\"";
}

}  // namespace

std::string Folder() {
  const std::string folder = suitetest::BuildDir() + "/gallery/";
  std::filesystem::create_directories(folder);
  return folder;
}

ProgramScreens::ProgramScreens(const std::string& name, const std::string& executable)
    : name_(name), executable_(executable) {
  // The program's screenshots of an earlier run go; those of the others stay.
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
    const std::string file = entry.path().filename().string();
    // The hyphen is part of the prefix, so a program whose name merely begins with this one keeps
    // its screenshots.
    if (entry.path().extension() == ".png" && file.rfind(name_ + "-", 0) == 0) std::filesystem::remove(entry.path());
  }
  dir_ = suitetest::MakeTempFolder("gallery-" + name + "-");
  // A failed copy empties dir_, which is how tree() tells the caller to stop before running
  // anything.
  if (!dir_.empty() && !suitetest::CopySampleTree(dir_)) dir_.clear();
  if (!dir_.empty()) suitetest::MapDriveQ(dir_);
}

ProgramScreens::~ProgramScreens() { suitetest::RemoveTree(dir_); }

std::string ProgramScreens::ShotPath(const std::string& shot) const { return Folder() + name_ + "-" + shot + ".png"; }

// Only builds the script line; the picture is written when the script reaches it.
std::string ProgramScreens::Shot(const std::string& shot) { return "shot " + ShotPath(shot) + "\n"; }

void ProgramScreens::AddRecord(const std::string& path) {
  const std::vector<DrawnText> drawn = ReadTextRecord(path);
  texts_.insert(texts_.end(), drawn.begin(), drawn.end());
}

suitetest::Outcome ProgramScreens::Run(const std::string& script, const std::string& args,
                                       const std::vector<std::string>& env) {
  const std::string log = dir_ + "text.log";
  // Without this, a run that writes no log would add the texts of the run before a second time.
  std::remove(log.c_str());
  suitetest::ProgramRun run;
  run.program = suitetest::BuildDir() + "/" + executable_;
  run.folder = dir_;
  run.args = args;
  run.env = {"SUITE_SOUND_OUTPUT=null", "DOSDRIVE_Q=" + dir_, "SUITE_TEXT_LOG=" + log};
  run.env.insert(run.env.end(), env.begin(), env.end());
  const suitetest::Outcome r = suitetest::RunProgram(run, script);
  const std::vector<DrawnText> drawn = ReadTextRecord(log);
  texts_.insert(texts_.end(), drawn.begin(), drawn.end());
  return r;
}

void ProgramScreens::CheckTexts() const {
  EXPECT_FALSE(texts_.empty()) << name_ << " drew no text";
  for (const DrawnText& t : texts_) {
    if (t.seq == 0) {
      ADD_FAILURE() << "an unreadable line in the text record: " << t.text;
      continue;
    }
    if (t.ink.empty()) continue;  // a blank, or an empty answer box
    const BoxRule* rule = FindBox(name_, t);
    if (rule == nullptr) {
      ADD_FAILURE() << name_ << ": no box is known for " << Describe(t);
      continue;
    }
    const Area box = BoxFor(*rule, t);
    EXPECT_TRUE(box.holds(t.ink)) << name_ << ": outside " << rule->what << " " << Show(box) << ": "
                                  << Describe(t);
    if (t.background()) {
      EXPECT_TRUE(t.cell.x0 >= box.x0 && t.cell.x1 <= box.x1)
          << name_ << ": its background runs out of " << rule->what << " " << Show(box) << ": " << Describe(t);
    }
    EXPECT_TRUE(kScreen.holds(t.ink) && t.lost == 0) << name_ << ": cut at the screen's edge: " << Describe(t);
    for (long seq : t.over) {
      auto under = std::find_if(texts_.begin(), texts_.end(), [&](const DrawnText& o) { return o.seq == seq; });
      // A display's lit and unlit segments take each other's place.
      const BoxRule* under_rule = under != texts_.end() ? FindBox(name_, *under) : nullptr;
      if (rule->unlit || (under_rule != nullptr && under_rule->unlit)) continue;
      // A text drawn over its own shadow, two pixels up and left of it.
      if (under != texts_.end() && under->text.find(t.text) != std::string::npos &&
          t.cell.y0 == under->cell.y0 - 2 && t.cell.x0 >= under->cell.x0 - 2 && t.cell.x1 <= under->cell.x1 - 2)
        continue;
      ADD_FAILURE() << name_ << ": " << Describe(t) << " covers part of "
                    << (under != texts_.end() ? Describe(*under) : "#" + std::to_string(seq));
    }
    if (rule->unlit) {
      EXPECT_TRUE(t.contrast >= kUnlitLeast && t.contrast <= kUnlitMost)
          << name_ << ": unlit segments that " << (t.contrast < kUnlitLeast ? "cannot be seen" : "read as lit")
          << ": " << Describe(t);
      continue;
    }
    // A text drawn in its own background colour (a title flashing off, a name in the
    // colours the screen gives it), or to switch a display's segments off, is not meant
    // to be seen.
    if (t.fg == t.bg) continue;
    if (rule->unseen) continue;
    EXPECT_GE(t.contrast, kLeastContrast) << name_ << ": hard to read: " << Describe(t);
  }
}

void ProgramScreens::CheckSame(const std::string& before, const std::string& after,
                               const std::vector<Area>& moving) const {
  suitetest::Screenshot a, b;
  ASSERT_TRUE(a.Load(ShotPath(before))) << before;
  ASSERT_TRUE(b.Load(ShotPath(after))) << after;
  Area changed;
  // Starts one past the last column and row, so the first differing pixel always lowers both.
  changed.x0 = 320;
  changed.y0 = 200;
  long count = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) {
      // Skipped before the comparison, so these pixels neither count nor widen the reported area.
      if (std::any_of(moving.begin(), moving.end(), [&](const Area& m) { return m.holds(x, y); })) continue;
      if (a.Packed(x, y) == b.Packed(x, y)) continue;
      ++count;
      changed.x0 = std::min(changed.x0, x);
      changed.y0 = std::min(changed.y0, y);
      changed.x1 = std::max(changed.x1, x);
      changed.y1 = std::max(changed.y1, y);
    }
  EXPECT_EQ(count, 0) << name_ << ": " << after << " differs from " << before << " in " << count
                      << " pixels within " << Show(changed);
}

void WriteIndex() {
  const std::string folder = Folder();
  std::vector<std::string> shots;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    if (entry.path().extension() == ".png" && entry.path().filename() != kFontSheet)
      shots.push_back(entry.path().filename().string());
  std::sort(shots.begin(), shots.end());
  std::ofstream html(folder + "index.html", std::ios::trunc);
  html << "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>Every screen of the suite</title>\n"
          "<style>body{background:#222;color:#ddd;font-family:sans-serif}"
          "figure{display:inline-block;margin:8px}"
          "img{width:640px;height:400px;image-rendering:pixelated;border:1px solid #555}</style></head>\n"
          "<body><h1>Every screen of the suite (sample tree)</h1>\n";
  if (std::filesystem::exists(folder + kFontSheet))
    html << "<p><a href=\"" << kFontSheet << "\">Every glyph of every sample font</a>, enlarged</p>\n";
  for (const std::string& s : shots)
    html << "<figure><img src=\"" << s << "\" alt=\"" << s << "\"><figcaption>" << s.substr(0, s.size() - 4)
         << "</figcaption></figure>\n";
  html << "</body></html>\n";
}

}  // namespace gallery
