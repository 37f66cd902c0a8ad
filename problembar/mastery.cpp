/*
 * Runs the drill: picks the problem, counts the answers and decides when the objective is
 * mastered. Load reads the objective and starts the first problem; after that, NextProblem makes a
 * new instance, AddResult records how it was answered and CheckMastery weighs the totals. The
 * chosen objective is also made the engine's current one, which is where the drawing and checking
 * handlers find it.
 */
#include "problembar/mastery.h"

#include <cstring>

#include "kit/alpha.h"
#include "kit/findfile.h"
#include "objective/fdpcode.h"
#include "objective/fdpdata.h"
#include "objective/fdpfile.h"
#include "platform/dos/crt.h"
#include "problembar/checkhandlers.h"

namespace {

constexpr const char* kDefaultObjective = "fdp18_07.obj";
constexpr int kKeyValueSize = 80;

// Null for an index outside the objective's answers, including index 0 when it has none.
const Answer_t* AskedAnswer(const Objective* obj, int index) {
  if (obj == nullptr || index < 0 || index >= obj->NumAnswers || index >= kMaxAnswers) return nullptr;
  return &obj->AnswerOperand[index];
}

}  // namespace

MasterObjective::MasterObjective() { ClearResults(); }

MasterObjective::~MasterObjective() { ClearResults(); }

void MasterObjective::Load(const char* name) {
  char value[kKeyValueSize] = {};
  if (name == nullptr) {
    // The value is cut to the buffer; a longer one names no file of the tree anyway.
    name = AlphaRead("MASTEROBJ", value, kKeyValueSize) < 0 ? kDefaultObjective : value;
  }
  ClearResults();
  // The pools are emptied before reading, which leaves the old first and current pointers stale;
  // both are replaced before NextProblem follows them.
  clear_objective_data();
  first = read_objective(FindData(name, kLayoutMath));
  // Cuts the chain to one objective, so later turns return to the same one with new values.
  if (first != nullptr) first->next = nullptr;
  // With no current objective NextProblem starts at first and reports a change.
  current = nullptr;
  changed = 1;
  mastered = 0;
  NextProblem();
  install_check_answer_fns();
}

void MasterObjective::NextProblem() {
  previous = current;
  current = (current != nullptr && current->next != nullptr) ? current->next : first;
  changed = current != previous ? 1 : 0;
  answer_index = 0;
  if (current == nullptr) return;
  const int32_t r = dos::rand();
  int32_t n = current->NumAnswers;
  if (n < 0) n = 0;
  if (n > kMaxAnswers) n = kMaxAnswers;
  // Scales the random number to the answer count: 3 answers and 20000 give 60000 / 32768 = 1. A
  // count of 0 gives 0.
  answer_index = static_cast<int16_t>(n * r / 32768);
  eval_assignments(current);
  set_current_objective(current);
}

void MasterObjective::AddResult(int is_correct) {
  // Answer 101 reuses slot 0, but the two totals go on counting past the ring.
  const int slot = answered % kRingSize;
  ++answered;
  if (is_correct) {
    ++correct;
    results[slot] |= 1;
  } else {
    results[slot] &= static_cast<uint8_t>(~1u);
  }
}

void MasterObjective::CheckMastery() {
  // Also keeps the division below from a zero count.
  if (current == nullptr || answered <= 0 || answered < current->NumProblems) return;
  // Counted in 32 bits: with 16 bits a long unmastered run (over 327 correct answers)
  // would turn the percentage negative.
  const int32_t percent = static_cast<int32_t>(correct) * 100 / answered;
  // The percentage is cut to a whole number: 2 of 3 gives 66 and misses an accuracy of 67.
  if (percent >= current->Accuracy) {
    SetMastered();
    // This also resets changed, so Changed() gives 0 until the next NextProblem; mastered stays
    // set.
    ClearResults();
  }
}

void MasterObjective::ClearResults() {
  changed = 0;
  std::memset(results, 0, sizeof results);
  answered = 0;
  correct = 0;
}

int MasterObjective::WriteMastered() { return AlphaWrite("FDPMASTERED", mastered ? "1" : "0"); }

int MasterObjective::GetOrientation() const {
  const Answer_t* a = AskedAnswer(current, answer_index);
  if (a == nullptr || current->Type == Division) return 1;
  return a->Flags.Orientation();
}

int MasterObjective::NumAnswerFields() const {
  const Answer_t* a = AskedAnswer(current, answer_index);
  return a ? a->num_answer_fields : 0;
}

int MasterObjective::GetType() const { return current ? current->Type : 0; }

const char* MasterObjective::GetDescription() const {
  // One byte more than the field, so a description that fills it is still terminated.
  static char description[sizeof(Objective::Description) + 1];
  description[0] = '\0';
  if (current != nullptr) {
    std::memcpy(description, current->Description, sizeof current->Description);
    description[sizeof current->Description] = '\0';
  }
  return description;
}
