#pragma once
// Loopback helpers for tests that talk to an in-process server.

namespace yarv::testing {

// A port on 127.0.0.1 on which nothing listens (bound once to find it, then released).
int ClosedPort();

// When a client aborts a request the web-center peer holds or sends slowly, ThreadSanitizer
// reports a race between the HTTP library's own server threads, inside the uninstrumented
// library; those cases are left out under it.
#if defined(__SANITIZE_THREAD__)
inline constexpr bool kPeerFaultsReportedByTsan = true;
#else
inline constexpr bool kPeerFaultsReportedByTsan = false;
#endif

}  // namespace yarv::testing
