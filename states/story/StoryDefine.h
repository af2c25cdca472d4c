#pragma once
// The vocabulary of storylines: what fires a storyline, what it plays, how often it may play,
// and one prepared storyline with its detail row.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "tables/StoryTables.h"

namespace yarv::Game::Story {

// What fires a storyline; EnterMap to CompleteQuest have a detail table each.
enum class TriggerType : int32_t {
  UNDEFINE = 0,
  TriggerEnter = 1,
  EnterMap = 2,
  BattleStart = 3,
  BattleEnd = 4,
  TakeQuest = 5,
  CompleteQuest = 6,
};

// What a storyline plays.
enum class EventType : int32_t {
  UNDEFINE = 0,
  Dialog = 1,
  CG = 2,
  Stage = 3,
  Chapter = 4,
};

// The meaning of a row's TriggerRepeatableCount: -1 always, 0 never, otherwise a limit.
enum class TriggerCountDefine : int32_t {
  Allways = -1,
  Never = 0,
  Normal = 1,
};

// The enumeration's name (also the preference key of its play counter); the decimal number for
// a value without one.
std::string TriggerTypeName(TriggerType type);
std::string EventTypeName(EventType type);

// One prepared storyline: its row, its detail row (of the trigger type's table, kept untyped)
// and the two kinds copied from the row.
struct CachedEventData {
  std::shared_ptr<DataBase::Storyline_LocalDataTable> storyline;
  std::shared_ptr<Object> table;
  TriggerType triggerType = TriggerType::UNDEFINE;
  EventType eventType = EventType::UNDEFINE;

  // Calls access(data, detail row) when both are given and the detail row is a T; nothing
  // otherwise.
  template <class T>
  static void EventDataAccess(CachedEventData* data, const std::function<void(CachedEventData*, T*)>& access) {
    if (!data || !access) return;
    if (auto* detail = dynamic_cast<T*>(data->table.get())) access(data, detail);
  }
};

// A table text read as a boolean: "true" or "false" in any case, surrounding blanks ignored;
// nothing for any other text.
std::optional<bool> ParseTableBool(std::string_view text);

}  // namespace yarv::Game::Story

namespace yarv {

template <>
struct EnumTraits<Game::Story::TriggerType> {
  static constexpr bool kHasNames = true;
  static std::string ToText(Game::Story::TriggerType t) { return Game::Story::TriggerTypeName(t); }
};

template <>
struct EnumTraits<Game::Story::EventType> {
  static constexpr bool kHasNames = true;
  static std::string ToText(Game::Story::EventType t) { return Game::Story::EventTypeName(t); }
};

}  // namespace yarv
