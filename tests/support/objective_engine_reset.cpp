/*
 * Puts the engine's global state back to its starting values in place, so one run leaves nothing
 * behind for the next.
 */
#include "tests/support/objective_engine_reset.h"

#include <cstring>

#include "objective/fdpcode.h"
#include "objective/fdpdata.h"

namespace suitetest {

void ResetObjectiveEngine() {
  clear_objective_data();
  next_objective_data = 0;
  for (Objective& o : objective_data_list) clear_swap_info(&o);
  // The pool pointer can be null, which memset must not get.
  if (expressions_in_values_list) std::memset(expressions_in_values_list, 0, kExpressionPoolSize);
  std::memset(temporary_variables, 0, sizeof temporary_variables);
  current_objective = nullptr;
}

}  // namespace suitetest
