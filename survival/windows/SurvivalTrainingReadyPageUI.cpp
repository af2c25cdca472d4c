/*
 * Draws the survival ready page and turns its buttons into bus notifications, requests or further
 * windows. Opening finds the template children once, fills the labels from the survival cache and
 * starts a routine that rewrites the countdown every second. The start button sends StartSurvival
 * at once when the saved team holds a hero; otherwise the formation window opens with that same
 * event as its callback. The ranking button only requests data, and the ranking window opens when
 * the result event arrives.
 */
#include "survival/windows/SurvivalTrainingReadyPageUI.h"

#include <memory>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "frame/GuideTriggerKey.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "heroes/RedDotCheckManager.h"
#include "heroes/TeamLocalData.h"
#include "session/ClientPlayerData.h"
#include "session/ServerTimeManager.h"
#include "session/Task.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame {

YARV_REGISTER_TEMPLATE_COMPONENT(SurvivalTrainingReadyPageUI);

namespace {

using SurvivalTraining::ClientSurvivalTrainingData;
using Page = SurvivalTrainingReadyPageUI;

// A null root or a missing child gives an empty reference. The code below tests each reference
// before touching it, so a template without one of the children loses only that label or button.
engine::Ref<engine::Transform> ReadyPageUnder(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(root ? root->Find(path) : nullptr);
}

// Does nothing without a UIManager. The loaded callback is empty because the callers need no
// handle on the window; what the window must know travels in args.
void OpenByName(std::string_view name, std::vector<Value> args) {
  if (!UIManager::Inited()) return;
  UIManager::Instance()->GetAsync(std::string(name), [](UIBase*) {}, true, false, std::move(args));
}

// The task dot's registration arguments: [type, dot]; the array lives until the call's end.
std::vector<Value> DotArgs(engine::Transform* dot) {
  // Registering and unregistering both build their array here, so the two calls name the same type
  // and the same dot.
  return {Value(RedDotType::WCDT_SurvivalTask), Value(engine::Ref<engine::Transform>(dot))};
}

}  // namespace

std::string Page::RankText(const std::vector<SurvivalTraining::STRankData>& groups, int32_t enterLevel,
                           const std::string& uuid) {
  YARV_HOTFIX("SurvivalTrainingReadyPageUI.RankText", enterLevel, uuid);
  for (const auto& group : groups) {
    // Example: if the first and third groups both hold level 30, only the first is searched. A
    // uuid listed there with rank 12 gives "12"; one listed only in the third gives "--".
    if (!group.IsSelfRank(enterLevel)) continue;
    for (const auto& info : group.RankInfo())
      if (info.uuid() == uuid) return std::to_string(info.rank());
    break;  // only the first group that holds the level
  }
  return "--";
}

std::string Page::CountdownText(int64_t endDate, uint32_t now) {
  YARV_HOTFIX("SurvivalTrainingReadyPageUI.CountdownText", endDate, now);
  // The difference is taken in 64-bit integers and only then made a float. Timestamps near
  // 1,700,000,000 would be rounded to steps of 128 seconds as floats, while the difference is
  // exact up to 16,777,216 seconds, about 194 days. Example: 1,700,003,725 minus 1,700,000,000
  // gives 3725, one hour, two minutes and five seconds.
  return ServerTimeManager::FormatTime(static_cast<float>(endDate - static_cast<int64_t>(now)), "hh");
}

// Serves twice: OnClickStart calls it directly, and OpenFormation hands it to the formation window
// as the team check. Being static, it needs no page when it is called from there. The card list
// alone decides; the positions are not looked at.
bool Page::CheckStartTeam(const FormationUIData::CardList& teamCards, const FormationUIData::PosList&) {
  YARV_HOTFIX("SurvivalTrainingReadyPageUI.CheckStartTeam", static_cast<int32_t>(teamCards.size()));
  if (!teamCards.empty()) return true;
  if (Message::Inited()) Message::Instance()->sendNotice(std::string("not enough member"));
  return false;
}

