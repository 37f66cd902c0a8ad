/*
 * Builds one fixed objective on cleared objective data and writes it to disk only if the builder
 * reports success.
 */
#include "tests/support/addition_objective.h"

#include "objective/fdpbuild.h"
#include "objective/fdpfile.h"

namespace suitetest {

bool WriteAdditionObjective(const char* dos_path) {
  clear_objective_data();
  ObjectiveBuilder b("add", Addition, 2, 20, 100);
  b.Describe("Add two numbers.");
  for (int i = 0; i < 3; ++i) b.AddOperand(WholeNumber);
  b.AddAnswer(2, 1, {{Whole, 3, 0}});
  b.Set(0, "whole", b.ConstI(3));
  b.Set(1, "whole", b.ConstI(4));
  // Operand 2 holds the sum, 3 + 4 = 7.
  b.Set(2, "whole", b.ConstI(7));
  return b.ok() && write_objective(b.objective(), dos_path) == 0;
}

}  // namespace suitetest
