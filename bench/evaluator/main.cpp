// Problems generated per second from the sample tree's compiled objectives: each problem is
// one eval_assignments, as the problem bar runs it for every problem it asks.
#include <unistd.h>

#include <chrono>
#include <cstdio>

#include "kit/program.h"
#include "objective/fdpcode.h"
#include "objective/fdpfile.h"
#include "platform/dos/crt.h"

void abt(int, int) {}
int instructions() { return 0; }

int main(int argc, char** argv) {
  const char* data = argc > 1 ? argv[1] : SAMPLE_DATA;
  if (::chdir(data) != 0) {
    std::fprintf(stderr, "cannot enter %s\n", data);
    return 1;
  }
  const char* names[] = {"fdp04_01.obj", "fdp18_07.obj", "fdp07_02.obj", "fdp09_03.obj",
                         "fdp10_02.obj", "fdp12_01.obj", "fdp13_01.obj"};
  constexpr int kProblems = 500000;
  std::printf("%-14s %-18s %12s\n", "objective", "type", "problems/s");
  for (const char* name : names) {
    clear_objective_data();
    Objective* obj = read_objective(name);
    if (!obj) return 1;
    dos::srand(1);
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kProblems; ++i) eval_assignments(obj);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::printf("%-14s %-18s %12.0f\n", name, ObjectiveTemplates[obj->Type].name, kProblems / s);
  }
  return 0;
}
