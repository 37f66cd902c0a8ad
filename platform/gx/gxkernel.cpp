/*
 * Keeps the chosen display type and the three memory hooks, and passes mode and palette calls on
 * to the BIOS and DAC layer. GXSETDISPLAY only records the type, and must come before GXSETMODE
 * can enter graphics. The kit's blocks pass through gx::alloc and gx::release, which call
 * whichever hooks are in force at that moment.
 */
#include "platform/gx/gxkernel.h"

#include <cstdlib>

#include "platform/gx/gxerrors.h"
#include "platform/pc/video.h"

namespace {

constexpr int kBiosText = 0x03;
constexpr int kBiosVga13 = 0x13;
// A virtual buffer keeps a small descriptor in front of its pixels.
constexpr int32_t kVirtualHeader = 16;

int display_type = 0;

void* own_alloc(int32_t size) { return size > 0 ? std::malloc(static_cast<size_t>(size)) : nullptr; }
int own_free(void* block) {
  std::free(block);
  return 0;
}
int32_t own_coreleft() { return gxDEFAULT_CORELEFT; }

gxMallocFn hook_alloc = own_alloc;
gxFreeFn hook_free = own_free;
gxCoreLeftFn hook_coreleft = own_coreleft;

}  // namespace

int GXSETDISPLAY(int display) {
  if (display != gxVGA_13) return gxERR_DISPLAY;
  display_type = display;
  return gxSUCCESS;
}

int GXGETDISPLAY() { return display_type; }

int GXSETMODE(int mode) {
  if (mode == gxTEXT) {
    pc::bios_set_video_mode(kBiosText);
    return gxSUCCESS;
  }
  if (mode != gxGRAPHICS) return gxERR_MODE;
  if (display_type != gxVGA_13) return gxERR_NODISPLAY;
  pc::bios_set_video_mode(kBiosVga13);
  return gxSUCCESS;
}

// The mode is asked of the BIOS rather than remembered, so a change made outside GXSETMODE is seen
// too.
int GXGETMODE() { return pc::bios_video_mode() == kBiosVga13 ? gxGRAPHICS : gxTEXT; }

int GXSETDISPLAYPALETTE(const uint8_t* palette) {
  if (!palette) return gxERR_BADPARAM;
  pc::dac_write(0, 256, palette);
  return gxSUCCESS;
}

int GXGETDISPLAYPALETTE(uint8_t* palette) {
  if (!palette) return gxERR_BADPARAM;
  pc::dac_read(0, 256, palette);
  return gxSUCCESS;
}

int32_t GXVIRTUALSIZE(int display, int w, int h) {
  if (display != gxVGA_13) return gxERR_DISPLAY;
  if (w < 1 || h < 1) return gxERR_RANGE;
  // A full 320 x 200 buffer takes 64000 + 16 = 64016 bytes.
  return static_cast<int32_t>(w) * h + kVirtualHeader;
}

int32_t GXVIRTUALFREE(int memtype) {
  switch (memtype) {
    case gxCMM: {
      int32_t left = hook_coreleft();
      // A negative count from a hook becomes 0, so that it cannot be taken for an error code.
      return left < 0 ? 0 : left;
    }
    case gxEMM:
    case gxXMM:
      return 0;
    default:
      return gxERR_MEMTYPE;
  }
}

int GXSETUSERMALLOC(gxMallocFn alloc, gxFreeFn release, gxCoreLeftFn coreleft) {
  // All three are checked before one is stored, so the hooks never end up as a mixed set.
  if (!alloc || !release || !coreleft) return gxERR_BADPARAM;
  hook_alloc = alloc;
  hook_free = release;
  hook_coreleft = coreleft;
  return gxSUCCESS;
}

void GXRESETUSERMALLOC() {
  hook_alloc = own_alloc;
  hook_free = own_free;
  hook_coreleft = own_coreleft;
}

namespace gx {

void* alloc(uint32_t size) {
  // The hook takes a signed 32-bit size, so anything above 0x7FFFFFFF is refused here.
  if (size == 0 || size > 0x7FFFFFFFu) return nullptr;
  return hook_alloc(static_cast<int32_t>(size));
}

void release(void* block) {
  // The block goes to the current free hook, whichever hook allocated it, so change hooks only
  // while the kit holds no blocks. Hooks never receive a null block.
  if (block) hook_free(block);
}

}  // namespace gx