void Page::Build() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.Build", this);
  if (m_built) return;
  m_built = true;
  engine::Transform* root = GetTransform();
  mFormation = ReadyPageUnder(root, "btnFormation");
  mReturn = ReadyPageUnder(root, "btnReturnMainCiay");
  mRank = ReadyPageUnder(root, "btnRank");
  mRankReward = ReadyPageUnder(root, "btnRankReward");
  mStart = ReadyPageUnder(root, "btnStart");
  mExplain = ReadyPageUnder(root, "ExplainBut");
  mRanking = ReadyPageUnder(root, "panel/Ranking/Text");
  mHighScore = ReadyPageUnder(root, "panel/HighScore/Text");
  mChallenges = ReadyPageUnder(root, "panel/ChallengeNum/Text");
  taskRedDot = ReadyPageUnder(root, "btnRankReward/RedDot");
  using Click = UIComponents::ClickCall;
  // A click holds the bare page pointer, which fits because the buttons are children of the page's
  // own transform.
  const auto wire = [](const engine::Ref<engine::Transform>& button, Click call) {
    if (engine::Transform* t = button.get()) UIComponents::SetClick(t, std::move(call), Value());
  };
  wire(mFormation, Click::Lambda([this](engine::SceneObject*, Value) { OnClickFormation(); }));
  wire(mStart, Click::Lambda([this](engine::SceneObject*, Value) { OnClickStart(); }));
  wire(mReturn, Click::Lambda([this](engine::SceneObject*, Value) { OnClickBack(); }));
  wire(mRank, Click::Lambda([this](engine::SceneObject*, Value) { OnClickRank(); }));
  wire(mRankReward, Click::Lambda([this](engine::SceneObject*, Value) { OnClickTasks(); }));
  wire(mExplain, Click::Lambda([this](engine::SceneObject*, Value) { OnClickHelp(); }));
}

void Page::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.OpenWindow", this, args);
  // Comes first because UpdateText, TimeCheck and RegisterEvent read references that Build fills;
  // with an empty taskRedDot, RegisterEvent would leave the dot out.
  Build();
  UIBase::OpenWindow(args);
  UpdateText();
  // Started after UpdateText, which writes the attempt count into the same label; the countdown
  // has to come last to remain visible.
  Object()->GetEngine().Routines().Start(this, TimeCheck());
  if (engine::Transform* dot = taskRedDot.get()) {
    const bool on = ClientRedDotData::Inited() && ClientRedDotData::Instance()->CheckRedDotActive({RedDotType::WCDT_SurvivalTask});
    dot->Object()->SetActive(on);
  }
}

void Page::CloseWindow() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.CloseWindow", this);
  UIBase::CloseWindow();
}

void Page::OnReconnect() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.OnReconnect", this);
  UIBase::OnReconnect();
}

void Page::RegisterEvent() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  if (m_registered) return;
  m_registered = true;
  // Kept in a member so that UnRegisterEvent can pass the very same handler.
  m_onRank = EventCenter::EventHandler::Bind<&Page::OnGetRankDataResult>(this);
  EventCenter::Instance()->Register(EEventKey::OnGetRankDataResult, m_onRank);
  if (engine::Transform* dot = taskRedDot.get(); dot && RedDotCheckManager::Inited())
    RedDotCheckManager::Instance()->RegisterRedDotChangeState(DotArgs(dot));
}

void Page::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  if (!m_registered) return;
  m_registered = false;
  if (EventCenter::Inited()) EventCenter::Instance()->UnRegister(EEventKey::OnGetRankDataResult, m_onRank);
  if (engine::Transform* dot = taskRedDot.get(); dot && RedDotCheckManager::Inited())
    RedDotCheckManager::Instance()->UnRegisterRedDotChangeState(DotArgs(dot));
}

void Page::SetText(const engine::Ref<engine::Transform>& at, const std::string& text) {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.SetText", this, text);
  if (engine::Transform* t = at.get())
    if (auto* label = t->Object()->GetComponent<engine::Text>()) label->SetText(text);
}

