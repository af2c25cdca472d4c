/*
 * Shows one hero at a time: a left column with portrait, level and stage, and four tabs of which
 * at most one is filled. The current hero lives in share data that the screen hands to each tab,
 * and is mirrored into the role calculator. Build finds or adds the tabs once; OpenWindow then
 * picks hero and tab, and Refresh draws them. Arrows don't switch the hero directly: they send a
 * bus event that comes back through OnChangeHeroShow to ShowHero. The last part fills attribute
 * lines from script tables and shows a tip while a line is pressed.
 */
#include "panels/herodev/RoleUI.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "frame/XLuaManager.h"
#include "heroes/ClientCardsData.h"
#include "heroes/HandBookManager.h"
#include "heroes/RedDotCheckManager.h"
#include "panels/herodev/RoleUIBreach.h"
#include "panels/herodev/RoleUILevelUp.h"
#include "panels/herodev/RoleUISkill.h"
#include "panels/herodev/RoleUIStarUp.h"
#include "panels/herodev/RoleUIStartUpEffect.h"
#include "session/ClientPlayerData.h"
#include "session/TimeInvokeManager.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/PushListener.h"
#include "ui/widgets/controls/ToggleWidgets.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(RoleUI);

namespace {

constexpr std::string_view kTag = "RoleUI";

// A transform can be destroyed while a pointer to it is still held, so null alone is not a
// sufficient test.
bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// Does nothing for a null or destroyed transform, which lets callers pass the result of a Find
// directly.
void Show(engine::Transform* t, bool on) {
  if (Live(t)) t->Object()->SetActive(on);
}

// Gives null when the table is not there; callers test the row before reading it.
DataBase::cards::Row CardRow(int32_t id) {
  auto* table = DataBase::cards::Instance();
  return table ? table->GetData(id) : nullptr;
}

// The quality word and badge of a `cards` row's Qualifications; empty outside 1 to 4.
std::string QualityWord(int32_t q) {
  // Qualities count from 1 and the array from 0, so quality 1 reads entry 0. Without the lower
  // bound, 0 would turn into a huge size_t index.
  if (q < 1 || q > static_cast<int32_t>(HandBookManager::qualityArray.size())) return {};
  return std::string(HandBookManager::qualityArray[static_cast<size_t>(q - 1)]);
}
std::string SsrWord(int32_t q) {
  if (q < 1 || q > static_cast<int32_t>(HandBookManager::ssrArray.size())) return {};
  return std::string(HandBookManager::ssrArray[static_cast<size_t>(q - 1)]);
}

// Gives 0 without player data, so a function with an open level above 0 counts as closed.
int32_t PlayerLevel() {
  auto* players = ClientPlayerData::Instance();
  const auto player = players ? players->PlayerData() : nullptr;
  return player ? player->Level : 0;
}

// Scales x and y alike and keeps z at 1. Without a RectTransform only the scale is applied.
void Place(engine::Transform* t, engine::Vec2 pos, float scale) {
  if (!Live(t)) return;
  if (auto* rect = t->Object()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition(pos);
  t->SetLocalScale({scale, scale, 1});
}

void OpenByName(std::string_view name, std::vector<Value> args) {
  if (auto* ui = YarvGame::UIManager::Instance()) ui->GetAsync(std::string(name), nullptr, true, false, std::move(args));
}

// Gives null before the bus exists and after it is destroyed. Unregistering can run during
// teardown, so each caller tests the result.
EventCenter* Bus() { return EventCenter::Inited() && !EventCenter::Destroyed() ? EventCenter::Instance() : nullptr; }

}  // namespace

// ---- RoleUITab ----

void RoleUITab::CacheCompnents(std::shared_ptr<RoleUIShareData> data) {
  YARV_HOTFIX_VOID("RoleUITab.CacheCompnents", this, data);
  // The tabs hold the same share data as the screen, so a hero written by one is seen by the
  // others.
  mShareData = std::move(data);
}
void RoleUITab::OpenWindow() { YARV_HOTFIX_VOID("RoleUITab.OpenWindow", this); }
void RoleUITab::RegisterEvent() {
  YARV_HOTFIX_VOID("RoleUITab.RegisterEvent", this);
  // The flag lets OnDestroyed tell whether the tab still has to unregister; UnRegisterEvent clears
  // it, so the work is not done twice.
  m_registered = true;
}
void RoleUITab::UnRegisterEvent() {
  YARV_HOTFIX_VOID("RoleUITab.UnRegisterEvent", this);
  m_registered = false;
}
void RoleUITab::CloseWindow() { YARV_HOTFIX_VOID("RoleUITab.CloseWindow", this); }
void RoleUITab::refreshSelf(Values value) { YARV_HOTFIX_VOID("RoleUITab.refreshSelf", this, value); }
// Writes to the shared data, not to a copy of the tab's own. ShowHero has already stored the same
// hero there, so this leaves the value unchanged when it comes from the screen.
void RoleUITab::OnChangeHeroShow(std::shared_ptr<Card> card) {
  YARV_HOTFIX_VOID("RoleUITab.OnChangeHeroShow", this, card);
  if (mShareData) mShareData->mCurCard = std::move(card);
}
void RoleUITab::Fill(bool isChangeRole) { YARV_HOTFIX_VOID("RoleUITab.Fill", this, isChangeRole); }

void RoleUITab::OnDestroyed() {
  YARV_HOTFIX_VOID("RoleUITab.OnDestroyed", this);
  // Comes before the base teardown, so a tab destroyed while its screen is open leaves no handler
  // behind.
  if (m_registered) UnRegisterEvent();
  GameMonoBehaviour::OnDestroyed();
}

// ---- RoleUI ----

bool RoleUI::OpenWithRoster() {
  YARV_HOTFIX("RoleUI.OpenWithRoster");
  auto* cards = ClientCardsData::Instance();
  const CardList owned = cards ? cards->GetRoleCards() : CardList{};
  if (owned.empty()) {
    Message::Instance()->sendNotice(std::string(kNoCard));
    return false;
  }
  auto* calc = ClientRoleSyatemManeger::Instance();
  calc->SetSortCardList(ClientRoleSyatemManeger::CardSortType::Default, owned);
  const auto& sorted = calc->GetSortCardList();
  auto* ui = YarvGame::UIManager::Instance();
  if (!ui) return false;
  // The hero travels as a window parameter, not as an argument, and must be stored before the
  // opening because OpenWindow reads it from there. If the sorted list is empty, the first owned
  // hero stands in.
  ui->SetUIParam(std::string(kWindowName), {Value(sorted.empty() ? owned.front() : sorted.front())});
  OpenByName(kWindowName, {});
  return true;
}

void RoleUI::OnCreate() {
  YARV_HOTFIX_VOID("RoleUI.OnCreate", this);
  UIBase::OnCreate();
  Build();
}

void RoleUI::OnDestroyed() {
  YARV_HOTFIX_VOID("RoleUI.OnDestroyed", this);
  // Only needed when the screen is destroyed without having been unregistered; otherwise the bus
  // and the timer would keep handlers bound to a dead object.
  if (m_registered) UnRegisterEvent();
  m_uiHelper.UnloadImages();
  UIBase::OnDestroyed();
}

// Null when the root is gone or the path doesn't exist. The const_cast is there only to call
// GetTransform from a const method.
engine::Transform* RoleUI::At(std::string_view path) const {
  YARV_HOTFIX("RoleUI.At", this, path);
  engine::Transform* root = const_cast<RoleUI*>(this)->GetTransform();
  return Live(root) ? root->Find(path) : nullptr;
}

void RoleUI::Build() {
  YARV_HOTFIX_VOID("RoleUI.Build", this);
  // Building once is enough: the references are kept, and a second pass would only repeat the
  // lookups and bindings.
  if (m_built) return;
  m_built = true;
  mShareData->mRoleUI = engine::Ref<RoleUI>(this);
  mShareData->mAttributeTips = engine::Ref<engine::Transform>(At("logicNode/right/tips"));
  if (!At("logicNode")) LogUtils::LogError(kTag, "the panel has no \"logicNode\"; it shows nothing");

  if (engine::Transform* left = At("logicNode/left/toLeft"))
    UIComponents::SetClickAfterClearClick(left, UIComponents::ClickCall::Bind<&RoleUI::ToLeftRole>(this), Value());
  if (engine::Transform* right = At("logicNode/left/toRight"))
    UIComponents::SetClickAfterClearClick(right, UIComponents::ClickCall::Bind<&RoleUI::ToRightRole>(this), Value());

  mToggleGroup = engine::Ref<engine::Transform>(At("logicNode/right/toggleGroup"));
  if (engine::Transform* group = mToggleGroup.get()) {
    // The index travels with both callbacks and is the tab number used throughout: 0 level-up, 1
    // stage, 2 skill, 3 star-up. mTabObjects, TabOf and the order of the red dots rely on the same
    // numbering.
    for (int32_t i = 0; i < 4; ++i)
      UIComponents::SetToggleCallBack(group, i, UIComponents::ToggleCall::Bind<&RoleUI::ChangePanel>(this), Value(i),
                                      UIComponents::ToggleCall::Bind<&RoleUI::HidePanel>(this), Value(i));
  } else {
    LogUtils::LogError(kTag, "the panel has no \"logicNode/right/toggleGroup\"; no tab can be chosen");
  }

  for (size_t i = 0; i < kTabPaths.size(); ++i) mTabObjects[i] = engine::Ref<engine::Transform>(At(kTabPaths[i]));
  // The tabs and the result effect are added when the template has none.
  if (engine::Transform* levelUp = mTabObjects[0].get()) {
    // This tab is looked up by its concrete type because the share data keeps it as a
    // RoleUILevelUp. For the other three, a RoleUITab component of another kind is accepted if the
    // template has one.
    auto* tab = levelUp->Object()->GetComponent<RoleUILevelUp>();
    if (!tab) tab = levelUp->Object()->AddComponent<RoleUILevelUp>();
    mShareData->mRoleUILevelUp = engine::Ref<RoleUILevelUp>(tab);
  }
  // Reads the component back through the base type. It must run after the matching AddComponent,
  // or a tab that was just added would be missed.
  const auto found = [this](size_t i) {
    engine::Transform* t = mTabObjects[i].get();
    return engine::Ref<RoleUITab>(t ? t->Object()->GetComponent<RoleUITab>() : nullptr);
  };
  if (engine::Transform* breach = mTabObjects[1].get(); breach && !breach->Object()->GetComponent<RoleUITab>())
    breach->Object()->AddComponent<RoleUIBreach>();
  mShareData->mRoleUIStage = found(1);
  if (engine::Transform* skill = mTabObjects[2].get(); skill && !skill->Object()->GetComponent<RoleUITab>())
    skill->Object()->AddComponent<RoleUISkill>();
  mShareData->mRoleUISkill = found(2);
  if (engine::Transform* star = mTabObjects[3].get(); star && !star->Object()->GetComponent<RoleUITab>())
    star->Object()->AddComponent<RoleUIStarUp>();
  mShareData->mRoleUIStarUp = found(3);
  if (engine::Transform* effect = At("logicNode/UpgradeStar")) {
    auto* e = effect->Object()->GetComponent<RoleUIStartUpEffect>();
    if (!e) e = effect->Object()->AddComponent<RoleUIStartUpEffect>();
    mShareData->mRoleUIStartUpEffect = engine::Ref<RoleUIStartUpEffect>(e);
  }
  // The share data goes out only after its tab and effect references are set, so a tab can already
  // find its siblings while it caches. The cast gives the list a single element type.
  for (RoleUITab* tab : {static_cast<RoleUITab*>(mShareData->mRoleUILevelUp.get()), mShareData->mRoleUIStage.get(),
                         mShareData->mRoleUISkill.get(), mShareData->mRoleUIStarUp.get()})
    if (tab) tab->CacheCompnents(mShareData);
  if (RoleUIStartUpEffect* effect = mShareData->mRoleUIStartUpEffect.get()) effect->CacheCompnents(mShareData);
}

// The order is stage, level-up, skill, star-up, which is not the order of the tab indexes: use
// TabOf to turn an index into a tab. The list is built anew on each call and skips tabs that are
// missing, so callers need no null test.
std::vector<RoleUITab*> RoleUI::TabsInOrder() const {
  YARV_HOTFIX_AS(std::vector<RoleUITab*>, "RoleUI.TabsInOrder", this);
  std::vector<RoleUITab*> out;
  for (RoleUITab* tab : {mShareData->mRoleUIStage.get(), static_cast<RoleUITab*>(mShareData->mRoleUILevelUp.get()),
                         mShareData->mRoleUISkill.get(), mShareData->mRoleUIStarUp.get()})
    if (tab) out.push_back(tab);
  return out;
}

RoleUITab* RoleUI::TabOf(int32_t index) const {
  YARV_HOTFIX("RoleUI.TabOf", this, index);
  switch (index) {
    case 0: return mShareData->mRoleUILevelUp.get();
    case 1: return mShareData->mRoleUIStage.get();
    case 2: return mShareData->mRoleUISkill.get();
    case 3: return mShareData->mRoleUIStarUp.get();
    default: return nullptr;
  }
}

// Each handler registered here needs its counterpart in UnRegisterEvent. The flag is set even
// without a bus, because the tabs are registered in any case.
void RoleUI::RegisterEvent() {
  YARV_HOTFIX_VOID("RoleUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  if (EventCenter* bus = Bus()) {
    bus->Register(EEventKey::OnChangeHeroShow, EventCenter::EventHandler::Bind<&RoleUI::OnChangeHeroShow>(this));
    bus->Register(EEventKey::OnCardRefresh, EventCenter::EventHandler::Bind<&RoleUI::refreshSelf>(this));
    bus->Register(EEventKey::GorunInheritSelectToGorunInherit,
                  EventCenter::EventHandler::Bind<&RoleUI::GorunInheritSelectToGorunInherit>(this));
    bus->Register(EEventKey::OnTeamSlotInfoGot, EventCenter::EventHandler::Bind<&RoleUI::onTeamSlotInfoGot>(this));
  }
  m_registered = true;
  for (RoleUITab* tab : TabsInOrder()) tab->RegisterEvent();
}

// The handlers are bound again from the same method and object, which is how the bus recognises
// the ones to remove.
void RoleUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("RoleUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  if (EventCenter* bus = Bus()) {
    bus->UnRegister(EEventKey::OnChangeHeroShow, EventCenter::EventHandler::Bind<&RoleUI::OnChangeHeroShow>(this));
    bus->UnRegister(EEventKey::OnCardRefresh, EventCenter::EventHandler::Bind<&RoleUI::refreshSelf>(this));
    bus->UnRegister(EEventKey::GorunInheritSelectToGorunInherit,
                    EventCenter::EventHandler::Bind<&RoleUI::GorunInheritSelectToGorunInherit>(this));
    bus->UnRegister(EEventKey::OnTeamSlotInfoGot, EventCenter::EventHandler::Bind<&RoleUI::onTeamSlotInfoGot>(this));
  }
  m_registered = false;
  for (RoleUITab* tab : TabsInOrder()) tab->UnRegisterEvent();
  // refreshSelf may have left a delayed redraw of the left column waiting. Removing it here keeps
  // the timer from calling a screen that has stopped listening.
  if (YarvGame::TimeInvokeManager::Inited())
    YarvGame::TimeInvokeManager::Instance()->UnRegInvokeEvent(engine::Delegate<>::Bind<&RoleUI::SetLeftHeroInfo>(this));
}

