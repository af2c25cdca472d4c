#pragma once
// The client executable's code that ran only before main: the link lays out the functions that
// the static initialisers run first in the code segment, up to main (app/startup-order.txt).
// Once main runs, those pages are given back (they map again from the page cache if called).

#include <cstddef>

namespace yarv {

// Unmaps the code pages from the start of the executable's code segment up to main, and those of
// the static initialisers' own block; the bytes released, 0 when the link does not lay the code
// out so or the calls fail.
size_t ReleaseStartupCode();

}  // namespace yarv
