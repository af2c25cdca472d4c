/*
 * Runs the screen of a timed giant boss: it shows the giant's state, the damage ranking, the buffs
 * and a recommended team, and turns its buttons into requests or other windows. The data lives in
 * ClientSuperGiantChallengeData; the info and ranking events only signal that the cache should be
 * read again. SendPair asks for both at once, guarded by two in-flight flags and a timeout, and
 * the end of a countdown asks again through RequestFresh, which waits longer while the answers
 * report no time left. The children must be cached before a fill, and SetAlive or SetEscaped must
 * store mRemainTime before the countdown starts.
 */
#include "panels/modes/SuperGiantChallengeUI.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "assets/TemplateComponents.h"
#include "containers/EnumCenter.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/RichTextEscape.h"
#include "core/Text.h"
#include "core/Utf16.h"
#include "fight/FormationUIData.h"
#include "frame/EventCenter.h"
#include "frame/LiveInstance.h"
#include "heroes/ClientCardsData.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "heroes/RedDotCheckManager.h"
#include "heroes/RedDotType.h"
#include "heroes/ServiceArgs.h"
#include "modes/ClientDungeonData.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "session/TimeInvokeManager.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/RequestCommonProtocolManater.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/UINameType.h"
#include "ui/widgets/animation/Countdowns.h"
#include "ui/widgets/visuals/DynamicEffect.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(SuperGiantChallengeUI);

namespace {

constexpr std::string_view kGiantScreenLog = "SuperGiantChallengeUI";
// Ends in a slash because child paths are appended straight to it: "Challenge" becomes
// "Panel/Right/bg/di/Challenge".
constexpr std::string_view kGiantScreenRight = "Panel/Right/bg/di/";

// A held pointer can be non-null and still refer to a destroyed scene object, so both are tested
// before use.
bool GiantScreenLive(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// A null or destroyed root gives a null reference, so a lookup below a missing parent, such as
// "RedDot" under mReward, is just null as well. Callers have to test the result.
engine::Ref<engine::Transform> GiantScreenFind(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(GiantScreenLive(root) ? root->Find(path) : nullptr);
}

void GiantScreenSend(EEventKey key) {
  if (EventCenter* bus = LiveInstance<EventCenter>()) bus->SendNotify(key, Values{});
}

// Hands out the cache's own record and not a copy, so a change made through it, as in
// onBuyAttackNumSuccess, is seen by later readers of the cache. Null without a live cache or
// before it holds an info.
std::shared_ptr<SuperGiantChallenge::GiantInfo> GiantScreenInfo() {
  ClientSuperGiantChallengeData* cache = LiveInstance<ClientSuperGiantChallengeData>();
  return cache ? cache->GiantInfo : nullptr;
}

DataBase::brennorgorun::Row GiantScreenBoss(int32_t bossId) {
  DataBase::brennorgorun* table = LiveInstance<DataBase::brennorgorun>();
  if (!table) return nullptr;
  // A lookup that throws is logged and becomes null, so a bad id costs only the texts that need
  // the row and does not break off the rest of the info fill.
  try {
    return table->GetData(bossId);
  } catch (const std::exception& e) {
    LogUtils::LogError(kGiantScreenLog, "no brennorgorun row " + std::to_string(bossId) + ": " + e.what());
    return nullptr;
  }
}

// A number read from the text of a bus argument.
std::optional<int32_t> GiantScreenNumber(const Value& v) { return service_args::Number<int32_t>(Value(ToText(v))); }

}  // namespace

void SuperGiantChallengeUI::OnCreate() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.OnCreate", this);
  UIBase::OnCreate();
  CacheComponents();
}

void SuperGiantChallengeUI::OnDestroyed() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.OnDestroyed", this);
  // Repeats the timer and image cleanup of CloseWindow for a panel destroyed without being closed.
  // The timers hold delegates bound to this object and must not outlive it.
  RegisterRewardDot(false);
  CancelTimers();
  m_uiHelper.UnloadImages();
  UIBase::OnDestroyed();
}

void SuperGiantChallengeUI::OnEnable() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.OnEnable", this);
  UIBase::OnEnable();
  // A team changed in the formation screen shows when the player comes back.
  SetTeamInfo();
}

