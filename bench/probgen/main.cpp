// Problems generated per second for each kind of parameter group, on one core.
// Usage: bench_probgen [problems per kind]
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "drill/aparms.h"
#include "drill/probgen.h"
#include "platform/dos/crt.h"

namespace {

struct Kind {
  const char* name;
  const char* tokens;
};

// Tokens are applied on top of the defaults, so a row names just what it changes and the empty row
// measures the defaults themselves.
constexpr Kind kKinds[] = {
    {"plain (defaults: +, nocarry)", ""},
    {"plain, random blank and orientation", "O1* M10 X112 M20 X212 XA144 F192 B-1"},
    {"plain division (many retries)", "O1/ M10 X181 M21 X29 XA9 F64"},
    {"plain, increment powers", "I110 YM11 YX13 M11 X19 M20 X29 XA9000 F64"},
    {"three operands", "O1+ O2* M11 X19 M21 X29 M31 X39 XA200 F64"},
    {"fact families", "O1* M10 X19 M20 X29 XA81 F80"},
    {"double_plus_1", "M10 X20 XA40 F320"},
    {"commutative", "O1+ M10 X19 M20 X29 XA18 F66"},
};

}  // namespace

int main(int argc, char** argv) {
  long n = argc > 1 ? std::atol(argv[1]) : 2000000;
  // atol gives 0 for text that is not a number, so such an argument still runs one problem and the
  // rate has something to divide.
  if (n < 1) n = 1;
  std::printf("%-40s %14s %10s\n", "kind", "problems/s", "failures");
  for (const Kind& k : kKinds) {
    MathParms g = MathParmsDefaults();
    ApplyMathParmsTokens(k.tokens, &g, nullptr);
    ProblemGenerator gen(false);
    // Seeding again for every kind gives it the same random sequence on each run, whatever the
    // rows before it have drawn, so rates and checksums can be compared between builds.
    dos::srand(1);
    ProbDef p;
    long failures = 0;
    int64_t checksum = 0;
    auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < n; ++i) {
      if (gen.Generate(&g, 1, &p) != kGenOk) ++failures;
      // Summing a result that is printed later keeps the optimizer from dropping the work being
      // timed.
      checksum += p.Number[0];
    }
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::printf("%-40s %14.0f %10ld   (checksum %lld)\n", k.name, n / took.count(), failures,
                static_cast<long long>(checksum));
  }
  return 0;
}
