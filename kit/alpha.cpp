#include "kit/alpha.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "kit/findfile.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/process.h"
#include "platform/dos/share.h"
#include "platform/dos/sharewait.h"

namespace {

// Pause between two tries while another program or station holds the record file.
constexpr int64_t kRetryPauseUs = 3000;

using Record = unsigned char[kAlphaRecordSize];

// The record of `key` and `value`: all spaces, with the key and value and their NULs.
void build_record(const char* key, const char* value, Record rec) {
  std::memset(rec, ' ', kAlphaRecordSize);
  if (!value) return;
  size_t k = std::min(std::strlen(key), static_cast<size_t>(kAlphaMaxKey));
  size_t v = std::min(std::strlen(value), static_cast<size_t>(kAlphaMaxValue));
  std::memcpy(rec, key, k);
  rec[k] = '\0';
  std::memcpy(rec + kAlphaValueOffset, value, v);
  rec[kAlphaValueOffset + v] = '\0';
}

// The key a caller means: cut to the longest key a record holds.
std::string wanted_key(const char* key) {
  return std::string(key, std::min(std::strlen(key), static_cast<size_t>(kAlphaMaxKey)));
}

// True when the stored record begins with the key.
bool prefix_match(const unsigned char* rec, const std::string& key) {
  return std::memcmp(rec, key.data(), key.size()) == 0;
}

// True when the stored key is exactly `key`: it ends (with its NUL, or with the blanks of
// a field whose NUL is missing) right after it.
bool exact_match(const unsigned char* rec, const std::string& key) {
  if (!prefix_match(rec, key)) return false;
  for (size_t i = key.size(); i < static_cast<size_t>(kAlphaValueOffset); ++i) {
    if (rec[i] == '\0') return true;
    if (rec[i] != ' ') return false;
  }
  return true;
}

// Reads the whole records of an open file (a torn record at the end is left out).
int read_records(int h, std::vector<unsigned char>& data) {
  uint32_t size = 0;
  if (int rc = dos::seek(h, 0, dos::kSeekEnd, &size)) return rc;
  if (int rc = dos::seek(h, 0, dos::kSeekSet, nullptr)) return rc;
  data.resize(size - size % kAlphaRecordSize);
  uint32_t done = 0;
  if (int rc = dos::read(h, data.data(), static_cast<uint32_t>(data.size()), &done)) return rc;
  data.resize(done - done % kAlphaRecordSize);
  return dos::kOk;
}

// Opens the record file for `access`, retrying while another program holds it.
// A writer creates a missing file.
int open_record_file(const char* file, bool for_write, int* h) {
  for (;;) {
    bool conflict = false;
    int rc = for_write ? dos::open_ex(file, dos::kAccessReadWrite | dos::kDenyAll, h, &conflict)
                       : dos::open_ex(file, dos::kAccessRead | dos::kDenyNone, h, &conflict);
    if (rc == dos::kErrFileNotFound && for_write) {
      rc = dos::create_new_ex(file, 0, dos::kDenyAll, h, &conflict);
      if (rc == dos::kErrFileExists) continue;  // another writer made it first
    }
    if (rc == dos::kOk) return rc;
    if (!conflict) return rc;
    dos::share_retry_pause(kRetryPauseUs);
  }
}

}  // namespace

int AlphaWriteFile(const char* file, const char* key, const char* value) {
  if (!file || !key || !*key) return dos::kErrInvalidFunction;
  std::string k = wanted_key(key);
  Record rec;
  build_record(k.c_str(), value, rec);
  int h = -1;
  if (int rc = open_record_file(file, true, &h)) return rc;
  std::vector<unsigned char> data;
  int rc = read_records(h, data);
  if (rc == dos::kOk) {
    size_t at = data.size();  // the end of the last whole record
    for (size_t off = 0; off < data.size(); off += kAlphaRecordSize) {
      if (exact_match(&data[off], k)) {
        at = off;
        break;
      }
    }
    if (at == data.size() && !value) {
      rc = -1;
    } else {
      rc = dos::seek(h, static_cast<int32_t>(at), dos::kSeekSet, nullptr);
      if (rc == dos::kOk) rc = dos::write(h, rec, kAlphaRecordSize, nullptr);
      // An appended record replaces a torn one left by an interrupted write.
      if (rc == dos::kOk && at == data.size())
        rc = dos::set_size(h, static_cast<uint32_t>(at + kAlphaRecordSize));
    }
  }
  dos::close(h);
  return rc;
}

