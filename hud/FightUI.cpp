/*
 * Runs the fight screen by turning bus events, clicks and frame updates into calls on its child
 * panels and requests sent over the bus. OnCreate prepares the parts that depend on the game mode;
 * OpenWindow registers the listeners, CloseWindow removes them and resets morale. Buttons are
 * bound once per opening, a frame after loading or the storyline ends. currentState follows the
 * state events and gates the execute click, while _IsExecuteState marks a running execution.
 * Next-frame callbacks that use this object check m_alive first, as it may be gone by then.
 */
#include "hud/FightUI.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "fight/BattleManager.h"
#include "fight/FightUnit.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/LiveInstance.h"
#include "frame/Scheduler.h"
#include "frame/YarvFsm.h"
#include "hud/HudRefs.h"
#include "hud/HudSlots.h"
#include "modes/ClientDungeonData.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "session/ClientPlayerData.h"
#include "social/ClientChatData.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "tables/FightTables.h"
#include "tables/StoryTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame::UI {

// The constant exists only so that its initialiser registers the fields during static
// initialisation. The type name of the base ::yarv::FightUI is passed along with this class's own
// registry name.
[[maybe_unused]] static const bool kFightUIFields = [] {
  engine::RegisterTemplateFields<FightUI>(std::string(TypeRegistry::FullNameOf<FightUI>()),
                                          std::string(::yarv::FightUI::kTypeName));
  return true;
}();
YARV_REGISTER_TYPE(FightUI);
[[maybe_unused]] static const bool kFightUIReset = [] {
  // preValue is static and so outlives any one window; the reset hook puts it back to 0 as
  // CloseWindow does.
  RegisterStaticReset([] { FightUI::preValue = 0; });
  return true;
}();

namespace {
using EState = ::yarv::FightUI::EState;
using Handler = EventCenter::EventHandler;

// Without a machine or a current state this gives None, which sends the mode switches below to
// their default branch.
EYarvGameStateType RunState() {
  const auto& runFsm = YarvFsm::GameRunFsm();
  const auto* state = runFsm ? runFsm->CurrentState() : nullptr;
  return state ? static_cast<EYarvGameStateType>(state->EnumType().Number()) : EYarvGameStateType::None;
}

// Accepts null, so callers can pass the result of a Find or an unset reference directly.
void Show(engine::Transform* t, bool on) {
  if (t) t->Object()->SetActive(on);
}

void Send(EEventKey key, std::initializer_list<Value> values = {}) { EventCenter::Instance()->SendNotify(key, values); }

// The text is dropped silently when the message system is not up.
void Toast(const std::string& text) {
  if (Message::Inited()) Message::Instance()->sendNotice(text);
}

// The panel's node list without `node`.
void Drop(std::vector<engine::Ref<engine::Transform>>& list, engine::Transform* node) {
  // A node hidden for a whole mode has to leave the list as well, because ShowFightUI switches on
  // whatever the list holds and would bring it back.
  std::erase_if(list, [node](const engine::Ref<engine::Transform>& r) { return r.get() == node; });
}
}  // namespace

FightUI::FightUI() = default;
// Cleared here as well as in OnDestroyed, so pending next-frame callbacks also stop for an object
// deleted without that call.
FightUI::~FightUI() { *m_alive = false; }

void FightUI::OnCreate() {
  YARV_HOTFIX_VOID("FightUI.OnCreate", this);
  ::yarv::FightUI::OnCreate();
  // Must exist before PrepareByMode, whose survival branch uses the helper without a null check.
  m_uiHelper = std::make_shared<UIHelper>();
  m_AllPanel = GetTransform()->Find("AllPanel");
  PrepareByMode();
}

void FightUI::OnDestroyed() {
  YARV_HOTFIX_VOID("FightUI.OnDestroyed", this);
  *m_alive = false;
  UnRegsiterEventListener();
  // The timer call is bound to this object, so it has to be removed before the object goes away.
  if (TimeInvokeManager::Inited()) TimeInvokeManager::Instance()->UnRegInvokeEvent(MoraleResetCall());
  ::yarv::FightUI::OnDestroyed();
}

void FightUI::PrepareByMode() {
  YARV_HOTFIX_VOID("FightUI.PrepareByMode", this);
  engine::Transform* topRight = fightPanels ? fightPanels->Find("TopRightGroup") : nullptr;
  switch (RunState()) {
    case EYarvGameStateType::YarvArenaGameState:
      // This mode does without the top right group: it is taken off the list first, so that later
      // calls of ShowFightUI leave it hidden.
      Drop(needHidePanle, topRight);
      Show(topRight, false);
      break;
    case EYarvGameStateType::YarvTeamBattleGameState: {
      Show(chatPanel.get(), false);
      // Any earlier click handler is cleared first, so preparing the button again does not make
      // one click run twice.
      if (chatBtn) UIComponents::SetClickAfterClearClick(chatBtn.get(), UIComponents::ClickCall::Bind<&FightUI::ShowChat>(this), Value());
      if (chatCloseBtn)
        UIComponents::SetClickAfterClearClick(chatCloseBtn.get(), UIComponents::ClickCall::Bind<&FightUI::HideChat>(this), Value());
      // The line template is switched on while it is copied and hidden again after the loop, so it
      // does not show as an extra line.
      Show(chatItem.get(), true);
      const int32_t count = static_cast<int32_t>(DataBase::teamChat::Instance()->LoadedRowCount());
      if (scrollView && chatItem)
        for (int32_t n = 1; n <= count; ++n)
          UIComponents::AddVerticalLayoutGridView(scrollView.get(), chatItem.get(),
                                                  UIComponents::ChildCall::Bind<&FightUI::SetChatItem>(this), Value(n));
      Show(chatItem.get(), false);
      break;
    }
    case EYarvGameStateType::YarvSuperGiantGameState:
      // The recorded damage is written only when the cache, its giant record and the text node all
      // exist; otherwise the text stays as it was.
      if (auto* cache = LiveInstance<ClientSuperGiantChallengeData>(); cache && cache->GiantInfo && superGiantTotalDamageText)
        superGiantTotalDamageText->SetText(std::to_string(cache->GiantInfo->HistoryDamageSingle));
      Show(m_moraleEffect.get(), true);
      break;
    case EYarvGameStateType::YarvSurvivalTrainGameState:
      Drop(needHidePanle, topRight);
      Show(topRight, false);
      PrepareSurvivalSlots();
      break;
    default: break;
  }
}