void SuperGiantChallengeUI::CacheComponents() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.CacheComponents", this);
  if (mCached) return;
  mCached = true;
  engine::Transform* root = GetTransform();
  const std::string right(kGiantScreenRight);
  mPanel = GiantScreenFind(root, "Panel");
  mBg = GiantScreenFind(root, "bg");
  mAlive = GiantScreenFind(root, "Panel/Alive");
  mEscaped = GiantScreenFind(root, "Panel/Escaped");
  mAliveTime = GiantScreenFind(root, "Panel/Alive/Again/Des/Time");
  mAliveBar = GiantScreenFind(root, "Panel/Alive/Again/Des/ProccessBar/Item");
  mAliveValue = GiantScreenFind(root, "Panel/Alive/Again/Des/ProccessBar/Value");
  mEscapedTime = GiantScreenFind(root, "Panel/Escaped/Again/Des/time");
  mBuff1 = GiantScreenFind(root, right + "Buff/Buff1");
  mBuff2 = GiantScreenFind(root, right + "Buff/Buff2");
  mWeakness = GiantScreenFind(root, right + "Weakness/Text");
  // Places count from 1 in the child names and from 0 in the arrays: "HurtList/1" goes to
  // mDamages[0], and below, heroItem1 goes to mTeam[0].
  for (int32_t n = 1; n <= kRankRows; ++n)
    mDamages[static_cast<size_t>(n - 1)] = GiantScreenFind(root, right + "HurtList/" + std::to_string(n));
  mMyRank = GiantScreenFind(root, right + "HurtList/My/My/rank");
  mMyBox = GiantScreenFind(root, right + "HurtList/My/My/box");
  for (int32_t n = 1; n <= kTeamSlots; ++n)
    mTeam[static_cast<size_t>(n - 1)] = GiantScreenFind(root, right + "Recommend/team/heroItem" + std::to_string(n));
  mTimes = GiantScreenFind(root, right + "Remain/Times");
  mChallenge = GiantScreenFind(root, right + "Challenge");
  mReward = GiantScreenFind(root, "Panel/Reward");
  mRedDot = GiantScreenFind(mReward.get(), "RedDot");
  for (size_t i = 0; i < kScreenEffectParents.size(); ++i) mEffectParents[i] = GiantScreenFind(root, kScreenEffectParents[i]);
  // Hidden whatever the template says, until OnCheckRedDotActive has asked the red dot data.
  if (mRedDot) mRedDot->Object()->SetActive(false);

  using Click = UIComponents::ClickCall;
  // A missing button is skipped without a log, so a renamed child shows up only as a button that
  // does nothing. The empty Value reaches the handlers as param, which none of them uses.
  const auto bind = [root](std::string_view path, Click call) {
    if (engine::Transform* t = GiantScreenFind(root, path).get()) UIComponents::SetClick(t, std::move(call), Value());
  };
  bind("Panel/array", Click::Bind<&SuperGiantChallengeUI::SetTeam>(this));
  bind("Panel/VIPAddTimes", Click::Bind<&SuperGiantChallengeUI::AndVIPTimes>(this));
  bind("Panel/Rank", Click::Bind<&SuperGiantChallengeUI::ShowRankList>(this));
  bind("Panel/Reward", Click::Bind<&SuperGiantChallengeUI::ShowReward>(this));
  bind("Panel/Rules", Click::Bind<&SuperGiantChallengeUI::explainPanel>(this));
  bind("Panel/Close/close", Click::Bind<&SuperGiantChallengeUI::closeSelf>(this));
  bind(right + "Challenge", Click::Bind<&SuperGiantChallengeUI::Challenge>(this));
  // Invisible and not hit-testable until the first ranking fill.
  if (mPanel) UIComponents::SetCanvasGroupAlpha(mPanel.get(), 0, 0, false);
}

void SuperGiantChallengeUI::RegisterEvent() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  using Handler = EventCenter::EventHandler;
  // A handler is taken off again by an equal binding, the same method on the same object, so an
  // event added here needs its twin in UnRegisterEvent.
  if (EventCenter* bus = LiveInstance<EventCenter>()) {
    bus->Register(EEventKey::SC_GetSuperGiantInfoFinish, Handler::Bind<&SuperGiantChallengeUI::onGetSuperGiantInfoFinish>(this));
    bus->Register(EEventKey::SC_GetSuperGiantRank, Handler::Bind<&SuperGiantChallengeUI::onGetSuperGiantRank>(this));
    bus->Register(EEventKey::SC_StartSuperGiant, Handler::Bind<&SuperGiantChallengeUI::onStartSuperGiant>(this));
    bus->Register(EEventKey::OnBuyCommoditiesSuccess, Handler::Bind<&SuperGiantChallengeUI::onBuyAttackNumSuccess>(this));
    bus->Register(EEventKey::OnTimeCountDownEnd, Handler::Bind<&SuperGiantChallengeUI::OnTimeCountEnd>(this));
  }
  RegisterRewardDot(true);
}

void SuperGiantChallengeUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  // Comes before the EventCenter test because the red dot is registered with another manager and
  // has to be taken off even when the bus is gone.
  RegisterRewardDot(false);
  if (!EventCenter::Inited()) return;
  using Handler = EventCenter::EventHandler;
  EventCenter* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::SC_GetSuperGiantInfoFinish, Handler::Bind<&SuperGiantChallengeUI::onGetSuperGiantInfoFinish>(this));
  bus->UnRegister(EEventKey::SC_GetSuperGiantRank, Handler::Bind<&SuperGiantChallengeUI::onGetSuperGiantRank>(this));
  bus->UnRegister(EEventKey::SC_StartSuperGiant, Handler::Bind<&SuperGiantChallengeUI::onStartSuperGiant>(this));
  bus->UnRegister(EEventKey::OnBuyCommoditiesSuccess, Handler::Bind<&SuperGiantChallengeUI::onBuyAttackNumSuccess>(this));
  bus->UnRegister(EEventKey::OnTimeCountDownEnd, Handler::Bind<&SuperGiantChallengeUI::OnTimeCountEnd>(this));
}

void SuperGiantChallengeUI::RegisterRewardDot(bool on) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.RegisterRewardDot", this, on);
  // mDotRegistered lets calls repeat: UnRegisterEvent and OnDestroyed both ask for removal, and
  // the second changes nothing. The flag moves only after the manager was called, so when no
  // manager is live a later call can still do the work.
  if (on == mDotRegistered || !mRedDot) return;
  RedDotCheckManager* dots = LiveInstance<RedDotCheckManager>();
  if (!dots) return;
  const Value args[] = {Value(RedDotType::WCDT_BrennorGorun), Value(engine::Ref<engine::Transform>(mRedDot.get()))};
  if (on)
    dots->RegisterRedDotChangeState(args);
  else
    dots->UnRegisterRedDotChangeState(args);
  mDotRegistered = on;
}

void SuperGiantChallengeUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  mRemainTime = -1;
  if (isFirstOpen) {
    // The request-then-open service fetched info and ranking before opening the panel.
    isFirstOpen = false;
    // Calling the handlers with empty arguments works because they read the cache and not the
    // event. The ranking call also makes the panel visible; without it a first opening would stay
    // invisible until a ranking answer came.
    onGetSuperGiantInfoFinish({});
    onGetSuperGiantRank({});
  } else if (!RequestsInFlight()) {
    // The previous fill stays on show until the answers arrive. This bypasses RequestFresh and
    // with it the back-off, so reopening the panel asks at once.
    SendPair();
  }
  OnCheckRedDotActive();
  LoadScreenEffects();
}

void SuperGiantChallengeUI::LoadScreenEffects() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.LoadScreenEffects", this);
  for (size_t i = 0; i < mEffectParents.size(); ++i) {
    engine::Transform* parent = mEffectParents[i].get();
    // Effects and parents pair by index. A missing parent is skipped without shifting the others,
    // and one past the end of mScreenEffects is given an empty name.
    if (!GiantScreenLive(parent)) continue;
    const std::string name = i < mScreenEffects.size() ? mScreenEffects[i] : std::string();
    DynamicEffect::LoadEffectToChild(GetTransform(), parent, name, true, false, 1);
  }
}

void SuperGiantChallengeUI::CloseWindow() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.CloseWindow", this);
  UIBase::CloseWindow();
  // Answers to a pair sent now reach no closed panel: the next opening asks again.
  CancelTimers();
  mInfoInFlight = mRankInFlight = mBackOffWaiting = false;
  m_uiHelper.UnloadImages();
}

void SuperGiantChallengeUI::CancelTimers() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.CancelTimers", this);
  if (!TimeInvokeManager::Inited()) return;
  TimeInvokeManager* timers = TimeInvokeManager::Instance();
  timers->UnRegInvokeEvent(engine::Delegate<>::Bind<&SuperGiantChallengeUI::OnBackOffOver>(this));
  timers->UnRegInvokeEvent(engine::Delegate<>::Bind<&SuperGiantChallengeUI::OnInFlightTimeout>(this));
}

// --- requests ---

