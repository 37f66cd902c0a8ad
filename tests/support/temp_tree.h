// Folders for the end-to-end tests: a fresh one under /tmp, a copy of the sample install
// tree in it, and the folder mapped as DOS drive Q: for this process.
#pragma once
#include <string>

namespace suitetest {

// The build folder (SUITE_BUILD_DIR) and the sample tree (SUITE_SAMPLE_TREE); empty
// when the variable is not set.
std::string BuildDir();
std::string SampleTree();

// Makes a new folder /tmp/<prefix>XXXXXX; its path ending in '/', or empty on failure.
std::string MakeTempFolder(const std::string& prefix);
// Copies everything of the sample tree into `folder`, replacing files already there;
// false when there is no sample tree or the copy fails.
bool CopySampleTree(const std::string& folder);
// Maps `folder` as drive Q: (DOSDRIVE_Q) for this process and the programs it starts.
void MapDriveQ(const std::string& folder);
// Removes the folder and everything in it; nothing happens for an empty path.
void RemoveTree(const std::string& folder);

}  // namespace suitetest
