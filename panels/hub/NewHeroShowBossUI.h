#pragma once
// The hero and boss card popup: one `cards` row shown with its rarity badge, role type, name in
// its quality colour, group name, two half-body pictures placed by the row's AtlasPosition
// ("x1,y1,s1,x2,y2,s2") and up to three skill entries (PowerSkill, PassiveState,
// PassiveState2; each key read from `skills` before `states`). Not a window of the window
// manager: a script adds the component by name and calls Set; a tap on the card (or a relogin
// after a reconnect) closes it by destroying its parent object, and 5 s of unscaled time later
// the four close notices of the script-side tip windows are posted, whatever happened meanwhile.
//
// The popup is in the reconnect registry from its creation until it closes or is destroyed, so a
// later reconnect never reaches a popup that is gone. A second close does nothing. A card id
// without a row, or an AtlasPosition that is not six whole numbers, leaves the popup unfilled
// with a logged error. Main thread only.
//
// Children, below "Panel": "CardBg/bg" (tap to close), "CardBg/QualityIcon",
// "CardBg/CardIcon", "CardBg/CardIcon2", and "CardBg/infos" with "di/type" and "Name";
// "GroupName/GroupName" and "skills" (each entry with "icon", "name" and "desc") are looked
// up below "CardBg/infos" first, then below "Panel".

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/GameModule.h"
#include "frame/ReconnectMgr.h"
#include "ui/framework/UIHelper.h"

namespace yarv::YarvGame::UI {

class NewHeroShowBossUI : public engine::Cloneable<NewHeroShowBossUI, GameMonoBehaviour>,
                          public ReconnectMgr::IReconnect {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewHeroShowBossUI";
  static constexpr float kCloseNoticeDelay = 5.0f;
  static constexpr std::array<std::string_view, 4> cardSsrArray = {"ui/NewCard/N", "ui/NewCard/R", "ui/NewCard/SR",
                                                                   "ui/NewCard/SSR"};
  // The two pictures' anchored positions and scales, parsed from AtlasPosition.
  struct Placement {
    float x1 = 0, y1 = 0, s1 = 1, x2 = 0, y2 = 0, s2 = 1;
  };

  NewHeroShowBossUI() = default;
  // A copy has nothing of the fill: no images, not closed.
  NewHeroShowBossUI(const NewHeroShowBossUI& other) : Cloneable(other), IReconnect() {}

  // Fills the popup for the `cards` row `id`.
  void Set(int32_t id);
  // The tap handler (both arguments unused); also the reconnect's answer.
  void Close(engine::SceneObject* clicked, Value param);
  // Posts the four close notices, without arguments.
  static void CloseEXUI();
  void OnReconnectServer() override;
  void RegisterReconnectComponent();

  // Six whole numbers separated by ","; nullopt for anything else.
  [[nodiscard]] static std::optional<Placement> ParseAtlasPosition(const std::string& text);
  [[nodiscard]] bool IsClosed() const { return m_closed; }
  UIHelper m_uiHelper;

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  engine::Transform* Part(std::string_view path) const;
  // Below "CardBg/infos" when there, else below "Panel".
  engine::Transform* InfoPart(std::string_view path) const;
  void FillSkill(engine::Transform* entry, int32_t key);
  bool m_closed = false;
};

}  // namespace yarv::YarvGame::UI