// Chooses the hero in this order: the window parameter, the hero kept from the last opening, the
// first in the list. A parameter that holds no hero clears the kept one, so the list decides.
void RoleUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("RoleUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  for (auto& tab : mTabObjects) Show(tab.get(), false);
  // Every tab object is hidden now, so none is shown.
  mCurCardPanelType = PanelType::None;

  auto* calc = ClientRoleSyatemManeger::Instance();
  mCardList = calc->SortCacheCardList(ClientRoleSyatemManeger::CardSortType::Default);
  // An empty cached list means nothing has been sorted yet or nothing is owned; the list is then
  // built from the owned heroes, which may leave it empty as well.
  if (mCardList.empty()) {
    auto* cards = ClientCardsData::Instance();
    mCardList = calc->SetSortCardList(ClientRoleSyatemManeger::CardSortType::Default,
                                      cards ? cards->GetRoleCards() : CardList{});
  }

  auto* ui = YarvGame::UIManager::Instance();
  int32_t index = 0;
  if (ui) {
    const auto jump = ui->GetUIParam(std::string(kJumpIndexParam));
    if (!jump.empty())
      if (const auto i = jump.front().Get<int32_t>()) index = *i;
    const auto given = ui->GetUIParam(std::string(kWindowName));
    if (!given.empty()) {
      mShareData->mCurCard = given.front().Get<std::shared_ptr<Card>>().value_or(nullptr);
      if (!mShareData->mCurCard) LogUtils::LogError(kTag, "the \"RoleUI\" parameter holds no hero");
      // A given hero overrides the jump index: with a jump to 2 and a hero parameter, the screen
      // opens on tab 0.
      index = 0;
    }
  }
  if (!mShareData->mCurCard && !mCardList.empty()) mShareData->mCurCard = mCardList.front();
  if (!mShareData->mCurCard) LogUtils::LogError(kTag, "the player owns no hero; the screen shows none");
  // The calculator keeps its own current hero, so the two have to be set together, here as in
  // ShowHero.
  calc->mCurCard = mShareData->mCurCard;

  if (engine::Transform* group = mToggleGroup.get()) {
    // The hero must be stored before this step, because the toggle's callback runs ChangePanel,
    // which fills the chosen tab at once.
    UIComponents::SetToggleIndex(group, index);
    // A toggle that was on already raised no callback: show its tab all the same.
    if (mCurCardPanelType == PanelType::None)
      if (auto* toggles = group->Object()->GetComponent<YarvGame::UI::NewToggleGroup>())
        if (index >= 0 && static_cast<size_t>(index) < toggles->m_childsTogglesList.size())
          if (auto* item = toggles->m_childsTogglesList[static_cast<size_t>(index)].get(); item && item->Active())
            ChangePanel(item->GetTransform(), Value(index));
  }

  // -1 stands for no hero, since a level of 0 could not be told apart from a real value.
  calc->mCurLevelForEffect = mShareData->mCurCard ? mShareData->mCurCard->Level : -1;
  // The parameter is used up. If it stayed, the next opening would find it again, return to this
  // hero and force tab 0.
  if (ui) ui->SetUIParam(std::string(kWindowName), {});
  for (RoleUITab* tab : TabsInOrder()) tab->OpenWindow();
  Refresh();
}

