// Our own short sound effects, made from sine tones, sweeps and noise.
#pragma once
#include <cstdint>
#include <vector>

constexpr uint16_t kToneRate = 11025;

// 8-bit unsigned samples (128 is silence) at kToneRate.
std::vector<uint8_t> Sweep(double from_hz, double to_hz, double seconds, double loudness);
std::vector<uint8_t> Arpeggio(const std::vector<double>& hz, double note_seconds, double loudness);
std::vector<uint8_t> Thud(double seconds, uint32_t seed);
