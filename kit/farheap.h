// The program's far heap: every block of the kit's pictures, and through the GX memory
// hooks every block of the GX kit, comes from here. The heap may be given a limit, so
// that running out of memory behaves as on the PC (tests set one; by default there is
// none).
#pragma once
#include <cstdint>

// A block of `size` bytes, or null when the heap cannot give it.
void* farmalloc(uint32_t size);
// Frees a block of farmalloc (null is ignored).
void farfree(void* block);
// Bytes the heap can still give.
uint32_t farcoreleft();
// The size of a block that farmalloc gave and that is still held, 0 for any other pointer.
uint32_t farmsize(const void* block);
// Limits the bytes held at once to `bytes` (kFarHeapUnlimited: no limit).
constexpr uint32_t kFarHeapUnlimited = 0x7FFFFFFFu;
void SetFarHeapLimit(uint32_t bytes);

// The hooks handed to the GX kit, with its calling convention.
void* BFARMALLOC(int32_t size);
int BFARFREE(void* block);
int32_t BFARCORELEFT();
