/*
 * Builds a throwaway folder tree that the program sees as drive F:, powers the virtual machine up
 * over it, and carries bytes between a fuzz input, that tree and the readers. Start has to run
 * before the file helpers, because they prefix names with g_tree, which stays empty until MakeTree
 * fills it. Tree and machine last for the whole process, so a file written for one input is still
 * there for the next unless it is removed or overwritten. Input is a cursor over memory it does
 * not own; at the end its reads return zeros or shorter strings instead of failing.
 */
#include "fuzz/support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "kit/bitmap.h"
#include "kit/findfile.h"
#include "kit/font.h"
#include "kit/input.h"
#include "kit/program.h"
#include "platform/dos/process.h"
#include "platform/pc/machine.h"
#include "platform/pc/scripted_display.h"
#include "platform/sound/setup.h"

// The kit calls the program's exit and help by name. A harness is never left through
// them: a reader that gives up through abt comes back to its caller, as in the tool.
void abt(int, int) {}
int instructions() { return 0; }

namespace fuzz {

namespace {

std::string g_tree;

// Copies the files of the sample tree's folder `rel` into the same folder of the tree.
void CopySampleFolder(const char* rel) {
  namespace fs = std::filesystem;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(FUZZ_SAMPLE_TREE) / rel, ec))
    fs::copy_file(e.path(), g_tree + rel + "/" + e.path().filename().string(), ec);
}

// The folders the readers look in, and the sample fonts that the drawing harnesses use.
void MakeTree() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/quillfuzz.XXXXXX";
  // mkdtemp overwrites the six X characters inside the string, so pattern names the real folder
  // only after this call.
  if (!::mkdtemp(pattern.data())) Fail("no temporary folder");
  g_tree = pattern + "/";
  namespace fs = std::filesystem;
  for (const char* d : {"ALPHA", "DATA", "FONTS", "MATH/SOUND", "MATH/IMAGES", "TWINGAME"})
    fs::create_directories(g_tree + d);
  CopySampleFolder("FONTS");
  // Runs on a normal exit only: Fail ends in abort, which skips atexit handlers and leaves the
  // tree on disk.
  std::atexit([] {
    std::error_code gone;
    std::filesystem::remove_all(g_tree, gone);
  });
}

}  // namespace

void Start() {
  static bool started = false;
  if (started) return;
  started = true;
  MakeTree();
  ::setenv("DOSDRIVE_F", g_tree.c_str(), 1);
  ::unsetenv("NID");
  ::unsetenv("QUILLMOOR");
  if (::chdir(g_tree.c_str()) != 0) Fail("cannot enter the temporary folder");
  char program[] = "F:\\FUZZ.EXE";
  char root[] = "PF:\\";
  char* argv[] = {program, root, nullptr};
  dos::startup(2, argv);
  ResetBasePath();
  SetFontKeyWait(nullptr);
  pc::power_on(std::make_unique<pc::ScriptedDisplay>());
  InputStartup();
  kit_graphics_startup();
  snd::Setup sound;
  sound.output = snd::Output::kNull;
  snd::power_on(sound);
}

void WithSamplePictures() {
  static bool copied = false;
  if (copied) return;
  copied = true;
  CopySampleFolder("MATH/IMAGES");
}

const std::string& Tree() { return g_tree; }

std::string PutFile(const char* rel, const uint8_t* data, size_t size) {
  std::ofstream out(g_tree + rel, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  if (!out) Fail("cannot write an input file");
  // The caller gets the DOS form of the name: "DATA/TIPS.DB" comes back as F:\DATA\TIPS.DB.
  std::string dos = "F:\\";
  for (const char* p = rel; *p; ++p) dos += *p == '/' ? '\\' : *p;
  return dos;
}

std::string PutFile(const char* rel, const std::string& text) {
  return PutFile(rel, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string GetFile(const char* rel) {
  std::ifstream in(g_tree + rel, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void RemoveFile(const char* rel) { std::remove((g_tree + rel).c_str()); }

void Fail(const char* what) {
  std::fprintf(stderr, "harness: %s\n", what);
  std::abort();
}

uint8_t Input::Byte() {
  if (left_ == 0) return 0;
  --left_;
  return *data_++;
}

uint16_t Input::Word() {
  // The low byte needs its own statement, since the operands of | have no fixed order of
  // evaluation; bytes 0x34, 0x12 give 0x1234.
  const uint8_t lo = Byte();
  return static_cast<uint16_t>(lo | Byte() << 8);
}

std::string Input::Take(size_t n) {
  // Without this limit the unsigned left_ would wrap round and later reads would run past the
  // input.
  if (n > left_) n = left_;
  std::string s(reinterpret_cast<const char*>(data_), n);
  data_ += n;
  left_ -= n;
  return s;
}

std::string Input::Part() {
  size_t n = 0;
  while (n < left_ && data_[n] != 0) ++n;
  std::string s = Take(n);
  // Steps over the zero, or does nothing at the end: "18_07", 0, "ab" returns "18_07" and leaves
  // "ab".
  Byte();
  return s;
}

std::string Input::Rest() { return Take(left_); }

}  // namespace fuzz
