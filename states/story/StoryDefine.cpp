/*
 * Turns the story enumerations into text and table text into booleans. The trigger names are also
 * storage keys, so they carry meaning beyond logging.
 */
#include "states/story/StoryDefine.h"

#include <array>
#include <cctype>

namespace yarv::Game::Story {

std::string TriggerTypeName(TriggerType type) {
  // The index is the enumeration value, so the order must follow TriggerType. Renaming an entry
  // would make that type's counter start again at 0 under a new key.
  static constexpr std::array<std::string_view, 7> kNames = {
      "UNDEFINE", "TriggerEnter", "EnterMap", "BattleStart", "BattleEnd", "TakeQuest", "CompleteQuest"};
  const auto v = static_cast<int32_t>(type);
  // The lower bound is tested before the cast to size_t. 3 gives "BattleStart", 7 gives "7".
  return v >= 0 && v < static_cast<int32_t>(kNames.size()) ? std::string(kNames[static_cast<size_t>(v)])
                                                            : std::to_string(v);
}

std::string EventTypeName(EventType type) {
  static constexpr std::array<std::string_view, 5> kNames = {"UNDEFINE", "Dialog", "CG", "Stage", "Chapter"};
  const auto v = static_cast<int32_t>(type);
  return v >= 0 && v < static_cast<int32_t>(kNames.size()) ? std::string(kNames[static_cast<size_t>(v)])
                                                            : std::to_string(v);
}

std::optional<bool> ParseTableBool(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // Only the text is lowered, so `word` must be passed in lower case.
  const auto equalsNoCase = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
  };
  if (equalsNoCase("true")) return true;
  if (equalsNoCase("false")) return false;
  return std::nullopt;
}

}  // namespace yarv::Game::Story