void FightUI::PrepareSurvivalSlots() {
  YARV_HOTFIX_VOID("FightUI.PrepareSurvivalSlots", this);
  Show(stEquipsShowPal.get(), true);
  auto* cache = LiveInstance<ClientSurvivalTrainingData>();
  // Without the training data the equipment node stays shown, but no slot or buff is filled.
  if (!cache) return;
  if (stEquipsShowPal)
    for (const auto& equip : cache->CurEquipInfo) {
      // Positions 0 to 5 map to the nodes Equip1 to Equip6; position 2, for instance, fills
      // Equip3. Others are skipped.
      if (equip.pos() < 0 || equip.pos() > 5) continue;
      engine::Transform* slot = stEquipsShowPal->Find("Equip" + std::to_string(equip.pos() + 1));
      if (!slot) continue;
      // An item index of -1 marks an empty position, whose whole slot is hidden instead of showing
      // a blank icon.
      if (equip.item_index() == -1) {
        Show(slot, false);
        continue;
      }
      engine::Transform* icon = slot->Find("icon");
      Show(icon, true);
      if (auto item = cache->GetItemByIndex(equip.item_index())) {
        if (icon) m_uiHelper->SetImageByName(icon, item->IconUrl());
      } else {
        LogUtils::LogError("ItemInfo Error!");
      }
    }
  if (!stBuffs) return;
  if (cache->CurBuffs.empty()) {
    Show(stBuffs.get(), false);
    return;
  }
  Show(stBuffs.get(), true);
  engine::Transform* grid = stBuffs->Find("BuffTips/ScrollRect/Grid");
  engine::Transform* item = stBuffs->Find("BuffTips/ScrollRect/Grid/Item");
  if (!grid || !item) return;
  // One copy per buff is requested, and the loop still checks both sizes in case fewer nodes come
  // back.
  const auto copies = UIComponents::CreateSpecifyItemToChild(grid, item, static_cast<int32_t>(cache->CurBuffs.size()), true);
  for (size_t i = 0; i < copies.size() && i < cache->CurBuffs.size(); ++i) {
    const int32_t id = cache->CurBuffs[i].id();
    if (auto row = DataBase::states::Instance()->GetData(id)) {
      if (engine::Transform* t = copies[i]->Find("Icon")) m_uiHelper->SetImageByName(t, row->Icon);
      if (engine::Transform* t = copies[i]->Find("Name")) UIComponents::SetUIText(t, row->Name);
    }
    // The description is looked up by the id alone, so it is set even when the states table has no
    // row for the icon and name.
    if (engine::Transform* t = copies[i]->Find("Desc")) UIComponents::SetUIText(t, UIComponents::GetSkillDesc(id));
  }
}

void FightUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("FightUI.OpenWindow", this, args);
  ::yarv::UIBase::OpenWindow(Values());
  if (m_FightUIPlayerInfo) m_FightUIPlayerInfo->ClearData();
  RegsiterEventListener();
  // Each opening starts in Stage, so execute clicks are refused until a state event reports
  // LockTarget.
  currentState = static_cast<int32_t>(EState::Stage);
  Show(damageTextTemplate ? damageTextTemplate->GetTransform() : nullptr, false);
  Show(criticaTextlTemplate ? criticaTextlTemplate->GetTransform() : nullptr, false);
  if (qtePanel) qtePanel->OpenWindow();
  if (giantInfosPanel) giantInfosPanel->RegsiterEventListener();
  // Dungeon 1 runs without pause and stars. FightButtonsNextFrame tests the same id to hide the
  // auto-fight button.
  const bool firstDungeon = Global::curDungeonID == 1;
  Show(pauseBtn.get(), !firstDungeon);
  Show(starsBtn.get(), !firstDungeon);
  CheckFightStarRating();
}

void FightUI::CheckFightStarRating() {
  YARV_HOTFIX_VOID("FightUI.CheckFightStarRating", this);
  FightStarRatingUI* stars = fightStarRatingPanel.get();
  // The flag travels as the first and only argument; both helpers do nothing when there is no star
  // panel.
  auto open = [stars](bool v) {
    const Value arg[] = {Value(v)};
    if (stars) stars->OpenWindow(arg);
  };
  auto close = [stars](bool v) {
    const Value arg[] = {Value(v)};
    if (stars) stars->CloseWindow(arg);
  };
  switch (RunState()) {
    case EYarvGameStateType::YarvDungeonGameState: {
      auto* dungeons = LiveInstance<ClientDungeonData>();
      // Without dungeon data the type counts as Dungeon, so the stars open. A type other than the
      // two tested below leaves the panel as it is.
      const auto type = dungeons ? dungeons->DungeonFightType : EnumCenter::FightEndType::Dungeon;
      if (type == EnumCenter::FightEndType::Dungeon) open(true);
      else if (type == EnumCenter::FightEndType::ActiviDungeon) close(false);
      break;
    }
    case EYarvGameStateType::YarvGuildGameState:
    case EYarvGameStateType::YarvEndlessTowerGameState: open(true); break;
    case EYarvGameStateType::YarvTeamBattleGameState: close(true); break;
    case EYarvGameStateType::YarvSuperGiantGameState:
      close(false);
      // In this mode the damage display takes the place of the giant info panel.
      if (giantInfosPanel) giantInfosPanel->Object()->SetActive(false);
      Show(superGiantDamage.get(), true);
      break;
    default: close(false); break;
  }
}

