#include "session/CurveTrigger.h"

#include <utility>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(CurveTrigger);

void CurveTrigger::Initialize() {
  YARV_HOTFIX_VOID("CurveTrigger.Initialize", this);
  mEventDic.clear();
}

void CurveTrigger::AddListoner(const std::string& evetName, CallBack call) {
  YARV_HOTFIX_VOID("CurveTrigger.AddListoner", this, evetName, call);
  mEventDic[evetName].push_back(std::move(call));
}

void CurveTrigger::RemoveListoner(const std::string& eventName) {
  YARV_HOTFIX_VOID("CurveTrigger.RemoveListoner", this, eventName);
  mEventDic.erase(eventName);
}

void CurveTrigger::TriggerEvent(const std::string& eventName) {
  YARV_HOTFIX_VOID("CurveTrigger.TriggerEvent", this, eventName);
  // By position, looking the list up again at every step: a callback may add to the list or
  // remove the name while the walk runs.
  for (size_t i = 0;; ++i) {
    auto it = mEventDic.find(eventName);
    if (it == mEventDic.end() || i >= it->second.size()) return;
    const CallBack call = it->second[i];
    if (call) call();
  }
}

}  // namespace yarv::YarvGame
