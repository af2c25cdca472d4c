#pragma once
// The main fight panel (window "FightUI"): holds the other HUD panels as nodes of its template,
// turns the fight's notifications on the event bus into changes of itself and of them, and
// sends the player's clicks back to the fight input. It never changes the fight.
//
// Time: the morale text resets 2.5 s of unscaled time after the last change; the damage numbers
// move on unscaled time; the next-frame steps run on the scheduler's next frame. The per-frame
// work (damage numbers, the quick-time layer's tick, the tap on the scene) runs in the panel's
// own update while it is active.
//
// Target lock and damage numbers are in FightUITarget.cpp.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "ui/FightUI.h"
#include "hud/ActorDataOfUI.h"
#include "hud/FightGiantInfosPanel.h"
#include "hud/FightHerosInfoPanel.h"
#include "hud/FightMonsterDesc.h"
#include "hud/FightStarRatingUI.h"
#include "hud/FightSupportHero.h"
#include "hud/FightUIPlayerInfo.h"
#include "session/TimeInvokeManager.h"
#include "ui/framework/UIHelper.h"

namespace yarv {
class FightUnit;
}  // namespace yarv

namespace yarv::YarvGame::UI {

class FightUI : public ::yarv::FightUI {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightUI";
  static constexpr float kMoraleResetTime = 2.5f;
  static constexpr int32_t kMoraleFullSound = 10042;
  static constexpr int32_t kExecuteSound = 10037;
  static constexpr int32_t kTeamChatChannel = 3;
  static constexpr std::string_view kGain = "<color=#54B64CFF>+";
  static constexpr std::string_view kLoss = "<color=#DF2F2FFF>-";

  enum class AutoFightFunctionState : int32_t { Invisible = 0, NotAvaliable = 1, Avaliable = 2 };
  struct TempDamage {
    bool isCritical = false;
    int32_t damage = 0;
    bool m_isParry = false;
  };

  FightUI();
  ~FightUI() override;

  // Template fields.
  engine::Ref<FightUIPlayerInfo> m_FightUIPlayerInfo;
  engine::Ref<engine::Transform> fightPanels;
  engine::Ref<FightGiantInfosPanel> giantInfosPanel;
  engine::Ref<engine::Transform> headTarget;
  engine::Ref<engine::Transform> clickPanle;
  engine::Ref<FightMonsterDesc> monsterDescOnClickPanel;
  engine::Ref<FightHeroDesc> heroDescOnClickPanel;
  engine::Ref<engine::Transform> bossNode;
  engine::Ref<::yarv::FightHerosInfoPanel> fightHerosInfoPanel;
  engine::Ref<FightStarRatingUI> fightStarRatingPanel;
  engine::Ref<engine::Transform> superGiantDamage;
  engine::Ref<engine::Text> superGiantDamageText;
  engine::Ref<engine::Text> superGiantTotalDamageText;
  engine::Ref<engine::Text> damageTextTemplate;
  engine::Ref<engine::Text> criticaTextlTemplate;
  engine::Ref<engine::Text> m_parryTextlTemplate;
  std::vector<engine::Ref<engine::Transform>> needHidePanle;
  engine::Ref<engine::Transform> pauseBtn;
  engine::Ref<engine::Transform> starsBtn;
  engine::Ref<engine::Transform> _AutoFightButton;
  engine::Ref<engine::Transform> fightButton;
  engine::Ref<engine::Transform> executeButton;
  engine::Ref<engine::Transform> chatPanel;
  engine::Ref<engine::Transform> chatBtn;
  engine::Ref<engine::Transform> chatCloseBtn;
  engine::Ref<engine::Transform> chatContent;
  engine::Ref<engine::Transform> scrollView;
  engine::Ref<engine::Transform> scrollBar;
  engine::Ref<engine::Transform> chatItem;
  engine::Ref<engine::Transform> stEquipsShowPal;
  engine::Ref<engine::Transform> stBuffs;
  engine::Ref<SupportHeroPanels> _SupportHeroPanels;
  engine::Ref<engine::Transform> m_moraleEffect;