// Redraws for the same hero: `false` tells the visible tab that the role has not changed, whereas
// ShowHero passes `true`.
void RoleUI::Refresh() {
  YARV_HOTFIX_VOID("RoleUI.Refresh", this);
  UIBase::Refresh();
  SetLeftHeroInfo();
  SetFunctionOpen();
  UpdatePanel(false);
}

void RoleUI::CloseWindow() {
  YARV_HOTFIX_VOID("RoleUI.CloseWindow", this);
  UIBase::CloseWindow();
  for (RoleUITab* tab : TabsInOrder()) tab->CloseWindow();
  // Resets the calculator after the tabs have closed, so their own closing steps still see its
  // state.
  ClientRoleSyatemManeger::Instance()->RevertData();
  m_uiHelper.UnloadImages();
}

void RoleUI::FillTab(int32_t index, bool isChangeRole) {
  YARV_HOTFIX_VOID("RoleUI.FillTab", this, index, isChangeRole);
  if (RoleUITab* tab = TabOf(index)) tab->Fill(isChangeRole);
}

// Shows a tab and fills it. Choosing the tab that is already current returns early, which is why
// OpenWindow first resets the current tab to None.
void RoleUI::ChangePanel(engine::Transform* toggle, Value index) {
  YARV_HOTFIX_VOID("RoleUI.ChangePanel", this, toggle, index);
  // A parameter that is no integer becomes -1, which matches no tab object, so nothing is shown or
  // filled for it.
  const int32_t i = index.Get<int32_t>().value_or(-1);
  if (i == static_cast<int32_t>(mCurCardPanelType)) return;
  // Sent before the switch with -1 and false, so a skill tip of the tab being left does not stay
  // over the next one.
  if (EventCenter* bus = Bus()) bus->SendNotify(EEventKey::ShowSkillTips, {Value(-1), Value(false)});
  mCurCardPanelType = static_cast<PanelType>(i);
  if (i >= 0 && i < 4) {
    Show(mTabObjects[static_cast<size_t>(i)].get(), true);
    FillTab(i, false);
    if (Live(toggle)) Show(toggle->Find("light"), true);
  }
}

