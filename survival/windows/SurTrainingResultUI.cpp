/*
 * Fills the two result screens of survival training, one for a single battle and one for a whole
 * run. Each window looks up its template children once in Init, keeps them as Refs and writes
 * through small helpers that skip a null child, so a missing child costs only its own piece of the
 * screen. The battle window is filled by an event, which needs the hero cells Init has gathered.
 * The run window instead reads the pending run end from the shared cache as it opens and drops it
 * as it closes. Leaving either window ends with the manager asking for the base info.
 */
#include "survival/windows/SurTrainingResultUI.h"

#include <string>
#include <vector>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/YarvFsm.h"
#include "heroes/HandBookManager.h"
#include "net/messages/replies_b.pb.h"
#include "session/Reward.h"
#include "states/modes/DungeonStateSlots.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "tables/HeroTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/components/UIComponentsRows.h"

namespace yarv::SurvivalTraining {

YARV_REGISTER_TEMPLATE_COMPONENT(SurTrainingBattleResultUI);
YARV_REGISTER_TEMPLATE_COMPONENT(SurTrainingMapResultUI);

namespace pb = gorun::protobuf;

namespace {

// Gives an empty Ref when the root is null, so Init can store every path without checks and the
// test for null moves to the place of use.
engine::Ref<engine::Transform> ResultUIUnder(engine::Transform* root, std::string_view path) {
  return engine::Ref<engine::Transform>(root ? root->Find(path) : nullptr);
}

void ShowResultPart(engine::Transform* t, bool on) {
  if (t) t->Object()->SetActive(on);
}

// Does nothing for a null transform or for one whose object carries no Text component.
void SetResultLabel(engine::Transform* t, const std::string& text) {
  if (!t) return;
  if (auto* label = t->Object()->GetComponent<engine::Text>()) label->SetText(text);
}

// The index-th entry of a four-step quality list, or "" outside it.
template <class List>
std::string ResultEntry(const List& list, int32_t quality) {
  // Quality counts from 1 while the list counts from 0: quality 1 reads entry 0 and quality 4
  // reads entry 3. SetTeamItem passes 0 for a card without a table row, which ends here as "".
  if (quality < 1 || quality > static_cast<int32_t>(list.size())) return "";
  return std::string(list[static_cast<size_t>(quality - 1)]);
}

// One shown reward cell per entry under `grid` from the reward template; `fill` says which are
// filled (with the press-for-details tip on "Icon").
template <class Fill>
void RewardCells(engine::Transform* grid, engine::Transform* canvas, UIHelper* helper,
                 const google::protobuf::RepeatedPtrField<pb::S_RewardInfo>& rewards, Fill fill) {
  if (!grid) return;
  engine::Transform* item = UIComponents::LoadNetAssetBudlesUI(grid, "CommonRewardItem");
  if (!item) return;
  const auto cells = UIComponents::CreateSpecifyItemToChild(grid, item, rewards.size(), true);
  // Stops at the shorter of the two lists, so a cell count that differs from the reward count
  // cannot read past either end.
  for (size_t i = 0; i < cells.size() && i < static_cast<size_t>(rewards.size()); ++i) {
    const auto& entry = rewards[static_cast<int>(i)];
    // A skipped reward keeps its cell, so cells and rewards stay matched by index.
    if (!fill(entry)) continue;
    // The callback keeps the raw helper pointer, which both callers take from their own
    // m_uiHelper. The helper therefore has to live for as long as the callback can still run.
    UIComponents::SetCommonRewardItem(
        cells[i], canvas, Reward(entry.type(), entry.num()), false, "item", 1.0f,
        [helper](engine::Transform* cell, const Reward& reward) {
          if (engine::Transform* icon = cell ? cell->Find("Icon") : nullptr)
            UIComponents::SetItemPushInfo(icon, reward.Type, reward.Value, helper);
        },
        true);
  }
}

}  // namespace

// ------------------------------------------------------------------------------ battle result

int32_t SurTrainingBattleResultUI::WillBefore(int32_t value, int32_t absValue) {
  YARV_HOTFIX("SurTrainingBattleResultUI.WillBefore", value, absValue);
  // Subtracts in 64 bits so that extreme inputs cannot overflow a signed 32-bit value midway. A
  // change of -30 that left 70 gives 70 - (-30) = 100 as the willpower before the battle.
  return static_cast<int32_t>(static_cast<int64_t>(absValue) - static_cast<int64_t>(value));
}

void SurTrainingBattleResultUI::OnCreate() {
  YARV_HOTFIX_VOID("SurTrainingBattleResultUI.OnCreate", this);
  UIBase::OnCreate();
  Init();
}

void SurTrainingBattleResultUI::Init() {
  YARV_HOTFIX_VOID("SurTrainingBattleResultUI.Init", this);
  // Both OnCreate and OpenWindow call this, and the flag makes the second call do nothing. Without
  // it "right" would be hidden again and the return click bound again.
  if (isInit) return;
  isInit = true;
  engine::Transform* root = GetTransform();
  myTransform = engine::Ref<engine::Transform>(root);
  winEffect = ResultUIUnder(root, "left/effectwin");
  loseEffect = ResultUIUnder(root, "left/effectlose");
  itemTrans = ResultUIUnder(root, "right/team");
  rewardScroll = ResultUIUnder(root, "right/MyRewardScroll");
  rewardGrid = ResultUIUnder(root, "right/MyRewardScroll/Grid");
  btnReturn = ResultUIUnder(root, "right/returnBtn");
  labLoseSoldier = ResultUIUnder(root, "right/loseTitle/Text");
  labOrgWill = ResultUIUnder(root, "right/loseInfo/text");
  labLoseWill = ResultUIUnder(root, "right/loseInfo/text1");
  lisHeroItem.clear();
  if (engine::Transform* team = itemTrans.get()) {
    // Cells are numbered from 1 and the search ends at the first gap: with HeroItem1, HeroItem2
    // and HeroItem4 in the template, only two cells are used.
    for (int i = 1;; ++i) {
      engine::Transform* cell = team->Find("HeroItem" + std::to_string(i));
      if (!cell) break;
      lisHeroItem.emplace_back(cell);
    }
  }
  if (engine::Transform* button = btnReturn.get())
    UIComponents::SetClick(button, UIComponents::ClickCall::Bind<&SurTrainingBattleResultUI::OnClickReturn>(this), Value());
  ShowResultPart(ResultUIUnder(root, "right").get(), false);
}

void SurTrainingBattleResultUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SurTrainingBattleResultUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  Init();
}

