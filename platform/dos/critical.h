// Device failures (a read or write fault) as DOS reports them to its critical-error
// handler. The layer above installs the hook; whatever the hook answers, the failing call
// still returns its error.
#pragma once

namespace dos {

// error: the DOS error number; ax: bit 8 set for a write, bit 15 clear for a disk error.
using CriticalErrorHook = int (*)(int error, int ax);

// Installs the hook (null: none, the failure is only returned).
void set_critical_error_hook(CriticalErrorHook hook);

// Tells the hook about a device failure during a read or a write.
void report_critical_error(int error, bool writing);

}  // namespace dos
