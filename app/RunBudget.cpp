/*
 * Tracks a limit in frames or on the steady clock, together with a process-wide stop signal. Frame
 * budgets shrink through Spend, while second budgets fix their end when made. NoteStop records an
 * early end, which ExitStatus then reports unless a signal came.
 */
#include "app/RunBudget.h"

#include <algorithm>
#include <cmath>
#include <csignal>

#include "core/Value.h"

namespace yarv {

namespace {

volatile std::sig_atomic_t g_signal = 0;

// Does no more than store the number and reset the handler, since little else is allowed inside a
// signal handler.
void OnStopSignal(int signo) {
  g_signal = signo;
  std::signal(signo, SIG_DFL);  // a second one ends the process
}

}  // namespace

RunBudget RunBudget::OfFrames(long frames) {
  RunBudget b;
  b.m_byFrames = true;
  b.m_frames = frames;
  return b;
}

RunBudget RunBudget::OfSeconds(double seconds) {
  RunBudget b;
  b.m_byFrames = false;
  b.m_seconds = seconds;
  b.m_end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  return b;
}

void RunBudget::Spend(long frames) { m_spent += frames; }

long RunBudget::FramesLeft(int rate) const {
  if (m_byFrames) return std::max(0L, m_frames - m_spent);
  // Rounded up, so any time left gives at least one frame: 0.01 s at 24 a second is 0.24, hence 1.
  return static_cast<long>(std::ceil(SecondsLeft() * std::max(1, rate)));
}

double RunBudget::SecondsLeft() const {
  if (m_byFrames) return 0;
  return std::max(0.0, std::chrono::duration<double>(m_end - Clock::now()).count());
}

bool RunBudget::Spent() const { return m_byFrames ? m_spent >= m_frames : Clock::now() >= m_end; }

std::string RunBudget::Reason() const {
  switch (Signal()) {
    case 0: break;
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    default: return "signal " + std::to_string(Signal());
  }
  if (!Spent()) return {};
  return m_byFrames ? "the budget of " + std::to_string(m_frames) + " frames ran out"
                    : "the budget of " + FloatToText(m_seconds, false) + " s ran out";
}

void RunBudget::NoteStop(const std::string& waitingFor) {
  // Later waits keep the first step's name. An empty name is replaced, because EndedEarly tests
  // for a non-empty text.
  if (m_stoppedWhile.empty()) m_stoppedWhile = waitingFor.empty() ? "the run" : waitingFor;
}

int RunBudget::ExitStatus() const {
  // SIGINT (2) gives 130 and SIGTERM (15) gives 143.
  if (Signal() != 0) return 128 + Signal();
  return EndedEarly() ? 1 : 0;
}

void RunBudget::InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

int RunBudget::Signal() { return g_signal; }

}  // namespace yarv
