// Linked into every test program: gives SUITE_BUILD_DIR and SUITE_SAMPLE_TREE their
// build-time values when the environment does not set them, so a test binary run by
// hand finds the build and the sample tree just as under CTest.
//
// In a sanitizer build it also makes a report in any program that a test starts fail
// that test: the children write their reports into a folder of this process (they
// inherit the setting), and the folder must be empty when the tests end. A report of
// the test process itself already ends it with an error. A program that is no test
// (SUITE_ENV_NOT_A_TEST, the benchmarks) takes only the defaults.
#include <cstdlib>

#if defined(SUITE_ENV_NOT_A_TEST)
#elif defined(__SANITIZE_ADDRESS__)
#define SUITE_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SUITE_SANITIZED 1
#endif
#endif

#ifdef SUITE_SANITIZED
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#endif

namespace {

struct SuiteEnvDefaults {
  SuiteEnvDefaults() {
    setenv("SUITE_BUILD_DIR", SUITE_BUILD_DIR_VALUE, 0);
    setenv("SUITE_SAMPLE_TREE", SUITE_SAMPLE_TREE_VALUE, 0);
  }
};

const SuiteEnvDefaults g_defaults;

#ifdef SUITE_SANITIZED

namespace fs = std::filesystem;

// Adds log_path to a sanitizer's options in the environment, for the children only:
// this process read its own options before any of this ran.
void LogChildrenTo(const char* variable, const std::string& path) {
  const char* old = std::getenv(variable);
  std::string options = old ? old : "";
  if (!options.empty()) options += ':';
  options += "log_path=" + path;
  setenv(variable, options.c_str(), 1);
}

class ChildReports : public testing::Environment {
 public:
  void SetUp() override {
    const char* tmp = std::getenv("TMPDIR");
    folder_ = fs::path(tmp && *tmp ? tmp : "/tmp") /
              ("suite-sanitizer-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(folder_, ec);
    fs::create_directories(folder_, ec);
    ASSERT_FALSE(ec) << "cannot make " << folder_ << ": " << ec.message();
    const std::string path = (folder_ / "report").string();
    for (const char* v : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"}) LogChildrenTo(v, path);
  }

  void TearDown() override {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder_, ec)) {
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      ADD_FAILURE() << "a program started by the test reported (" << entry.path().filename().string()
                    << "):\n"
                    << text.str();
    }
    fs::remove_all(folder_, ec);
  }

 private:
  fs::path folder_;
};

// Registered before main, so that it wraps every test of the program.
testing::Environment* const g_child_reports = testing::AddGlobalTestEnvironment(new ChildReports);

#endif

}  // namespace
