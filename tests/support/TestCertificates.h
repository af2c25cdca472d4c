#pragma once
// Throw-away certificates for https tests, made once per process in a temporary folder (removed at
// exit): two roots and server certificates (PEM files) that share one key.

#include <string>

namespace yarv::testing {

struct TestCertificates {
  std::string folder;
  std::string root;       // the root the tests trust
  std::string otherRoot;  // a root nobody trusts
  std::string key;        // the private key of every server certificate below
  std::string server;     // 127.0.0.1 and localhost, signed by `root`, valid now
  std::string otherHost;  // only "other.example", signed by `root`, valid now
  std::string otherAltName;  // alternative name "other.example", common name 127.0.0.1, signed by `root`
  std::string commonNameOnly;  // common name "localhost" and no alternative name, signed by `root`
  std::string expired;    // 127.0.0.1 and localhost, signed by `root`, expired a day ago
  std::string untrusted;  // 127.0.0.1 and localhost, signed by `otherRoot`, valid now
  std::string error;      // why the files could not be made (then the paths are empty)
};

// The certificates of this process (made at the first call).
const TestCertificates& Certificates();

}  // namespace yarv::testing