void SurTrainingBattleResultUI::CloseWindow() {
  YARV_HOTFIX_VOID("SurTrainingBattleResultUI.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
}

void SurTrainingBattleResultUI::RegisterEvent() {
  YARV_HOTFIX_VOID("SurTrainingBattleResultUI.RegisterEvent", this);
  UIBase::RegisterEvent();
  // Keeps a repeated call from registering the handler twice. The handler is stored in a member
  // because UnRegisterEvent has to hand the same one back.
  if (m_registered) return;
  m_registered = true;
  m_onFinish = EventCenter::EventHandler::Bind<&SurTrainingBattleResultUI::OnGetFinishBattle>(this);
  EventCenter::Instance()->Register(EEventKey::SurvivalTrainBattleFinish, m_onFinish);
}

void SurTrainingBattleResultUI::UnRegisterEvent() {
  YARV_HOTFIX_VOID("SurTrainingBattleResultUI.UnRegisterEvent", this);
  UIBase::UnRegisterEvent();
  if (!m_registered) return;
  m_registered = false;
  // The event center may already be gone during shutdown, so it is asked for only while it exists.
  // The flag is cleared before this in either case.
  if (EventCenter::Inited()) EventCenter::Instance()->UnRegister(EEventKey::SurvivalTrainBattleFinish, m_onFinish);
}

void SurTrainingBattleResultUI::OnGetFinishBattle(Values args) {
  YARV_HOTFIX_VOID("SurTrainingBattleResultUI.OnGetFinishBattle", this, args);
  const auto info = args.empty() ? std::nullopt : args[0].Get<pb::SurvivalS2CFinishBattle>();
  if (!info) {
    LogUtils::LogError("OnGetFinishBattle _info == null!!!!!");
    return;
  }
  // SetTeamItem raises this count for each dead card, so it must be zeroed before the cells are
  // filled and read for the label only after them. Otherwise a second finish event would add to
  // the losses of the first.
  DeadCount = 0;
  // Only a result of 1 counts as a win; every other value shows the lose effect.
  const bool won = info->battle_result() == 1;
  ShowResultPart(winEffect.get(), won);
  ShowResultPart(loseEffect.get(), !won);

  auto* cache = ClientSurvivalTrainingData::Instance();
  // A cache without a battle team is treated as an empty team, which hides every hero cell.
  const auto team = cache->StTeamCards ? *cache->StTeamCards : ClientSurvivalTrainingData::CardList{};
  for (size_t i = 0; i < lisHeroItem.size(); ++i) {
    engine::Transform* cell = lisHeroItem[i].get();
    if (!cell) continue;
    // A cell is hidden when it lies past the end of the team or its card is null. With five cells
    // and three cards, the last two cells disappear.
    const bool filled = i < team.size() && team[i];
    ShowResultPart(cell, filled);
    if (filled) SetTeamItem(cell, team[i]);
  }

  if (info->rewards_size() == 0) {
    ShowResultPart(rewardScroll.get(), false);
  } else {
    ShowResultPart(rewardScroll.get(), true);
    RewardCells(rewardGrid.get(), myTransform.get(), &m_uiHelper, info->rewards(), [](const pb::S_RewardInfo&) { return true; });
  }

  SetResultLabel(labLoseSoldier.get(), Format("You lose {0} soldiers:", DeadCount));
  // The right half, hidden at set-up, shows once it is filled.
  ShowResultPart(ResultUIUnder(myTransform.get(), "right").get(), true);

  // Without a resource change, marked either by a missing field or by type -1, there is no earlier
  // value to work out. The player's current willpower is shown instead and the change label is
  // hidden.
  if (!info->has_resmodify() || info->resmodify().type() == -1) {
    SetResultLabel(labOrgWill.get(), std::to_string(UIComponents::GetPlayerMaterialNum(kWillPower, false)));
    ShowResultPart(labLoseWill.get(), false);
    return;
  }
  const auto& change = info->resmodify();
  SetResultLabel(labOrgWill.get(), std::to_string(WillBefore(change.value(), change.abs_value())));
  ShowResultPart(labLoseWill.get(), change.value() != 0);
  // Zero is already excluded here, so "less than 1" means negative. A change of -30 is written as
  // a red (-30), whose minus sign comes from the number, and 20 as a green (+20).
  if (change.value() != 0)
    SetResultLabel(labLoseWill.get(), Format(change.value() < 1 ? "<color=red>({0})</color>" : "<color=green>(+{0})</color>",
                                       change.value()));
}

void SurTrainingBattleResultUI::SetTeamItem(engine::Transform* cell, const std::shared_ptr<Card>& card) {
  YARV_HOTFIX_VOID("SurTrainingBattleResultUI.SetTeamItem", this, cell, card);
  if (!cell || !card) return;
  auto* cards = DataBase::cards::Instance();
  const auto row = cards ? cards->GetData(card->ID) : nullptr;
  // Quality 0 stands for a card without a table row; it falls outside 1 to 4, so no quality colour
  // is set.
  const int32_t q = row ? row->Qualifications : 0;
  if (row) {
    if (q >= 1 && q <= 4)
      if (const auto colour = detail::QualityColorOf("card", q)) m_uiHelper.SetImageByName(cell->Find("quality"), colour->Address);
    m_uiHelper.SetImageByName(cell->Find("hero"), row->CardIcon);
  }
  m_uiHelper.SetCustomFont(card->Level, cell->Find("quality1/lv/item"), cell->Find("quality1/lv"), "ui/NewCard/", "");
  m_uiHelper.SetImageByName(cell->Find("ssr"), "ui/NewCard/" + ResultEntry(HandBookManager::ssrArray, q));
  m_uiHelper.SetImageByName(cell->Find("quality1"), "ui/NewCard/" + ResultEntry(HandBookManager::qualityArray, q) + "qizhi");
  // The remaining life comes from the cache by the card's Index, while the card's own Life serves
  // as the full value of the bar. A remaining life of 0 or less counts as dead.
  const int32_t life = ClientSurvivalTrainingData::Instance()->GetCurLifeByIndex(card->Index);
  UIComponents::SetCardHp(cell->Find("hp"), static_cast<float>(life), static_cast<float>(card->Life));
  const bool dead = life < 1;
  ShowResultPart(cell->Find("Dead"), dead);
  if (dead) {
    UIComponents::ImageToGray(cell, false);
    ++DeadCount;
  } else {
    // Cells are reused when another result arrives, so a living card has to undo the grey that a
    // dead card may have left on the same cell.
    UIComponents::RecorverImageFromGray(cell);
  }
  UIComponents::SetStarNum(cell->Find("stars"), row ? row->Star : 0);
}

void SurTrainingBattleResultUI::OnClickReturn(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurTrainingBattleResultUI.OnClickReturn", this);
  auto* manager = SurvivalTrainingManager::Instance();
  auto* ui = UIManager::Inited() ? UIManager::Instance() : nullptr;
  const auto& fsm = YarvFsm::GameRunFsm();
  // A missing state machine or one without a current state counts as not ready, which leads to the
  // path that leaves the battle.
  const bool inReady = fsm && fsm->CurrentState() &&
                       fsm->CurrentState()->EnumType() ==
                           GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSurvivalTrainReadyState);
  // Without a UI manager there is nothing to close or open, so only the base info is requested.
  if (inReady || !ui) {
    if (ui) ui->Close(std::string(kWindowName));
    manager->OnRequirSurvivalBaseInfo(1);
    return;
  }
  // The callback captures nothing, so it does not depend on this window still existing when the
  // wait window is ready. That is also why it closes the window by name and not through a pointer.
  ui->GetAsync(
      std::string(kWaitWindow),
      [](UIBase*) {
        EventCenter::Instance()->SendNotify(EEventKey::Go_To_Main_City);
        // The slot is called only if something has been installed in it.
        if (auto& clear = DungeonStateSlots::Get().ClearDetailAndAutoChapter) clear();
        if (UIManager::Inited()) UIManager::Instance()->Close(std::string(kWindowName));
      },
      true, false, {Value(), Value(kWaitKind), Value()});
  // Asked at once: an answer that comes while the battle still runs finds its change to the
  // run's hub held by the battle state until the battle is left.
  manager->OnRequirSurvivalBaseInfo(1);
}

