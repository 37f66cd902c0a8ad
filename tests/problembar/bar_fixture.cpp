/*
 * Sets up the virtual PC, the install tree and the objectives that the problem bar's tests work
 * on. A global environment makes a temporary tree with two block fonts once per program, starts
 * the kit on it and removes it at the end. Before each test the Screen fixture powers on a new
 * scripted display, empties the objective store and loads the fonts. The helpers then fill
 * operands and answers in the form the drawing and checking handlers read, and the pixel functions
 * look straight into video memory.
 */
#include "tests/problembar/bar_fixture.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "kit/bitmap.h"
#include "kit/draw.h"
#include "kit/findfile.h"
#include "kit/input.h"
#include "objective/fdpcode.h"
#include "platform/dos/process.h"
#include "platform/pc/machine.h"
#include "platform/pc/video.h"
#include "tests/support/kit_start.h"

// Only counts its calls, so a test can ask how often it was reached.
void abt(int, int) { ++bartest::abt_calls(); }
int instructions() { return 0; }
int show_status() { return 0; }

namespace bartest {

namespace {

// Empty until the environment's SetUp has run; it ends in '/', so paths are made by plain
// appending.
std::string g_tree;

// Low byte first: 276 is 0x0114 and is stored as 0x14, 0x01.
void Put16(std::vector<uint8_t>& b, size_t at, int v) {
  b[at] = static_cast<uint8_t>(v & 0xFF);
  b[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

// Characters ' ' .. '~', each a solid w x h block, the blank without ink.
void WriteFont(const std::string& path, int w, int h) {
  // For a 5 x 7 font: 95 characters make a strip of 475 bits, or 60 bytes a row. The table of 96
  // two-byte entries starts at 84, so the strip starts at 84 + 192 = 276 and the file is 276 + 7 *
  // 60 = 696 bytes long.
  const int first = 32, last = 126, count = last - first + 1;
  const int strip_bits = count * w;
  const int bytes_per_row = (strip_bits + 7) / 8;
  const int table = 84;
  const int strip = table + 2 * (count + 1);
  std::vector<uint8_t> f(strip + bytes_per_row * h, 0);
  Put16(f, 36, first);
  Put16(f, 38, last);
  Put16(f, 42, h);
  Put16(f, 46, 0);
  Put16(f, 52, w);
  Put16(f, 72, table);
  Put16(f, 76, strip);
  Put16(f, 80, bytes_per_row);
  Put16(f, 82, h);
  // One entry more than there are characters, so that the last glyph also has an end: glyph i
  // covers the strip's columns from i * w up to (i + 1) * w.
  for (int i = 0; i <= count; ++i) Put16(f, table + 2 * i, i * w);
  for (int row = 0; row < h; ++row) {
    // Starts at bit w because the first cell is the blank, which must stay without ink. The
    // highest bit of a byte is the leftmost pixel: bit 5 is mask 0x04 of byte 0.
    for (int bit = w; bit < strip_bits; ++bit) {
      f[strip + row * bytes_per_row + bit / 8] |= static_cast<uint8_t>(0x80 >> (bit % 8));
    }
  }
  FILE* out = std::fopen(path.c_str(), "wb");
  ASSERT_NE(out, nullptr) << path;
  std::fwrite(f.data(), 1, f.size(), out);
  std::fclose(out);
}

class Environment : public ::testing::Environment {
 public:
  void SetUp() override {
    unsetenv("NID");
    // A writable array, because mkdtemp puts the folder's real name over the X's.
    char folder[] = "/tmp/probbarXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    g_tree = std::string(folder) + "/";
    for (const char* d : {"FONTS", "DATA", "ALPHA", "MATH"}) mkdir((g_tree + d).c_str(), 0755);
    WriteFont(g_tree + "FONTS/first.gft", kFirstW, kFirstH);
    WriteFont(g_tree + "FONTS/second.gft", kSecondW, kSecondH);

    // Comes after the folders and fonts are written, so the kit starts on a finished tree.
    suitetest::StartKitOnTree(g_tree, "/tmp/probbar");
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(g_tree, ignored);
  }
};

// Registers the environment before main runs. The test framework takes ownership of it, so it is
// not deleted here.
const auto* const g_env = ::testing::AddGlobalTestEnvironment(new Environment);

}  // namespace

int& abt_calls() {
  static int calls = 0;
  return calls;
}

const std::string& tree() { return g_tree; }

// Returns a reference, so tests can also plant a pixel. The coordinates must lie on the screen, as
// they are not checked.
uint8_t& Pixel(int x, int y) { return pc::video_memory()[y * pc::kScreenWidth + x]; }

void ClearScreen() { std::memset(pc::video_memory(), 1, pc::kScreenWidth * pc::kScreenHeight); }

int CountColour(int x, int y, int w, int h, int colour) {
  int n = 0;
  for (int j = y; j < y + h; ++j) {
    for (int i = x; i < x + w; ++i) n += Pixel(i, j) == colour;
  }
  return n;
}

Objective* NewObjective(ObjectiveType_t type, int operands) {
  Objective* obj = get_objective();
  // Zeroing also sets NumAnswers to 0, which SetAnswerOf relies on when it raises the count.
  std::memset(obj, 0, sizeof *obj);
  obj->Type = type;
  obj->NumOperands = static_cast<int16_t>(operands);
  obj->NumProblems = 10;
  obj->Accuracy = 80;
  obj->TimeLimit = 20;
  set_current_objective(obj);
  return obj;
}

void SetWhole(Operand_t& op, int32_t whole) {
  // SetFraction sets the type to Fraction, so the type is corrected after the call. The
  // denominator 1 keeps the fraction's parts valid for a whole number.
  SetFraction(op, whole, 0, 1);
  op.Type = WholeNumber;
}

void SetFraction(Operand_t& op, int32_t whole, int32_t numerator, int32_t denominator) {
  op.Type = Fraction;
  op.Info.F.Whole = whole;
  op.Info.F.Numerator = numerator;
  op.Info.F.Denominator = denominator;
  // The denominator must not be 0. For 1 1/2 the value is 1 + 1 / 2.0 = 1.5.
  op.Info.F.Value = static_cast<float>(whole + static_cast<double>(numerator) / denominator);
}

void SetDecimal(Operand_t& op, float value, int32_t precision) {
  op.Type = Decimal;
  op.Info.D.Value = value;
  op.Info.D.Precision = precision;
}

void SetPercent(Operand_t& op, float percentage, int32_t precision) {
  op.Type = Percent;
  op.Info.P.Percentage = percentage;
  // The value is the percentage as a plain number: 12.5 gives 0.125.
  op.Info.P.Value = percentage / 100.0f;
  op.Info.P.Precision = precision;
}

void SetAnswer(Operand_t& op, OperandType_t type, int32_t answer) {
  op.Type = type;
  op.Info.Q.Answer = answer;
}

void SetAnswerOf(Objective* obj, int i, int operand, uint16_t flags,
                 std::initializer_list<AnswerField_t> fields) {
  Answer_t& a = obj->AnswerOperand[i];
  a = Answer_t{};
  a.OperandNum = static_cast<int16_t>(operand);
  a.Flags.word = flags;
  int k = 0;
  for (const AnswerField_t& f : fields) {
    a.AnswerFields[k++] = f;
    // A None entry keeps its place in the array but is not counted: {None, Numerator, Denominator}
    // fills places 0 to 2 and counts 2.
    a.num_answer_fields = static_cast<int16_t>(a.num_answer_fields + (f.name != None));
  }
  // The count only grows, so setting answer 0 again does not drop a later answer.
  if (obj->NumAnswers <= i) obj->NumAnswers = static_cast<int16_t>(i + 1);
}

void Screen::SetUp() {
  abt_calls() = 0;
  auto d = std::make_unique<pc::ScriptedDisplay>();
  // The plain pointer is taken before ownership moves to the machine; Script needs it afterwards.
  display = d.get();
  pc::power_on(std::move(d));
  pc::bios_set_video_mode(0x13);
  clear_objective_data();
  next_objective_data = 0;
  for (Objective& o : objective_data_list) clear_swap_info(&o);
  current_objective = nullptr;
  first = std::make_unique<Font>(FindFont("first.gft"));
  second = std::make_unique<Font>(FindFont("second.gft"));
  for (Font* f : {first.get(), second.get()}) f->Set(kInk, kBackground, 1, 8, 32, -1, -1);
  q_setcolor(kInk);
  ClearScreen();
}

void Screen::TearDown() {
  // The boxes go while the fonts that they may point to are still alive.
  for (auto& b : box_store) b.reset();
  display = nullptr;
}

void Screen::Script(const std::string& text) {
  std::string error;
  ASSERT_TRUE(display->add_script(text, &error)) << error;
}

void Screen::MakeBoxes() {
  for (int i = 0; i < kNumAnswerBoxes; ++i) {
    box_store[i] = std::make_unique<StringBox>();
    box_store[i]->Reset(0, 0, 0, 0, 0, nullptr, nullptr, kText, kCursor, kInterior, kLightEdge, kDarkEdge);
    // box_store owns the box and boxes[i] only points to it, so the pointer is good until
    // TearDown.
    boxes[i].box = box_store[i].get();
    boxes[i].in_use = 0;
  }
}

}  // namespace bartest
