#include "platform/records/recordmanager.h"

#include <cstring>
#include <memory>
#include <string>

#include "platform/dos/errors.h"
#include "platform/dos/path.h"
#include "platform/dos/process.h"
#include "platform/dos/sharewait.h"
#include "platform/records/callblock.h"
#include "platform/records/recordfile.h"

namespace rm {

namespace {

// Marks a position block that holds an open file: bytes 0..3 the mark, 4..7 the slot.
constexpr uint32_t kOpenMark = 0x4D524246u;

int g_loaded = -1;  // -1: not yet read from the environment
int g_lock_wait_ms = 200;
// Far more than any statement of the drill's files takes (a few thousand steps), and
// still well under a second.
int64_t g_statement_budget = 50000000;
std::vector<std::unique_ptr<RecordFile>> g_files;

uint32_t Get32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
void Put32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The open file of a position block, or null.
RecordFile* FileOf(const uint8_t* pos) {
  if (Get32(pos) != kOpenMark) return nullptr;
  const uint32_t slot = Get32(pos + 4);
  return slot < g_files.size() ? g_files[slot].get() : nullptr;
}

// Notes how a call on `file` went for the log of waits: refused while another station
// held the file (unless its wait inside the call was noted already), or through.
int16_t Noted(RecordFile& file, int16_t status) {
  const bool waited = file.TakeWaited();
  if (status == kFileLocked) {
    if (!waited) dos::share_wait_refused(file.path().c_str());
  } else {
    dos::share_wait_granted(file.path().c_str());
  }
  return status;
}

}  // namespace

bool loaded() {
  if (g_loaded < 0) {
    const char* setting = dos::get_env("SUITE_RECORD_MANAGER");
    g_loaded = setting && std::strcmp(setting, "unloaded") == 0 ? 0 : 1;
  }
  return g_loaded != 0;
}

void set_loaded(bool on) {
  g_loaded = on ? 1 : 0;
  take_vector();
}

void set_lock_wait_ms(int ms) { g_lock_wait_ms = ms < 0 ? 0 : ms; }

void set_statement_budget(int64_t steps) { g_statement_budget = steps < 1 ? 1 : steps; }

int16_t open(uint8_t* pos, const char* dos_path) {
  if (!loaded()) return kNotLoaded;
  if (FileOf(pos)) return kInvalidOperation;  // the block already holds an open file
  std::string host;
  if (!dos_path || dos::resolve_existing(dos_path, host) != dos::kOk) return kFileNotFound;
  auto file = std::make_unique<RecordFile>();
  if (int16_t status = Noted(*file, file->Open(host, g_lock_wait_ms, g_statement_budget))) return status;
  size_t slot = 0;
  while (slot < g_files.size() && g_files[slot]) ++slot;
  if (slot == g_files.size()) g_files.emplace_back();
  g_files[slot] = std::move(file);
  std::memset(pos, 0, kPositionBlockSize);
  Put32(pos, kOpenMark);
  Put32(pos + 4, static_cast<uint32_t>(slot));
  return kOk;
}

int16_t close(uint8_t* pos) {
  if (!loaded()) return kNotLoaded;
  if (!FileOf(pos)) return kFileNotOpen;
  g_files[Get32(pos + 4)].reset();
  std::memset(pos, 0, kPositionBlockSize);
  return kOk;
}

int16_t insert(uint8_t* pos, const uint8_t* data, uint16_t length, int key_number) {
  if (!loaded()) return kNotLoaded;
  RecordFile* f = FileOf(pos);
  if (!f) return kFileNotOpen;
  if (key_number < 0 || key_number >= kMaxKeys) return kInvalidKeyNumber;
  return Noted(*f, f->Insert(data, length));
}

int16_t update(uint8_t* pos, const uint8_t* data, uint16_t length, int key_number) {
  if (!loaded()) return kNotLoaded;
  RecordFile* f = FileOf(pos);
  if (!f) return kFileNotOpen;
  if (key_number < 0 || key_number >= kMaxKeys) return kInvalidKeyNumber;
  return Noted(*f, f->Update(data, length));
}

int16_t get_equal(uint8_t* pos, uint8_t* data, uint16_t* length, const uint8_t* key,
                  uint16_t key_length, int key_number) {
  if (!loaded()) return kNotLoaded;
  RecordFile* f = FileOf(pos);
  if (!f) return kFileNotOpen;
  return Noted(*f, f->GetEqual(data, length, key, key_length, key_number));
}

int16_t get_first(uint8_t* pos, uint8_t* data, uint16_t* length, int key_number) {
  if (!loaded()) return kNotLoaded;
  RecordFile* f = FileOf(pos);
  if (!f) return kFileNotOpen;
  return Noted(*f, f->GetFirst(data, length, key_number));
}

int16_t get_next(uint8_t* pos, uint8_t* data, uint16_t* length) {
  if (!loaded()) return kNotLoaded;
  RecordFile* f = FileOf(pos);
  if (!f) return kFileNotOpen;
  return Noted(*f, f->GetNext(data, length));
}

int16_t create(const char* dos_path, const FileSpec& spec) {
  if (!loaded()) return kNotLoaded;
  std::string host;
  if (!dos_path) return kCreateError;
  if (dos::resolve_existing(dos_path, host) == dos::kOk) return kCreateError;
  if (dos::resolve_for_create(dos_path, host) != dos::kOk) return kCreateError;
  return RecordFile::Create(host, spec, g_lock_wait_ms);
}

}  // namespace rm
