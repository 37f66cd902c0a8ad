#include "games/mastery/records.h"

namespace {

// The key length the drill passes with every call.
constexpr uint8_t kKeyLength = 255;

}  // namespace

int16_t RecordManagerCall(int operation, rm::PositionBlock& pos, void* data, uint16_t* length,
                          const char* key, int key_number) {
  uint8_t* bytes = static_cast<uint8_t*>(data);
  const uint8_t* key_bytes = reinterpret_cast<const uint8_t*>(key);
  uint16_t none = 0;
  if (!length) length = &none;
  int16_t status;
  do {
    switch (operation) {
      case rm::kOpOpen:
        status = rm::open(pos, key);
        break;
      case rm::kOpClose:
        status = rm::close(pos);
        break;
      case rm::kOpInsert:
        status = rm::insert(pos, bytes, *length, key_number);
        break;
      case rm::kOpUpdate:
        status = rm::update(pos, bytes, *length, key_number);
        break;
      case rm::kOpGetEqual:
        status = rm::get_equal(pos, bytes, length, key_bytes, kKeyLength, key_number);
        break;
      default:
        status = rm::kInvalidOperation;
        break;
    }
  } while (status == rm::kFileLocked);
  return status;
}
