// MasterObjective: the objective the problem bar asks about, one problem instance of it
// per turn, the pupil's results and the decision that the objective is mastered.
#pragma once
#include <cstdint>

struct Objective;

class MasterObjective {
 public:
  // The answers counted since the last clear and the size of the result ring.
  static constexpr int kRingSize = 100;

  MasterObjective();
  // The objective belongs to the engine's pool and is not freed here.
  ~MasterObjective();
  MasterObjective(const MasterObjective&) = delete;
  MasterObjective& operator=(const MasterObjective&) = delete;

  // Reads the objective file `name` (null: the record key MASTEROBJ, else "fdp18_07.obj")
  // from the data folder into emptied pools, starts its first problem and registers the
  // check-answer handlers again.
  void Load(const char* name);
  // The next problem instance: the next objective of the chain (or the first again), a
  // random answer and fresh operand values; makes it the engine's current objective.
  void NextProblem();
  // Counts one answer, correct when `correct` is non-zero.
  void AddResult(int correct);
  // Masters the objective when enough answers were accurate enough, and starts counting
  // again.
  void CheckMastery();
  void SetMastered() { mastered = 1; }
  void ClearResults();
  // Writes FDPMASTERED ("1" or "0") into the pupil's record file; AlphaWrite's result.
  int WriteMastered();

  // The orientation bits of the asked answer (1 horizontal, 2 vertical); 1 without an
  // objective and for division, whose layout the drawing handler chooses itself.
  int GetOrientation() const;
  // 1 when the last NextProblem moved to another objective.
  int Changed() const { return current != nullptr && changed == 1 ? 1 : 0; }
  int NumAnswerFields() const;
  int GetType() const;
  // The current objective's description in a buffer of the program that the next call
  // overwrites; empty without an objective.
  const char* GetDescription() const;

  int AnswerIndex() const { return answer_index; }
  Objective* Current() const { return current; }
  Objective* First() const { return first; }
  int Answered() const { return answered; }
  int Correct() const { return correct; }
  int Mastered() const { return mastered; }
  // Bit 0 of ring slot i: the answer counted there was correct.
  uint8_t Result(int i) const { return results[i]; }

 private:
  Objective* first = nullptr;
  Objective* current = nullptr;
  Objective* previous = nullptr;
  int16_t changed = 0;
  int16_t answer_index = 0;
  uint8_t results[kRingSize + 1] = {};
  int16_t answered = 0;
  int16_t correct = 0;
  int16_t mastered = 0;
};
