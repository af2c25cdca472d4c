#pragma once
// The enemy giants' bars of the fight HUD: six FightGiantHpStateUI, one per enemy position, bar 0
// being the template set on the panel and bars 1 to 5 its copies. The panel turns each enemy
// team announcement into view records, attaches the bars, re-attaches revived giants, lowers the
// locked giant's bar and answers an enemy's skill countdown. The main fight panel owns it and
// registers its events while the HUD window is open.
//
// The panel keeps an inactive spare of the template beside the bars, so that a HUD opened again
// after Clear destroyed the bars gets six fresh bars when it registers.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/TemplateFields.h"
#include "frame/EventCenter.h"
#include "frame/GameModule.h"
#include "hud/ActorDataOfUI.h"
#include "hud/FightGiantHpStateUI.h"
#include "hud/FightStateUI.h"

namespace yarv::YarvGame::UI {

class FightGiantInfosPanel : public engine::Cloneable<FightGiantInfosPanel, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightGiantInfosPanel";
  static constexpr size_t kBars = 6;

  FightGiantInfosPanel() = default;
  // A copy holds no bars and no registrations of its own until it is created.
  FightGiantInfosPanel(const FightGiantInfosPanel& other);

  engine::Ref<FightGiantHpStateUI> m_GiantHpStateTemplate;
  engine::Ref<engine::Component> m_NotifyUI;
  engine::Ref<FightStateUI> m_NewStateTemplate;
  std::array<engine::Ref<FightGiantHpStateUI>, kBars> _FightGiantHpStateUIs;
  bool isRegEvent = false;
  bool mIsExecuteState = false;
  std::vector<std::shared_ptr<ActorDataOfUI>> enemyInfos;

  static auto TemplateFields() {
    using P = FightGiantInfosPanel;
    return std::make_tuple(engine::TemplateField("m_GiantHpStateTemplate", &P::m_GiantHpStateTemplate),
                           engine::TemplateField("m_NotifyUI", &P::m_NotifyUI),
                           engine::TemplateField("m_NewStateTemplate", &P::m_NewStateTemplate));
  }

  // Registers the three handlers once; first makes the bars again when Clear destroyed them.
  void RegsiterEventListener();
  void UnRegsiterEventListener();
  void DisplayOrHideInfoPanels(bool show);
  // Hides and destroys the active children of the panel's node (the bars).
  void Clear();
  void OnGorunLock(int32_t unitIndex);
  void AttachGiant_A(int32_t posIndex, std::shared_ptr<ActorDataOfUI> record);
  // CastSkillCountDown of the enemy with that index; -1 for a unit that is not an enemy.
  [[nodiscard]] int32_t GetUunitSkillCountDown(int32_t unitIndex) const;
  // Bars holding that unit (every bar for a negative index) rebuild their state icons.
  void UdpateFightStateInfo(int32_t unitIndex);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;
  // Makes the bars when the template was set after creation (code-built panels).
  void OnStart() override;
  void OnDestroyed() override;

 private:
  void initHeros();
  void UpdateMonsterInfo(Values values);
  void GorunBodyBreak(Values values);
  void OnRevive(Values values);
  [[nodiscard]] bool BarsGone() const;

  engine::Ref<engine::SceneObject> m_spare;
};

}  // namespace yarv::YarvGame::UI
