// Unique file names for temporary files, made safely: the name is taken by creating the
// file exclusively, so two programs never get the same one.
#pragma once

namespace dos {

// `pattern` is a DOS path whose last component holds a run of X characters in its name
// part, for example "msgXXXXX" or "TMP\msgXXXXX.A01". The X's are replaced until a new
// file can be created; its name goes into `name` (at most size - 1 characters) and the
// open handle (read and write, deny nothing) into *handle.
// Returns 0, kErrFileExists when no name is free, or the DOS error of the create.
int create_unique(const char* pattern, char* name, int size, int* handle);

}  // namespace dos