void FightUI::CloseWindow() {
  YARV_HOTFIX_VOID("FightUI.CloseWindow", this);
  ::yarv::UIBase::CloseWindow();
  // OnDestroyed calls this too; isRegEvent turns the second call into a no-op.
  UnRegsiterEventListener();
  if (qtePanel) qtePanel->CloseWindow();
  if (giantInfosPanel) {
    giantInfosPanel->UnRegsiterEventListener();
    giantInfosPanel->Clear();
  }
  // A pending text reset would otherwise still write to the morale text after the window has
  // closed.
  if (TimeInvokeManager::Inited()) TimeInvokeManager::Instance()->UnRegInvokeEvent(MoraleResetCall());
  m_uiHelper->UnloadImages();
  // These are the start values FightButtonsNextFrame feeds to OnMoraleChange. With preValue at 0
  // too, the next fight's first change is not measured against this fight's last value.
  tmpCurMorale = 0;
  tmpMaxMorale = 100;
  preValue = 0;
  // The next fight prepares its own buttons.
  m_InitFightUIData = false;
}

void FightUI::Refresh() {
  YARV_HOTFIX_VOID("FightUI.Refresh", this);
  ::yarv::UIBase::Refresh();
}

void FightUI::RegsiterEventListener() {
  YARV_HOTFIX_VOID("FightUI.RegsiterEventListener", this);
  // Keeps a second opening without a close from registering everything twice. Each key registered
  // here needs its partner in UnRegsiterEventListener, or the bus would keep a handler bound to a
  // dead object.
  if (isRegEvent) return;
  isRegEvent = true;
  auto* bus = EventCenter::Instance();
  bus->Register(EEventKey::CSE_Fight_Damage, Handler::Bind<&FightUI::ShowDamage>(this));
  bus->Register(EEventKey::CSE_Fight_ChangeState, Handler::Bind<&FightUI::ChangeState>(this));
  bus->Register(EEventKey::CSE_Fight_SetSelectPanel, Handler::Bind<&FightUI::SetSelectPanel>(this));
  bus->Register(EEventKey::CSE_Fight_InitHerosInfo, Handler::Bind<&FightUI::InitFightInfo>(this));
  bus->Register(EEventKey::CSE_Fight_LockGiant, Handler::Bind<&FightUI::LockGiant>(this));
  bus->Register(EEventKey::CSE_Fight_Giant_Body_Position, Handler::Bind<&FightUI::UpdateSelectTogglePosition>(this));
  bus->Register(EEventKey::Fight_EnterExecuteState, Handler::Bind<&FightUI::OnEnterExecuteState>(this));
  bus->Register(EEventKey::Fight_GoExecuteState, Handler::Bind<&FightUI::OnGoExecuteState>(this));
  bus->Register(EEventKey::Fight_ExecuteOver, Handler::Bind<&FightUI::OnExecuteOver>(this));
  bus->Register(EEventKey::Fight_UpdateFighterFightStateUIInfo, Handler::Bind<&FightUI::UpdateFighterFightState>(this));
  bus->Register(EEventKey::SuperGiantLifeNumDec, Handler::Bind<&FightUI::OnSuperGiantLifeNumDec>(this));
  bus->Register(EEventKey::OnGetChatInfo, Handler::Bind<&FightUI::OnGetChatInfo>(this));
  bus->Register(EEventKey::Storyline_PlayStart, Handler::Bind<&FightUI::OnPlayStoryline>(this));
  bus->Register(EEventKey::Storyline_PlayEnd, Handler::Bind<&FightUI::OnStorylineEnd>(this));
  bus->Register(EEventKey::Fight_NoticeResourceLoaded, Handler::Bind<&FightUI::OnNoticeResourceLoaded>(this));
  bus->Register(EEventKey::OnCloseLoadingUI, Handler::Bind<&FightUI::OnCloseLoadingUI>(this));
  bus->Register(EEventKey::Fight_GoSupportHeroHintPanel, Handler::Bind<&FightUI::OnNoticeGoSupportHeroStatus>(this));
  bus->Register(EEventKey::CSE_Fight_MoraleChange, Handler::Bind<&FightUI::OnMoraleChange>(this));
  bus->Register(EEventKey::NotifyUI_FightHeroGridLongPressed, Handler::Bind<&FightUI::OnReceiveFightHeroGridLongPressed>(this));
  bus->Register(EEventKey::CSE_Fight_Add_State, Handler::Bind<&FightUI::OnAddState>(this));
}

