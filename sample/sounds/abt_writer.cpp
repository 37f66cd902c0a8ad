#include "abt_writer.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Largest difference a delta block may leave from the samples it stands for.
constexpr int kBlockError = 3;

int step_entry(int index, int step) {
  // 4-bit table: −8s … −s, +s … +8s as 8-bit values.
  const int value = index < 8 ? (index - 8) * step : (index - 7) * step;
  return static_cast<int8_t>(static_cast<uint8_t>(value & 0xFF));
}

// Tries one 4-bit block of `step` from `previous` over samples[at, at + kAbtBlock): the
// indices and the value reached, or false when it strays too far.
bool try_block(const std::vector<uint8_t>& s, size_t at, int previous, int step,
               std::vector<uint8_t>& indices, int& last) {
  indices.clear();
  int value = previous;
  for (size_t i = 0; i < kAbtBlock; ++i) {
    int best = 0, best_value = 0, best_error = 1 << 20;
    for (int k = 0; k < 16; ++k) {
      const int v = std::clamp(value + step_entry(k, step), 0, 255);
      if (std::abs(v - s[at + i]) < best_error) {
        best = k;
        best_value = v;
        best_error = std::abs(v - s[at + i]);
      }
    }
    if (best_error > kBlockError) return false;
    indices.push_back(static_cast<uint8_t>(best));
    value = best_value;
  }
  last = value;
  return true;
}

}  // namespace

std::vector<uint8_t> EncodeAbt(const std::vector<uint8_t>& samples, uint16_t rate) {
  std::vector<uint8_t> out;
  const auto count = static_cast<uint16_t>(samples.size());
  out = {static_cast<uint8_t>(count), static_cast<uint8_t>(count >> 8), static_cast<uint8_t>(rate),
         static_cast<uint8_t>(rate >> 8), kAbtBlock, 0, 0, 0, samples.empty() ? uint8_t{128} : samples[0]};
  int previous = out[8];
  size_t at = 1;
  std::vector<uint8_t> indices;
  while (at < samples.size()) {
    size_t run = 0;
    while (at + run < samples.size() && samples[at + run] == previous && run < 63) ++run;
    if (run >= 2) {
      out.push_back(static_cast<uint8_t>(0x40 + run));
      at += run;
      continue;
    }
    bool blocked = false;
    if (at + kAbtBlock <= samples.size()) {
      for (int step = 1; step <= 16 && !blocked; ++step) {
        int last = 0;
        if (!try_block(samples, at, previous, step, indices, last)) continue;
        out.push_back(static_cast<uint8_t>(step - 1));  // kind 0: 4-bit indices
        for (size_t i = 0; i < indices.size(); i += 2)
          out.push_back(static_cast<uint8_t>(indices[i] << 4 | indices[i + 1]));
        previous = last;
        at += kAbtBlock;
        blocked = true;
      }
    }
    if (blocked) continue;
    const uint8_t literal = static_cast<uint8_t>(0x80 | samples[at] >> 1);
    out.push_back(literal);
    previous = static_cast<uint8_t>(literal << 1);
    ++at;
  }
  return out;
}
