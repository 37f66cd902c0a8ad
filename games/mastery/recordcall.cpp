/*
 * Turns one operation into a filled parameter block and an interrupt, then hands back the status
 * word and the new data length. The first Call tests for the multi-user interface, and that answer
 * picks the route of the later calls. The answer and the process id live in the one static link
 * behind RecordManagerCall, so all files share them. The caller must pass the same position block
 * from open to close.
 */
#include "games/mastery/recordcall.h"

#include <cstring>
#include <vector>

#include "platform/dos/crt.h"
#include "platform/dos/sharewait.h"
#include "platform/pc/software_interrupts.h"

namespace {

constexpr int kRecordManagerInterrupt = 0x7B;
constexpr int kYieldInterrupt = 0x7F;
constexpr uint16_t kEntryOffset = 0x33;
// Between two tries at a locked file: one BIOS tick.
constexpr unsigned kLockedRetryMs = 55;

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>(v >> 8);
}
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// The record manager's vector leads to its entry.
bool Resident() {
  pc::Registers r;
  // DOS function 35h returns the vector of interrupt 7Bh in ES:BX; just the offset is compared.
  r.ax = 0x357B;
  pc::int86x(pc::kIntDos, r);
  return r.bx == kEntryOffset;
}

}  // namespace

void RecordManagerParams::ToBytes(uint8_t* b) const {
  // Far pointers take four bytes and words two, low byte first, so the fields fill bytes 0 to 27
  // without a gap.
  pc::put_far(b, data);
  Put16(b + 4, dataLength);
  pc::put_far(b + 6, positionFcb);
  pc::put_far(b + 10, position);
  Put16(b + 14, operation);
  pc::put_far(b + 16, key);
  b[20] = keyLength;
  b[21] = static_cast<uint8_t>(keyNumber);
  pc::put_far(b + 22, status);
  Put16(b + 26, interfaceId);
}

void RecordManagerLink::TestInterface() {
  // Set before the tests, so a DOS version below 3 is not asked again either.
  tested_ = true;
  pc::Registers r;
  r.ax = 0x3000;
  pc::int86x(pc::kIntDos, r);
  if (r.al() < 3) return;
  r = pc::Registers{};
  r.ax = 0xAB00;
  pc::int86x(pc::kIntMultiplex, r);
  multiUser_ = r.al() == 'M';
}

void RecordManagerLink::CallMultiUser(pc::FarPtr at) {
  pc::Registers r;
  for (;;) {
    r = pc::Registers{};
    // Without a process id the first form is used; the id is taken from BX once that call is
    // accepted and goes along with the later ones.
    r.ax = processId_ == 0 ? 0xAB01 : 0xAB02;
    r.bx = processId_;
    r.ds = at.segment;
    r.dx = at.offset;
    pc::int86x(pc::kIntMultiplex, r);
    if (r.al() == 0) break;
    pc::Registers yield;
    yield.ax = 0x0200;
    pc::int86x(kYieldInterrupt, yield);
  }
  if (processId_ == 0) processId_ = r.bx;
}

int16_t RecordManagerLink::Call(int operation, uint8_t* position, void* data, uint16_t* length, const char* key,
                                int key_number) {
  if (!tested_) TestInterface();
  uint16_t none = 0;
  // Callers without data may pass null; the block still needs a length and a place to take the
  // returned one.
  if (!length) length = &none;
  // The key buffer with its NUL, so that the manager finds the end of a path or key.
  std::vector<char> key_buffer;
  if (key) key_buffer.assign(key, key + std::strlen(key) + 1);

  for (;;) {
    // Tested on each pass, since raising 7Bh without the manager behind it would run whatever the
    // vector points to.
    if (!multiUser_ && !Resident()) return RM_NOT_LOADED;
    uint8_t block[RecordManagerParams::kSize];
    uint8_t status[2] = {0, 0};
    const pc::FarBuffer block_at(block, sizeof block);
    const pc::FarBuffer data_at(data, data ? *length : 0);
    const pc::FarBuffer position_at(position, kRmPositionBlockSize);
    const pc::FarBuffer key_at(key ? key_buffer.data() : nullptr, key_buffer.size());
    const pc::FarBuffer status_at(status, sizeof status);

    RecordManagerParams params;
    params.data = data_at.address();
    params.dataLength = *length;
    params.positionFcb = position_at.address(38);
    params.position = position_at.address();
    params.operation = static_cast<uint16_t>(operation);
    params.key = key_at.address();
    params.keyNumber = static_cast<int8_t>(key_number);
    params.status = status_at.address();
    params.ToBytes(block);

    const pc::FarPtr at = block_at.address();
    if (multiUser_) {
      CallMultiUser(at);
    } else {
      pc::Registers r;
      r.ds = at.segment;
      r.dx = at.offset;
      pc::int86x(kRecordManagerInterrupt, r);
    }
    *length = Get16(block + 4);
    const auto result = static_cast<int16_t>(Get16(status));
    if (result != RM_FILE_LOCKED) return result;
    // Another program or station holds the file: wait a tick, then try again.
    dos::share_retry_pause(int64_t{kLockedRetryMs} * 1000);
  }
}

int16_t RecordManagerCall(int operation, uint8_t* position, void* data, uint16_t* length, const char* key,
                          int key_number) {
  static RecordManagerLink link;
  return link.Call(operation, position, data, length, key, key_number);
}