void RoleUI::HidePanel(engine::Transform* toggle, Value index) {
  YARV_HOTFIX_VOID("RoleUI.HidePanel", this, toggle, index);
  const int32_t i = index.Get<int32_t>().value_or(-1);
  if (i >= 0 && i < 4) Show(mTabObjects[static_cast<size_t>(i)].get(), false);
  // Clears the current tab only if it is the one being hidden. Switching from 0 to 2 therefore
  // works in either callback order: if ChangePanel(2) came first, HidePanel(0) hides tab 0 and
  // leaves 2 current.
  if (i == static_cast<int32_t>(mCurCardPanelType)) mCurCardPanelType = PanelType::None;
  if (Live(toggle)) Show(toggle->Find("light"), false);
}

// Fills only the visible tab; a hidden one is filled by ChangePanel when it is chosen. The dots
// are checked for all four, since they sit outside the tabs' content.
void RoleUI::UpdatePanel(bool isChangeRole) {
  YARV_HOTFIX_VOID("RoleUI.UpdatePanel", this, isChangeRole);
  const int32_t shown = static_cast<int32_t>(mCurCardPanelType);
  if (shown >= 0 && shown < 4) FillTab(shown, isChangeRole);
  CheckRedDot();
}

void RoleUI::SetFunctionOpen() {
  YARV_HOTFIX_VOID("RoleUI.SetFunctionOpen", this);
  // Child 1 is the toggle of the stage tab; it appears once the player's level reaches the open
  // level. For an open level of 10, level 9 hides it and level 10 shows it.
  if (engine::Transform* group = mToggleGroup.get(); group && group->ChildCount() > 1)
    Show(group->Child(1), PlayerLevel() >= UIComponents::DefaultSystemOpenLevel("SOFT_CardTrain"));
  Show(At("logicNode/bind"), false);
}