void SuperGiantChallengeUI::RequestFresh() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.RequestFresh", this);
  // A pair under way or a wait already running swallows the call, so countdown ends in quick
  // succession do not pile up requests.
  if (RequestsInFlight() || mBackOffWaiting) return;
  // An info with no time left starts a countdown that can end at once and land here again; without
  // a wait, panel and server would answer each other in a tight loop. Repeated answers of that
  // kind wait kBackOffFirst, then twice and four times that, up to kBackOffMost. One answer with
  // time left returns mBackOff to 0.
  if (mBackOff > 0) {
    if (TimeInvokeManager* timers = TimeInvokeManager::Instance()) {
      mBackOffWaiting = true;
      timers->RegInvokeEvent(engine::Delegate<>::Bind<&SuperGiantChallengeUI::OnBackOffOver>(this), mBackOff);
      return;
    }
  }
  SendPair();
}

void SuperGiantChallengeUI::SendPair() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.SendPair", this);
  // Set before the sends, so an answer that comes back inside SendNotify clears its flag and does
  // not have it raised again afterwards.
  mInfoInFlight = mRankInFlight = true;
  GiantScreenSend(EEventKey::CS_GetSuperGiantInfo);
  GiantScreenSend(EEventKey::CS_GetSuperGiantRank);
  if (TimeInvokeManager* timers = TimeInvokeManager::Instance()) {
    const auto timeout = engine::Delegate<>::Bind<&SuperGiantChallengeUI::OnInFlightTimeout>(this);
    // A timeout left from an earlier pair would cut this one short, so it is removed first. A new
    // one is armed only if the sends left something unanswered.
    timers->UnRegInvokeEvent(timeout);
    if (RequestsInFlight()) timers->RegInvokeEvent(timeout, kInFlightTimeout);
  }
}

void SuperGiantChallengeUI::OnBackOffOver() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.OnBackOffOver", this);
  mBackOffWaiting = false;
  // Calls SendPair directly: mBackOff is still above zero here, so RequestFresh would only start
  // another wait.
  if (uiState == UIState::Opened && !RequestsInFlight()) SendPair();
}

void SuperGiantChallengeUI::OnInFlightTimeout() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.OnInFlightTimeout", this);
  // Gives up on the pair without sending it again. Clearing the flags is what lets a later
  // RequestFresh or opening ask; left set, they would hold back both.
  if (!RequestsInFlight()) return;
  LogUtils::Log(kGiantScreenLog, "the giant info or ranking was not answered in time; the next countdown end asks again");
  mInfoInFlight = mRankInFlight = false;
}

void SuperGiantChallengeUI::OnTimeCountEnd(Values values) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.OnTimeCountEnd", this, values);
  // The arguments are not read, so a countdown that ended elsewhere but raised the same event
  // lands here too; the checks in RequestFresh limit what that sends.
  RequestFresh();
  OnCheckRedDotActive();
}

// --- handlers ---

void SuperGiantChallengeUI::onGetSuperGiantInfoFinish(Values values) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.onGetSuperGiantInfoFinish", this, values);
  // Cleared even when the cache holds no info, since the request has been answered either way. In
  // that case the back-off and the shown values stay as they were.
  mInfoInFlight = false;
  const auto info = GiantScreenInfo();
  if (!info) return;
  // A giant that keeps reporting no time left is asked about ever more slowly.
  mBackOff = info->RemainSecend > 0 ? 0 : (mBackOff > 0 ? std::min(mBackOff * 2, kBackOffMost) : kBackOffFirst);
  // State 1 means the giant is there; any other value means it is away. This has to run before
  // SetOnceNextFreeDownTime, because both branches store the mRemainTime that the countdown starts
  // from.
  if (info->State == 1)
    SetAlive();
  else
    SetEscaped();
  SetTeamInfo();
  SetRank();
  SetTimes();
  ShowBuffInfo(mBuff1.get(), 0);
  ShowBuffInfo(mBuff2.get(), 1);
  SetOnceNextFreeDownTime();
  ShowWeaknessDescription();
}

