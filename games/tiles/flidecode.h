// The decoder of FLI animation frames (320 x 200 x 256, file magic 0xAF11): bytes in,
// screen pixels and palette out. Every length in the data is checked against the bytes
// there are, and no pixel is written outside the 64,000-byte screen.
#pragma once
#include <cstddef>
#include <cstdint>

// Results of the FLI reader and player.
enum : int {
  kFliOk = 0,
  kFliNoMemory = -2,     // no memory for a frame
  kFliNoFile = -3,       // the file cannot be opened
  kFliBadHeader = -5,    // the file header is short or its magic is not 0xAF11
  kFliBadFrame = -6,     // a frame's magic is not 0xF1FA
  kFliFrameTooLarge = -7,  // a frame above 65,535 bytes, refused unread
  kFliShort = -35,       // a frame header, frame or chunk is shorter than stated
};

constexpr int kFliHeaderSize = 128;
constexpr int kFliFrameHeaderSize = 16;
constexpr uint16_t kFliMagic = 0xAF11;
constexpr uint16_t kFliFrameMagic = 0xF1FA;
constexpr uint32_t kFliMaxFrame = 65535;

// Chunk types the decoder applies; others are skipped.
enum : uint16_t {
  kFliColor = 11,
  kFliLc = 12,
  kFliBlack = 13,
  kFliBrun = 15,
  kFliCopy = 16,
};

// The screen an animation plays on: 320 x 200 pixels, 320 bytes a row, and a copy of the
// palette (3 bytes a colour, 0..63).
struct FliScreen {
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  static constexpr int kPitch = 320;
  static constexpr int kSize = 64000;
  uint8_t* pixels = nullptr;
  uint8_t palette[768] = {};
  // Told of every run of changed colours (first, count, 3 bytes each); may be null.
  void (*set_dac)(int first, int count, const uint8_t* rgb) = nullptr;
};

struct FliFileHeader {
  uint16_t frames = 0;
  uint16_t speed = 0;  // 1/70 s between frames
};

struct FliFrameHeader {
  uint32_t size = 0;    // bytes including this header
  uint16_t chunks = 0;
};

// Reads the 128-byte file header: kFliOk, or kFliBadHeader when n is short or the magic
// is wrong.
int fli_parse_header(const uint8_t* bytes, size_t n, FliFileHeader* out);
// Reads a 16-byte frame header: kFliOk, kFliShort when n is short or the size is below the
// header's own, kFliBadFrame for a wrong magic.
int fli_parse_frame_header(const uint8_t* bytes, size_t n, FliFrameHeader* out);
// Applies the chunks of one frame (the bytes after its header) to the screen; LC and BRUN
// lines start at (x, y). kFliOk, or kFliShort when a chunk runs past the frame or its data
// past the chunk (the chunks before it stay applied).
int fli_decode_frame(const uint8_t* data, size_t n, int chunks, int x, int y, FliScreen& screen);