void FightUI::UnRegsiterEventListener() {
  YARV_HOTFIX_VOID("FightUI.UnRegsiterEventListener", this);
  if (!isRegEvent) return;
  // Cleared before the check for the event centre, so a shutdown without one still leaves the
  // window marked as unregistered.
  isRegEvent = false;
  if (!EventCenter::Inited()) return;
  auto* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::CSE_Fight_Damage, Handler::Bind<&FightUI::ShowDamage>(this));
  bus->UnRegister(EEventKey::CSE_Fight_ChangeState, Handler::Bind<&FightUI::ChangeState>(this));
  bus->UnRegister(EEventKey::CSE_Fight_SetSelectPanel, Handler::Bind<&FightUI::SetSelectPanel>(this));
  bus->UnRegister(EEventKey::CSE_Fight_InitHerosInfo, Handler::Bind<&FightUI::InitFightInfo>(this));
  bus->UnRegister(EEventKey::CSE_Fight_LockGiant, Handler::Bind<&FightUI::LockGiant>(this));
  bus->UnRegister(EEventKey::CSE_Fight_Giant_Body_Position, Handler::Bind<&FightUI::UpdateSelectTogglePosition>(this));
  bus->UnRegister(EEventKey::Fight_EnterExecuteState, Handler::Bind<&FightUI::OnEnterExecuteState>(this));
  bus->UnRegister(EEventKey::Fight_GoExecuteState, Handler::Bind<&FightUI::OnGoExecuteState>(this));
  bus->UnRegister(EEventKey::Fight_ExecuteOver, Handler::Bind<&FightUI::OnExecuteOver>(this));
  bus->UnRegister(EEventKey::Fight_UpdateFighterFightStateUIInfo, Handler::Bind<&FightUI::UpdateFighterFightState>(this));
  bus->UnRegister(EEventKey::SuperGiantLifeNumDec, Handler::Bind<&FightUI::OnSuperGiantLifeNumDec>(this));
  bus->UnRegister(EEventKey::OnGetChatInfo, Handler::Bind<&FightUI::OnGetChatInfo>(this));
  bus->UnRegister(EEventKey::Storyline_PlayStart, Handler::Bind<&FightUI::OnPlayStoryline>(this));
  bus->UnRegister(EEventKey::Storyline_PlayEnd, Handler::Bind<&FightUI::OnStorylineEnd>(this));
  bus->UnRegister(EEventKey::Fight_NoticeResourceLoaded, Handler::Bind<&FightUI::OnNoticeResourceLoaded>(this));
  bus->UnRegister(EEventKey::OnCloseLoadingUI, Handler::Bind<&FightUI::OnCloseLoadingUI>(this));
  bus->UnRegister(EEventKey::Fight_GoSupportHeroHintPanel, Handler::Bind<&FightUI::OnNoticeGoSupportHeroStatus>(this));
  bus->UnRegister(EEventKey::CSE_Fight_MoraleChange, Handler::Bind<&FightUI::OnMoraleChange>(this));
  bus->UnRegister(EEventKey::NotifyUI_FightHeroGridLongPressed, Handler::Bind<&FightUI::OnReceiveFightHeroGridLongPressed>(this));
  bus->UnRegister(EEventKey::CSE_Fight_Add_State, Handler::Bind<&FightUI::OnAddState>(this));
}

std::vector<std::shared_ptr<ActorDataOfUI>> FightUI::Convert(const std::vector<std::shared_ptr<FightUnit>>& units) {
  YARV_HOTFIX("FightUI.Convert", units);
  std::vector<std::shared_ptr<ActorDataOfUI>> out;
  out.reserve(units.size());
  // A null unit stays a null entry, so positions in the result match those in the input.
  for (const auto& u : units) out.push_back(u ? std::make_shared<ActorDataOfUI>(u) : nullptr);
  return out;
}

void FightUI::InitFightUIData() {
  YARV_HOTFIX_VOID("FightUI.InitFightUIData", this);
  // Both the end of loading and the end of a storyline lead here; the first one does the work and
  // later ones return until CloseWindow clears the flag.
  if (m_InitFightUIData) return;
  m_InitFightUIData = true;
  _IsExecuteState = false;
  // The callback captures a bare this, so it may touch the object only after the flag has been
  // found alive and true.
  std::weak_ptr<bool> alive = m_alive;
  Scheduler::Instance()->WaitNextFrame([this, alive] {
    if (auto a = alive.lock(); a && *a) FightButtonsNextFrame();
  });
}

void FightUI::FightButtonsNextFrame() {
  YARV_HOTFIX_VOID("FightUI.FightButtonsNextFrame", this);
  using Call = UIComponents::ClickCall;
  if (pauseBtn) {
    UIComponents::SetClickAfterClearClick(pauseBtn.get(), Call::Bind<&FightUI::OnPause>(this), Value());
    // The stars button opens the same window as pause, and it is bound only when the pause button
    // exists.
    if (starsBtn) UIComponents::SetClickAfterClearClick(starsBtn.get(), Call::Bind<&FightUI::OnPause>(this), Value());
  }
  if (_AutoFightButton) {
    const bool battleServer = BattleManager::Inited() && BattleManager::Instance()->BattleStartState;
    auto* dungeons = LiveInstance<ClientDungeonData>();
    // A battle already started by BattleManager, dungeon 1 or forced guidance takes auto-fight
    // away: the button is hidden, this fight's flag goes off and no click is bound.
    if (battleServer || Global::curDungeonID == 1 || Global::_ForcedGuidanceStatus) {
      _AutoFightFuncionState = AutoFightFunctionState::Invisible;
      Show(_AutoFightButton.get(), false);
      Global::_CurFightAutoFightState = false;
    } else {
      if (dungeons && dungeons->IsOpenDungeonAotoFight()) {
        // An opened function gets this value with a coloured button, a locked one gets Avaliable
        // with a grey button. OnFight compares the value only with Invisible and so treats both
        // alike.
        _AutoFightFuncionState = AutoFightFunctionState::NotAvaliable;
        UIComponents::RecorverImageFromGray(_AutoFightButton.get());
        UpdateAutoBattleButtonState();
        Global::_CurFightAutoFightState = Global::mAutoFightState();
        // The guide notice goes out a frame later than the button setup. Its callback uses nothing
        // of this object and needs no alive check.
        Scheduler::Instance()->WaitNextFrame(
            [] { EventCenter::Instance()->SendNotify(EEventKey::GuideWaitForNotification, {Value(std::string("CanOpenDungeonAotoFight"))}); });
      } else {
        _AutoFightFuncionState = AutoFightFunctionState::Avaliable;
        UIComponents::ImageToGray(_AutoFightButton.get(), true);
        Global::_CurFightAutoFightState = false;
      }
      // The click is bound for a locked function as well, because OnChangeAutoFightState then
      // answers with the level that opens it.
      UIComponents::SetClickAfterClearClick(_AutoFightButton.get(), Call::Bind<&FightUI::OnChangeAutoFightState>(this), Value());
    }
  }
  if (fightButton) {
    // While the fight button waits to be pressed the auto-fight button stays hidden; OnFight
    // brings it back.
    Show(_AutoFightButton.get(), false);
    UIComponents::SetClickAfterClearClick(fightButton.get(), Call::Bind<&FightUI::OnFight>(this), Value());
  }
  if (executeButton) {
    UIComponents::SetClickAfterClearClick(executeButton.get(), Call::Bind<&FightUI::OnExecute>(this), Value());
    // Draws the start state through the normal handler. With the values left by CloseWindow, 0 and
    // 100, the bar is empty, the difference is 0, and the text "0/100" comes from the timer.
    const Value morale[] = {Value(tmpCurMorale), Value(tmpMaxMorale), Value(tmpMaxMorale)};
    OnMoraleChange(morale);
  }
}

