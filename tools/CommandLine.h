#pragma once
// The command-line conventions of the project's executables, over CLI11: `--help` prints every
// option with its default and exits 0; a command line that does not parse or a value that fails
// its check prints the error, naming the option, and exits 2.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <type_traits>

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

namespace detail {

template <class T>
std::string Show(T v) {
  if constexpr (std::is_integral_v<T>) {
    return std::to_string(v);
  } else {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
  }
}

template <class T, class InRange>
CLI::Validator NumberCheck(InRange inRange, std::string range) {
  return CLI::Validator(
      [inRange, range](std::string& text) -> std::string {
        T v{};
        if (!CLI::detail::lexical_cast(text, v))
          return "'" + text + (std::is_integral_v<T> ? "' is not a whole number" : "' is not a number");
        if (!inRange(v)) return "'" + text + "' must be " + range;
        return {};
      },
      "");
}

}  // namespace detail

// A number of type T from `lo` to `hi` (a whole number for an integral T; NaN is refused).
template <class T>
CLI::Validator Within(T lo, T hi) {
  return detail::NumberCheck<T>([lo, hi](T v) { return v >= lo && v <= hi; },
                                "from " + detail::Show(lo) + " to " + detail::Show(hi));
}

// A number of type T above 0 and at most `hi`.
template <class T>
CLI::Validator AboveZero(T hi) {
  return detail::NumberCheck<T>([hi](T v) { return v > 0 && v <= hi; }, "above 0 and at most " + detail::Show(hi));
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
      "");
  return v;
}

}  // namespace yarv::cli
