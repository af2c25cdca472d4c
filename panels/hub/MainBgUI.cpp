/*
 * Turns the city background's pictures into entry buttons for game features and keeps their locks
 * and red dots up to date. Parallel tables, all indexed by Feature, tie each button and highlight
 * to its template path and click handler; Init fills the Ref fields through them and SetBtns wires
 * the clicks. A click runs its handler, which, except for the handbook, passes Gate before opening
 * a panel or requesting its data. While enabled, the widget listens for level-ups to redo the grey
 * states. The hide listener lasts from creation to destruction instead, because it is also what
 * shows the widget again.
 */
#include "panels/hub/MainBgUI.h"

#include <string>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "core/LogUtils.h"
#include "heroes/ClientRedDotData.h"
#include "heroes/RedDotCheckManager.h"
#include "session/ClientPlayerData.h"
#include "social/guild/ClientGuildData.h"
#include "ui/Message.h"
#include "ui/RequestCommonProtocolManater.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(MainBgUI);

namespace {

using SOFT = SystemOnOffManager::ESystemOnOffType;
using Handler = void (MainBgUI::*)(engine::SceneObject*, Value);

// Indexed by Feature, so the order must match the enum, Features(), kButtons and kHighlights. A
// new feature needs an entry in each of them: a std::array with too few initialisers still
// compiles, and its last slots are null member pointers.
constexpr std::array<Handler, MainBgUI::kFeatureCount> kHandlers = {
    &MainBgUI::openShopSelect,    &MainBgUI::openGuildPanel,        &MainBgUI::openArenaPanel,
    &MainBgUI::openTeam,          &MainBgUI::openSurveyPanel,       &MainBgUI::openEndlesstowerPanel,
    &MainBgUI::openCardDrawPanel, &MainBgUI::openActivityPanel,     &MainBgUI::openSuperGiantChallenge,
    &MainBgUI::openHandbook,
};

// For panels opened straight through UIManager. The callback is empty because no handler here
// needs the finished panel.
void Open(const char* name, std::vector<Value> args = {}) {
  YarvGame::UIManager::Instance()->GetAsync(name, [](UIBase*) {}, true, false, std::move(args));
}

// For panels whose opening goes through the protocol manager by UINameType instead of by window
// name; compare Open.
void Request(UINameType type, std::vector<Value> args = {}) {
  RequestCommonProtocolManater::Instance()->StartRequestData(type, std::move(args));
}

// The dots in their registration order, with the types each follows.
struct Dot {
  // A pointer to member rather than a Transform, so one static table serves every instance of the
  // widget.
  engine::Ref<engine::Transform> MainBgUI::*field;
  std::vector<RedDotType> types;
};
// Registering and removing both walk this table, so what goes in is what comes out.
// onCheckRedDotActive repeats the same type lists by hand; a type added here has to be added there
// too, or the first state after enabling will ignore it.
const std::vector<Dot>& Dots() {
  static const std::vector<Dot> dots = {
      {&MainBgUI::guildRedDot, {RedDotType::WCDT_Guild, RedDotType::WCDT_GuildWar, RedDotType::WCDT_GuildDungeonProgressReward}},
      {&MainBgUI::activityDungeonRedDot, {RedDotType::WCDT_ActivityDungeon}},
      {&MainBgUI::cardDrawRedDot, {RedDotType::WCDT_CardDraw, RedDotType::WCDT_GorunDraw, RedDotType::WCDT_ItemDraw}},
      {&MainBgUI::surveyRedDot, {RedDotType::WCDT_Search, RedDotType::WCDT_SearchEventPoint, RedDotType::WCDT_SearchGorunTeam}},
      {&MainBgUI::spuerGiantRedDot, {RedDotType::WCDT_BrennorGorun}},
      {&MainBgUI::handbookRedDot, {RedDotType::WCDT_CardBook, RedDotType::WCDT_GorunBook}},
  };
  return dots;
}

// Tolerates a dot the template lacks as well as one already destroyed, so callers pass their Refs
// unchecked.
void ShowBgPart(engine::Transform* t, bool on) {
  if (t && !t->IsDestroyed() && t->Object()) t->Object()->SetActive(on);
}

}  // namespace

