// The drill's call of the record manager, as a DOS program makes it: a 28-byte parameter
// block with far pointers to the caller's buffers, DS:DX at the block, and either the
// record manager's own interrupt 7Bh (after testing that its vector leads to the entry at
// offset 33h) or, where the multi-user interface is present, interrupt 2Fh with the
// process id it hands out, yielding through interrupt 7Fh while it is busy. A file that is
// locked is waited for, a BIOS tick at a time on the clock, until it is free.
#pragma once
#include <cstdint>

#include "platform/pc/far_memory.h"

// Statuses the drill tells apart; any other non-zero status is an error of the manager.
constexpr int16_t RM_NOT_LOADED = 20;
constexpr int16_t RM_FILE_LOCKED = 85;

// Operations.
constexpr int kRmOpen = 0;
constexpr int kRmClose = 1;
constexpr int kRmInsert = 2;
constexpr int kRmUpdate = 3;
constexpr int kRmGetEqual = 5;

// Each open file has a position block of this size, owned by the caller.
constexpr int kRmPositionBlockSize = 128;

// The parameter block of one call, in the record manager's published layout.
struct RecordManagerParams {
  static constexpr int kSize = 28;
  static constexpr uint16_t kInterfaceId = 0x6176;

  pc::FarPtr data;          // data buffer
  uint16_t dataLength = 0;  // in and out
  pc::FarPtr positionFcb;   // position block + 38
  pc::FarPtr position;      // position block
  uint16_t operation = 0;
  pc::FarPtr key;           // key buffer
  uint8_t keyLength = 255;
  int8_t keyNumber = 0;
  pc::FarPtr status;        // 16-bit status word
  uint16_t interfaceId = kInterfaceId;

  void ToBytes(uint8_t* bytes) const;
};

// The program's link to the record manager: whether the multi-user interface was found
// (asked once, at the first call) and the process id it gave.
class RecordManagerLink {
 public:
  int16_t Call(int operation, uint8_t* position, void* data, uint16_t* length, const char* key,
               int key_number);

 private:
  void TestInterface();
  // Calls through interrupt 2Fh until the interface takes the call.
  void CallMultiUser(pc::FarPtr at);

  bool tested_ = false;
  bool multiUser_ = false;
  uint16_t processId_ = 0;
};

// One call of the record manager through the program's link: operation 0 open (the path
// in `key`), 1 close, 2 insert, 3 update, 5 get equal; *length is the data length in and
// out. Returns the status; 20 when the record manager is not loaded.
int16_t RecordManagerCall(int operation, uint8_t* position, void* data, uint16_t* length, const char* key,
                          int key_number);