void RoleUI::CheckRedDot() {
  YARV_HOTFIX_VOID("RoleUI.CheckRedDot", this);
  const auto& card = mShareData->mCurCard;
  auto* checks = RedDotCheckManager::Instance();
  // The order must match kRedDotPaths, and so the tab indexes. The second and fourth checks have
  // similar names but belong to stage and star-up. Without a hero each entry is false, which puts
  // all four dots out.
  const bool dots[4] = {
      card && checks->CheckCardUpgradeLevel(card),
      card && checks->CheckCardUpgradeStar(card, true),
      card && checks->CheckCardSkillLevelUp(card),
      card && checks->CheckCardUpStar(card),
  };
  for (size_t i = 0; i < kRedDotPaths.size(); ++i) Show(At(kRedDotPaths[i]), dots[i]);
}

// Reads "x,y,scale,x,y,scale", portrait first and shadow second: "10,20,1.5,30,40,2" puts the
// portrait at (10, 20) with scale 1.5 and the shadow at (30, 40) with scale 2. Empty text gives
// the defaults, while a wrong count or a bad number gives nullopt, so a half-read placement is
// never used.
std::optional<RoleUI::Placement> RoleUI::PlacementOf(const std::string& ruiPosition) {
  YARV_HOTFIX_AS(std::optional<Placement>, "RoleUI.PlacementOf", ruiPosition);
  Placement p{kDefaultPortrait, 1, kDefaultShadow, 1};
  if (ruiPosition.empty()) return p;
  const auto parts = UIComponents::SplitString(ruiPosition, ",");
  if (parts.size() != 6) return std::nullopt;
  float v[6];
  for (size_t i = 0; i < 6; ++i) {
    std::string_view s = parts[i];
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    // The number must take up the whole part: blanks around it were cut off above, but "1.5x" is
    // refused.
    const auto r = InvariantFromChars(s.data(), s.data() + s.size(), v[i]);
    if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  }
  return Placement{{v[0], v[1]}, v[2], {v[3], v[4]}, v[5]};
}

// Redraws the left column from the shared hero. It takes no arguments because it also serves as
// the delayed callback of refreshSelf, so the hero is whichever one is current when the timer
// fires. Without a hero or a row, the column stays as it was.
void RoleUI::SetLeftHeroInfo() {
  YARV_HOTFIX_VOID("RoleUI.SetLeftHeroInfo", this);
  // Holds its own share of the hero, so the object lives through the whole redraw even if the
  // shared entry changes.
  const auto card = mShareData->mCurCard;
  if (!card) return;
  const auto row = CardRow(card->ID);
  if (!row) {
    LogUtils::LogError(kTag, "no cards row for hero " + std::to_string(card->ID) + "; the left column stays as it was");
    return;
  }
  UIComponents::SetStarNum(At("logicNode/left/heroInfo/stars"), card->Star);
  UIComponents::SetHeroNameWithQuality(At("logicNode/left/heroInfo/name"), At("logicNode/left/heroInfo/subName"),
                                       card->ID);
  const std::string word = QualityWord(row->Qualifications);
  if (word.empty())
    LogUtils::LogError(kTag, "hero " + std::to_string(card->ID) + " has no quality 1 to 4; its quality art stays");
  else {
    m_uiHelper.SetImageByName(At("logicNode/left/heroInfo/ssr"), "ui/NewCard/" + SsrWord(row->Qualifications));
    m_uiHelper.SetImageByName(At("logicNode/left/heroInfo/quality"), "ui/NewCard/" + word + "qizhi");
  }
  if (engine::Transform* type = At("logicNode/left/heroInfo/type")) {
    m_uiHelper.SetImageByName(type, UIComponents::GetCardTypeImageName(row->Type));
    UIComponents::SetRoleTypePushInfo(type, row->Type, &m_uiHelper);
  }
  engine::Transform* lv = At("logicNode/left/heroInfo/lv");
  engine::Transform* lvItem = At("logicNode/left/heroInfo/lv/item");
  if (lv && lvItem) m_uiHelper.SetCustomFont(card->Level, lvItem, lv, "ui/NewCard/", "");
  engine::Transform* power = At("logicNode/left/heroInfo/power/powerGroup");
  engine::Transform* powerItem = At("logicNode/left/heroInfo/power/powerGroup/item");
  // These digits show the hero's BattlePointSelfOnly, while SetCardPower below is given
  // BattlePoint; the two values are not interchangeable.
  if (power && powerItem) m_uiHelper.SetCustomFont(card->BattlePointSelfOnly, powerItem, power, "ui/NewCard/power/", "pwImg");

  engine::Transform* portrait = At("logicNode/left/charactor/bigIcon");
  engine::Transform* shadow = At("logicNode/left/charactor/shadow");
  // Portrait and shadow use the same picture and differ only in position and scale.
  m_uiHelper.SetImageByName(portrait, "cardHalf/" + row->ModelPath);
  m_uiHelper.SetImageByName(shadow, "cardHalf/" + row->ModelPath);
  auto placement = PlacementOf(row->RUIpostion);
  if (!placement) {
    LogUtils::LogError(kTag, "hero " + std::to_string(card->ID) + ": RUIpostion \"" + row->RUIpostion +
                                 "\" is not six numbers; the portrait takes the default place");
    // Empty text always yields a placement, so the dereferences below are valid after a failed
    // parse too.
    placement = PlacementOf("");
  }
  Place(portrait, placement->portrait, placement->portraitScale);
  Place(shadow, placement->shadow, placement->shadowScale);

  engine::Transform* stage = At("logicNode/left/heroInfo/stage");
  engine::Transform* stageItem = At("logicNode/left/heroInfo/stage/item");
  Show(stage, true);
  Show(stageItem, true);
  // Stages are shown from 1 while UpgradeLevel counts from 0: level 0 appears as stage 1, level 3
  // as stage 4.
  if (stage && stageItem)
    m_uiHelper.SetStageCustomFont(card->UpgradeLevel + 1, stageItem, stage, "ui/NewCard/romannumerals/");
  UIComponents::SetCardPower(card->ID, card->BattlePoint, false);
  SetLeftDownRoleInfo();
}

