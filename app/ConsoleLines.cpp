#include "app/ConsoleLines.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace yarv {

namespace {

// Larger than any frame's lines so far (the busiest prints a few KB): a frame writes once.
constexpr size_t kBufferBytes = 64 * 1024;
char g_buffer[kBufferBytes];
std::terminate_handler g_previousTerminate = nullptr;
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[sizeof kFatalSignals / sizeof kFatalSignals[0]];

// Writes the queued lines, then puts back the handler found at start (the default, or the
// sanitizer's report): a fault's instruction faults again into it once this returns, and a
// signal sent (kill, raise, abort) is raised again.
void OnFatalSignal(int signo, siginfo_t* info, void*) {
  // The process is ending: the unlocked flush cannot wait on a lock the faulting code held.
  fflush_unlocked(stdout);
  for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i)
    if (kFatalSignals[i] == signo) sigaction(signo, &g_previous[i], nullptr);
  if (!info || info->si_code <= 0) raise(signo);
}

void OnTerminate() {
  std::fflush(stdout);
  if (g_previousTerminate) g_previousTerminate();
  std::abort();
}

}  // namespace

void BatchConsoleLines() {
  std::setvbuf(stdout, g_buffer, _IOFBF, kBufferBytes);
  g_previousTerminate = std::set_terminate(&OnTerminate);
  for (size_t i = 0; i < sizeof kFatalSignals / sizeof kFatalSignals[0]; ++i) {
    struct sigaction action {};
    action.sa_sigaction = &OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigaction(kFatalSignals[i], &action, &g_previous[i]);
  }
}

void FlushConsoleLines() { std::fflush(stdout); }

}  // namespace yarv
