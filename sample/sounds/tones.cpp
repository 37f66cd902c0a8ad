/*
 * Computes each effect sample by sample, with no state kept between calls. The sample count is the
 * duration times kToneRate with the fraction dropped, so a duration shorter than one sample gives
 * an empty vector. In all three generators a wave around zero is scaled by a loudness or a decay,
 * then by envelope, and to_sample turns it into a byte last. The same arguments give the same
 * bytes, noise included, as Thud draws its random numbers from the caller's seed.
 */
#include "tones.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Maps -1, 0 and 1 to 1, 128 and 255. The clamp has to come before the cast: Thud's mix is not
// bounded to 1, and casting a double outside the byte's range is undefined.
uint8_t to_sample(double v) { return static_cast<uint8_t>(std::clamp(128.0 + v * 127.0, 0.0, 255.0)); }

// A fade in and out over the first and last 5 ms, so that no sound starts with a click.
double envelope(size_t i, size_t n) {
  // 55.125 samples. The first sample gets 0 and the last 1 / 55.125, about 0.018; a sound under
  // about 110 samples never reaches full level.
  const double edge = kToneRate * 0.005;
  return std::min({1.0, i / edge, (n - i) / edge});
}

}  // namespace

std::vector<uint8_t> Sweep(double from_hz, double to_hz, double seconds, double loudness) {
  const auto n = static_cast<size_t>(seconds * kToneRate);
  std::vector<uint8_t> out(n);
  double phase = 0;
  for (size_t i = 0; i < n; ++i) {
    const double hz = from_hz + (to_hz - from_hz) * i / n;
    // The phase is summed because the pitch changes. With sin(2 * kPi * hz * t) a sweep from 400
    // to 800 Hz would really climb to about 1200.
    phase += 2 * kPi * hz / kToneRate;
    out[i] = to_sample(std::sin(phase) * loudness * envelope(i, n));
  }
  return out;
}

std::vector<uint8_t> Arpeggio(const std::vector<double>& hz, double note_seconds, double loudness) {
  std::vector<uint8_t> out;
  for (double f : hz) {
    const auto n = static_cast<size_t>(note_seconds * kToneRate);
    for (size_t i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / kToneRate;
      // Falls to exp(-3), about 0.05, by the end of a note of any length. t restarts with each
      // note, and the envelope hides the jump in the wave there.
      const double decay = std::exp(-3.0 * t / note_seconds);
      const double v = std::sin(2 * kPi * f * t) + 0.3 * std::sin(4 * kPi * f * t);
      // 1.3 is the sum of the two amplitudes, 1 and 0.3, so v / 1.3 stays within -1 to 1.
      out.push_back(to_sample(v / 1.3 * loudness * decay * envelope(i, n)));
    }
  }
  return out;
}

std::vector<uint8_t> Thud(double seconds, uint32_t seed) {
  const auto n = static_cast<size_t>(seconds * kToneRate);
  std::vector<uint8_t> out(n);
  double low = 0;
  for (size_t i = 0; i < n; ++i) {
    seed = seed * 1103515245u + 12345u;
    // Bits 16 to 30 of the seed, 0 to 32767, become -1 to just under 1. The seed itself wraps at
    // 32 bits, which is well defined for unsigned numbers.
    const double noise = ((seed >> 16) & 0x7FFF) / 16384.0 - 1.0;
    low += (noise - low) * 0.08;  // a soft low-pass keeps the bump and drops the hiss
    const double t = static_cast<double>(i) / kToneRate;
    const double v = 0.6 * std::sin(2 * kPi * 70 * t) + 2.0 * low;
    out[i] = to_sample(v * std::exp(-8.0 * t) * envelope(i, n));
  }
  return out;
}