// Fills the small hero card with the same star, level and stage rules as the column above. It
// makes its own checks for hero and row but stays silent, since SetLeftHeroInfo has already logged
// a missing row.
void RoleUI::SetLeftDownRoleInfo() {
  YARV_HOTFIX_VOID("RoleUI.SetLeftDownRoleInfo", this);
  const auto card = mShareData->mCurCard;
  if (!card) return;
  const auto row = CardRow(card->ID);
  if (!row) return;
  engine::Transform* info = At("logicNode/left/roleInfo");
  if (!info) return;
  m_uiHelper.SetImageByName(info->Find("hero"), row->CardIcon);
  const std::string word = QualityWord(row->Qualifications);
  if (!word.empty()) m_uiHelper.SetImageByName(info->Find("quality"), "ui/NewCard/head/" + word);
  UIComponents::SetStarNum(info->Find("stars"), card->Star);
  UIComponents::SetHeroNameWithQuality(info->Find("name"), info->Find("subName"), card->ID);
  engine::Transform* lv = info->Find("lv");
  engine::Transform* lvItem = info->Find("lv/item");
  if (lv && lvItem) m_uiHelper.SetCustomFont(card->Level, lvItem, lv, "ui/NewCard/", "");
  engine::Transform* stage = info->Find("stage");
  engine::Transform* stageItem = info->Find("stage/item");
  Show(stage, true);
  Show(stageItem, true);
  Show(info->Find("stagelabel"), true);
  if (stage && stageItem)
    m_uiHelper.SetStageCustomFont(card->UpgradeLevel + 1, stageItem, stage, "ui/NewCard/romannumerals/");
}

// Finds the neighbour in the calculator's sorted list, so the arrows follow the order last sorted
// there, not the list taken at opening. A hero that is not in that list makes the arrows do
// nothing.
void RoleUI::SendArrow(int step) {
  YARV_HOTFIX_VOID("RoleUI.SendArrow", this, step);
  const auto& card = mShareData->mCurCard;
  if (!card) return;
  const CardList& list = ClientRoleSyatemManeger::Instance()->GetSortCardList();
  // Heroes are compared by Index, so a different object for the same hero still matches.
  const auto it =
      std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<Card>& c) { return c && c->Index == card->Index; });
  if (it == list.end()) return;
  const auto n = static_cast<std::ptrdiff_t>(list.size());
  // Adding n keeps the left operand from going negative, as % would keep the sign. With 5 heroes,
  // a step of -1 from 0 gives 4 and a step of +1 from 4 gives 0; a single hero leads back to
  // itself.
  const std::ptrdiff_t at = ((it - list.begin()) + step + n) % n;
  if (EventCenter* bus = Bus()) bus->SendNotify(EEventKey::OnChangeHeroShow, {Value(list[static_cast<size_t>(at)])});
}

void RoleUI::ToLeftRole(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("RoleUI.ToLeftRole", this, go, param);
  SendArrow(-1);
}

void RoleUI::ToRightRole(engine::SceneObject* go, Value param) {
  YARV_HOTFIX_VOID("RoleUI.ToRightRole", this, go, param);
  SendArrow(1);
}

// Stores the hero first, then tells the tabs, and redraws last, so each step sees the new hero.
// With a null hero the left column keeps its old content, because SetLeftHeroInfo returns early,
// and the dots go out.
void RoleUI::ShowHero(std::shared_ptr<Card> card) {
  YARV_HOTFIX_VOID("RoleUI.ShowHero", this, card);
  mShareData->mCurCard = card;
  auto* calc = ClientRoleSyatemManeger::Instance();
  calc->mCurCard = card;
  calc->mCurLevelForEffect = card ? card->Level : -1;
  for (RoleUITab* tab : TabsInOrder()) tab->OnChangeHeroShow(card);
  SetLeftHeroInfo();
  SetFunctionOpen();
  UpdatePanel(true);
}

// Takes the hero from the first argument. An empty or wrong argument is logged and still passed on
// as null, so the current hero is cleared, not kept.
void RoleUI::OnChangeHeroShow(Values values) {
  YARV_HOTFIX_VOID("RoleUI.OnChangeHeroShow", this, values);
  if (EventCenter* bus = Bus()) bus->SendNotify(EEventKey::ShowSkillTips, {Value(-1), Value(false)});
  std::shared_ptr<Card> card = values.empty() ? nullptr : values[0].Get<std::shared_ptr<Card>>().value_or(nullptr);
  if (!card) LogUtils::LogError(kTag, "OnChangeHeroShow: the first argument is no hero; the screen shows none");
  ShowHero(std::move(card));
}

