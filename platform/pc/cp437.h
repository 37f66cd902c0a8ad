// The PC's character set, code page 437, for what the host types: a Unicode character to
// its byte.
#pragma once
#include <cstdint>

namespace pc {

// The code page 437 byte of a Unicode code point, or -1 when the page has none. ASCII is
// itself; the upper half is the page's letters, symbols and box drawing; of the glyphs of
// the control codes only the two that keyboards carry (section and pilcrow sign) are taken.
int cp437_from_unicode(uint32_t code_point);

// The first code point of a UTF-8 text, or 0xFFFD for a broken sequence; 0 for an empty one.
uint32_t utf8_first(const char* text);

}  // namespace pc
