#include "kit/farheap.h"

#include <cstdlib>
#include <unordered_map>

namespace {

struct Heap {
  std::unordered_map<const void*, uint32_t> blocks;
  uint32_t held = 0;
  uint32_t limit = kFarHeapUnlimited;
};

// Never destroyed, as the PC's memory outlives the program: statics of any file may hold
// blocks and free them as the program ends, in whatever order their destructors run.
Heap& heap() {
  static Heap* const h = new Heap;
  return *h;
}

}  // namespace

void* farmalloc(uint32_t size) {
  Heap& h = heap();
  if (size == 0 || size > farcoreleft()) return nullptr;
  void* block = std::malloc(size);
  if (!block) return nullptr;
  h.blocks[block] = size;
  h.held += size;
  return block;
}

void farfree(void* block) {
  if (!block) return;
  Heap& h = heap();
  auto it = h.blocks.find(block);
  if (it == h.blocks.end()) return;  // not ours: freeing it would corrupt the host heap
  h.held -= it->second;
  h.blocks.erase(it);
  std::free(block);
}

uint32_t farcoreleft() {
  const Heap& h = heap();
  return h.held >= h.limit ? 0 : h.limit - h.held;
}

uint32_t farmsize(const void* block) {
  const Heap& h = heap();
  auto it = h.blocks.find(block);
  return it == h.blocks.end() ? 0 : it->second;
}

void SetFarHeapLimit(uint32_t bytes) { heap().limit = bytes > kFarHeapUnlimited ? kFarHeapUnlimited : bytes; }

void* BFARMALLOC(int32_t size) { return size > 0 ? farmalloc(static_cast<uint32_t>(size)) : nullptr; }

int BFARFREE(void* block) {
  farfree(block);
  return 0;
}

int32_t BFARCORELEFT() { return static_cast<int32_t>(farcoreleft()); }