void SuperGiantChallengeUI::onGetSuperGiantRank(Values values) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.onGetSuperGiantRank", this, values);
  mRankInFlight = false;
  ClientSuperGiantChallengeData* cache = LiveInstance<ClientSuperGiantChallengeData>();
  const auto ranks = cache ? cache->GetGiantRank : nullptr;
  // Records are found by their rank and not by their position in the list, so a gap in the ranks
  // leaves that row with an empty damage and kNoOne as its name. If two records share a rank, the
  // last one wins here and in SetDamage alike, which keeps name and damage together.
  for (int32_t n = 1; n <= kRankRows; ++n) {
    engine::Transform* row = mDamages[static_cast<size_t>(n - 1)].get();
    if (!GiantScreenLive(row)) continue;
    SetDamage(row->Find("box/Text"), n);
    // The name of the same record as the damage: the one whose rank is this place.
    const gorun::protobuf::BrennorGorunRank* record = nullptr;
    if (ranks)
      for (const auto& r : ranks->Ranks)
        if (r.rank() == n) record = &r;
    UIComponents::SetUIText(row->Find("name"), record ? RankName(record->name()) : std::string(kNoOne));
  }
  // The player's own damage is looked up by the rank in the giant info. Without an info the place
  // is -1, the same value that stands for being outside the ranking; ranks counted from 1 have no
  // such record, so the text is cleared.
  SetDamage(GiantScreenFind(mMyBox.get(), "Text").get(), [] {
    const auto info = GiantScreenInfo();
    return info ? info->RankPos : -1;
  }());
  if (mPanel) UIComponents::SetCanvasGroupAlpha(mPanel.get(), 1, 0, false);
  // Removes the timeout once neither answer is awaited. If the info comes after the ranking, the
  // timer stays and its handler finds nothing in flight and returns.
  if (!RequestsInFlight() && TimeInvokeManager::Inited())
    TimeInvokeManager::Instance()->UnRegInvokeEvent(engine::Delegate<>::Bind<&SuperGiantChallengeUI::OnInFlightTimeout>(this));
}

void SuperGiantChallengeUI::onStartSuperGiant(Values values) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.onStartSuperGiant", this, values);
  if (values.empty()) return;
  std::optional<int32_t> code;
  // The result is either a SysError or a value whose text is a number. Code 0 and unreadable
  // values pass in silence; any other code becomes a notice.
  if (const auto err = values[0].Get<SysError>())
    code = static_cast<int32_t>(*err);
  else
    code = GiantScreenNumber(values[0]);
  if (!code || *code == 0) return;
  if (Message* box = LiveInstance<Message>()) box->sendNoticeByErrorCode(*code);
}

void SuperGiantChallengeUI::onBuyAttackNumSuccess(Values values) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.onBuyAttackNumSuccess", this, values);
  const auto type = values.size() > 0 ? GiantScreenNumber(values[0]) : std::nullopt;
  // Purchases of another type end here without a log; only bought attempts that lack a readable
  // count or a giant info are reported.
  if (!type || *type != kAttemptsCommodity) return;
  const auto count = values.size() > 1 ? GiantScreenNumber(values[1]) : std::nullopt;
  const auto info = GiantScreenInfo();
  if (!count || !info) {
    LogUtils::LogError(kGiantScreenLog, "onBuyAttackNumSuccess: no count or no giant info; the attempts stay");
    return;
  }
  // Changes the cached record itself, so the label and the check in Challenge agree without a new
  // request: with 0 of 3 attempts left, buying 2 shows "2/3" and the next click passes that check.
  info->CurTimes += *count;
  SetTimes();
}

// --- clicks ---

void SuperGiantChallengeUI::OpenPanel(std::string_view window, std::vector<Value> args) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.OpenPanel", window, args);
  if (UIManager* ui = LiveInstance<UIManager>()) ui->GetAsync(std::string(window), nullptr, true, false, std::move(args));
}

void SuperGiantChallengeUI::SetTeam(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.SetTeam", this, go, param);
  auto data = std::make_shared<FormationUIData>();
  ClientCardsData* cards = LiveInstance<ClientCardsData>();
  ClientRoleSyatemManeger* roles = LiveInstance<ClientRoleSyatemManeger>();
  // If either manager is missing, sourceData keeps its default and the formation screen is opened
  // all the same.
  if (cards && roles)
    data->sourceData = roles->SetSortCardList(ClientRoleSyatemManeger::CardSortType::Default, cards->GetRoleCards());
  data->teamType = TeamType::DungeonTeam;
  OpenPanel("FormationUI", {Value(data)});
}

void SuperGiantChallengeUI::AndVIPTimes(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.AndVIPTimes", this, go, param);
  // Nothing is added here: a completed purchase is announced by OnBuyCommoditiesSuccess, and
  // onBuyAttackNumSuccess then raises the count.
  if (RequestCommonProtocolManater* requests = LiveInstance<RequestCommonProtocolManater>())
    requests->StartRequestData(UINameType::GemsToSellUI, {Value(EnumCenter::BuyType::T_BrennorGorunChallengeNum)});
}