// --------------------------------------------------------------------------------- run result

void SurTrainingMapResultUI::OnCreate() {
  YARV_HOTFIX_VOID("SurTrainingMapResultUI.OnCreate", this);
  UIBase::OnCreate();
  Init();
}

void SurTrainingMapResultUI::Init() {
  YARV_HOTFIX_VOID("SurTrainingMapResultUI.Init", this);
  // OnCreate and OpenWindow both get here, and only the first call does the lookups and binds the
  // exit click.
  if (isInit) return;
  isInit = true;
  engine::Transform* root = GetTransform();
  myTransform = engine::Ref<engine::Transform>(root);
  totalScore = ResultUIUnder(root, "Panel/BG/PanelVictory/Left/Bg/Level");
  condition1 = ResultUIUnder(root, "Panel/BG/PanelVictory/Right/StarConditionGrid/Item");
  condition2 = ResultUIUnder(root, "Panel/BG/PanelVictory/Right/StarConditionGrid/Item2");
  condition3 = ResultUIUnder(root, "Panel/BG/PanelVictory/Right/StarConditionGrid/Item3");
  rewardGrid = ResultUIUnder(root, "Panel/BG/PanelVictory/Right/MyRewardScroll/Viewport/Content");
  btnReturn = ResultUIUnder(root, "Panel/BG/ExitBut");
  if (engine::Transform* button = btnReturn.get())
    UIComponents::SetClick(button, UIComponents::ClickCall::Bind<&SurTrainingMapResultUI::OnClickExit>(this), Value());
}

void SurTrainingMapResultUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("SurTrainingMapResultUI.OpenWindow", this, args);
  UIBase::OpenWindow(args);
  Init();
  // Has to follow Init, which finds the score label and the reward grid written here. The cache
  // must already hold the run end at this point.
  OnRefreshShow();
}

void SurTrainingMapResultUI::CloseWindow() {
  YARV_HOTFIX_VOID("SurTrainingMapResultUI.CloseWindow", this);
  UIBase::CloseWindow();
  m_uiHelper.UnloadImages();
  // Dropping the run end keeps a finished run from being shown again. It also means that a refresh
  // after closing finds nothing and only logs the error.
  ClientSurvivalTrainingData::Instance()->m_NeedToShowFinish.reset();
}

void SurTrainingMapResultUI::OnRefreshShow() {
  YARV_HOTFIX_VOID("SurTrainingMapResultUI.OnRefreshShow", this);
  const auto end = ClientSurvivalTrainingData::Instance()->m_NeedToShowFinish;
  if (!end) {
    LogUtils::LogError("SurTrainingMapResultUI Error!!!!!!");
    return;
  }
  SetResultLabel(totalScore.get(), std::to_string(end->score()));
  // The survival resources (supplies, willpower, maximum willpower) get a cell but no filling.
  RewardCells(rewardGrid.get(), myTransform.get(), &m_uiHelper, end->historyrewards(),
              [](const pb::S_RewardInfo& r) { return r.type() < 24 || r.type() > 26; });
}

void SurTrainingMapResultUI::OnClickExit(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("SurTrainingMapResultUI.OnClickExit", this);
  // Nothing after the close reads a member of this window. The exit request goes out before the
  // base info request; swapped, the info would be asked for before leaving the run had been
  // requested.
  if (UIManager::Inited()) UIManager::Instance()->Close(std::string(kWindowName));
  auto* manager = SurvivalTrainingManager::Instance();
  manager->OnRequirSurvivalExit();
  manager->OnRequirSurvivalBaseInfo(1);
}

}  // namespace yarv::SurvivalTraining
