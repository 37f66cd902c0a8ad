// DOS file handles: open with an access and a share mode, create, read, write, seek, close,
// and the folder services. Share modes are enforced between processes on this machine and
// between stations that share a folder, with open-file-description locks.
// Every call returns 0 or a DOS error code (errors.h).
#pragma once
#include <cstdint>

namespace dos {

// Open mode: one access code ORed with one share mode, as DOS takes them.
enum : unsigned {
  kAccessRead = 0x00,
  kAccessWrite = 0x01,
  kAccessReadWrite = 0x02,
  kShareCompat = 0x00,
  kDenyAll = 0x10,
  kDenyWrite = 0x20,
  kDenyRead = 0x30,
  kDenyNone = 0x40,
};

// File attributes.
enum : unsigned {
  kAttrReadOnly = 0x01,
  kAttrHidden = 0x02,
  kAttrSystem = 0x04,
  kAttrVolume = 0x08,
  kAttrDirectory = 0x10,
  kAttrArchive = 0x20,
};

enum SeekFrom : int { kSeekSet = 0, kSeekCur = 1, kSeekEnd = 2 };

// Opens an existing file. A share conflict with another open of the file gives
// kErrAccessDenied (5), as DOS reports it; a missing file 2, a missing folder 3; an access
// or share code out of range 12.
int open(const char* path, unsigned mode, int* handle);
// Creates a file (truncating one that exists) and opens it for reading and writing with
// the given share mode.
int create(const char* path, unsigned attr, unsigned share, int* handle);
// Creates a file that must not exist yet (kErrFileExists when it does).
int create_new(const char* path, unsigned attr, unsigned share, int* handle);
int close(int handle);
// Reads up to n bytes; *done gets the count (0 at the end of the file).
int read(int handle, void* buf, uint32_t n, uint32_t* done);
// Handle 1, standard output: always open; what is written there goes to the screen and
// to the host's standard output (crt.h).
constexpr int kStdOutHandle = 1;

// Writes n bytes; a short write is kErrWriteFault.
int write(int handle, const void* buf, uint32_t n, uint32_t* done);
int seek(int handle, int32_t offset, SeekFrom from, uint32_t* new_pos);
// Sets the file's length (DOS: a write of zero bytes at the position).
int set_size(int handle, uint32_t size);
// Flushes the file's data to the disk.
int commit(int handle);

int remove(const char* path);
int rename(const char* from, const char* to);
int make_dir(const char* path);
int remove_dir(const char* path);
// Attributes of a file or folder (kAttrDirectory for a folder).
int get_attributes(const char* path, unsigned* attr);

// One entry of a find first/next search (the DOS disk transfer area).
struct FindData {
  char name[13];   // 8.3 name, upper case as DOS shows it
  uint8_t attr;
  uint32_t size;
  uint16_t date;   // DOS date: (year - 1980) << 9 | month << 5 | day
  uint16_t time;   // DOS time: hour << 11 | minute << 5 | second / 2
  // The search's own state.
  int search_id = -1;
};

// Finds the first name matching a pattern with ? and * wildcards in its last component.
// `attr` adds hidden, system and folder entries to the plain files, as DOS does.
// Returns 0, kErrFileNotFound / kErrNoMoreFiles when nothing matches, kErrPathNotFound.
int find_first(const char* pattern, unsigned attr, FindData* f);
int find_next(FindData* f);
// Ends a search early and frees its state (a search that ran out is freed already).
void find_close(FindData* f);

}  // namespace dos