int AlphaReadFile(const char* file, const char* key, char* value) {
  return AlphaReadFile(file, key, value, kAlphaValueBuffer);
}

int AlphaReadFile(const char* file, const char* key, char* value, int size) {
  if (!file || !key || !*key || !value || size <= 0) return -1;
  std::string k = wanted_key(key);
  int h = -1;
  if (int rc = open_record_file(file, false, &h))
    return (rc == dos::kErrFileNotFound || rc == dos::kErrPathNotFound) ? -1 : rc;
  std::vector<unsigned char> data;
  int rc = read_records(h, data);
  dos::close(h);
  if (rc != dos::kOk) return rc;
  const unsigned char* found = nullptr;
  for (size_t off = 0; off < data.size(); off += kAlphaRecordSize) {
    const unsigned char* rec = &data[off];
    if (exact_match(rec, k)) {
      found = rec;
      break;
    }
    if (!found && prefix_match(rec, k)) found = rec;
  }
  if (!found) return -1;
  const unsigned char* v = found + kAlphaValueOffset;
  size_t n = 0;
  size_t max = std::min(static_cast<size_t>(kAlphaMaxValue), static_cast<size_t>(size - 1));
  while (n < max && v[n] != '\0') ++n;
  std::memcpy(value, v, n);
  value[n] = '\0';
  return 0;
}

void NumIdToFilename(uint32_t num, char* name) {
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  char tmp[8];
  int n = 0;
  do {
    tmp[n++] = kDigits[num % 36];
    num /= 36;
  } while (num != 0);
  for (int i = 0; i < n; ++i) name[i] = tmp[n - 1 - i];
  name[n] = '\0';
}

void TextIdToFilename(const char* id, char* name) {
  if (!id) id = "";
  size_t len = std::strlen(id);
  const char* s = len > 8 ? id + len - 8 : id;
  // As the run-time's unsigned conversion in base 16: blanks, a sign and 0x may lead.
  while (std::isspace(static_cast<unsigned char>(*s))) ++s;
  bool negative = false;
  if (*s == '+' || *s == '-') negative = *s++ == '-';
  if (s[0] == '0' && (s[1] == 'x' || s[1] == 'X') && std::isxdigit(static_cast<unsigned char>(s[2])))
    s += 2;
  uint32_t v = 0;
  for (; std::isxdigit(static_cast<unsigned char>(*s)); ++s) {
    int c = std::tolower(static_cast<unsigned char>(*s));
    v = v * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
  }
  if (negative) v = 0u - v;
  NumIdToFilename(v, name);
}

char* CurrentAlphaFile() {
  const char* nid = dos::get_env("NID");
  char name[16];
  TextIdToFilename(nid ? nid : "0", name);
  std::strcat(name, ".alf");
  return FindAlpha(name);
}

namespace {

// The current pupil's record file, copied out of the shared lookup buffer.
int current_file(std::string& path) {
  path = CurrentAlphaFile();
  return path.empty() ? dos::kErrPathNotFound : dos::kOk;
}

}  // namespace

int AlphaWrite(const char* key, const char* value) {
  std::string path;
  if (int rc = current_file(path)) return rc;
  return AlphaWriteFile(path.c_str(), key, value);
}

int AlphaRead(const char* key, char* value) { return AlphaRead(key, value, kAlphaValueBuffer); }

int AlphaRead(const char* key, char* value, int size) {
  std::string path;
  if (current_file(path) != dos::kOk) return -1;
  return AlphaReadFile(path.c_str(), key, value, size);
}