void FightUI::OnPause(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("FightUI.OnPause", this);
  if (UIManager::Inited()) UIManager::Instance()->Get(std::string(FightDungeonFunctionUI::kWindowName), true);
}

void FightUI::OnFight(engine::SceneObject* obj, Value) {
  YARV_HOTFIX_VOID("FightUI.OnFight", this, obj);
  // An Invisible button stays hidden, so the ban set in FightButtonsNextFrame holds after the
  // fight starts.
  if (_AutoFightFuncionState != AutoFightFunctionState::Invisible) Show(_AutoFightButton.get(), true);
  // The pressed button removes itself before the notices go out, and thus cannot be pressed again
  // for the same start.
  if (obj) obj->SetActive(false);
  Send(EEventKey::FightFromUI);
  Send(EEventKey::FightFromUI_ForTrigger);
}

void FightUI::OnExecute(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("FightUI.OnExecute", this);
  // A manual execute counts only while a target is being chosen and auto-fight is off; other
  // clicks end here without sound or event.
  if (Global::mAutoFightState() || currentState != static_cast<int32_t>(EState::LockTarget)) return;
  UIComponents::PlayClickSound(kExecuteSound);
  Send(EEventKey::CSE_FromUI_Excute);
}

void FightUI::OnChangeAutoFightState(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("FightUI.OnChangeAutoFightState", this);
  auto* dungeons = LiveInstance<ClientDungeonData>();
  if (!dungeons || !dungeons->IsOpenDungeonAotoFight()) {
    Toast(UIComponents::GetDescription(4) + std::to_string(UIComponents::DefaultSystemOpenLevel("SOFT_AutoFight")));
    return;
  }
  // Clicks cycle through off, auto at normal speed, auto at double speed, and off again. The last
  // step also sends speed 1, so that manual play does not stay at 2.
  if (Global::mAutoFightState() && Global::IsSpeedUpFight()) {
    Toast("Turn off automatic combat");
    Send(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(false)});
    Send(EEventKey::CSE_FromUI_ChangeSpeedUpState, {Value(1.0f)});
  } else if (Global::mAutoFightState()) {
    Send(EEventKey::CSE_FromUI_ChangeSpeedUpState, {Value(2.0f)});
  } else {
    Toast("Turn on automatic combat");
    Send(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)});
  }
  // The picture is drawn from the flags in Global, so it shows the new state only if the listeners
  // have changed them by the time Send returns.
  UpdateAutoBattleButtonState();
}

void FightUI::UpdateAutoBattleButtonState() {
  YARV_HOTFIX_VOID("FightUI.UpdateAutoBattleButtonState", this);
  if (!_AutoFightButton) return;
  engine::Transform* speedText = _AutoFightButton->Find("SpeedText");
  engine::Transform* autoGear = _AutoFightButton->Find("AutoGear");
  engine::Transform* speedGear = _AutoFightButton->Find("SpeedGear");
  // Image 0 stands for off, 1 for auto and 2 for auto at double speed. A missing text node or
  // image bank is passed over.
  auto bank = [speedText](int32_t i) {
    if (auto* b = speedText ? speedText->Object()->GetComponent<NewImageBank>() : nullptr) b->SetImageByIndex(i);
  };
  if (!Global::mAutoFightState()) {
    bank(0);
    // The gear tweens loop without end, so switching auto-fight off has to stop them explicitly.
    for (engine::Transform* g : {autoGear, speedGear})
      if (g) engine::DOKill(g);
    return;
  }
  const bool fast = Global::IsSpeedUpFight();
  bank(fast ? 2 : 1);
  // Seconds for one full turn: the gears run twice as fast at double speed.
  const float turn = fast ? 3.f : 6.f;
  for (auto [g, deg] : {std::pair{autoGear, -360.f}, std::pair{speedGear, 360.f}}) {
    if (!g) continue;
    // The old endless tween is killed and the angle reset before a new one starts; otherwise each
    // click would add another rotation to the same gear.
    engine::DOKill(g);
    g->SetLocalRotation(engine::Quat::Identity());
    auto t = engine::DOLocalRotate(g, {0, 0, deg}, turn, engine::RotateMode::LocalAxisAdd);
    // Linear easing keeps the speed even across the seam between two turns, and -1 repeats
    // forever.
    if (t) t->SetEase(engine::Ease::Linear).SetLoops(-1);
  }
}

void FightUI::OnAuthFightButtonOpenTips(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("FightUI.OnAuthFightButtonOpenTips", this);
  Toast("Unlocked after Chapter 2.");
}

void FightUI::OnBackMaincity() {
  YARV_HOTFIX_VOID("FightUI.OnBackMaincity", this);
  Send(EEventKey::DungeonExitFromUI);
  // Undoes the double speed of auto-fight, which would otherwise carry on outside the fight.
  hud::HudSlots::RunSetGameBaseTimeScale(1);
}

