#pragma once
// The filter of words that players may not use, created at start-up under the boot object. The
// words come from the table senticaswords (each row's Content split at ","), loaded on the
// component's first frame; until then nothing is found and nothing is replaced.
//
// Matching is ordinal and case-sensitive on UTF-16 units; empty words are ignored. One automaton
// over all words finds, in one pass over a text, which words it contains; replacement then
// masks those words in list order, each in the text as earlier words left it, one "*" per unit.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"

namespace yarv {

namespace detail {
struct WordAutomaton;
}

class SensitiveWordsManager : public SingletonComponent<SensitiveWordsManager> {
 public:
  static constexpr std::string_view kTypeName = "SensitiveWordsManager";

  SensitiveWordsManager();
  ~SensitiveWordsManager() override;

  void Initialize() override;
  // Reads the words of every table row, in the table's order.
  void LoadSensitiveWords();
  // Sets the word list directly (the table's words, already split).
  void SetWords(std::vector<std::string> words);
  // Whether the text contains a non-empty word.
  [[nodiscard]] bool DetectionSensitiveWords(const std::string& value);
  // The text with the words it contains masked, in list order.
  [[nodiscard]] std::string ReplaceSensitiveWords(const std::string& value);

  // The words, absent until loaded.
  std::optional<std::vector<std::string>> SentiWords;

 protected:
  void OnStart() override;

 private:
  std::unique_ptr<detail::WordAutomaton> m_automaton;
};

}  // namespace yarv
