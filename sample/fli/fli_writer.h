// Writes FLI animations (320 x 200 x 256, magic 0xAF11) for the sample install tree and
// for test fixtures: frames of chunks, with encoders for the chunk types the player reads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sample {

using Bytes = std::vector<uint8_t>;

// One palette packet of a COLOR chunk: colours to skip, then the changed colours.
struct ColorPacket {
  uint8_t skip = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a colour, 0..63; 256 colours are written as count 0
};

// Chunk data (without the 6-byte chunk header).
Bytes fli_color(const std::vector<ColorPacket>& packets);
// Byte-run lines of a whole 320 x 200 screen.
Bytes fli_brun(const uint8_t* screen);
// Delta lines from `before` to `after` (both 320 x 200); only changed lines are stored.
// Colour 0 cannot be written by a delta: a pixel that becomes 0 stays as it was.
Bytes fli_lc(const uint8_t* before, const uint8_t* after);
// The 64,000 pixels.
Bytes fli_copy(const uint8_t* screen);

class FliWriter {
 public:
  explicit FliWriter(uint16_t speed) : speed_(speed) {}

  // Starts a frame; chunks go into the newest frame.
  void Frame();
  void Chunk(uint16_t type, const Bytes& data);
  // The file: header, frames and a ring frame (an empty frame, as the format ends with).
  // `frames` replaces the frame count in the header when it is not negative.
  Bytes File(int frames = -1) const;

 private:
  struct FrameData {
    int chunks = 0;
    Bytes data;
  };
  uint16_t speed_;
  std::vector<FrameData> frames_;
};

// Little-endian stores, for fixtures that damage a file.
void put16(Bytes& b, size_t at, uint32_t v);
void put32(Bytes& b, size_t at, uint32_t v);

}  // namespace sample
