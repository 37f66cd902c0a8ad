// Whole-file reads and writes of the GX kit through the DOS file services.
#pragma once
#include <cstdint>
#include <vector>

namespace gx {

// Reads the whole file: gxSUCCESS, gxERR_FILEOPEN, gxERR_FILEREAD, or `too_big` when the
// file holds more than max_bytes.
int read_file(const char* path, uint32_t max_bytes, int too_big, std::vector<uint8_t>& out);
// Creates (or truncates) the file and writes the bytes: gxSUCCESS or gxERR_FILEWRITE.
int write_file(const char* path, const std::vector<uint8_t>& data);

}  // namespace gx
