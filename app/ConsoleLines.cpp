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

void OnFatalSignal(int signo) {
  // The process is ending: the unlocked flush cannot wait on a lock the faulting code held.
  fflush_unlocked(stdout);
  std::signal(signo, SIG_DFL);
  std::raise(signo);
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
  for (int signo : kFatalSignals) {
    struct sigaction action {};
    action.sa_handler = &OnFatalSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(signo, &action, nullptr);
  }
}

void FlushConsoleLines() { std::fflush(stdout); }

}  // namespace yarv
