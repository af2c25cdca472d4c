#pragma once
// What the client prints to its standard output: with --quiet, the run's landmark lines only
// (its states, the login, each sample run's start and outcome, the shutdown's result, the memory
// line) and every entry the log wrote at warning level or above; never the labels' rich-text
// markup. The landmarks are one table in ConsoleLines.cpp, the runs' names the run table's
// prefixes (tests/app/storage_test.py reads both).

#include <string>
#include <string_view>
#include <vector>

namespace yarv {

// Whether a quiet console prints `line` (one line, without its line break): a landmark or a
// log entry at warning level or above. `verbose` prints every line. Pure: any writer of the
// client's lines may ask it.
[[nodiscard]] bool Printable(std::string_view line, bool verbose);

// The sample runs whose outcome lines ("NAME: OUTCOME...") a quiet console prints: the prefixes
// of the run table's rows (SampleRuns.h). Set once, before anything prints.
void SetRunNames(std::vector<std::string> names);

// `line` without the rich-text tags that the labels' texts carry (<color=...>, </color>,
// <size=...>, </size>, <b>, </b>, <i>, </i>); any other '<' stays as it is.
[[nodiscard]] std::string WithoutMarkup(std::string_view line);

// Splits what is written into lines and keeps what a console prints: each whole line without
// its markup, when Printable (the lines after a kept log entry in the same write go with it: an
// entry's text may hold line breaks, so a writer hands over an entry in one write). A line not
// yet ended waits for the next write or Finish.
class ConsoleLines {
 public:
  explicit ConsoleLines(bool verbose) : m_verbose(verbose) {}
  // The lines to print of `bytes` (each ended by '\n'), appended to `out`.
  void Write(std::string_view bytes, std::string& out);
  // The line left unended, if printable (with a '\n' added), appended to `out`.
  void Finish(std::string& out);

 private:
  void Take(std::string_view line, bool& entry, std::string& out);
  bool m_verbose;
  std::string m_pending;
};

// From here on the process's standard output (`stdout`, line-buffered) prints through a
// ConsoleLines to file descriptor 1, which a run's log or a pipe receives as before; an unended
// last line goes out at exit. False, with the output left as it was, when the stream cannot be
// made or the output is filtered already. Call it once, before any other thread prints.
[[nodiscard]] bool FilterStandardOutput(bool verbose);

// The console's lines written once a frame: what a frame printed goes out in one write at its
// end (FlushConsoleLines) instead of one write a line. Every way out still writes what was
// queued: the normal exit and a stop signal's ordered shutdown (at exit), a fatal error (the
// terminate handler) and a fatal signal (segmentation fault, bus error, arithmetic fault,
// illegal instruction, abort), whose handler writes the queue and then hands the signal to the
// handler it replaced (the default, or a sanitizer's report). A process killed outright
// (SIGKILL, a second stop signal) loses only the lines of the frame it was in.
// Once, at the start of main, before anything prints.
void BatchConsoleLines();
// At the end of every frame (and before a wait that could last).
void FlushConsoleLines();

}  // namespace yarv
