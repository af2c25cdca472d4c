#pragma once
// The command-line conventions of the project's executables, over CLI11: `--help` prints every
// option with its default and exits 0; a command line that does not parse or a value that fails
// its check prints the error, naming the option, and exits 2.

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>

namespace yarv::cli {

constexpr int kUsageError = 2;

// Options added to `app` after this show their defaults in `--help`.
inline void ShowDefaults(CLI::App& app) { app.option_defaults()->always_capture_default(); }

// Parses the command line; an exit status when the program must end now (0 after `--help`,
// kUsageError after a bad command line), nothing when it goes on.
inline std::optional<int> Parse(CLI::App& app, int argc, const char* const* argv) {
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    const int status = app.exit(e, std::cout, std::cerr);
    return status == 0 ? 0 : kUsageError;
  }
  return std::nullopt;
}

// A refusal found after parsing (options that only go together, a value checked against
// another): printed like CLI11's own errors.
inline int Refuse(const std::string& message) {
  std::cerr << message << "\nRun with --help for more information.\n";
  return kUsageError;
}

// HOST:PORT with a port from 1 to 65535 and a host that is not empty.
inline const CLI::Validator& HostPort() {
  static const CLI::Validator v(
      [](std::string& text) -> std::string {
        const size_t colon = text.rfind(':');
        if (colon == std::string::npos || colon == 0) return "'" + text + "' is not HOST:PORT";
        const std::string port = text.substr(colon + 1);
        if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string::npos)
          return "'" + text + "' has no port number";
        const long n = std::stol(port);
        if (n < 1 || n > 65535) return "'" + text + "': the port must be from 1 to 65535";
        return {};
      },
      "HOST:PORT");
  return v;
}

}  // namespace yarv::cli
