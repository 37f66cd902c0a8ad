/*
 * Turns a DOS error code into a fixed English message through a single switch, with no state and
 * no allocation.
 */
#include "objective/dostext.h"

#include "platform/dos/errors.h"

// The result points to a string literal, so it stays valid for the whole run and must be neither
// freed nor written to.
const char* dos_error_text(int code) {
  switch (code) {
    case dos::kOk: return "Error 0";
    case dos::kErrInvalidFunction: return "Invalid function number";
    case dos::kErrFileNotFound: return "No such file or directory";
    case dos::kErrPathNotFound: return "Path not found";
    case dos::kErrTooManyOpenFiles: return "Too many open files";
    case dos::kErrAccessDenied: return "Permission denied";
    case dos::kErrInvalidHandle: return "Bad file number";
    case dos::kErrNoMemory: return "Not enough memory";
    case dos::kErrInvalidAccessCode: return "Invalid access code";
    case dos::kErrNoMoreFiles: return "No more files";
    case dos::kErrWriteFault: return "Write fault";
    case dos::kErrReadFault: return "Read fault";
    case dos::kErrSharingViolation: return "Sharing violation";
    case dos::kErrLockViolation: return "Lock violation";
    case dos::kErrFileExists: return "File exists";
    // Catches codes without a case, negative ones included, so the caller gets printable text and
    // not null.
    default: return "Unknown error";
  }
}
