// Test support for the objective engine: a clean engine per test, the reports it makes,
// and a temporary folder to work in.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objective/fdpdata.h"

// Calls of the program's abt since the last reset.
extern int abt_calls;

// Empties the pools and the ring and clears the values-list flags and temporaries, so
// that every test starts from a program's start-up state.
void reset_engine();

// Runs `body` and gives what it printed on standard output.
template <typename F>
std::string captured(F body) {
  testing::internal::CaptureStdout();
  body();
  return testing::internal::GetCapturedStdout();
}

// A fixture that resets the engine and works in a fresh temporary folder.
class EngineTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The bytes of a file in the folder.
  static std::vector<uint8_t> ReadBytes(const std::string& name);
  static void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes);
  // Copies a file of the sample tree's DATA folder into the temporary folder.
  static void CopySample(const std::string& name);
  // The compiled objectives of the sample tree.
  static std::vector<std::string> SampleObjectives();

  std::string dir_;
  std::string old_cwd_;
};
