/*
 * Holds one hook and forwards device failures to it; its answer is ignored.
 */
#include "platform/dos/critical.h"

namespace dos {
namespace {
CriticalErrorHook g_hook = nullptr;
}  // namespace

void set_critical_error_hook(CriticalErrorHook hook) { g_hook = hook; }

void report_critical_error(int error, bool writing) {
  if (g_hook) g_hook(error, writing ? 0x0100 : 0x0000);
}

}  // namespace dos
