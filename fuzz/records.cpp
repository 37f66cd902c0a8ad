// Record-manager files, as the drill opens its attempt log and the pupils' statistics:
// opened, read in the order of every key and by a key, a record added and replaced, and
// closed again.
#include <cstring>

#include "fuzz/support.h"
#include "platform/records/recordmanager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Start();
  const std::string path = fuzz::PutFile("DATA/FUZZ.BTR", data, size);
  rm::set_lock_wait_ms(0);
  rm::PositionBlock pos;
  if (rm::open(pos, path.c_str()) != rm::kOk) return 0;
  uint8_t record[4096];
  uint16_t length = sizeof record;
  for (int key = 0; key < rm::kMaxKeys; ++key) {
    length = sizeof record;
    if (rm::get_first(pos, record, &length, key) != rm::kOk) continue;
    for (int n = 0; n < 64; ++n) {
      length = sizeof record;
      if (rm::get_next(pos, record, &length) != rm::kOk) break;
    }
  }
  length = sizeof record;
  rm::get_equal(pos, record, &length, reinterpret_cast<const uint8_t*>("0"), 1, 0);
  length = sizeof record;
  if (rm::get_first(pos, record, &length, 0) == rm::kOk) {
    record[0] ^= 0x55;
    rm::insert(pos, record, length, 0);
    record[1] ^= 0x55;
    rm::update(pos, record, length, 0);
  }
  std::memset(record, '7', sizeof record);
  rm::insert(pos, record, length, 0);
  rm::close(pos);
  return 0;
}