  static auto TemplateFields() {
    using P = FightUI;
    return std::make_tuple(
        engine::TemplateField("m_FightUIPlayerInfo", &P::m_FightUIPlayerInfo),
        engine::TemplateField("fightPanels", &P::fightPanels), engine::TemplateField("giantInfosPanel", &P::giantInfosPanel),
        engine::TemplateField("headTarget", &P::headTarget), engine::TemplateField("clickPanle", &P::clickPanle),
        engine::TemplateField("monsterDescOnClickPanel", &P::monsterDescOnClickPanel),
        engine::TemplateField("heroDescOnClickPanel", &P::heroDescOnClickPanel),
        engine::TemplateField("bossNode", &P::bossNode), engine::TemplateField("fightHerosInfoPanel", &P::fightHerosInfoPanel),
        engine::TemplateField("fightStarRatingPanel", &P::fightStarRatingPanel),
        engine::TemplateField("superGiantDamage", &P::superGiantDamage),
        engine::TemplateField("superGiantDamageText", &P::superGiantDamageText),
        engine::TemplateField("superGiantTotalDamageText", &P::superGiantTotalDamageText),
        engine::TemplateField("damageTextTemplate", &P::damageTextTemplate),
        engine::TemplateField("criticaTextlTemplate", &P::criticaTextlTemplate),
        engine::TemplateField("m_parryTextlTemplate", &P::m_parryTextlTemplate),
        engine::TemplateField("needHidePanle", &P::needHidePanle), engine::TemplateField("pauseBtn", &P::pauseBtn),
        engine::TemplateField("starsBtn", &P::starsBtn), engine::TemplateField("_AutoFightButton", &P::_AutoFightButton),
        engine::TemplateField("fightButton", &P::fightButton), engine::TemplateField("executeButton", &P::executeButton),
        engine::TemplateField("chatPanel", &P::chatPanel), engine::TemplateField("chatBtn", &P::chatBtn),
        engine::TemplateField("chatCloseBtn", &P::chatCloseBtn), engine::TemplateField("chatContent", &P::chatContent),
        engine::TemplateField("scrollView", &P::scrollView), engine::TemplateField("scrollBar", &P::scrollBar),
        engine::TemplateField("chatItem", &P::chatItem), engine::TemplateField("stEquipsShowPal", &P::stEquipsShowPal),
        engine::TemplateField("stBuffs", &P::stBuffs), engine::TemplateField("_SupportHeroPanels", &P::_SupportHeroPanels),
        engine::TemplateField("m_moraleEffect", &P::m_moraleEffect));
  }

  // Instance state.
  AutoFightFunctionState _AutoFightFuncionState = AutoFightFunctionState::Invisible;
  std::vector<std::shared_ptr<ActorDataOfUI>> monsters;
  int32_t currentSelectIndex = -1;
  engine::Ref<engine::Transform> curSelectPart;
  bool m_isPlayingStory = false;
  // The fight buttons have been prepared for the fight now open (cleared when the panel closes,
  // so a cached panel reopened for a later fight prepares them again).
  bool m_InitFightUIData = false;
  engine::Ref<engine::Transform> m_AllPanel;
  bool _IsExecuteState = false;
  bool isRegEvent = false;
  bool isMoraleFullJustNow = false;
  std::deque<TempDamage> damageShowQueue;
  int32_t curValue = 0;
  int32_t reqValue = 0;
  int32_t maxValue = 0;
  static inline int32_t preValue = 0;

  // Window hooks.
  void OpenWindow(Values args) override;
  void CloseWindow() override;
  void Refresh() override;

  void RegsiterEventListener();
  void UnRegsiterEventListener();

  // A new list of view records in the same order; an empty entry where the unit is missing.
  static std::vector<std::shared_ptr<ActorDataOfUI>> Convert(const std::vector<std::shared_ptr<FightUnit>>& units);

