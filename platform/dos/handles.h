// The table of open DOS handles and the mapping of host errors to DOS error codes,
// shared by the file and folder services.
#pragma once

namespace dos {

struct OpenFile {
  int fd = -1;
  unsigned access = 0;  // 0 read, 1 write, 2 both
};

// The open file of a handle, or nullptr for a handle that is not open.
OpenFile* handle_file(int handle);
// Enters `f` in the table; returns the new handle or -1 when the table is full.
int handle_add(const OpenFile& f);
void handle_remove(int handle);

// The DOS error for a host errno.
int error_from_errno(int e);

}  // namespace dos
