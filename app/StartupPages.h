#pragma once
// The client executable's code that ran only before main or only in the boot: the link lays out
// the functions that only the boot runs first in the code segment, in the order they first run
// (app/startup-order.txt): those the static initialisers run up to main, then those after main
// up to a marker. Once main runs, the first pages are given back, once the login state is
// reached the rest (they map again from the page cache if called).

#include <cstddef>

namespace yarv {

// Unmaps the code pages from the start of the executable's code segment up to main, and those of
// the static initialisers' own block; the bytes released, 0 when the link does not lay the code
// out so or the calls fail.
size_t ReleaseStartupCode();

// Unmaps the code pages from main up to the end of the block of functions that only the boot ran
// (the list lays them out after main, ending with a marker): called once the boot is done, at
// the login state. The bytes released, 0 when the list has no such block or the calls fail.
size_t ReleaseBootCode();

// Unmaps the pages of the executable's read-only data (constants, strings, the symbol and
// unwind tables), which the boot read throughout and later frames read a little of: called with
// ReleaseBootCode. Those pages are the file's own (relocated data is elsewhere, in RELRO), so a
// later read maps its page again. The bytes released, 0 where ReleaseBootCode releases nothing.
size_t ReleaseReadOnlyData();

}  // namespace yarv
