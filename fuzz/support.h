// What every harness shares: the program's machine set up once per process (a private
// install tree mapped as drive F:, with the sample fonts and, where asked, the sample
// pictures; the virtual PC on a headless display with a virtual clock, the kit's first
// input state and screen objects, the sound drivers without an audio device), inputs
// written there as files for the readers that open files, and a way to cut one input
// into the parts a harness needs.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Sets the machine up on the first call; every later call does nothing.
void Start();
// Copies the sample tree's pictures into the tree on the first call, for the harnesses
// whose readers show pictures that their files name.
void WithSamplePictures();

// The host path of the private install tree, ending in '/'.
const std::string& Tree();
// Writes `size` bytes as the tree's file `rel` (forward slashes, folders must exist) and
// returns its DOS path ("F:\..."), as the lookups give paths to the readers.
std::string PutFile(const char* rel, const uint8_t* data, size_t size);
std::string PutFile(const char* rel, const std::string& text);
// The bytes of the tree's file `rel`; empty when it cannot be read.
std::string GetFile(const char* rel);
// Removes the tree's file `rel` when it is there.
void RemoveFile(const char* rel);

// Stops the harness with a report when a reader broke a promise that no input may break.
[[noreturn]] void Fail(const char* what);

// One input taken apart from the front: small numbers first, the rest as a block.
class Input {
 public:
  Input(const uint8_t* data, size_t size) : data_(data), left_(size) {}
  // The next byte, 0 when none is left.
  uint8_t Byte();
  // The next two bytes, little-endian.
  uint16_t Word();
  // A number 0 .. n - 1 from the next byte.
  int Choose(int n) { return n > 0 ? Byte() % n : 0; }
  // Up to `n` bytes, fewer when the input ends.
  std::string Take(size_t n);
  // Up to the next zero byte (not kept) or the end: a piece of text.
  std::string Part();
  // Everything left.
  std::string Rest();
  size_t Left() const { return left_; }

 private:
  const uint8_t* data_;
  size_t left_;
};

}  // namespace fuzz