// Reacts to changed data of the heroes. All tabs get the event, hidden ones too, but only the
// visible one is filled again.
void RoleUI::refreshSelf(Values values) {
  YARV_HOTFIX_VOID("RoleUI.refreshSelf", this, values);
  for (RoleUITab* tab : {static_cast<RoleUITab*>(mShareData->mRoleUILevelUp.get()), mShareData->mRoleUIStarUp.get(),
                         mShareData->mRoleUIStage.get(), mShareData->mRoleUISkill.get()})
    if (tab) tab->refreshSelf(values);
  UpdatePanel(false);
  // The left column follows after a delay, unlike the tab, which was filled just above.
  if (auto* timers = YarvGame::TimeInvokeManager::Instance())
    timers->RegInvokeEvent(engine::Delegate<>::Bind<&RoleUI::SetLeftHeroInfo>(this), kLeftRefreshDelay);
  const auto& card = mShareData->mCurCard;
  if (!card) return;
  if (EventCenter* bus = Bus()) bus->SendNotify(EEventKey::RefreshCardItem, {Value(card)});
  // The last argument is true here and false in SetLeftHeroInfo: this call reports a change of
  // data, the other a plain redraw.
  UIComponents::SetCardPower(card->ID, card->BattlePoint, true);
}

// The result window needs a current hero, but the team slots are requested either way.
void RoleUI::GorunInheritSelectToGorunInherit(Values values) {
  YARV_HOTFIX_VOID("RoleUI.GorunInheritSelectToGorunInherit", this, values);
  const auto& card = mShareData->mCurCard;
  if (card) OpenByName(kBindResultName, {Value(card->Index)});
  if (EventCenter* bus = Bus()) bus->SendNotify(EEventKey::RequireTeamSlotInfo);
}

void RoleUI::onTeamSlotInfoGot(Values values) { YARV_HOTFIX_VOID("RoleUI.onTeamSlotInfoGot", this, values); }

void RoleUI::LevelUp(engine::SceneObject* go, Value param) { YARV_HOTFIX_VOID("RoleUI.LevelUp", this, go, param); }

void RoleUI::SetBindInfo() {
  YARV_HOTFIX_VOID("RoleUI.SetBindInfo", this);
  engine::Transform* box = At("logicNode/bind");
  engine::Transform* icon = box ? box->Find("icon") : nullptr;
  if (!icon) {
    LogUtils::LogError(kTag, "SetBindInfo: the panel has no \"logicNode/bind/icon\"");
    return;
  }
  // Cleared before any of the early returns, so a box that ends up empty doesn't keep the click or
  // the press info of the hero shown before.
  UIComponents::ClearClick(icon);
  UIComponents::ClearCardBrotherPushInfo(icon);
  engine::Transform* attr = icon->Find("attr");
  engine::Transform* qualityDi = box->Find("qualityDi");
  const auto card = mShareData->mCurCard;
  const auto emptySlot = [&] {
    Show(attr, false);
    Show(qualityDi, false);
    m_uiHelper.SetImageByName(icon, std::string(kEmptySlotImage));
  };
  if (!card) {
    emptySlot();
    return;
  }
  const int32_t brother = card->BrotherIndex();
  // -1 means that no giant is bound. Only this case makes the empty slot clickable, to choose one;
  // without a hero, or with a giant the player does not own, the slot has no click.
  if (brother == -1) {
    emptySlot();
    // The hero is captured by value, so the click passes the one the box was drawn for, even if
    // the screen has moved on.
    UIComponents::SetClickAfterClearClick(
        icon, UIComponents::ClickCall::Lambda([card](engine::SceneObject*, Value) { OpenByName(kBindSelectName, {Value(card)}); }),
        Value());
    return;
  }
  std::shared_ptr<Card> giant;
  if (auto* cards = ClientCardsData::Instance())
    for (const auto& g : cards->GetGorunCards())
      if (g && g->Index == brother) giant = g;
  if (!giant) {
    LogUtils::LogError(kTag, "hero " + std::to_string(card->Index) + " is bound to giant " + std::to_string(brother) +
                                 ", which the player does not own; the box shows the empty slot");
    emptySlot();
    return;
  }
  UIComponents::SetCardBrotherPushInfo(icon, brother, &m_uiHelper);
  Show(attr, true);
  Show(qualityDi, true);
  // A giant without a row still gets its level digits and its "+" number; only the pictures are
  // left as they were.
  const auto row = CardRow(giant->ID);
  const std::string word = row ? QualityWord(row->Qualifications) : std::string();
  if (!word.empty()) {
    m_uiHelper.SetImageByName(qualityDi, "ui/NewCard/head/" + word);
    m_uiHelper.SetImageByName(icon->Find("attr/quality"), "ui/NewCard/" + word + "qizhi");
  }
  if (row) {
    m_uiHelper.SetImageByName(icon, row->CardIcon);
    m_uiHelper.SetImageByName(icon->Find("attr/type"), UIComponents::GetCardTypeImageName(row->Type));
  }
  UIComponents::SetUIText(icon->Find("attr/except/except/Text"), "+" + std::to_string(giant->UpgradeLevel));
  engine::Transform* lv = icon->Find("attr/lv");
  engine::Transform* lvItem = icon->Find("attr/lv/item");
  if (lv && lvItem) m_uiHelper.SetCustomFont(giant->Level, lvItem, lv, "ui/NewCard/", "");
}

// Makes a reward cell's icon open the window for that material. The numbers are copied out of the
// reward, because the click can come after the reference has ended.
void RoleUI::DefaultSetRewardsCallBack(engine::Transform* item, const Reward& reward) {
  YARV_HOTFIX_VOID("RoleUI.DefaultSetRewardsCallBack", item, reward);
  engine::Transform* icon = Live(item) ? item->Find("Icon") : nullptr;
  if (!icon) {
    LogUtils::LogError(kTag, "DefaultSetRewardsCallBack: the cell has no \"Icon\"; it opens nothing");
    return;
  }
  const int32_t type = reward.Type, value = reward.Value;
  // Counted now, when the cell is filled, so the window is given this number even if the amount
  // has changed by the time of the click.
  const int32_t owned = UIComponents::GetPlayerMaterialNum(type, false);
  UIComponents::SetClickAfterClearClick(icon, UIComponents::ClickCall::Lambda([type, value, owned](engine::SceneObject*, Value) {
                                          OpenByName(kPropsGetName, {Value(), Value(type), Value(value), Value(owned)});
                                        }),
                                        Value());
}

