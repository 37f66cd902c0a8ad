// DOS error codes as the DOS services return them (also the errno values the C run-time
// of the time gave for the same failures).
#pragma once

namespace dos {

enum : int {
  kOk = 0,
  kErrInvalidFunction = 1,
  kErrFileNotFound = 2,
  kErrPathNotFound = 3,
  kErrTooManyOpenFiles = 4,
  kErrAccessDenied = 5,
  kErrInvalidHandle = 6,
  kErrNoMemory = 8,
  kErrInvalidAccessCode = 12,
  kErrNoMoreFiles = 18,
  kErrWriteFault = 29,
  kErrReadFault = 30,
  kErrSharingViolation = 32,
  kErrLockViolation = 33,
  kErrFileExists = 80,
};

}  // namespace dos
