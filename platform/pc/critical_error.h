// The critical-error vector of the virtual PC (INT 24h): what DOS asks when a device
// fails (a drive not ready, a read or write fault). The handler gets the DOS error number
// and the AX of the interrupt (bit 15 set: not a disk error) and answers what to do. Any
// answer but abort leaves the failing call failed: it returns its error, never success.
#pragma once

namespace pc {

enum CriticalAction : int { kCriticalIgnore = 0, kCriticalRetry = 1, kCriticalAbort = 2, kCriticalFail = 3 };

using CriticalErrorHandlerFn = int (*)(int error, int ax);

// Installs a handler (null: the default, which answers fail).
void set_critical_error_handler(CriticalErrorHandlerFn handler);
CriticalErrorHandlerFn critical_error_handler();

// Called by the DOS layer for a device failure: runs the handler; on abort the program
// ends (code 2, as DOS ends a program after abort). Returns the handler's answer.
int raise_critical_error(int error, int ax);

}  // namespace pc
