// Linked into every test program: gives SUITE_BUILD_DIR and SUITE_SAMPLE_TREE their
// build-time values when the environment does not set them, so a test binary run by
// hand finds the build and the sample tree just as under CTest.
#include <cstdlib>

namespace {

struct SuiteEnvDefaults {
  SuiteEnvDefaults() {
    setenv("SUITE_BUILD_DIR", SUITE_BUILD_DIR_VALUE, 0);
    setenv("SUITE_SAMPLE_TREE", SUITE_SAMPLE_TREE_VALUE, 0);
  }
};

const SuiteEnvDefaults g_defaults;

}  // namespace
