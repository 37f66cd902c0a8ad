// Drill parameter records: the objective entry and parameter groups of the pupil's record
// file read as the drills read them, problems generated from the groups, and each problem
// laid out and drawn at the places the drill pages use.
#include <vector>

#include "drill/aparms.h"
#include "drill/problem.h"
#include "fuzz/support.h"
#include "kit/alpha.h"
#include "kit/findfile.h"
#include "kit/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  static Font font(FindFont("hlv16.gft", kLayoutMath));
  if (font.Valid != kFontLoaded) fuzz::Fail("no sample font");
  fuzz::Input in(data, size);
  const int mastered = in.Byte() & 1;
  fuzz::RemoveFile("ALPHA/0.alf");
  const char* file = "F:\\ALPHA\\0.alf";
  AlphaWriteFile(file, mastered ? "MASTEROBJ" : "CURRENTOBJ", in.Part().c_str());
  for (int g = 1; in.Left() > 0 && g < 60; ++g) {
    char key[16];
    std::snprintf(key, sizeof key, "%s%d", mastered ? "MGROUP" : "CGROUP", g);
    AlphaWriteFile(file, key, in.Part().c_str());
  }

  std::vector<MathParms> groups;
  const int count = ReadMathParms(&groups, mastered);
  if (count < 1 || count != static_cast<int>(groups.size())) fuzz::Fail("the groups read do not add up");
  const int places[][2] = {{10, 10}, {160, 60}, {250, 150}, {0, 180}};
  for (const auto& at : places) {
    Problem p;
    p.SetFont(&font);
    if (p.Generate(groups.data(), count) != 0) continue;
    p.Size(at[0], at[1]);
    p.Display(at[0], at[1], 1);
    p.RightAnswer();
  }
  return 0;
}