void SuperGiantChallengeUI::ShowRankList(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.ShowRankList", this, go, param);
  // The empty first argument holds a position so that kRankingKind arrives second; explainPanel
  // passes kRulesId the same way.
  OpenPanel("RankingUI", {Value(), Value(kRankingKind)});
}

void SuperGiantChallengeUI::ShowReward(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.ShowReward", this, go, param);
  OpenPanel("SuperGiantDamageUI", {});
}

void SuperGiantChallengeUI::explainPanel(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.explainPanel", this, go, param);
  OpenPanel("ExplainUI", {Value(), Value(kRulesId)});
}

void SuperGiantChallengeUI::closeSelf(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.closeSelf", this, go, param);
  if (UIManager* ui = LiveInstance<UIManager>()) ui->Close(std::string(kWindowName));
}

void SuperGiantChallengeUI::Challenge(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.Challenge", this, go, param);
  const auto info = GiantScreenInfo();
  // The greyed button takes no clicks; a forced one does nothing either while the giant is away.
  if (!info || info->State != 1) return;
  // CurTimes counts the attempts left, so at 0 the player gets a notice and nothing is sent.
  // Starting a fight does not lower it in this method.
  if (info->CurTimes < 1) {
    if (Message* box = LiveInstance<Message>()) box->sendNotice(UIComponents::GetDescription(kDescNoAttempts));
    return;
  }
  GiantScreenSend(EEventKey::CS_StartSuperGiant);
}

// --- fills ---

std::string SuperGiantChallengeUI::LifeText(int32_t hp, int32_t hpNum, int32_t totalHpNum, int32_t perTotalHp) {
  YARV_HOTFIX_AS(std::string, "SuperGiantChallengeUI.LifeText", hp, hpNum, totalHpNum, perTotalHp);
  // A temporary info carries the four numbers so that LifeLeftPercent does the sum, and the text
  // follows the same formula as the cache.
  SuperGiantChallenge::GiantInfo info;
  info.Hp = hp;
  info.HpNum = hpNum;
  info.TotalHPNum = totalHpNum;
  info.PerTotalHp = perTotalHp;
  // The cache's share reads 0 where a bar count or a bar's life of zero would divide by zero.
  return Format("{0:F}", static_cast<double>(info.LifeLeftPercent()));
}

void SuperGiantChallengeUI::SetAlive() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.SetAlive", this);
  const auto info = GiantScreenInfo();
  if (!info) return;
  if (mEscaped) mEscaped->Object()->SetActive(false);
  if (mAlive) mAlive->Object()->SetActive(true);
  const std::string t = LifeText(info->Hp, info->HpNum, info->TotalHPNum, info->PerTotalHp);
  // The bar is set from the formatted text and not from the raw share, so bar and label show the
  // same rounded figure: a text worth 25 sets the bar to 0.25. Text that cannot be read gives an
  // empty bar.
  const auto parsed = service_args::Number<double>(Value(t));
  if (mAliveBar) UIComponents::SetProgressBarValue(mAliveBar.get(), static_cast<float>(parsed.value_or(0) / 100));
  UIComponents::SetUIText(mAliveValue.get(), t + "%");
  mRemainTime = static_cast<float>(info->RemainSecend);
  // Undoes the grey that SetEscaped put on the button and the background; without this a returned
  // giant would keep a grey screen.
  UIComponents::RecorverImageFromGray(mChallenge.get());
  UIComponents::RecorverImageFromGray(mBg.get());
}

void SuperGiantChallengeUI::SetEscaped() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.SetEscaped", this);
  const auto info = GiantScreenInfo();
  if (!info) return;
  if (mEscaped) mEscaped->Object()->SetActive(true);
  if (mAlive) mAlive->Object()->SetActive(false);
  mRemainTime = static_cast<float>(info->RemainSecend);
  UIComponents::ImageToGray(mChallenge.get(), false);
  UIComponents::ImageToGray(mBg.get(), false);
}

