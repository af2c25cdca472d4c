// Guild, building, chat and main-UI helpers: the guild line-up wheel, the building labels, the
// chat lines and the hub's bottom bar. The panels above ui/ are reached through SocialPanelSlots.
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/SceneObject.h"
#include "frame/EngineObjectExtensions.h"
#include "ui/UIComponents.h"
#include "ui/components/SocialPanelSlots.h"
#include "ui/widgets/choosers/NewGuildLineupScroll.h"

namespace yarv {

// The one shared set of slots, built on the first call. It is returned by reference so that the
// code owning the panels can fill in its functions, and the helpers below read them at each call.
SocialPanelSlots& SocialPanelSlots::Get() {
  static SocialPanelSlots slots;
  return slots;
}

namespace {

// The order of the tests matters: the null check has to come before the two calls made through the
// pointer.
bool SocialLive(const engine::Transform* t) { return t && !t->IsDestroyed() && t->Object(); }

// The slot, or null after logging that nothing fills it.
template <class F>
const F* Slot(const F& slot, const char* what) {
  // Returns the address of the argument itself, so the slot passed in must outlive the call. The
  // members of the static SocialPanelSlots do; a temporary would not.
  if (slot) return &slot;
  LogUtils::LogError(std::string("UIComponents: nothing fills the slot of ") + what);
  return nullptr;
}

}  // namespace

void UIComponents::SetGuildLineupScroll(engine::Transform* trans, int32_t selectIndex,
                                        engine::Delegate<engine::Transform*, int32_t> callBack) {
  YARV_HOTFIX_VOID("UIComponents.SetGuildLineupScroll", trans, selectIndex, callBack);
  if (!SocialLive(trans)) return;
  // The two arguments swap places here: InitData takes the callback first and the index second.
  ComponentExtention::RequireComponent<YarvGame::UI::NewGuildLineupScroll>(trans)->InitData(callBack, selectIndex);
}

void UIComponents::InitBuildingInfoItemComponent(engine::Transform* trans, engine::Transform* followTarget,
                                                 float Offset_x, float Offset_y) {
  YARV_HOTFIX_VOID("UIComponents.InitBuildingInfoItemComponent", trans, followTarget, Offset_x, Offset_y);
  // Both nodes have to be live, since the label is placed relative to its target. A failure is
  // logged here, whereas the chat and bottom-bar helpers return silently for a dead node.
  if (!SocialLive(trans) || !SocialLive(followTarget)) {
    LogUtils::LogError("InitBuildingInfoItemComponent fail!");
    return;
  }
  // The slot is looked up on each call and not cached, so a function assigned later is picked up
  // by the next call.
  if (auto* slot = Slot(SocialPanelSlots::Get().followBuilding, "BuildingInfoItem"))
    (*slot)(trans, followTarget, Offset_x, Offset_y);
}

void UIComponents::ClearBuildingInfoItemComponent(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.ClearBuildingInfoItemComponent", trans);
  if (!SocialLive(trans)) {
    LogUtils::LogError("ClearBuildingInfoItemComponent fail!");
    return;
  }
  if (auto* slot = Slot(SocialPanelSlots::Get().clearBuilding, "BuildingInfoItem")) (*slot)(trans);
}

void UIComponents::AddChat(engine::Transform* trans, engine::Transform* list, Value chatInfo, bool self,
                           ChatLineCall call) {
  YARV_HOTFIX_VOID("UIComponents.AddChat", trans, list, chatInfo, self, call);
  // Checks the line's own node and nothing else; list and chatInfo reach the slot unchecked, so
  // the function filling it has to cope with a null list.
  if (!SocialLive(trans)) return;
  if (auto* slot = Slot(SocialPanelSlots::Get().addChat, "ChatUI")) (*slot)(trans, list, chatInfo, self, call);
}

void UIComponents::AddSystemInfo(engine::Transform* trans, const std::string& str) {
  YARV_HOTFIX_VOID("UIComponents.AddSystemInfo", trans, str);
  if (!SocialLive(trans)) return;
  if (auto* slot = Slot(SocialPanelSlots::Get().addSystem, "ChatUI")) (*slot)(trans, str);
}

void UIComponents::RefreshMainUIBottomWidth(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.RefreshMainUIBottomWidth", trans);
  if (!SocialLive(trans)) return;
  if (auto* slot = Slot(SocialPanelSlots::Get().refreshBottomWidth, "NewMainUIBottomShowOrHide"))
    (*slot)(trans);
}

}  // namespace yarv