// The openLevel column drives only the grey state in setBtnActive; the click handlers name their
// gate themselves. Change both together, or a button may look open and refuse the click. Arena,
// for example, uses SOFT_Parkour here and in openArenaPanel.
const std::array<MainBgUI::FeatureInfo, MainBgUI::kFeatureCount>& MainBgUI::Features() {
  static const std::array<FeatureInfo, kFeatureCount> features = {{
      {"shop", "bg1/Btns/shop", "bg1/Btns/ShopHighlightIma", "shop", "SOFT_Shop"},
      {"guild", "bg1/Btns/union", "bg1/Btns/UnionHighlightIma", "guild", "SOFT_Guild"},
      {"arena", "bg1/Btns/arena", "bg1/Btns/ArenaHighlightIma", "arena", "SOFT_Parkour"},
      {"team", "bg1/Btns/team", "bg1/Btns/TeamHighlightIma", "team", "SOFT_Team"},
      {"search map", "bg2/Btns/search", "bg2/Btns/searchHighlightIma", "survey", "SOFT_Search"},
      {"endless tower", "bg1/Btns/endlesstower", "bg1/Btns/endlesstowerHighlightIma", "endlesstower", "SOFT_EndlessTower"},
      {"card draw", "bg2/Btns/cardDraw", "bg2/Btns/cardDrawHighlightIma", "cardDrawBut", "SOFT_CardDraw"},
      {"activity dungeons", "bg2/Btns/activity", "bg2/Btns/activityHighlightIma", "activityBut", "SOFT_StoryDungeons"},
      {"giant challenge", "bg3/Btns/superGiant", "bg3/Btns/superGiantHighlightIma", "superGiant", "SOFT_BrennorGorun"},
      {"handbook", "bg1/Btns/handbook", "bg1/Btns/HandbookHighlightIma", "handbook", ""},
  }};
  return features;
}

namespace {
using RefField = engine::Ref<engine::Transform> MainBgUI::*;
// The fields do not follow one naming pattern, so the position in this table, not the name, links
// a field to its Feature: index 4 is surveyBut, whose path in Features() ends in "search".
constexpr std::array<RefField, MainBgUI::kFeatureCount> kButtons = {
    &MainBgUI::shopBut,     &MainBgUI::guildBut,        &MainBgUI::arenaBtn,    &MainBgUI::teamBtn,
    &MainBgUI::surveyBut,   &MainBgUI::endlesstowerBut, &MainBgUI::cardDrawBut, &MainBgUI::activityBut,
    &MainBgUI::spuerGiantBtn, &MainBgUI::handbookBtn,
};
constexpr std::array<RefField, MainBgUI::kFeatureCount> kHighlights = {
    &MainBgUI::shopHighlightIma,     &MainBgUI::unionHighlightIma,        &MainBgUI::arenaHighlightIma,
    &MainBgUI::teamHighlightIma,     &MainBgUI::searchHighlightIma,       &MainBgUI::endlesstowerHighlightIma,
    &MainBgUI::cardDrawHighlightIma, &MainBgUI::activityHighlightIma,     &MainBgUI::superGiantHighlightIma,
    &MainBgUI::handbookHighlightIma,
};
}  // namespace

// Runs from both OnCreate and OnStart; the second call returns at once. The flag is set before the
// search, so a missing PanelBg is logged once and not looked for again, and all the Refs stay
// null.
void MainBgUI::Init() {
  YARV_HOTFIX_VOID("MainBgUI.Init", this);
  if (isInit) return;
  isInit = true;
  engine::Transform* bg = GetTransform()->Find(std::string(kPanelBg));
  if (!bg) {
    LogUtils::LogError("MainBgUI", "no child PanelBg; the hub has no buttons");
    return;
  }
  for (size_t i = 0; i < kFeatureCount; ++i) {
    this->*kButtons[i] = bg->Find(std::string(Features()[i].button));
    this->*kHighlights[i] = bg->Find(std::string(Features()[i].highlight));
  }
  // The dots are children of the buttons, so this has to follow the loop above. A missing button
  // gives a null dot, which the registration and the display code skip.
  auto dot = [](engine::Transform* button) { return button ? button->Find("RedDot") : nullptr; };
  guildRedDot = dot(guildBut.get());
  surveyRedDot = dot(surveyBut.get());
  cardDrawRedDot = dot(cardDrawBut.get());
  activityDungeonRedDot = dot(activityBut.get());
  spuerGiantRedDot = dot(spuerGiantBtn.get());
  handbookRedDot = dot(handbookBtn.get());
}

