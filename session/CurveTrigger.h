#pragma once
// Named triggers without arguments: code registers callbacks under an event name and anything
// (curves, scripts) triggers the name.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Event.h"
#include "frame/Singleton.h"

namespace yarv::YarvGame {

class CurveTrigger : public Singleton<CurveTrigger> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.CurveTrigger";
  using CallBack = engine::Delegate<>;

  std::unordered_map<std::string, std::vector<CallBack>> mEventDic;

  void Initialize() override;
  // Appends the callback to the name's list (the same callback may stand several times).
  void AddListoner(const std::string& evetName, CallBack call);
  // Removes the name and all its callbacks.
  void RemoveListoner(const std::string& eventName);
  // Calls the name's callbacks in the order they were added; one added during the walk is
  // called too. An unknown name does nothing.
  void TriggerEvent(const std::string& eventName);
};

}  // namespace yarv::YarvGame
