/*
 * Keeps one handler for the whole program and puts device failures to it; with none installed the
 * answer is fail, and abort ends the program here.
 */
#include "platform/pc/critical_error.h"

#include "platform/dos/process.h"

namespace pc {
namespace {

CriticalErrorHandlerFn g_handler = nullptr;

}  // namespace

void set_critical_error_handler(CriticalErrorHandlerFn handler) { g_handler = handler; }
CriticalErrorHandlerFn critical_error_handler() { return g_handler; }

int raise_critical_error(int error, int ax) {
  const int action = g_handler ? g_handler(error, ax) : kCriticalFail;
  if (action == kCriticalAbort) dos::exit(2);
  return action;
}

}  // namespace pc