engine::Transform* MainBgUI::Button(Feature feature) const {
  YARV_HOTFIX("MainBgUI.Button", this, static_cast<int32_t>(feature));
  const auto i = static_cast<size_t>(feature);
  // The cast to an unsigned index lets one comparison cover both ends of the range: -1 becomes a
  // huge value, fails the test and gives null.
  return i < kFeatureCount ? (this->*kButtons[i]).get() : nullptr;
}

engine::Transform* MainBgUI::Highlight(Feature feature) const {
  YARV_HOTFIX("MainBgUI.Highlight", this, static_cast<int32_t>(feature));
  const auto i = static_cast<size_t>(feature);
  return i < kFeatureCount ? (this->*kHighlights[i]).get() : nullptr;
}

// Button and highlight get the same call and parameter, so a click on either picture does the
// same. Earlier clicks are cleared first, so calling this again does not stack handlers.
void MainBgUI::SetBtns() {
  YARV_HOTFIX_VOID("MainBgUI.SetBtns", this);
  engine::Ref<MainBgUI> self(this);
  for (size_t i = 0; i < kFeatureCount; ++i) {
    const Handler handler = kHandlers[i];
    const auto call = UIComponents::ClickCall::Lambda([self, handler](engine::SceneObject* go, Value param) {
      // The widget is reached through the Ref at click time, not through a captured this; when the
      // Ref yields null, the click does nothing.
      if (MainBgUI* bg = self.get()) (bg->*handler)(go, std::move(param));
    });
    const Value param(std::string(Features()[i].clickParam));
    for (engine::Transform* t : {Button(static_cast<Feature>(i)), Highlight(static_cast<Feature>(i))})
      if (t) UIComponents::SetClickAfterClearClick(t, call, param);
  }
}

// Without a player record the level counts as 0, so only an open level of 0 or below passes. With
// level 12 and open level 15, 12 >= 15 fails and the notice ends in "15"; at level 15 the gate
// opens. setBtnActive uses the exact opposite comparison, so grey and refused agree.
bool MainBgUI::Gate(std::string_view name) {
  YARV_HOTFIX("MainBgUI.Gate", this, std::string(name));
  const int32_t open = UIComponents::DefaultSystemOpenLevel(std::string(name));
  const auto player = ClientPlayerData::Instance()->PlayerData();
  if ((player ? player->Level : 0) >= open) return true;
  Message::Instance()->sendNotice(UIComponents::GetDescription(kLockedText) + std::to_string(open));
  return false;
}

void MainBgUI::openShopSelect(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("MainBgUI.openShopSelect", this);
  if (Gate("SOFT_Shop")) Open("ShopSelectUI");
}

// The guild id decides between two panels: an empty one, or no player record, leads to the create
// panel, anything else to the guild's own. The stored guild list is cleared before the create
// request starts; clearing afterwards could drop data the request brings in.
void MainBgUI::openGuildPanel(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("MainBgUI.openGuildPanel", this);
  if (!Gate("SOFT_Guild")) return;
  const auto player = ClientPlayerData::Instance()->PlayerData();
  if (!player || player->GuildUUID.empty()) {
    ClientGuildData::Instance()->ClearGuildListData();
    Request(UINameType::GuildCreateUI);
  } else {
    Request(UINameType::GuildUI, {Value(int32_t{1})});
  }
}

void MainBgUI::openArenaPanel(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("MainBgUI.openArenaPanel", this);
  if (Gate("SOFT_Parkour")) Open("PVPEntranceUI");
}

