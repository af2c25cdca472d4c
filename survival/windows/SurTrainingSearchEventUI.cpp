/*
 * Runs the window for one event on the survival map: it draws the event, offers its choices or its
 * fight, and passes the player's decision to the manager. SetData stores the event row and the
 * grid ID that the other methods work from, and OnRefreshShow then picks the panel by event type,
 * or hands shop and next-layer events on and closes. A choice leaves through OnCompleteThisEvent,
 * and its reply either closes the window or feeds the next row to SetData, so events can follow
 * one another in the same window. A fight goes through the team screen, which is given the
 * battle-start event as its callback key, or is swept after a yes/no question.
 */
#include "survival/windows/SurTrainingSearchEventUI.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "fight/ActionScriptText.h"
#include "fight/DungeonFightDataLoad.h"
#include "frame/EEventKey.h"
#include "net/messages/replies_b.pb.h"
#include "session/Reward.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "tables/DungeonTables.h"
#include "tables/HeroTables.h"
#include "ui/Message.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/components/UIComponentsRows.h"

namespace yarv::SurvivalTraining {

YARV_REGISTER_TEMPLATE_COMPONENT(SurTrainingSearchEventUI);

namespace pb = gorun::protobuf;

namespace {

using Window = SurTrainingSearchEventUI;
using Click = UIComponents::ClickCall;
using Handler = EventCenter::EventHandler;

// The value is never read. The constant exists for its initialiser, which installs the hand-over
// while the program's statics are set up, so no other code has to call it.
[[maybe_unused]] const bool kHandOver = [] {
  SurTrainingSearchEventUI::InstallHandOver();
  return true;
}();

// A null root gives an empty Ref, so the lookups in Init need no checks of their own.
engine::Ref<engine::Transform> Under(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(root ? root->Find(path) : nullptr);
}

void Show(engine::Transform* t, bool on) {
  if (t) t->Object()->SetActive(on);
}

void SetLabel(engine::Transform* t, const std::string& text) {
  if (!t) return;
  if (auto* label = t->Object()->GetComponent<engine::Text>()) label->SetText(text);
}

// The text is dropped when the message service does not exist yet or is already gone.
void Notice(const std::string& text) {
  if (Message::Inited()) Message::Instance()->sendNotice(text);
}

ClientSurvivalTrainingData* Cache() { return ClientSurvivalTrainingData::Instance(); }

// A team entry's position for the card, or none when the card has no entry.
std::optional<int32_t> PosOf(const FormationUIData::PosList& teamPos, int32_t index) {
  // The first entry for the card wins if the list holds it more than once.
  for (const auto& p : teamPos)
    if (p.index == index) return p.pos;
  return std::nullopt;
}

// A card is on a battle position when it has an entry whose position is neither 6 nor 7. Position
// 3 gives true; position 6, position 7 and a card without an entry give false.
bool OnBattlePosition(const FormationUIData::PosList& teamPos, int32_t index) {
  const auto pos = PosOf(teamPos, index);
  return pos && *pos != 6 && *pos != 7;
}

// The row, or null: the table throws for a key it does not hold.
DataBase::stdungeons::Row DungeonRow(int32_t id) {
  try {
    auto* table = DataBase::stdungeons::Instance();
    return table ? table->GetData(id) : nullptr;
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

void Window::InstallHandOver() {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.InstallHandOver");
  ClientSurvivalTrainingData::SearchEventSetData() = [](UIBase* window, DataBase::events::Row row, int32_t grid) {
    // The hook receives a plain UIBase, so the cast both finds this class and ignores a null or a
    // window of another type. The side that calls the hook needs no knowledge of this class.
    if (auto* panel = dynamic_cast<SurTrainingSearchEventUI*>(window)) panel->SetData(std::move(row), grid);
  };
}

// Splits "id*label" entries joined by ";" and keeps their order. "12*Fight;x*Run;7*Rest" gives
// {12, "Fight"} and {7, "Rest"}: the middle entry is skipped because its id is not a number. An
// entry without "*" is skipped too, and anything after a second "*" is ignored.
std::vector<std::pair<int32_t, std::string>> Window::ParseChooseInfo(const std::string& text) {
  using Options = std::vector<std::pair<int32_t, std::string>>;
  YARV_HOTFIX_AS(Options, "SurTrainingSearchEventUI.ParseChooseInfo", text);
  Options out;
  if (text.empty()) return out;
  for (std::string_view entry : actionscript::Split(text, ";")) {
    const auto parts = actionscript::Split(entry, "*");
    int32_t id = 0;
    if (parts.size() < 2 || !actionscript::ParseInt(parts[0], id)) continue;
    // The label is copied because the pieces only view the input text, while the result can
    // outlive it.
    out.emplace_back(id, std::string(parts[1]));
  }
  return out;
}

bool Window::CanSweep(int32_t power, int32_t dungeonFC) {
  YARV_HOTFIX("SurTrainingSearchEventUI.CanSweep", power, dungeonFC);
  // The needed power is the recommended power times the sweep factor, and reaching it exactly is
  // enough. A recommended power of 0 lets every non-negative power through, but OnClickSweep still
  // turns down a team power of 0 or less.
  const float need = static_cast<float>(dungeonFC) * kSweepFactor;
  return static_cast<float>(power) >= need;
}

void Window::OnCreate() {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.OnCreate", this);
  UIBase::OnCreate();
  Init();
}

void Window::Init() {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.Init", this);
  // Four methods call Init so that each can count on the lookups being done, whichever runs first.
  // The flag makes the later calls free.
  if (isInit) return;
  isInit = true;
  engine::Transform* root = GetTransform();
  imgEvent = Under(root, "Mask/Image");
  labContent = Under(root, "content");
  labTitle = Under(root, "Title");
  eventPal = Under(root, "eventPal");
  battlePal = Under(root, "battlePal");
  rewardPal = Under(root, "rewardPal");
  nextfloorPal = Under(root, "nextfloorPal");
  btnChoose = Under(root, "eventPal/ChooseBtn");
  btnParent = Under(root, "eventPal/Grid/Viewport/Content");
  btnChallenge = Under(root, "battlePal/OKBut");
  btnGetReward = Under(root, "rewardPal/getBtn");
  btnSweep = Under(root, "battlePal/SweepBtn");
  btnEnterNext = Under(root, "nextfloorPal/EnterNextBtn");
  monsterItem = Under(root, "battlePal/HeroItem");
  monsterGrid = Under(root, "battlePal/GorunGrid");
  rewardGrid = Under(root, "battlePal/MyRewardScroll/Viewport/Content");
  rewardViewport = Under(root, "battlePal/MyRewardScroll/Viewport");
}

void Window::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  Init();
}

void Window::CloseWindow() {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.CloseWindow", this);
  UIBase::CloseWindow();
}

void Window::RegisterEvent() {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  // The buttons bound further down are found by Init, so it must have run even if the window has
  // not been opened yet.
  Init();
  // Guards the event center against double registration. The four handlers live in members because
  // UnRegisterEvent has to pass the same ones back.
  if (!m_registered) {
    m_registered = true;
    m_onSelect = Handler::Bind<&Window::OnReceiveCompleteEvent>(this);
    m_onStart = Handler::Bind<&Window::OnReceiveStartBattle>(this);
    m_onTeam = Handler::Bind<&Window::RefreshUIByChnangeTeam>(this);
    m_onFC = Handler::Bind<&Window::RefreshFC>(this);
    auto* bus = EventCenter::Instance();
    bus->Register(EEventKey::OnSelectEvent, m_onSelect);
    bus->Register(EEventKey::SurvivalTrainBattleStart, m_onStart);
    bus->Register(EEventKey::SurvivalTrainRefreshEventUI, m_onTeam);
    bus->Register(EEventKey::SurvivalTrainRefreshFC, m_onFC);
  }
  // These bindings sit outside the guard and run on each call. Clearing the old click first keeps
  // one press from firing the handler twice.
  if (engine::Transform* b = btnChallenge.get())
    UIComponents::SetClickAfterClearClick(b, Click::Bind<&Window::OnClickChanllenge>(this), Value());
  if (engine::Transform* b = btnGetReward.get())
    UIComponents::SetClickAfterClearClick(b, Click::Bind<&Window::OnClickGetReward>(this), Value());
}

void Window::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  if (!m_registered) return;
  m_registered = false;
  // During shutdown the event center may be gone before this window; the flag is already cleared
  // by then.
  if (!EventCenter::Inited()) return;
  auto* bus = EventCenter::Instance();
  bus->UnRegister(EEventKey::OnSelectEvent, m_onSelect);
  bus->UnRegister(EEventKey::SurvivalTrainBattleStart, m_onStart);
  bus->UnRegister(EEventKey::SurvivalTrainRefreshEventUI, m_onTeam);
  bus->UnRegister(EEventKey::SurvivalTrainRefreshFC, m_onFC);
}

void Window::SetData(DataBase::events::Row row, int32_t gridID) {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.SetData", this, row, gridID);
  m_eventInfo = std::move(row);
  SetGridID(gridID);
  // A null row leaves the drawn content as it was, although the stored row and the grid ID have
  // already been replaced.
  if (!m_eventInfo) return;
  // Such an event has nothing to show, so the window closes without drawing it.
  if (m_eventInfo->closeEvent == 1) {
    if (UIManager::Inited()) UIManager::Instance()->Close(this);
    return;
  }
  OnRefreshShow();
}

void Window::OnRefreshShow() {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.OnRefreshShow", this);
  if (!m_eventInfo) return;
  Init();
  const auto& row = *m_eventInfo;
  SetLabel(labTitle.get(), row.ShowTitle);
  // For a fight this picture and the title are only a first fill: ShowBattlePal writes its own
  // title and, if the dungeon row exists, its own picture over them.
  m_uiHelper.SetImageByName(imgEvent.get(), row.ShowPic);
  SetLabel(labContent.get(), row.Des);
  // Shows either the choices with the event text or the battle panel, never both. The reward and
  // next-floor panels are hidden in both cases, so nothing from an earlier event stays visible.
  const auto layout = [this](bool options) {
    Show(eventPal.get(), options);
    Show(battlePal.get(), !options);
    Show(rewardPal.get(), false);
    Show(nextfloorPal.get(), false);
    Show(labContent.get(), options);
  };
  switch (static_cast<STEventType>(row.type)) {
    case STEventType::EE_LEAVE:
    case STEventType::EE_RANDOM:
    case STEventType::EE_CAMP:
    case STEventType::EE_REWARD:
    case STEventType::EE_CARDEXCHANGE:
      layout(true);
      ShowEventPal();
      // Has to come after ShowEventPal, which destroys all earlier buttons before it builds its
      // own.
      if (static_cast<STEventType>(row.type) == STEventType::EE_CARDEXCHANGE) AddExChangeTeamBtnOnEventPanel();
      break;
    case STEventType::EE_NORMALDUNGEON:
    case STEventType::EE_ENLITEDUNGEON:
    case STEventType::EE_BOSSDUNGEON:
      layout(false);
      ShowBattlePal();
      break;
    case STEventType::EE_SHOP:
      if (UIManager::Inited())
        UIManager::Instance()->GetAsync(std::string(kShopWindow), [](UIBase*) {}, true, false, {Value(m_gridID), Value(row.id)});
      if (UIManager::Inited()) UIManager::Instance()->Close(this);
      break;
    case STEventType::EE_TONEXTLAYER:
      // Moving on needs no choice from the player, so the request is sent at once and the window
      // closes.
      SurvivalTrainingManager::Instance()->OnRequirEnterNextFloor(m_gridID, row.id);
      if (UIManager::Inited()) UIManager::Instance()->Close(this);
      break;
    default:
      break;
  }
}

void Window::ClearBtnsShow() {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.ClearBtnsShow", this);
  auto& eng = engine::Engine::Current();
  for (auto& b : m_lisBtns)
    if (engine::Transform* t = b.get()) eng.DestroyImmediate(t->Object());
  m_lisBtns.clear();
}

engine::Transform* Window::MakeButton(const std::string& label) {
  YARV_HOTFIX_AS(engine::Transform*, "SurTrainingSearchEventUI.MakeButton", this, label);
  // Copies the template button under the list and records the copy, which is how ClearBtnsShow
  // later finds it. The copy takes over the template's active state, so the template has to be
  // visible for the copy to be. Returns null when no copy could be made.
  engine::Transform* button = UIComponents::CopyObjectToChild(btnParent.get(), btnChoose.get());
  if (!button) return nullptr;
  SetLabel(button->Find("Text"), label);
  m_lisBtns.emplace_back(button);
  return button;
}

void Window::ShowEventPal() {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.ShowEventPal", this);
  ClearBtnsShow();
  // The template is shown only while it is being copied and hidden again at the end, so the copies
  // are visible and the template itself is not.
  Show(btnChoose.get(), true);
  auto* cache = Cache();
  for (const auto& [target, label] : ParseChooseInfo(m_eventInfo ? m_eventInfo->ChooseInfo : std::string())) {
    const auto row = cache->GetEventBaseInfoByID(target);
    engine::Transform* button = MakeButton(label);
    if (!button) continue;
    // The target row travels with the click as its parameter. If the row is null, OnClickBtn
    // closes the window in place of sending a choice.
    UIComponents::SetClickAfterClearClick(button, Click::Bind<&Window::OnClickBtn>(this), Value(row));
    if (cache->CheckEventEnableToDeal(target))
      UIComponents::RecorverImageFromGray(button);
    else
      UIComponents::ImageToGray(button, false);
  }
  // With no usable choice the player still needs a way out. The Leave button carries an empty
  // value, which OnClickBtn reads as "no row" and answers by closing.
  if (m_lisBtns.empty())
    if (engine::Transform* leave = MakeButton("Leave"))
      UIComponents::SetClickAfterClearClick(leave, Click::Bind<&Window::OnClickBtn>(this), Value());
  Show(btnChoose.get(), false);
}

void Window::AddExChangeTeamBtnOnEventPanel() {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.AddExChangeTeamBtnOnEventPanel", this);
  engine::Transform* button = MakeButton("change team");
  if (!button) return;
  UIComponents::SetClickAfterClearClick(button, Click::Bind<&Window::ExChangeTeam>(this), Value());
  // ShowEventPal has already hidden the template, so this copy starts hidden and must be switched
  // on by hand.
  Show(button, true);
  engine::Transform* parent = btnParent.get();
  // The new button is added last and then moves up one place, so the last choice stays at the
  // bottom. With four children it goes from index 3 to index 2; as the only child it stays where
  // it is.
  if (parent && parent->ChildCount() > 1) button->SetSiblingIndex(parent->ChildCount() - 2);
}

// Kept apart from ShowBattlePal so that a change of the team's power redraws this number alone,
// without rebuilding the monster cells.
void Window::DrawPower() {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.DrawPower", this);
  engine::Transform* root = battlePal.get();
  if (!root) return;
  m_uiHelper.SetCustomFont(Cache()->TotalFC(), root->Find("power1/powerGroup/item"), root->Find("power1/powerGroup"),
                           "ui/NewCard/power/", "pwImg");
}

void Window::ShowBattlePal() {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.ShowBattlePal", this);
  // The row is used without a check, so callers must have made sure that m_eventInfo is set, as
  // OnRefreshShow does.
  const auto& row = *m_eventInfo;
  const auto type = static_cast<STEventType>(row.type);
  SetLabel(labTitle.get(), type == STEventType::EE_BOSSDUNGEON     ? "BOSS"
                           : type == STEventType::EE_ENLITEDUNGEON ? "Abnormal Goruns"
                           : type == STEventType::EE_NORMALDUNGEON ? "Normal Goruns"
                                                                   : "");
  DrawPower();
  if (engine::Transform* root = battlePal.get())
    m_uiHelper.SetCustomFont(row.dungeonFC, root->Find("powerNeed/powerGroup/item"), root->Find("powerNeed/powerGroup"),
                             "ui/NewCard/power/", "pwImg");

  // Visible during the copying so that the cells come out visible, then hidden again below.
  Show(monsterItem.get(), true);
  std::vector<std::shared_ptr<GorunData>> monsters;
  // Without a dungeon row the monster list stays empty, so no monster cell is filled and the
  // event's own picture remains.
  if (const auto dungeon = DungeonRow(row.dungeonID)) {
    m_uiHelper.SetImageByName(imgEvent.get(), dungeon->DungeonIcon);
    if (!dungeon->ActionScripts.empty()) monsters = Cache()->ParseDungeonScriptMonsterInfo(dungeon->ActionScripts);
  }
  const auto cells = UIComponents::CreateSpecifyItemToChild(monsterGrid.get(), monsterItem.get(),
                                                            static_cast<int32_t>(monsters.size()), true);
  auto* cards = DataBase::cards::Instance();
  // Runs to the shorter list, so a cell count that differs from the monster count is harmless.
  for (size_t i = 0; i < cells.size() && i < monsters.size(); ++i) {
    engine::Transform* cell = cells[i];
    const auto& monster = monsters[i];
    // A monster's GroupID is used as the key into the card table. If the monster is null or has no
    // card row, its cell keeps the template's look.
    const auto c = monster && cards ? cards->GetData(monster->GroupID) : nullptr;
    if (!cell || !c) continue;
    const int32_t q = c->Qualifications;
    // The quality arrays are read at q - 1, so only 1 to 4 may reach them; quality 3 reads entry
    // 2. Any other quality leaves those three images untouched.
    const bool known = q >= 1 && q <= 4;
    if (engine::Transform* hero = cell->Find("hero")) {
      UIComponents::SetCardPushInfo(hero, c->ID, &m_uiHelper);
      m_uiHelper.SetImageByName(hero, c->CardIcon);
    }
    if (known) {
      if (const auto colour = detail::QualityColorOf("card", q)) m_uiHelper.SetImageByName(cell->Find("quality"), colour->Address);
      m_uiHelper.SetImageByName(cell->Find("quality0"), std::string(cardQualityArray[static_cast<size_t>(q - 1)]) + "qizhi");
      m_uiHelper.SetImageByName(cell->Find("ssr"), std::string(cardSsrArray[static_cast<size_t>(q - 1)]));
    }
    m_uiHelper.SetImageByName(cell->Find("subType"), UIComponents::GetCardTypeImageName(c->Type));
    // The level shown is that of the head-and-neck part, or 0 if the monster has no such part.
    const auto head = monster->GetDataByBodyPart(GorunBody::HeadAndNeck);
    m_uiHelper.SetCustomFont(head ? head->level : 0, cell->Find("lv/item"), cell->Find("lv"), "ui/NewCard/", "");
  }
  Show(monsterItem.get(), false);
  // The reward template is loaded once and reused by later refreshes. It is tried again only while
  // the Ref is empty.
  if (!m_reewardItem && rewardGrid) {
    engine::Transform* item = UIComponents::LoadNetAssetBudlesUI(rewardGrid.get(), "CommonRewardItem");
    m_reewardItem = engine::Ref<engine::Transform>(item);
  }

  if (engine::Transform* sweep = btnSweep.get()) {
    const bool can = CanSweep(Cache()->TotalFC(), row.dungeonFC);
    Show(sweep, can);
    // The button carries the very monster list that was just drawn, so a sweep reports those
    // monsters without parsing the dungeon again.
    if (can) UIComponents::SetClickAfterClearClick(sweep, Click::Bind<&Window::OnClickSweep>(this), Value::Boxed(monsters));
  }

  int32_t supplies = 0;
  // The supplies are stored as text. A reward is shown only if the text parses to a positive
  // number and the template was loaded: "50" shows a cell, while an empty text, "0" or "-5" hides
  // the grid.
  if (actionscript::ParseInt(row.changeSupplies, supplies) && supplies > 0 && m_reewardItem) {
    Show(rewardGrid.get(), true);
    const auto reward =
        UIComponents::CreateSpecifyItemToChild(rewardGrid.get(), m_reewardItem.get(), 1, true);
    if (!reward.empty())
      UIComponents::SetCommonRewardItem(
          reward[0], GetTransform(), Reward(kSupplies, supplies), false, "item", 1.0f,
          [this](engine::Transform* cell, const Reward& r) {
            if (engine::Transform* icon = cell ? cell->Find("Icon") : nullptr)
              UIComponents::SetItemPushInfo(icon, r.Type, r.Value, &m_uiHelper);
          },
          true);
    UIComponents::AddParticleMaskToObj(rewardViewport.get(), false);
  } else {
    Show(rewardGrid.get(), false);
  }
}

void Window::CheckFinish() {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.CheckFinish", this);
  if (m_eventInfo && m_eventInfo->ChooseInfo.empty()) OnCompleteThisEvent(0);
}

void Window::OnCompleteThisEvent(int32_t eventId) {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.OnCompleteThisEvent", this, eventId);
  // The event ID 0 stands for finishing without a follow-up event, as the reward button does. The
  // reply comes back through OnReceiveCompleteEvent.
  SurvivalTrainingManager::Instance()->OnRequirSelectEvent(m_gridID, eventId);
}

void Window::OnClickBtn(engine::SceneObject*, Value param) {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.OnClickBtn", this, param);
  // A missing parameter, one of another type and a null row all end up as null here and are
  // treated as leaving.
  const auto row = param.Get<DataBase::events::Row>().value_or(nullptr);
  if (!row) {
    if (UIManager::Inited()) UIManager::Instance()->Close(this);
    return;
  }
  OnCompleteThisEvent(row->id);
}

void Window::OnClickGetReward(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.OnClickGetReward", this);
  OnCompleteThisEvent(0);
}

// Handed to the team screen as its check before a fight. A card counts if it is alive, has no
// fatal injury and stands on a battle position, and one such card is enough. With one dead card,
// one on position 6 and one healthy on position 2, the count is 1 and the team passes.
bool Window::CheckFightTeam(const FormationUIData::CardList& teamCards, const FormationUIData::PosList& teamPos) {
  YARV_HOTFIX("SurTrainingSearchEventUI.CheckFightTeam", static_cast<int32_t>(teamCards.size()));
  auto* cache = Cache();
  int32_t count = 0;
  for (const auto& card : teamCards)
    if (card && !cache->IsCardDead(card->Index) && !cache->IsDebuff(card->Index, DebuffState::FatalInjury) &&
        OnBattlePosition(teamPos, card->Index))
      ++count;
  if (count > 0) return true;
  Notice("not enough member");
  return false;
}

bool Window::CheckExchangeTeamAndOverEventToServer(const FormationUIData::CardList& teamCards,
                                                   const FormationUIData::PosList& teamPos) {
  YARV_HOTFIX("SurTrainingSearchEventUI.CheckExchangeTeamAndOverEventToServer", this,
              static_cast<int32_t>(teamCards.size()));
  auto* cache = Cache();
  int32_t count = 0;
  // Unlike CheckFightTeam, this also counts fatally injured cards.
  for (const auto& card : teamCards)
    if (card && !cache->IsCardDead(card->Index) && OnBattlePosition(teamPos, card->Index)) ++count;
  if (count < 1) {
    Notice("not enough member");
    return false;
  }
  // This check has a side effect: passing it completes the event. It must therefore run only when
  // the player confirms the team, not as a test in between, because each passing call sends
  // another request.
  OnCompleteThisEvent(kExchangeEventId);
  return true;
}

void Window::OnClickChanllenge(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.OnClickChanllenge", this);
  auto* cache = Cache();
  // The result is not used here; a team that is not valid can still be corrected on the team
  // screen. OnReceiveStartBattle checks again before the battle starts.
  cache->CheckBattleTeam();
  auto data = std::make_shared<FormationUIData>();
  if (const auto all = cache->GetSurvivalAllCards()) data->sourceData = *all;
  data->teamType = TeamType::STDungeonTeam;
  data->checkTeamFunction = &Window::CheckFightTeam;
  data->callbackKey = EEventKey::SurvivalTrainBattleStart;
  if (const auto dungeon = m_eventInfo ? DungeonRow(m_eventInfo->dungeonID) : nullptr) {
    data->DungeonStates = dungeon->DungeonStates;
    const auto actions = DungeonFightDataLoad::Instance()->ParseScriptFromDungeon(dungeon->ID, dungeon->ActionScripts);
    // Only the first fight area of the script supplies the monsters for the team screen; later
    // areas are ignored. If there is none, MonsterInfos keeps its default.
    for (const auto& action : actions)
      if (auto area = std::dynamic_pointer_cast<Dungeon::DAFightArea>(action)) {
        data->MonsterInfos = area->mMonsterInfos;
        break;
      }
  }
  if (UIManager::Inited())
    UIManager::Instance()->GetAsync(std::string(kTeamWindow), [](UIBase*) {}, true, false,
                                    {Value(data), Value(std::string("cannotExchange"))});
}

void Window::OnReceiveStartBattle(Values) {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.OnReceiveStartBattle", this);
  auto* cache = Cache();
  // The team may have changed on the team screen since the challenge was pressed, so it is checked
  // again and a bad team sends nothing.
  if (!cache->CheckBattleTeam()) {
    Notice("Invalid Team!");
    return;
  }
  // Builds one slot per position, holding the card's index, with 0 for an empty slot. An entry
  // with position 2 and index 17 sets formation[2] = 17. Positions outside the array are dropped,
  // and if two entries share a position the later one wins.
  std::vector<int32_t> formation(static_cast<size_t>(kFormationSlots), 0);
  if (cache->STTeamPosInfo)
    for (const auto& entry : *cache->STTeamPosInfo)
      if (entry.pos >= 0 && entry.pos < kFormationSlots) formation[static_cast<size_t>(entry.pos)] = entry.index;
  auto* manager = SurvivalTrainingManager::Instance();
  // The team is sent before the battle start, and both requests carry the same formation.
  manager->RequirSTSetTeam(formation);
  manager->RequirSTBattleStart(m_gridID, formation);
}

void Window::OnClickSweep(engine::SceneObject*, Value param) {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.OnClickSweep", this, param);
  const auto monsters = param.Get<std::vector<std::shared_ptr<GorunData>>>();
  if (!monsters) {
    Notice("Error!!!!");
    return;
  }
  auto* cache = Cache();
  // The question is asked only if there is a team with positive power.
  if (!cache->StTeamCards || cache->StTeamCards->empty() || cache->TotalFC() <= 0) {
    Notice("No Enough FC!!!!");
    return;
  }
  if (!Message::Inited()) return;
  // The grid and the dungeon are copied into locals, and the answer callback takes them and the
  // monsters by value without capturing this. The player may answer after the window has closed or
  // moved on to another event.
  const int32_t grid = m_gridID;
  const int32_t dungeon = m_eventInfo ? m_eventInfo->dungeonID : 0;
  Message::Instance()->ShowYesAndNo(
      "SurvivalTrainging", "Your FC is far higher than recommended, do you wanna sweep this battle?",
      [grid, dungeon, monsters = *monsters](bool yes) {
        if (!yes) return;
        auto* cache = Cache();
        std::vector<pb::S_CardInfoForBattle> own, enemy;
        // The team is read when the player answers, not when the button was pressed, so it is
        // tested for null again.
        if (cache->StTeamCards)
          for (const auto& card : *cache->StTeamCards) {
            if (!card) continue;
            auto& c = own.emplace_back();
            c.set_index(card->Index);
            c.set_cur_life(0);
          }
        for (const auto& m : monsters) {
          auto& c = enemy.emplace_back();
          // A null monster is still sent, with index 0, so the list keeps one entry per monster.
          c.set_index(m ? m->GroupID : 0);
          c.set_cur_life(0);
        }
        SurvivalTrainingManager::Instance()->RequirSTBattleFinish(1, grid, dungeon, own, enemy);
      },
      false);
}

void Window::OnReceiveCompleteEvent(Values args) {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.OnReceiveCompleteEvent", this, args);
  const auto reply = args.empty() ? std::nullopt : args[0].Get<pb::SurvivalS2CSelectEvent>();
  if (!reply) return;
  // A selected event of 0 means that nothing follows, so the window closes.
  if (reply->select_event_id() == 0) {
    if (UIManager::Inited()) UIManager::Instance()->Close(this);
    return;
  }
  // The follow-up event is drawn in this same window with the grid ID from the reply. If the cache
  // has no row for it, the current event stays on screen.
  if (auto row = Cache()->GetEventBaseInfoByID(reply->select_event_id())) SetData(std::move(row), reply->grid_id());
}

void Window::ExChangeTeam(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.ExChangeTeam", this);
  auto* cache = Cache();
  cache->CheckBattleTeam();
  auto data = std::make_shared<FormationUIData>();
  if (const auto all = cache->GetSurvivalAllCards()) data->sourceData = *all;
  data->teamType = TeamType::STDungeonTeam;
  // This window does not listen to this key, unlike the battle-start key used for a challenge, so
  // confirming an exchange starts no fight here. The event is completed by the check function
  // below.
  data->callbackKey = EEventKey::OnSetStTeam;
  // The team screen may keep the check after this window is gone: it then accepts nothing.
  data->checkTeamFunction = [self = engine::Ref<Window>(this)](const FormationUIData::CardList& cards,
                                                              const FormationUIData::PosList& pos) {
    Window* window = self.get();
    return window && window->CheckExchangeTeamAndOverEventToServer(cards, pos);
  };
  if (UIManager::Inited())
    UIManager::Instance()->GetAsync(std::string(kTeamWindow), [](UIBase*) {}, true, false,
                                    {Value(data), Value(std::string("isStTeam"))});
}

// Draws the stored event again from the start, so the buttons or monster cells are rebuilt for the
// new team.
void Window::RefreshUIByChnangeTeam(Values) {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.RefreshUIByChnangeTeam", this);
  OnRefreshShow();
}

// Redraws only the team's power number and leaves the rest of the battle panel alone.
void Window::RefreshFC(Values) {
  YARV_HOTFIX_VOID("SurTrainingSearchEventUI.RefreshFC", this);
  DrawPower();
}

}  // namespace yarv::SurvivalTraining
