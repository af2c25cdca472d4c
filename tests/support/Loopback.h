#pragma once
// Loopback helpers for tests that talk to an in-process server.

namespace yarv::testing {

// A port on 127.0.0.1 on which nothing listens (bound once to find it, then released).
int ClosedPort();

}  // namespace yarv::testing