void MainBgUI::openTeam(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("MainBgUI.openTeam", this);
  if (Gate("SOFT_Team")) Open("MultipleTeamUI");
}

void MainBgUI::openSurveyPanel(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("MainBgUI.openSurveyPanel", this);
  if (Gate("SOFT_Search")) Request(UINameType::SurveyUI);
}

void MainBgUI::openEndlesstowerPanel(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("MainBgUI.openEndlesstowerPanel", this);
  if (Gate("SOFT_EndlessTower")) Request(UINameType::EndlessTowerUI);
}

void MainBgUI::openCardDrawPanel(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("MainBgUI.openCardDrawPanel", this);
  if (Gate("SOFT_CardDraw")) Open("CardDrawMainUI");
}

void MainBgUI::openActivityPanel(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("MainBgUI.openActivityPanel", this);
  // Arguments go by position: the empty Value holds the first place so that true arrives as the
  // second.
  if (Gate("SOFT_StoryDungeons")) Open("DailyActivitySelectUI", {Value(), Value(true)});
}

void MainBgUI::openSuperGiantChallenge(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("MainBgUI.openSuperGiantChallenge", this);
  if (Gate("SOFT_BrennorGorun")) Request(UINameType::SuperGiant);
}

// The one handler without a Gate call, matching the empty openLevel of its row in Features().
void MainBgUI::openHandbook(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("MainBgUI.openHandbook", this);
  Open("HandBookUI");
}

// Runs on enabling with an empty list and again on each PlayerLevelUp. It must be able to undo
// itself, hence the restore branch: with open level 15, a button grey at 14 gets its colour back
// at 15.
void MainBgUI::setBtnActive(Values) {
  YARV_HOTFIX_VOID("MainBgUI.setBtnActive", this);
  const auto player = ClientPlayerData::Instance()->PlayerData();
  if (!player) return;
  for (size_t i = 0; i < kFeatureCount; ++i) {
    // An empty name means never gated, so the handbook is neither greyed nor restored.
    if (Features()[i].openLevel.empty()) continue;
    engine::Transform* button = Button(static_cast<Feature>(i));
    if (!button) continue;
    if (player->Level < UIComponents::DefaultSystemOpenLevel(std::string(Features()[i].openLevel)))
      UIComponents::ImageToGray(button, true);
    else
      UIComponents::RecorverImageFromGray(button);
  }
}

// Handler of HideWithMainUI: true shows the widget and false hides it, despite the event's name. A
// first argument of another type is logged and leaves the visibility alone.
void MainBgUI::setSelfActive(Values values) {
  YARV_HOTFIX_VOID("MainBgUI.setSelfActive", this);
  if (values.empty()) return;
  const auto show = values[0].Get<bool>();
  if (!show) {
    LogUtils::LogError("MainBgUI", "HideWithMainUI: the argument is no bool; nothing changes");
    return;
  }
  Object()->SetActive(*show);
}

// A dot following several types takes one call per type, each with the type first and the dot's
// transform second; with all six dots present that makes 13 calls. Removal passes the same pairs,
// which is why both directions share this loop.
void MainBgUI::RegsiterRedDot(bool state) {
  YARV_HOTFIX_VOID("MainBgUI.RegsiterRedDot", this, state);
  auto* checks = RedDotCheckManager::Instance();
  for (const Dot& dot : Dots()) {
    engine::Transform* t = (this->*dot.field).get();
    if (!t) continue;
    for (RedDotType type : dot.types) {
      std::vector<Value> args{Value(type), Value(engine::Ref<engine::Transform>(t))};
      if (state)
        checks->RegisterRedDotChangeState(args);
      else
        checks->UnRegisterRedDotChangeState(args);
    }
  }
  // Read by OnDisable, so that dots are removed only after they were registered.
  m_dotsRegistered = state;
}