void FightUI::OnReplay() {
  YARV_HOTFIX_VOID("FightUI.OnReplay", this);
  Send(EEventKey::CSE_FromUI_Replay);
}

void FightUI::ShowOrHideUI(bool enable) {
  YARV_HOTFIX_VOID("FightUI.ShowOrHideUI", this, enable);
  Show(m_AllPanel.get(), enable);
  engine::Ref<engine::Transform> all(m_AllPanel.get());
  // Hiding is temporary: after 1.5 seconds the panel is switched on whatever enable was. The
  // callback holds a reference to the node and none to this object.
  hud::After(Object(), 1.5f, [all] {
    if (all) all->Object()->SetActive(true);
  });
}

void FightUI::ShowFightUI() {
  YARV_HOTFIX_VOID("FightUI.ShowFightUI", this);
  for (auto& node : needHidePanle) Show(node.get(), true);
}

void FightUI::HideUIForWaitRealFight() {
  YARV_HOTFIX_VOID("FightUI.HideUIForWaitRealFight", this);
  for (auto& node : needHidePanle) Show(node.get(), false);
}

void FightUI::ChangeState(Values values) {
  YARV_HOTFIX_VOID("FightUI.ChangeState", this, values);
  // Takes exactly one number. Another count or a non-numeric value changes neither the panels nor
  // currentState.
  if (values.size() != 1) return;
  const auto n = values[0].AsNumber();
  if (!n) return;
  const auto state = static_cast<EState>(static_cast<int32_t>(*n));
  auto hideHeroDesc = [this] {
    if (heroDescOnClickPanel) heroDescOnClickPanel->Object()->SetActive(false);
  };
  switch (state) {
    case EState::Stage:
      Show(fightPanels.get(), false);
      break;
    case EState::Formation: break;
    case EState::LockTarget: {
      Show(fightPanels.get(), true);
      ShowFightUI();
      SetClickPanel(true);
      hideHeroDesc();
      std::weak_ptr<bool> alive = m_alive;
      // The guide check waits a frame and reads _IsExecuteState only then, so an execution that
      // begins in between suppresses it.
      Scheduler::Instance()->WaitNextFrame([this, alive] {
        if (auto a = alive.lock(); a && *a && !_IsExecuteState && fightHerosInfoPanel) fightHerosInfoPanel->DetectSkillGuide();
      });
      break;
    }
    case EState::Fight:
    case EState::Spectetor:
      Show(fightPanels.get(), true);
      ShowFightUI();
      // Fighting and watching show the same panels as target choice, but without the click panel.
      SetClickPanel(false);
      break;
    case EState::CameraMove:
      hideHeroDesc();
      Show(fightPanels.get(), false);
      break;
    case EState::BattleEnd: break;
    // An unknown number leaves here, so currentState keeps the last known state. Formation and
    // BattleEnd change no panel but are still recorded below.
    default: return;
  }
  currentState = static_cast<int32_t>(state);
}

void FightUI::InitFightInfo(Values values) {
  YARV_HOTFIX_VOID("FightUI.InitFightInfo", this, values);
  if (values.size() != 1 || !fightHerosInfoPanel) return;
  // The value has to hold exactly this vector type; anything else is ignored and the hero row
  // keeps its content.
  auto units = values[0].Get<std::vector<std::shared_ptr<FightUnit>>>();
  if (!units) return;
  fightHerosInfoPanel->InitFightInfo(Convert(*units));
}

void FightUI::UpdateFighterFightState(Values values) {
  YARV_HOTFIX_VOID("FightUI.UpdateFighterFightState", this, values);
  const int32_t index = hud::IntArg(values, 0);
  // The same index goes to both panels, since the event does not say here whether a hero or a
  // giant changed.
  if (fightHerosInfoPanel) fightHerosInfoPanel->UdpateHerosFightStateInfo(index);
  if (giantInfosPanel) giantInfosPanel->UdpateFightStateInfo(index);
}

void FightUI::OnSuperGiantLifeNumDec(Values values) {
  YARV_HOTFIX_VOID("FightUI.OnSuperGiantLifeNumDec", this, values);
  engine::Transform* desc = clickPanle ? clickPanle->Find("EnemyDesc") : nullptr;
  if (auto* panel = desc ? desc->Object()->GetComponent<FightMonsterDesc>() : nullptr) panel->ChangeLifeImg();
}

void FightUI::OnGetChatInfo(Values values) {
  YARV_HOTFIX_VOID("FightUI.OnGetChatInfo", this, values);
  if (hud::IntArg(values, 0) != kTeamChatChannel || values.empty()) return;
  auto* chat = LiveInstance<ClientChatData>();
  if (!chat) return;
  const auto list = chat->GetNewChatList(kTeamChatChannel);
  // Only the newest line is used: it is handed to the player info together with its sender's uuid.
  if (list.empty() || !list.back() || !m_FightUIPlayerInfo) return;
  m_FightUIPlayerInfo->SetTargetPlayerState(list.back()->FromUUID(), kTeamChatChannel, list.back()->Content());
}

void FightUI::OnPlayStoryline(Values values) {
  YARV_HOTFIX_VOID("FightUI.OnPlayStoryline", this, values);
  m_isPlayingStory = true;
}

void FightUI::OnStorylineEnd(Values values) {
  YARV_HOTFIX_VOID("FightUI.OnStorylineEnd", this, values);
  // The flag falls before the buttons are set up. When loading closed during the story,
  // OnCloseLoadingUI held back and this call does the setup.
  m_isPlayingStory = false;
  InitFightUIData();
}

void FightUI::OnNoticeResourceLoaded(Values values) { YARV_HOTFIX_VOID("FightUI.OnNoticeResourceLoaded", this, values); }

void FightUI::OnCloseLoadingUI(Values values) {
  YARV_HOTFIX_VOID("FightUI.OnCloseLoadingUI", this, values);
  if (!m_isPlayingStory) InitFightUIData();
}

