#pragma once
// The error kinds that the containers raise for misuse. Each derives from the standard
// exception that matches it, so callers may catch either.

#include <stdexcept>
#include <string>

namespace yarv {

// An argument that is not acceptable.
struct ArgumentException : std::invalid_argument {
  explicit ArgumentException(const std::string& message = {}) : std::invalid_argument(message) {}
};
// A required argument that is an empty reference.
struct ArgumentNullException : ArgumentException {
  explicit ArgumentNullException(const std::string& paramName = {})
      : ArgumentException(paramName.empty() ? "Value cannot be null." : "Value cannot be null. (" + paramName + ")") {}
};
// An index or count argument outside its range.
struct ArgumentOutOfRangeException : ArgumentException {
  explicit ArgumentOutOfRangeException(const std::string& message = {}) : ArgumentException(message) {}
};
// An element index outside the bounds of an array or list.
struct IndexOutOfRangeException : std::out_of_range {
  IndexOutOfRangeException() : std::out_of_range("Index was outside the bounds of the array.") {}
};
// A keyed read of a key that is not present.
struct KeyNotFoundException : std::out_of_range {
  KeyNotFoundException() : std::out_of_range("The given key was not present in the dictionary.") {}
};
// An operation that this object does not offer (a change to a read-only view).
struct NotSupportedException : std::logic_error {
  explicit NotSupportedException(const std::string& message) : std::logic_error(message) {}
};

}  // namespace yarv
