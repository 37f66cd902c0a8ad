// What the GX Text output needs of a loaded font's glyph block.
#pragma once
#include <cstdint>

#include "platform/gx/gxtext.h"

namespace gx {

// The column table (last - first + 2 entries) and the glyph strip of a loaded font.
const uint16_t* font_columns(const TXHEADER& f);
const uint8_t* font_strip(const TXHEADER& f);

}  // namespace gx
