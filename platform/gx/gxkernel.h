// GX Kernel: the display type and mode, the display palette, virtual-buffer sizes and
// free memory, and the memory hooks through which the kit takes its blocks.
// Palettes are 768 bytes, red, green and blue for each of the 256 colours, each 0..63
// as the VGA DAC takes them.
#pragma once
#include <cstdint>

// Display types.
constexpr int gxVGA_13 = 8;  // VGA 320 x 200 in 256 colours (BIOS mode 13h)

// Modes for GXSETMODE / GXGETMODE.
constexpr int gxTEXT = 0;
constexpr int gxGRAPHICS = 1;

// Memory types for virtual buffers and fonts.
constexpr int gxCMM = 0;  // conventional memory
constexpr int gxEMM = 1;  // expanded memory (none on this machine)
constexpr int gxXMM = 2;  // extended memory (none on this machine)

// Free conventional memory reported while no memory hooks are installed.
constexpr int32_t gxDEFAULT_CORELEFT = 524288;

// Chooses the display type; only gxVGA_13 is driven (else gxERR_DISPLAY).
int GXSETDISPLAY(int display);
// The chosen display type, or 0 when none was chosen.
int GXGETDISPLAY();
// gxGRAPHICS puts the VGA in mode 13h (screen cleared, default palette; gxERR_NODISPLAY
// without a display type); gxTEXT back into text mode 3; any other mode gxERR_MODE.
int GXSETMODE(int mode);
// gxGRAPHICS while the VGA is in mode 13h, else gxTEXT.
int GXGETMODE();

// Loads all 256 DAC entries from a 768-byte palette (values above 63 lose their high bits).
int GXSETDISPLAYPALETTE(const uint8_t* palette);
// Reads all 256 DAC entries into a 768-byte palette.
int GXGETDISPLAYPALETTE(uint8_t* palette);

// Bytes a virtual buffer of w x h pixels takes for the display type (gxERR_DISPLAY for an
// unknown type, gxERR_RANGE for a size below 1).
int32_t GXVIRTUALSIZE(int display, int w, int h);
// Bytes free for virtual buffers in the memory type: conventional memory as the memory
// hooks report it (gxDEFAULT_CORELEFT without hooks), 0 for expanded and extended memory,
// gxERR_MEMTYPE for any other type.
int32_t GXVIRTUALFREE(int memtype);

// The memory hooks: allocate (size -> block or null), free (block -> 0), free space.
using gxMallocFn = void* (*)(int32_t size);
using gxFreeFn = int (*)(void* block);
using gxCoreLeftFn = int32_t (*)();
// Installs the three hooks; every block the kit takes afterwards comes from them.
// gxERR_BADPARAM when one is null (the hooks in force stay).
int GXSETUSERMALLOC(gxMallocFn alloc, gxFreeFn release, gxCoreLeftFn coreleft);
// Back to the kit's own allocator (for tests and for a program that drops its heap).
void GXRESETUSERMALLOC();

namespace gx {
// A block for the kit itself, from the hooks in force; null when none.
void* alloc(uint32_t size);
void release(void* block);
}  // namespace gx
