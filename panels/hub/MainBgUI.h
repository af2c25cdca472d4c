#pragma once
// The main city's background: its building pictures are the entry buttons of ten features.
// Each button but the handbook's opens only from the feature's open level
// (UIComponents::DefaultSystemOpenLevel of its ESystemOnOffType name); a locked button is grey
// and still clickable, and a click on it toasts description 4 followed by the open level. Six
// red dots are registered with the red-dot system while the widget is enabled.
//
// Order: created -> Init, own object hidden, HideWithMainUI registered; enabled ->
// PlayerLevelUp registered, red dots registered, grey states, first dot states; first frame ->
// SetBtns; disabled -> PlayerLevelUp and red dots removed; destroyed -> HideWithMainUI removed.
// Without a player record the grey states are left as they are. Main thread only.

#include <array>
#include <cstdint>
#include <string_view>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

class MainBgUI : public engine::Cloneable<MainBgUI, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "MainBgUI";
  static constexpr std::string_view kPanelBg = "PanelBg";
  static constexpr int32_t kLockedText = 4;
  static constexpr size_t kFeatureCount = 10;

  // The ten features in the order of their buttons; the handbook is last and never gated.
  enum class Feature : int32_t {
    Shop = 0,
    Guild,
    Arena,
    Team,
    Survey,
    EndlessTower,
    CardDraw,
    Activity,
    SuperGiant,
    Handbook,
  };
  struct FeatureInfo {
    std::string_view name;          // for the run's print-out
    std::string_view button;        // below "PanelBg"
    std::string_view highlight;     // below "PanelBg"
    std::string_view clickParam;
    std::string_view openLevel;     // ESystemOnOffType name; empty: never gated
  };
  static const std::array<FeatureInfo, kFeatureCount>& Features();

  bool isInit = false;
  engine::Ref<engine::Transform> shopBut, guildBut, arenaBtn, teamBtn, surveyBut, endlesstowerBut, cardDrawBut,
      activityBut, spuerGiantBtn, handbookBtn;
  engine::Ref<engine::Transform> shopHighlightIma, unionHighlightIma, arenaHighlightIma, teamHighlightIma,
      searchHighlightIma, endlesstowerHighlightIma, cardDrawHighlightIma, activityHighlightIma,
      superGiantHighlightIma, handbookHighlightIma;
  engine::Ref<engine::Transform> guildRedDot, surveyRedDot, cardDrawRedDot, activityDungeonRedDot, spuerGiantRedDot,
      handbookRedDot;

  MainBgUI() = default;
  // A copy finds its own children again.
  MainBgUI(const MainBgUI& other) : Cloneable(other) {}

  // Finds the buttons, pictures and dots once.
  void Init() override;
  // Every button and picture calls its feature's handler (the listener keeping only that one).
  void SetBtns();
  // The button of a feature; null when the template lacks it.
  [[nodiscard]] engine::Transform* Button(Feature feature) const;

  // Click handlers; the parameter is not read.
  void openShopSelect(engine::SceneObject* go, Value param);
  void openGuildPanel(engine::SceneObject* go, Value param);
  void openArenaPanel(engine::SceneObject* go, Value param);
  void openTeam(engine::SceneObject* go, Value param);
  void openSurveyPanel(engine::SceneObject* go, Value param);
  void openEndlesstowerPanel(engine::SceneObject* go, Value param);
  void openCardDrawPanel(engine::SceneObject* go, Value param);
  void openActivityPanel(engine::SceneObject* go, Value param);
  void openSuperGiantChallenge(engine::SceneObject* go, Value param);
  void openHandbook(engine::SceneObject* go, Value param);

  // Greys the gated buttons below their open level and restores the others; nothing without a
  // player record. The arguments are not read.
  void setBtnActive(Values values);
  // [show]: shows or hides the widget's object; an empty list does nothing.
  void setSelfActive(Values values);
  // Registers (true) or removes (false) the six dots with the red-dot system, one type per call.
  void RegsiterRedDot(bool state);
  // The first state of each dot from the dot store and the open levels.
  void onCheckRedDotActive();

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  // True when the player's level reaches the open level of `name`; otherwise the toast.
  bool Gate(std::string_view name);
  engine::Transform* Highlight(Feature feature) const;
  EventCenter::EventHandler m_onHide, m_onLevelUp;
  bool m_hideRegistered = false, m_levelRegistered = false, m_dotsRegistered = false;
};

}  // namespace yarv
