/*
 * Answers the record manager's interrupt. interrupt_entry finds the parameter block at DS:DX,
 * Serve decodes it and calls the function for its operation, and the status goes to the word that
 * the block points to. startup registers a loader, so that each new lay-out of the vectors takes
 * the interrupt again.
 */
#include "platform/records/callblock.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/pc/software_interrupts.h"
#include "platform/records/recordmanager.h"

namespace rm {

namespace {

uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}

int16_t Serve(uint8_t* block) {
  uint8_t* pos = pc::far_bytes(pc::get_far(block + 10), kPositionBlockSize);
  if (!pos) return kFileNotOpen;
  const uint16_t length = Get16(block + 4);
  uint8_t* data = nullptr;
  if (length > 0) {
    data = pc::far_bytes(pc::get_far(block), length);
    if (!data) return kDataBufferLength;
  }
  size_t key_left = 0;
  const uint8_t* key = pc::far_span(pc::get_far(block + 16), &key_left);
  // The smaller bound wins: a key length of 255 with 40 bytes left gives 40.
  const size_t key_size = key ? std::min<size_t>(block[20], key_left) : 0;
  // Sign-extended, so the byte FFh becomes -1 and not 255.
  const int key_number = static_cast<int8_t>(block[21]);

  uint16_t got = length;
  int16_t status;
  switch (static_cast<int16_t>(Get16(block + 14))) {
    case kOpOpen: {
      if (!key) return kFileNotFound;
      const std::string path(reinterpret_cast<const char*>(key), strnlen(reinterpret_cast<const char*>(key), key_size));
      return open(pos, path.c_str());
    }
    case kOpClose:
      return close(pos);
    case kOpInsert:
      return insert(pos, data, length, key_number);
    case kOpUpdate:
      return update(pos, data, length, key_number);
    case kOpGetEqual:
      status = get_equal(pos, data, &got, key, static_cast<uint16_t>(key_size), key_number);
      break;
    case kOpGetNext:
      status = get_next(pos, data, &got);
      break;
    case kOpGetFirst:
      status = get_first(pos, data, &got, key_number);
      break;
    default:
      return kInvalidOperation;
  }
  // Reached by the three reads only, also when they fail; the other operations leave the caller's
  // length as it was.
  Put16(block + 4, got);
  return status;
}

void Load() { take_vector(); }

}  // namespace

void startup() {
  static bool added = false;
  if (!added) pc::add_resident(Load);
  added = true;
  // The vectors may be laid out already, and Load would then not run before the next lay-out.
  take_vector();
}

void interrupt_entry(pc::Registers& regs) {
  uint8_t* block = pc::far_bytes(pc::FarPtr{regs.dx, regs.ds}, kCallBlockSize);
  // Without the id this may not be a parameter block at all, so no status is written through its
  // pointer either.
  if (!block || Get16(block + 26) != kInterfaceId) return;
  const int16_t status = Serve(block);
  if (uint8_t* word = pc::far_bytes(pc::get_far(block + 22), 2)) Put16(word, static_cast<uint16_t>(status));
}

void take_vector() {
  pc::set_software_vector(kInterrupt, loaded() ? pc::SoftwareVector{kEntry, interrupt_entry} : pc::SoftwareVector{});
}

}  // namespace rm