  // Controls.
  void OnPause(engine::SceneObject* obj, Value param);
  void OnFight(engine::SceneObject* obj, Value param);
  void OnExecute(engine::SceneObject* obj, Value param);
  void OnChangeAutoFightState(engine::SceneObject* obj, Value param);
  void OnAuthFightButtonOpenTips(engine::SceneObject* go, Value param);
  void OnBackMaincity();
  void OnReplay();
  // Shows or hides "AllPanel"; 1.5 s of scaled time later it is shown whatever was asked.
  void ShowOrHideUI(bool enable);
  void ShowFightUI();
  void HideUIForWaitRealFight();
  void ShowChat(engine::SceneObject* obj = nullptr, Value param = Value());
  void HideChat(engine::SceneObject* obj = nullptr, Value param = Value());
  void SendChat(const std::string& text);
  void UpdateAutoBattleButtonState();
  void InitFightUIData();
  void CheckFightStarRating();

  // Handlers of the event table (public for scripts).
  void ChangeState(Values values);
  void InitFightInfo(Values values);
  void UpdateFighterFightState(Values values);
  void OnSuperGiantLifeNumDec(Values values);
  void OnGetChatInfo(Values values);
  void OnPlayStoryline(Values values);
  void OnStorylineEnd(Values values);
  void OnNoticeResourceLoaded(Values values);
  void OnCloseLoadingUI(Values values);
  void OnNoticeGoSupportHeroStatus(Values values);
  void OnMoraleChange(Values values);
  void OnReceiveFightHeroGridLongPressed(Values values);
  void OnEnterExecuteState(Values values);
  void OnGoExecuteState(Values values);
  void OnExecuteOver(Values values);
  void RestMoraleText();

  // Target lock and damage numbers.
  void LockGiant(Values values);
  void SetSelectPanel(Values values);
  void UpdateSelectTogglePosition(Values values);
  void OnAddState(Values values);
  void ShowDamage(Values values);
  void SetClickPanel(bool isActive);
  // Waits 0.5 s of scaled time, then shows the click panel and initialises its FightClickPanel.
  void OpenClickPanel();
  // True when the head-and-neck marker is offered for this giant (see FightUITarget.cpp).
  static bool IsGorunNeckExposed(const std::vector<std::shared_ptr<ActorDataOfUI>>* list);
  void UpdateMonsterInfo();
  void UpdateMonsterInfo(Values values);
  void OnSelectTarget(engine::SceneObject* script, Value param);
  void RayDetectChoiceGorun();
  void ShowDamageUpdate();

  // Empty operations kept for the hot-fix layer.
  void OnClickPause();
  void OnClickAtuoFight();
  void OnClickChangeSpeed();
  void OnClickHideConsole();
  void BackStage();
  void OnContinue();
  void DealAction(Values values);
  void OnFightCombo(Values values);

 protected:
  void OnCreate() override;
  void OnUpdate() override;
  void OnFixedUpdate() override;
  void OnDestroyed() override;

 private:
  void PrepareByMode();
  void PrepareSurvivalSlots();
  void SetChatItem(engine::Transform* item, Value id);
  void onChatSelectSelected(engine::Transform* obj, Value param);
  void onChatSelectUnselected(engine::Transform* obj, Value param);
  void FightButtonsNextFrame();
  // The record of `monsters` whose Index is `index`; null for none.
  std::shared_ptr<ActorDataOfUI> MonsterOf(int32_t index) const;
  // The unit index the head-and-neck marker is named after (0 when it is no number).
  int32_t HeadTargetIndex() const;
  TimeInvokeManager::TimeInvokeEvent::CallBackNoData MoraleResetCall();

  std::shared_ptr<UIHelper> m_uiHelper;
  bool m_clickPanelRunning = false;
  // Cancels the scheduler tasks of a panel that is gone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace yarv::YarvGame::UI
