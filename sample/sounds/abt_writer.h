// Writes digitised sounds as ".abt" sample files: literals, runs and 4-bit delta blocks.
#pragma once
#include <cstdint>
#include <vector>

// The samples in a delta block of the files written.
constexpr uint8_t kAbtBlock = 16;

// The file of 8-bit unsigned `samples` (at least one, at most 65535) at `rate`. Runs of
// equal samples become run codes; stretches that a delta block follows closely become
// blocks; the rest literals (which keep the top 7 bits of a sample).
std::vector<uint8_t> EncodeAbt(const std::vector<uint8_t>& samples, uint16_t rate);
