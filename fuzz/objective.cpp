// Compiled objectives: read (and verified) as the board game and the tool read them,
// written out, problems generated from them, and the written file read again, which must
// then succeed and write the same bytes.
#include "fuzz/support.h"
#include "objective/fdpcode.h"
#include "objective/fdpfile.h"
#include "tests/support/objective_engine_reset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  suitetest::ResetObjectiveEngine();
  const std::string path = fuzz::PutFile("DATA/fdpfuzz.obj", data, size);
  Objective* obj = read_objective(path.c_str());
  if (!obj) return 0;
  if (!verify_objective(obj)) fuzz::Fail("an objective the reader gave fails verification");
  if (write_objective(obj, "F:\\DATA\\fdpout1.obj") != 0) fuzz::Fail("a read objective cannot be written");
  for (int i = 0; i < 4; ++i) {
    set_current_objective(obj);
    eval_assignments(obj);
  }
  suitetest::ResetObjectiveEngine();
  Objective* again = read_objective("F:\\DATA\\fdpout1.obj");
  if (!again) fuzz::Fail("a written objective cannot be read again");
  if (write_objective(again, "F:\\DATA\\fdpout2.obj") != 0) fuzz::Fail("a reread objective cannot be written");
  if (fuzz::GetFile("DATA/fdpout1.obj") != fuzz::GetFile("DATA/fdpout2.obj"))
    fuzz::Fail("an objective written, read and written again changed");
  return 0;
}