void SuperGiantChallengeUI::SetOnceNextFreeDownTime() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.SetOnceNextFreeDownTime", this);
  const auto info = GiantScreenInfo();
  // Uses the same State test as the info handler, so the countdown runs in the group that was just
  // made visible.
  engine::Transform* holder = info && info->State == 1 ? mAliveTime.get() : mEscapedTime.get();
  if (!GiantScreenLive(holder)) return;
  // The component is added once and then reused, so a later answer sets the running countdown anew
  // and does not start a second one beside it.
  auto* countdown = holder->Object()->GetComponent<UITimeCountDown>();
  if (!countdown) countdown = holder->Object()->AddComponent<UITimeCountDown>();
  countdown->SetTime(UITimeCountDown::ETimeType::HH_MM_SS, static_cast<float>(static_cast<int32_t>(mRemainTime)), "", "", "",
                     true);
}

void SuperGiantChallengeUI::SetRank() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.SetRank", this);
  const auto info = GiantScreenInfo();
  if (!info) return;
  // Only -1 means outside the ranking; other values are printed as they are.
  UIComponents::SetUIText(mMyRank.get(), info->RankPos == -1 ? std::string(kOutOfRank) : std::to_string(info->RankPos));
}

void SuperGiantChallengeUI::SetTimes() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.SetTimes", this);
  const auto info = GiantScreenInfo();
  if (!info) return;
  UIComponents::SetUIText(mTimes.get(), std::to_string(info->CurTimes) + "/" + std::to_string(info->MaxTimes));
}

void SuperGiantChallengeUI::SetDamage(engine::Transform* text, int32_t place) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.SetDamage", this, text, place);
  if (!GiantScreenLive(text)) return;
  // Starts empty so that a place without a record wipes the damage left from an earlier ranking.
  std::string shown;
  ClientSuperGiantChallengeData* cache = LiveInstance<ClientSuperGiantChallengeData>();
  if (cache && cache->GetGiantRank)
    for (const auto& r : cache->GetGiantRank->Ranks)
      if (r.rank() == place) shown = std::to_string(r.damage());
  UIComponents::SetUIText(text, shown);
}

std::string SuperGiantChallengeUI::RankName(const std::string& name) {
  YARV_HOTFIX_AS(std::string, "SuperGiantChallengeUI.RankName", name);
  // Length is counted in UTF-16 units: a name of 9 stays whole, one of 10 becomes its first 8 and
  // "...". Escaping follows the cut, since cutting afterwards could split an escape sequence, and
  // it keeps markup in a player's name from being rendered.
  const std::string cut = Utf16Count(name) >= 10 ? Utf16Prefix(name, 8) + "..." : name;
  return EscapeRichText(cut, RichTextKeep::None);
}

void SuperGiantChallengeUI::ShowBuffInfo(engine::Transform* buff, int32_t index) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.ShowBuffInfo", this, buff, index);
  const auto info = GiantScreenInfo();
  if (!info || !GiantScreenLive(buff)) return;
  // An info with a single buff fills index 0, while index 1 is logged and its icon keeps the
  // earlier content.
  if (index < 0 || static_cast<size_t>(index) >= info->Buffs.size()) {
    LogUtils::LogError(kGiantScreenLog, "the giant info has no buff " + std::to_string(index) + "; its icon stays");
    return;
  }
  const int32_t id = info->Buffs[static_cast<size_t>(index)];
  // Gets the new id before the row lookup, so this part is updated even when the table has no row
  // and the picture and text stay.
  UIComponents::SetSkillItemPushInfo(buff, id, &m_uiHelper);
  DataBase::buffer* table = LiveInstance<DataBase::buffer>();
  DataBase::buffer::Row row;
  if (table && table->m_cachedDataTable) {
    const auto it = table->m_cachedDataTable->find(id);
    if (it != table->m_cachedDataTable->end()) row = it->second;
  }
  if (!row) {
    LogUtils::LogError(kGiantScreenLog, "no buffer row " + std::to_string(id) + "; its icon and text stay");
    return;
  }
  UIComponents::SetImageName(buff, row->Icon, false, &m_uiHelper);
  UIComponents::SetUIText(buff->Find("di/Name"), row->Describe);
}

void SuperGiantChallengeUI::ShowWeaknessDescription() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.ShowWeaknessDescription", this);
  const auto info = GiantScreenInfo();
  if (!info) return;
  const auto boss = GiantScreenBoss(info->BossId);
  DataBase::states* states = LiveInstance<DataBase::states>();
  // The text is reached in steps: BossId gives the giant's row, its BuffID a states row, and that
  // row's Desc the text. A null on the way is logged and the old text is kept.
  const auto state = boss && states ? states->GetData(boss->BuffID) : nullptr;
  if (!state) {
    LogUtils::LogError(kGiantScreenLog, "no weakness state for giant " + std::to_string(info->BossId) + "; the text stays");
    return;
  }
  UIComponents::SetUIText(mWeakness.get(), state->Desc);
}

