// The load test's install tree: a copy of the sample tree in a new temporary folder, with
// a record file for every pupil of the load and a statistics record for each of them.
#pragma once
#include <string>
#include <vector>

namespace bench {

// The drill's objective and its one parameter group: two problems of 5 + 3 a try. The
// card game reads the same group as the pupil's mastered one, so every card is 5 + 3,
// and mastering the drill writes the same values again.
constexpr const char* kObjective = "P2 L180 WA75 WT150";
constexpr const char* kGroup = "O1+ M15 X15 M23 X23 F64 P2 L180 WA75 WT150";
constexpr int kStartSequence = 9;  // CURRENTSEQ

// The keys every pupil's record file starts with.
struct PupilKey {
  std::string key, value;
};
std::vector<PupilKey> StartKeys(const std::string& id);

// Makes the tree (folder ending in '/', or empty on failure, with the reason in *why)
// with pupils 1 .. `pupils`, and maps it as drive Q: for this process.
std::string MakeTree(int pupils, std::string* why);
// Adds pupil `id` to a tree made before.
bool AddPupil(const std::string& tree, const std::string& id, std::string* why);

// The host path of a pupil's record file in the tree.
std::string PupilFile(const std::string& tree, const std::string& id);

// Bytes of a statistics record that belong to the login program: they must come back
// unchanged.
unsigned char StatFiller(int offset);

}  // namespace bench