// Sets the state at the moment of enabling, since changes made while the widget was disabled did
// not reach its unregistered dots. Most dots also need their system to be open, so a locked
// feature does not beckon; the handbook has no such condition.
void MainBgUI::onCheckRedDotActive() {
  YARV_HOTFIX_VOID("MainBgUI.onCheckRedDotActive", this);
  auto* dots = ClientRedDotData::Instance();
  auto* checks = RedDotCheckManager::Instance();
  const auto on = [&](std::vector<RedDotType> types) { return dots->CheckRedDotActive(types); };
  const auto open = [&](SOFT type) { return checks->CheckSystemOpen(type); };
  using T = RedDotType;
  ShowBgPart(guildRedDot.get(), on({T::WCDT_Guild, T::WCDT_GuildWar, T::WCDT_GuildDungeonProgressReward}) && open(SOFT::SOFT_Guild));
  ShowBgPart(activityDungeonRedDot.get(), on({T::WCDT_ActivityDungeon}) && open(SOFT::SOFT_StoryDungeons));
  // Three independent sources light this dot. Card draw counts without a system check of its own,
  // while the other two count only when their own system is open: with only WCDT_GorunDraw active
  // and SOFT_GorunDraw closed, the dot stays hidden.
  ShowBgPart(cardDrawRedDot.get(), on({T::WCDT_CardDraw}) || (on({T::WCDT_GorunDraw}) && open(SOFT::SOFT_GorunDraw)) ||
                                 (on({T::WCDT_ItemDraw}) && open(SOFT::SOFT_HalidomStrengthen)));
  ShowBgPart(surveyRedDot.get(),
       open(SOFT::SOFT_Search) && on({T::WCDT_Search, T::WCDT_SearchEventPoint, T::WCDT_SearchGorunTeam}));
  ShowBgPart(spuerGiantRedDot.get(), on({T::WCDT_BrennorGorun}) && open(SOFT::SOFT_BrennorGorun));
  ShowBgPart(handbookRedDot.get(), on({T::WCDT_CardBook, T::WCDT_GorunBook}));
}

// The hot-fix key is "MainBgUI.Awake", not the method's name; OnStart and OnDestroyed differ from
// their keys in the same way.
void MainBgUI::OnCreate() {
  YARV_HOTFIX_VOID("MainBgUI.Awake", this);
  Init();
  // The delegates are kept as members because UnRegister is later given the same ones.
  m_onHide = EventCenter::EventHandler::Bind<&MainBgUI::setSelfActive>(this);
  m_onLevelUp = EventCenter::EventHandler::Bind<&MainBgUI::setBtnActive>(this);
  Object()->SetActive(false);
  // Registered here and not in OnEnable: the object has just been hidden, and a listener that
  // lived only while enabled would miss the event that shows it.
  EventCenter::Instance()->Register(EEventKey::HideWithMainUI, m_onHide);
  m_hideRegistered = true;
}

void MainBgUI::OnEnable() {
  YARV_HOTFIX_VOID("MainBgUI.OnEnable", this);
  // Guards against a second registration, which would make one level-up run setBtnActive twice.
  if (!m_levelRegistered) {
    EventCenter::Instance()->Register(EEventKey::PlayerLevelUp, m_onLevelUp);
    m_levelRegistered = true;
  }
  RegsiterRedDot(true);
  setBtnActive({});
  onCheckRedDotActive();
}

void MainBgUI::OnStart() {
  YARV_HOTFIX_VOID("MainBgUI.Start", this);
  Init();
  SetBtns();
}

void MainBgUI::OnDisable() {
  YARV_HOTFIX_VOID("MainBgUI.OnDisable", this);
  // Inited is asked first so that a teardown after the event center has gone does not call on it;
  // the flag is cleared either way.
  if (m_levelRegistered && EventCenter::Inited()) EventCenter::Instance()->UnRegister(EEventKey::PlayerLevelUp, m_onLevelUp);
  m_levelRegistered = false;
  if (m_dotsRegistered && RedDotCheckManager::Inited()) RegsiterRedDot(false);
}

void MainBgUI::OnDestroyed() {
  YARV_HOTFIX_VOID("MainBgUI.OnDestroy", this);
  if (m_hideRegistered && EventCenter::Inited()) EventCenter::Instance()->UnRegister(EEventKey::HideWithMainUI, m_onHide);
  m_hideRegistered = false;
}

}  // namespace yarv
