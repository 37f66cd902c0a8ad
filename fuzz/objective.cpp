// Compiled objectives: read (and verified) as the board game and the tool read them,
// written out, problems generated from them, and the written file read again, which must
// then succeed and write the same bytes.
#include <cstring>

#include "fuzz/support.h"
#include "objective/fdpcode.h"
#include "objective/fdpfile.h"

namespace {

// The pools and the evaluator's state as at program start.
void ResetEngine() {
  clear_objective_data();
  next_objective_data = 0;
  for (Objective& o : objective_data_list) clear_swap_info(&o);
  if (expressions_in_values_list) std::memset(expressions_in_values_list, 0, kExpressionPoolSize);
  std::memset(temporary_variables, 0, sizeof temporary_variables);
  current_objective = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  ResetEngine();
  const std::string path = fuzz::PutFile("DATA/fdpfuzz.obj", data, size);
  Objective* obj = read_objective(path.c_str());
  if (!obj) return 0;
  if (!verify_objective(obj)) fuzz::Fail("an objective the reader gave fails verification");
  if (write_objective(obj, "F:\\DATA\\fdpout1.obj") != 0) fuzz::Fail("a read objective cannot be written");
  for (int i = 0; i < 4; ++i) {
    set_current_objective(obj);
    eval_assignments(obj);
  }
  ResetEngine();
  Objective* again = read_objective("F:\\DATA\\fdpout1.obj");
  if (!again) fuzz::Fail("a written objective cannot be read again");
  if (write_objective(again, "F:\\DATA\\fdpout2.obj") != 0) fuzz::Fail("a reread objective cannot be written");
  if (fuzz::GetFile("DATA/fdpout1.obj") != fuzz::GetFile("DATA/fdpout2.obj"))
    fuzz::Fail("an objective written, read and written again changed");
  return 0;
}
