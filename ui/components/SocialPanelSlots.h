#pragma once
// What the guild, building, chat and main-UI helpers of UIComponents reach in the panels above
// ui/: the chat panel ChatUI (panels/social/), the building label BuildingInfoItem and the
// hub's bottom bar NewMainUIBottomShowOrHide (panels/hub/). Each panel's source fills its
// slots when the program loads; an empty slot is logged by the helper and does nothing.
// Main thread only.

#include <functional>
#include <string>

#include "core/Value.h"
#include "engine/Event.h"

namespace engine {
class Transform;
}  // namespace engine

namespace yarv {

struct SocialPanelSlots {
  // (bubble, chat): ChatUI.SetObther, decorating a new bubble before its text is set.
  using ChatLineCall = engine::Delegate<engine::Transform*, Value>;

  // Adds the chat line to `list` when `owner` (live) carries a ChatUI.
  std::function<void(engine::Transform* owner, engine::Transform* list, const Value& chat, bool self,
                     const ChatLineCall& call)>
      addChat;
  // Adds the system line when `owner` (live) carries a ChatUI.
  std::function<void(engine::Transform* owner, const std::string& text)> addSystem;
  // Ensures a BuildingInfoItem on the live `label`, following the live `target` with the offsets.
  std::function<void(engine::Transform* label, engine::Transform* target, float offsetX, float offsetY)>
      followBuilding;
  // Clears the target of the live `label`'s BuildingInfoItem, when it has one.
  std::function<void(engine::Transform* label)> clearBuilding;
  // Ensures a NewMainUIBottomShowOrHide on the live `bar` and refreshes its width unless it is on.
  std::function<void(engine::Transform* bar)> refreshBottomWidth;

  static SocialPanelSlots& Get();
};

}  // namespace yarv