void FightUI::OnNoticeGoSupportHeroStatus(Values values) {
  YARV_HOTFIX_VOID("FightUI.OnNoticeGoSupportHeroStatus", this, values);
  // The five numbers are card id, life, maximum life, power and level, in the order
  // AttachSupportHeroData takes them; a shorter list is ignored.
  if (!_SupportHeroPanels || values.size() < 5) return;
  _SupportHeroPanels->AttachSupportHeroData(hud::IntArg(values, 0), hud::IntArg(values, 1), hud::IntArg(values, 2),
                                            hud::IntArg(values, 3), hud::IntArg(values, 4));
}

// Builds the same binding of method and object each time. Registering and removing the timer both
// go through here, so the removal names the call that was registered.
TimeInvokeManager::TimeInvokeEvent::CallBackNoData FightUI::MoraleResetCall() {
  YARV_HOTFIX("FightUI.MoraleResetCall", this);
  return TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Bind<&FightUI::RestMoraleText>(this);
}

void FightUI::OnMoraleChange(Values values) {
  YARV_HOTFIX_VOID("FightUI.OnMoraleChange", this, values);
  if (values.size() < 3) return;
  // The order is current, required and maximum. The values are kept in fields because
  // RestMoraleText writes them later from the timer.
  curValue = hud::IntArg(values, 0);
  reqValue = hud::IntArg(values, 1);
  maxValue = hud::IntArg(values, 2);
  engine::Text* text = nullptr;
  if (executeButton) {
    Show(executeButton->Find("UI_ChiBangShiqi_01"), curValue == maxValue);
    if (engine::Transform* p = executeButton->Find("Progress"))
      if (auto* fill = p->Object()->GetComponent<engine::Image>())
        fill->SetFillAmount(maxValue != 0 ? static_cast<float>(curValue) / static_cast<float>(maxValue) : 0.f);
    if (engine::Transform* t = executeButton->Find("image/Text")) text = t->Object()->GetComponent<engine::Text>();
  }
  // Going from 30 to 45 of 100 gives 15: the text shows the old 30, then kGain with 15, then
  // "/100". Falling from 45 to 20 gives -25, shown as kLoss with 25. The timer later replaces
  // either with the plain current value.
  const int32_t d = curValue - preValue;
  if (d > 0) {
    if (text)
      text->SetText(std::to_string(preValue) + std::string(kGain) + std::to_string(d) + "</color>/" + std::to_string(maxValue));
    // Switching off and on again restarts the effect for each gain. In the super giant mode it is
    // only switched off.
    Show(m_moraleEffect.get(), false);
    if (RunState() != EYarvGameStateType::YarvSuperGiantGameState) Show(m_moraleEffect.get(), true);
  } else if (d < 0) {
    if (text)
      text->SetText(std::to_string(preValue) + std::string(kLoss) + std::to_string(-d) + "</color>/" + std::to_string(maxValue));
  }
  // Must follow the text above, which still needs the old value; it is the base for the next
  // difference.
  preValue = curValue;
  if (TimeInvokeManager::Inited()) {
    auto* timed = TimeInvokeManager::Instance();
    // Removing first leaves one pending reset, and its delay counts from the latest change, so
    // quick changes do not cut each other's text short.
    timed->UnRegInvokeEvent(MoraleResetCall());
    timed->RegInvokeEvent(MoraleResetCall(), kMoraleResetTime);
  }
  // The sound plays once when morale reaches 100. Further changes stay silent until
  // OnEnterExecuteState clears the flag.
  if (curValue >= 100 && !isMoraleFullJustNow) {
    isMoraleFullJustNow = true;
    UIComponents::PlayClickSound(kMoraleFullSound);
  }
}

void FightUI::RestMoraleText() {
  YARV_HOTFIX_VOID("FightUI.RestMoraleText", this);
  engine::Transform* t = executeButton ? executeButton->Find("image/Text") : nullptr;
  if (auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr)
    text->SetText(std::to_string(curValue) + "/" + std::to_string(maxValue));
}

void FightUI::OnReceiveFightHeroGridLongPressed(Values values) {
  YARV_HOTFIX_VOID("FightUI.OnReceiveFightHeroGridLongPressed", this, values);
  if (values.empty() || !heroDescOnClickPanel) return;
  auto record = values[0].Get<std::shared_ptr<ActorDataOfUI>>();
  heroDescOnClickPanel->Object()->SetActive(true);
  // A value of another type attaches null, so the panel is not left holding the record of an
  // earlier press.
  heroDescOnClickPanel->Attach(record ? *record : nullptr);
}

void FightUI::OnEnterExecuteState(Values values) {
  YARV_HOTFIX_VOID("FightUI.OnEnterExecuteState", this, values);
  // Set at once and not in the delayed part, because the next-frame check started by LockTarget
  // reads it.
  _IsExecuteState = true;
  isMoraleFullJustNow = false;
  // The hero list is copied into the callback, which runs a frame later, when the event's values
  // may no longer exist. Without a list the panel gets a null pointer, which differs from an empty
  // list.
  std::optional<std::vector<int32_t>> heroes;
  if (!values.empty()) {
    if (auto list = values[0].Get<std::vector<int32_t>>()) heroes = *list;
  }
  std::weak_ptr<bool> alive = m_alive;
  Scheduler::Instance()->WaitNextFrame([this, alive, heroes] {
    auto a = alive.lock();
    if (!a || !*a) return;
    if (pauseBtn) Show(pauseBtn->Parent(), false);
    if (fightHerosInfoPanel) fightHerosInfoPanel->ShowOrHideExecuteStateEffect(1, heroes ? &*heroes : nullptr);
    // The Fight state switches the click panel off, so it is switched on again for the execution;
    // currentState is read when the callback runs.
    if (currentState == static_cast<int32_t>(EState::Fight)) SetClickPanel(true);
  });
}