void Page::UpdateText() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.UpdateText", this);
  auto* cache = ClientSurvivalTrainingData::Instance();
  const std::string uuid = ClientPlayerData::Inited() ? ClientPlayerData::Instance()->PlayerUUID() : std::string();
  SetText(mRanking, RankText(cache->SurvivalScore_ServerGroup, cache->EnterLevel, uuid));
  SetText(mHighScore, std::to_string(cache->HighScore));
  SetText(mChallenges, std::to_string(cache->CurChanllengeCount));
}

engine::Routine Page::TimeCheck() {
  // Without the label there is nothing to count down, so the routine ends after a single wait.
  if (!mChallenges) {
    co_yield engine::Wait();
    co_return;
  }
  // The engine ends the routine with the page; a hidden page ends it here.
  while (Object() && Object()->ActiveInHierarchy()) {
    // The remaining time is computed anew from the server clock at each step, so late steps do not
    // add up to a drift.
    const uint32_t now = ServerTimeManager::Inited() ? ServerTimeManager::Instance()->GetServerCurTimeStamp() : 0;
    SetText(mChallenges, CountdownText(ClientSurvivalTrainingData::Instance()->SeasonEndDate, now));
    co_yield engine::WaitForSecondsRealtime{1};
  }
}

void Page::OpenFormation(EEventKey callbackKey, FormationUIData::CheckFunction check) {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.OpenFormation", this, callbackKey);
  auto data = std::make_shared<FormationUIData>();
  if (ClientCardsData::Inited()) {
    const auto& cards = ClientCardsData::Instance()->GetRoleCards();
    data->sourceData = ClientRoleSyatemManeger::Instance()->SetSortCardList(
        ClientRoleSyatemManeger::CardSortType::Default, cards);
  }
  data->teamType = TeamType::STDungeonTeamPrepare;
  // The key tells the two uses apart: ChangeSurvivalTeamOnReadyScene for a mere change of team,
  // StartSurvival when the player pressed start without one.
  data->callbackKey = callbackKey;
  data->checkTeamFunction = std::move(check);
  OpenByName(kFormationWindow, {Value(data), Value(std::string("createTeam"))});
}

void Page::OnClickFormation() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.OnClickFormation", this);
  OpenFormation(EEventKey::ChangeSurvivalTeamOnReadyScene, nullptr);
}

void Page::OnClickStart() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.OnClickStart", this);
  std::shared_ptr<TeamLocalData::CardList> team;
  if (TeamLocalData::Inited()) team = TeamLocalData::Instance()->GetTeam(TeamType::STDungeonTeamPrepare);
  // A missing saved team counts as an empty one. With two heroes saved, StartSurvival goes out and
  // the method returns; with none, the check shows its toast and the formation window opens below.
  if (CheckStartTeam(team ? *team : FormationUIData::CardList{}, {})) {
    EventCenter::Instance()->SendNotify(EEventKey::StartSurvival);
    return;
  }
  OpenFormation(EEventKey::StartSurvival, &Page::CheckStartTeam);
}

void Page::OnClickBack() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.OnClickBack", this);
  EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI);
}

void Page::OnClickRank() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.OnClickRank", this);
  // Only asks for the board; OnGetRankDataResult opens the window when the answer arrives.
  ClientSurvivalTrainingData::Instance()->RequireRankData(ClientSurvivalTrainingData::kRankServerGroup);
}

void Page::OnClickTasks() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.OnClickTasks", this);
  // The task window takes this boxed enum as its argument 0 and chooses its list by it.
  OpenByName(kTaskWindow, {Value(Task::TaskType::MT_SurvivalTraining)});
}

void Page::OnClickHelp() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.OnClickHelp", this);
  GuideTriggerSlot::Fire(GuideTriggerKey::CallID, std::vector<Value>{Value(kHelpCall)});
}

void Page::OnGetRankDataResult(Values args) {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyPageUI.OnGetRankDataResult", this, args);
  const Value type = args.empty() ? Value() : args[0];
  // The labels are refreshed before the window opens because the new boards may hold a different
  // rank for the player.
  UpdateText();
  OpenByName(kRankWindow, {type});
}

}  // namespace yarv::YarvGame
