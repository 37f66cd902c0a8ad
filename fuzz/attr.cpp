// The problem bar's attribute file: read over the defaults as the board game reads it,
// then the whole bar built from it (its button picture, named by the file, one of the
// sample tree's pictures) and drawn in its colours, around a problem of the sample
// objective.
#include <filesystem>

#include "fuzz/support.h"
#include "problembar/attrfile.h"
#include "problembar/probbar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  fuzz::WithSamplePictures();
  static const bool objective = [] {
    std::error_code ec;
    std::filesystem::copy_file(std::string(FUZZ_SAMPLE_TREE) + "/DATA/fdp18_07.obj",
                               fuzz::Tree() + "DATA/fdp18_07.obj",
                               std::filesystem::copy_options::overwrite_existing, ec);
    return !ec;
  }();
  if (!objective) fuzz::Fail("no sample objective");
  const std::string path = fuzz::PutFile("DATA/FUZZBAR.ATR", data, size);
  probbar_attributes a;
  set_attribute_defaults(a);
  read_attribute_file(a, path.c_str());
  fdp_prob_bar bar(nullptr, path.c_str());
  bar.Display(1234567);
  bar.ShowScore(-1);
  bar.SetPassArrowColor(bar.attributes.pass_arrow_warning_color);
  bar.ShowResult(bar.attributes.problem_incorrect_color);
  return 0;
}