void FightUI::OnGoExecuteState(Values values) {
  YARV_HOTFIX_VOID("FightUI.OnGoExecuteState", this, values);
  std::weak_ptr<bool> alive = m_alive;
  Scheduler::Instance()->WaitNextFrame([this, alive] {
    auto a = alive.lock();
    if (!a || !*a) return;
    // Ends the effect started with 1 in OnEnterExecuteState. The panels hidden next stay away
    // until OnExecuteOver or a state event calls ShowFightUI.
    if (fightHerosInfoPanel) fightHerosInfoPanel->ShowOrHideExecuteStateEffect(0, nullptr);
    HideUIForWaitRealFight();
  });
}

void FightUI::OnExecuteOver(Values values) {
  YARV_HOTFIX_VOID("FightUI.OnExecuteOver", this, values);
  _IsExecuteState = false;
  if (giantInfosPanel) giantInfosPanel->DisplayOrHideInfoPanels(true);
  const auto state = RunState();
  // Brings back the pause node hidden by OnEnterExecuteState, except in the two modes for which
  // PrepareByMode hides the top right group.
  if (pauseBtn && state != EYarvGameStateType::YarvSurvivalTrainGameState && state != EYarvGameStateType::YarvArenaGameState)
    Show(pauseBtn->Parent(), true);
  ShowFightUI();
}

void FightUI::SetChatItem(engine::Transform* item, Value id) {
  YARV_HOTFIX_VOID("FightUI.SetChatItem", this, item, id);
  if (!item) return;
  const auto n = id.AsNumber();
  // A value that is no number and an id without a row both end up as empty text, and the toggle is
  // still bound.
  const auto row = n ? hud::RowOrNull<DataBase::teamChat>(static_cast<int32_t>(*n)) : nullptr;
  const std::string content = row ? row->content : std::string();
  if (engine::Transform* t = item->Find("Text")) UIComponents::SetUIText(t, content);
  // The text itself is the callback's parameter, so choosing a line sends it without another table
  // lookup.
  UIComponents::SetSingleToggleCallBack(item, UIComponents::ToggleCall::Bind<&FightUI::onChatSelectSelected>(this), Value(content),
                                        UIComponents::ToggleCall::Bind<&FightUI::onChatSelectUnselected>(this), Value(content));
}

void FightUI::ShowChat(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("FightUI.ShowChat", this);
  Show(chatContent.get(), true);
  if (scrollBar) UIComponents::SetScrollBarValue(scrollBar.get(), 1);
}

void FightUI::HideChat(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("FightUI.HideChat", this);
  Show(chatContent.get(), false);
}

void FightUI::onChatSelectSelected(engine::Transform*, Value param) {
  YARV_HOTFIX_VOID("FightUI.onChatSelectSelected", this, param);
  // Choosing a line sends it straight away and closes the list; there is no separate send button
  // in this path.
  SendChat(ToText(param));
  HideChat();
}

void FightUI::onChatSelectUnselected(engine::Transform*, Value param) {
  YARV_HOTFIX_VOID("FightUI.onChatSelectUnselected", this, param);
}

void FightUI::SendChat(const std::string& text) {
  YARV_HOTFIX_VOID("FightUI.SendChat", this, text);
  auto* players = LiveInstance<ClientPlayerData>();
  const auto player = players ? players->PlayerData() : nullptr;
  // The message carries the sender's server, uuid and name, so without a player record nothing is
  // sent.
  if (!player) {
    LogUtils::LogError("FightUI: no player record; the team chat line is not sent");
    return;
  }
  auto* chat = LiveInstance<ClientChatData>();
  // Listeners get these values by position: the two empty strings hold their places so that the
  // text stays eighth. Without chat data the first value is 0.
  Send(EEventKey::SendChatInfo,
       {Value(chat ? chat->GameId : 0), Value(player->ServerId), Value(kTeamChatChannel), Value(player->UUID), Value(player->Name),
        Value(std::string()), Value(std::string()), Value(text), Value(player->Avatar), Value(player->VipLevel)});
}

void FightUI::OnUpdate() {
  YARV_HOTFIX_VOID("FightUI.OnUpdate", this);
  ::yarv::FightUI::OnUpdate();
  // The base update runs first, then the damage texts, the QTE panel and the target ray, in this
  // order each frame.
  ShowDamageUpdate();
  if (qtePanel) qtePanel->Execute();
  RayDetectChoiceGorun();
}

// The methods from here to DealAction have no body beyond the hot-fix hook, so a call does nothing
// unless that layer supplies one.
void FightUI::OnFixedUpdate() { YARV_HOTFIX_VOID("FightUI.OnFixedUpdate", this); }
void FightUI::OnClickPause() { YARV_HOTFIX_VOID("FightUI.OnClickPause", this); }
void FightUI::OnClickAtuoFight() { YARV_HOTFIX_VOID("FightUI.OnClickAtuoFight", this); }
void FightUI::OnClickChangeSpeed() { YARV_HOTFIX_VOID("FightUI.OnClickChangeSpeed", this); }
void FightUI::OnClickHideConsole() { YARV_HOTFIX_VOID("FightUI.OnClickHideConsole", this); }
void FightUI::BackStage() { YARV_HOTFIX_VOID("FightUI.BackStage", this); }
void FightUI::OnContinue() { YARV_HOTFIX_VOID("FightUI.OnContinue", this); }
void FightUI::DealAction(Values values) { YARV_HOTFIX_VOID("FightUI.DealAction", this, values); }
void FightUI::OnFightCombo(Values values) {
  YARV_HOTFIX_VOID("FightUI.OnFightCombo", this, values);
  if (values.size() == 1) [[maybe_unused]] const int32_t combo = hud::IntArg(values, 0);
}

}  // namespace yarv::YarvGame::UI