void SuperGiantChallengeUI::SetTeamInfo() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.SetTeamInfo", this);
  ClientDungeonData* dungeons = LiveInstance<ClientDungeonData>();
  const auto team = dungeons ? dungeons->TeamCards() : nullptr;
  const auto info = GiantScreenInfo();
  // OnEnable can call this before an info has arrived, so missing data is an ordinary case and
  // returns without a log.
  if (!team || !info) return;
  const auto boss = GiantScreenBoss(info->BossId);
  if (!boss) return;
  const auto ids = UIComponents::SplitString(boss->RecommendCard, ";");
  // Each id fills the slot at its own position: "11;12" fills the first two and leaves later slots
  // untouched, while ids beyond the last slot are dropped.
  for (size_t i = 0; i < ids.size() && i < mTeam.size(); ++i) {
    // An id that is no number matches no card; its text is still handed on, and SetTeamItem logs
    // it.
    const auto id = service_args::Number<int32_t>(Value(ids[i]));
    bool have = false;
    for (const auto& card : *team)
      if (card && id && card->ID == *id) have = true;
    SetTeamItem(mTeam[i].get(), have, ids[i]);
  }
}

void SuperGiantChallengeUI::SetTeamItem(engine::Transform* slot, bool have, const std::string& heroId) {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.SetTeamItem", this, slot, have, heroId);
  if (!GiantScreenLive(slot)) return;
  const auto id = service_args::Number<int32_t>(Value(heroId));
  DataBase::cards* table = LiveInstance<DataBase::cards>();
  const auto row = id && table ? table->GetData(*id) : nullptr;
  // The range is tested before the quality becomes an index: 1 to 4 turn into 0 to 3 for the four
  // name arrays, whereas 0 would wrap to a huge size_t.
  if (!row || row->Qualifications < 1 || row->Qualifications > 4) {
    LogUtils::LogError(kGiantScreenLog, "recommended hero '" + heroId + "' has no cards row of quality 1 to 4; its slot stays");
    return;
  }
  const auto q = static_cast<size_t>(row->Qualifications - 1);
  const std::string head = "ui/NewCard/head/";
  const std::string card = "ui/NewCard/";
  m_uiHelper.SetImageByName(slot->Find("qualityDi"), head + std::string(colorDi[q]));
  m_uiHelper.SetImageByName(slot->Find("quality"), head + std::string(colorKuang[q]));
  m_uiHelper.SetImageByName(slot->Find("hero"), row->CardIcon);
  m_uiHelper.SetImageByName(slot->Find("quality1/type"), UIComponents::GetCardTypeImageName(row->Type));
  m_uiHelper.SetImageByName(slot->Find("ssr"), card + std::string(ssrArray[q]));
  m_uiHelper.SetImageByName(slot->Find("quality1"), card + std::string(qualityArray[q]) + "qizhi");
  engine::Transform* stars = slot->Find("stars");
  if (have) {
    // The star level comes from the first team card with this id and stays 0 if none is found. The
    // slot's grey is then lifted, as an earlier fill may have greyed it while the hero was not in
    // the team.
    int32_t star = 0;
    ClientDungeonData* dungeons = LiveInstance<ClientDungeonData>();
    if (dungeons && dungeons->TeamCards())
      for (const auto& c : *dungeons->TeamCards())
        if (c && c->ID == *id) {
          star = c->Star;
          break;
        }
    if (stars) UIComponents::SetStarNum(stars, star);
    UIComponents::RecorverImageFromGray(slot);
  } else {
    UIComponents::ImageToGray(slot, false);
    // Passing -1 keeps a hero outside the team distinct from a team card with star level 0.
    if (stars) UIComponents::SetStarNum(stars, -1);
  }
}

void SuperGiantChallengeUI::OnCheckRedDotActive() {
  YARV_HOTFIX_VOID("SuperGiantChallengeUI.OnCheckRedDotActive", this);
  if (!mRedDot) return;
  ClientRedDotData* dots = LiveInstance<ClientRedDotData>();
  // Without live red dot data the dot is hidden.
  mRedDot->Object()->SetActive(dots && dots->CheckRedDotActive({RedDotType::WCDT_BrennorGorun}));
}

}  // namespace yarv::YarvGame::UI
