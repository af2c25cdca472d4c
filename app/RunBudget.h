#pragma once
// What is left of the client run's budget, a number of frames (`--frames N`) or of seconds of
// real time (`--seconds S`), and a stop asked for from outside (SIGINT, SIGTERM). Every wait of
// the run checks it beside its own limit; the first wait that ends on it notes the step it was
// waiting for, which the run prints before it logs out and shuts down.

#include <chrono>
#include <string>

namespace yarv {

class RunBudget {
 public:
  static RunBudget OfFrames(long frames);
  static RunBudget OfSeconds(double seconds);

  bool ByFrames() const { return m_byFrames; }
  // Counts frames stepped (a frames budget shrinks by them; a seconds budget runs on the clock).
  void Spend(long frames);
  long FramesSpent() const { return m_spent; }
  // A frames budget: the frames left. A seconds budget: the seconds left at `rate` frames a second.
  long FramesLeft(int rate) const;
  double SecondsLeft() const;
  // The budget is used up.
  bool Spent() const;
  // The budget is used up or a signal asked for the end: every wait must end now.
  bool Stopped() const { return Spent() || Signal() != 0; }
  // Why the run must end, as a phrase: "SIGTERM", "the budget of 200 frames ran out"; empty while
  // it may go on.
  std::string Reason() const;

  // The first wait that ended on a stop names its step here.
  void NoteStop(const std::string& waitingFor);
  const std::string& StoppedWhile() const { return m_stoppedWhile; }
  bool EndedEarly() const { return !m_stoppedWhile.empty(); }
  // 128 + the signal after SIGINT or SIGTERM, else 1 when a wait ended on the budget, else 0.
  int ExitStatus() const;

  // SIGINT and SIGTERM set the stop; a second one ends the process at once.
  static void InstallSignalHandlers();
  // The signal received, 0 for none.
  static int Signal();

 private:
  using Clock = std::chrono::steady_clock;
  bool m_byFrames = true;
  long m_frames = 0;
  double m_seconds = 0;
  long m_spent = 0;
  Clock::time_point m_end;
  std::string m_stoppedWhile;
};

}  // namespace yarv
