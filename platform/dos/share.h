// DOS share modes over open-file-description locks. Each open holds shared locks on
// marker bytes far past any real data, one byte per fact: "I read", "I write", "I deny
// read", "I deny write", and a second byte per fact once the open holds the file. A new
// open takes its own markers first and then tests the markers that would conflict with
// it, so of two conflicting opens at most one succeeds, whether they come from one
// process, two processes or two stations on a shared folder; one that meets only other
// opens still checking, and no holder, checks again instead of being refused.
#pragma once

namespace dos {

// Takes the markers for an open of host descriptor `fd` (opened for reading) with the
// DOS access code (0 read, 1 write, 2 both) and share mode (0x00..0x40). Returns 0, or
// kErrAccessDenied when another open of the file conflicts (its markers are dropped).
int share_acquire(int fd, unsigned access, unsigned share);

// Checks whether an open with this access and share mode would conflict with the opens
// that hold `fd`'s file, without taking any markers.
bool share_conflicts(int fd, unsigned access, unsigned share);

// Whether share modes hold for the open file of a DOS handle, as with SHARE loaded: its
// file system takes the locks they are made of. Where it refuses them, every open of the
// file goes through unchecked.
bool share_in_force(int handle);

// From now on every share lock is refused (true), as on a file system without byte-range
// locks, or tried again (false). Tests use it to stand for such a shared folder.
void refuse_share_locks(bool refuse);

}  // namespace dos

namespace dos {

// open() and create_new() that also tell whether a kErrAccessDenied came from another
// open holding the file (a share conflict, worth retrying) rather than from the file's
// permissions.
int open_ex(const char* path, unsigned mode, int* handle, bool* share_conflict);
int create_new_ex(const char* path, unsigned attr, unsigned share, int* handle,
                  bool* share_conflict);

}  // namespace dos
