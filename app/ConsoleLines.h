#pragma once
// The console's lines written once a frame: standard output is fully buffered, and the lines a
// frame printed go out in one write at its end (FlushConsoleLines) instead of one write each.
// Every way out still writes what was queued: the normal exit and a stop signal's ordered
// shutdown (the C library's flush at exit), a fatal error (the terminate handler) and a fatal
// signal (segmentation fault, bus error, arithmetic fault, illegal instruction, abort), whose
// handler writes the queue and then hands the signal to the handler it replaced (the default,
// or a sanitizer's report). A process killed
// outright (SIGKILL, a second stop signal) loses only the lines of the frame it was in.

namespace yarv {

// Once, at the start of main, before anything prints.
void BatchConsoleLines();
// At the end of every frame (and before a wait that could last).
void FlushConsoleLines();

}  // namespace yarv