// ---- RoleAttribute ----

namespace {

struct AttributeTables {
  engine::lua::Table cacheTable, cacheAttributeIcon, cacheAttributeDesc, cacheAttributeName;
};

AttributeTables& Tables() { return detail::ResettableState<AttributeTables>(); }

// The script tables, looked up until they are there.
AttributeTables& LoadTables() {
  AttributeTables& t = Tables();
  // A valid cacheTable marks the load as done. Until the script side has its table, each call
  // tries again.
  if (t.cacheTable.IsValid()) return t;
  XLuaManager* lua = XLuaManager::Current();
  engine::lua::Table global = lua ? lua->GetLuaTable("global", false) : engine::lua::Table{};
  if (!global.IsValid()) return t;
  // Set before the three lookups, so a missing sub-table is logged once and not looked for again
  // on each line.
  t.cacheTable = global;
  const auto sub = [&](const char* name) {
    auto table = global.TryGet<engine::lua::Table>(name).value_or(engine::lua::Table{});
    if (!table.IsValid()) LogUtils::LogError(kTag, std::string("the script table global.") + name + " is missing");
    return table;
  };
  t.cacheAttributeIcon = sub("Attributes");
  t.cacheAttributeDesc = sub("AttributesDesc");
  t.cacheAttributeName = sub("AttributesName");
  return t;
}

// A missing table gives an empty text silently, because LoadTables has already reported it; a
// missing key is logged here.
std::string Entry(const engine::lua::Table& table, const char* tableName, const std::string& key) {
  if (!table.IsValid()) return {};
  auto v = table.TryGet<std::string>(key);
  if (!v) {
    LogUtils::LogError(kTag, std::string("the script table global.") + tableName + " has no key \"" + key + "\"");
    return {};
  }
  return *v;
}

}  // namespace

// Fills one attribute line and arms it for the tip. The name, icon and description come from the
// script tables under `key`, and `value` is shown as given.
void RoleAttribute::SetAttributeItem(engine::Transform* tips, UIHelper* uiHelper, engine::Transform* line,
                                     const std::string& key, const std::string& value, const std::string& name) {
  YARV_HOTFIX_VOID("RoleAttribute.SetAttributeItem", tips, uiHelper, line, key, value, name);
  if (!Live(line)) {
    LogUtils::LogError(kTag, "SetAttributeItem: no line for \"" + key + "\"");
    return;
  }
  const AttributeTables& t = LoadTables();
  AttributeLabel label;
  // The label keeps this plain pointer and is copied into the press callbacks, so the helper must
  // outlive the line. The tip box is held as a Ref and may go earlier.
  label.uiHelper = uiHelper;
  label.tips = engine::Ref<engine::Transform>(tips);
  label.key = key;
  label.value = value;
  label.name = Entry(t.cacheAttributeName, "AttributesName", key);
  const std::string icon = Entry(t.cacheAttributeIcon, "Attributes", key);
  // An empty icon name stays empty instead of becoming a bare folder path, which lets the tests
  // further on skip the picture.
  label.icon = icon.empty() ? std::string() : "skillIcons/" + icon;
  label.desc = Entry(t.cacheAttributeDesc, "AttributesDesc", key);
  if (!t.cacheTable.IsValid()) LogUtils::LogError(kTag, "the script table \"global\" is missing; \"" + key + "\" shows no icon or name");

  if (engine::Transform* iconObj = line->Find("icon"); iconObj && uiHelper && !label.icon.empty())
    uiHelper->SetImageByName(iconObj, label.icon);
  UIComponents::SetUIText(line->Find("num"), value);
  UIComponents::SetUIText(line->Find("name"), label.name);

  auto* press = ComponentExtention::RequireComponent<YarvGame::UI::PushListener>(line);
  press->SetDown(YarvGame::UI::PushListener::VoidDelegate::Lambda([label](engine::Transform*, Value) { ShowTips(label); }),
                 Value());
  press->SetUp(YarvGame::UI::PushListener::VoidDelegate::Lambda([label](engine::Transform*, Value) { HideTips(label); }),
               Value());
  press->CurTime = kTipHold;
}

// One tip box can serve many lines, so its texts are written again on each press. A label without
// an icon leaves the picture of the previous tip in place.
void RoleAttribute::ShowTips(const AttributeLabel& label) {
  YARV_HOTFIX_VOID("RoleAttribute.ShowTips", label.key);
  engine::Transform* tips = label.tips.get();
  if (!tips) return;
  Show(tips, true);
  if (engine::Transform* icon = tips->Find("bg/top/icon"); icon && label.uiHelper && !label.icon.empty())
    label.uiHelper->SetImageByName(icon, label.icon);
  UIComponents::SetUIText(tips->Find("bg/bottom/num"), label.value);
  engine::Transform* desc = tips->Find("bg/mid_desc");
  UIComponents::SetUIText(desc, label.desc);
  if (desc) {
    auto* text = desc->Object()->GetComponent<engine::Text>();
    auto* rect = desc->Object()->GetComponent<engine::RectTransform>();
    // The text must be set before this, as the preferred height depends on it. The width is kept
    // and only the height follows the description.
    if (text && rect) rect->SetSizeDelta({rect->sizeDelta.x, text->GetPreferredSize(engine::Axis::Vertical)});
  }
}

void RoleAttribute::HideTips(const AttributeLabel& label) {
  YARV_HOTFIX_VOID("RoleAttribute.HideTips", label.key);
  Show(label.tips.get(), false);
}

}  // namespace yarv
