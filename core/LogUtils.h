#pragma once
// The client's one logging facade. Only errors (plain, tagged "#{tag}# {text}" or formatted)
// and exceptions reach the log; the information, warning and assertion calls do nothing and
// never look at their arguments.

#include <exception>
#include <string>
#include <string_view>
#include <type_traits>

#include "core/Text.h"
#include "core/Value.h"
#include "engine/Log.h"

namespace yarv {

class LogUtils {
 public:
  template <class T>
  static void Log(const T&) {}
  template <class T>
  static void Log(std::string_view, const T&) {}
  template <class... A>
  static void LogFormat(std::string_view, const A&...) {}
  template <class T>
  static void LogWarning(const T&) {}
  template <class T>
  static void LogWarning(std::string_view, const T&) {}
  template <class... A>
  static void LogWarningFormat(std::string_view, const A&...) {}
  static void Assert(bool) {}
  template <class T>
  static void Assert(bool, const T&) {}

  // Writes the object's text form, unchanged.
  template <class T>
  static void LogError(const T& obj) {
    WriteError(TextOf(obj));
  }
  // Writes "#" + tag + "# " + text.
  template <class T>
  static void LogError(std::string_view moduleName, const T& obj) {
    WriteError(Tagged(moduleName, TextOf(obj)));
  }
  template <class... A>
  static void LogErrorFormat(std::string_view format, A&&... args) {
    WriteError(Format(format, std::forward<A>(args)...));
  }
  static void LogErrorFormatValues(std::string_view format, Values args) { WriteError(FormatValues(format, args)); }
  static void LogException(const std::exception& e);
  // The exception in flight (inside a catch block); anything not derived from std::exception too.
  static void LogCurrentException();

  static std::string Tagged(std::string_view tag, std::string_view text);
  // The log the facade writes to: the running engine's, or a process-wide one without engine.
  static engine::LogSink& Sink();

 private:
  static void WriteError(std::string text);
  template <class T>
  static std::string TextOf(const T& obj) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      return std::string(std::string_view(obj));
    } else if constexpr (std::is_same_v<T, Value>) {
      return ToText(obj);
    } else {
      return ToText(ToValue(obj));
    }
  }
};

}  // namespace yarv
