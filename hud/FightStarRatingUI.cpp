/*
 * Shows the star conditions of the current dungeon and runs the in-fight pause menu that contains
 * them. The star panel writes one line per condition when it opens, then checks them about once a
 * second and greys those that no longer stand. The menu pauses the game on opening and resumes it
 * on closing, and switches between a settings page, which holds the star panel, and a page listing
 * the active dungeon or arena states. Conditions come from DungeonExtendInfo and the fight record,
 * and the state list from table rows chosen by the running game state.
 */
#include "hud/FightStarRatingUI.h"

#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "fight/DungeonFightRecord.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/LiveInstance.h"
#include "frame/YarvFsm.h"
#include "hud/HudRefs.h"
#include "hud/HudSlots.h"
#include "modes/DungeonExtendInfo.h"
#include "session/ServerTimeManager.h"
#include "session/SystemConfig.h"
#include "tables/DungeonTables.h"
#include "tables/FightTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(FightStarRatingUI);
YARV_REGISTER_TYPE(FightDungeonFunctionUI);
// Registers the menu's template fields under the name of its base class. Only the initializer's
// side effect matters; the constant itself is never read.
[[maybe_unused]] static const bool kMenuFields = [] {
  engine::RegisterTemplateFields<FightDungeonFunctionUI>(std::string(TypeRegistry::FullNameOf<FightDungeonFunctionUI>()),
                                                         std::string(::yarv::UIBase::kTypeName));
  return true;
}();

namespace {
using Dungeon::StarConditionType;

// Reads a flag from the first argument, either a real bool or one of three spellings of each word.
// On failure out is untouched, so callers keep their earlier value; the text "1", for example, is
// not accepted.
bool ArgBool(Values args, bool& out) {
  if (args.empty()) return false;
  if (auto b = args[0].Get<bool>()) {
    out = *b;
    return true;
  }
  const std::string text = ToText(args[0]);
  if (text == "True" || text == "true" || text == "TRUE") out = true;
  else if (text == "False" || text == "false" || text == "FALSE") out = false;
  else return false;
  return true;
}

// Gives None when there is no state machine or no current state, which callers handle as their
// default case.
EYarvGameStateType RunState() {
  const auto& runFsm = YarvFsm::GameRunFsm();
  const auto* state = runFsm ? runFsm->CurrentState() : nullptr;
  return state ? static_cast<EYarvGameStateType>(state->EnumType().Number()) : EYarvGameStateType::None;
}

// Whether condition i of the list still stands, by its type (see the panel's refresh).
bool Stands(const Dungeon::StarCondition& c, size_t i, int32_t mask) {
  // The bit is taken from an unsigned value and only below index 32, because a wider shift is
  // undefined. With mask 5 (binary 101), bits 0 and 2 are set and bit 1 is not.
  const bool bit = i < 32 && ((static_cast<uint32_t>(mask) >> i) & 1u) != 0;
  switch (c.Type()) {
    // These types count as standing for as long as the fight runs, whatever the mask says, so
    // their lines are never greyed here.
    case StarConditionType::SCT_FinishDungeon:
    case StarConditionType::SCT_AllQTEResultLimit:
    case StarConditionType::SCT_EvadeAllGorunAttack:
    case StarConditionType::SCT_LifeRemainRate:
    case StarConditionType::SCT_InstantKill:
    case StarConditionType::SCT_CompleteParkour:
    case StarConditionType::SCT_MultiKill: return true;
    case StarConditionType::SCT_NoDkillDamage: return DungeonFightRecord::Instance()->NoDkillDamage;
    case StarConditionType::SCT_SkillLimit: {
      const auto limit = c.Params().empty() ? std::nullopt : hud::ParseInt(c.Params()[0]);
      // The limit itself is still allowed: with a parameter of 3, a count of 3 stands and 4 does
      // not. A missing or unreadable parameter makes the condition fail.
      return limit && DungeonFightRecord::Instance()->SkillLimit <= *limit;
    }
    default: return bit;
  }
}
}  // namespace

void FightStarRatingUI::OnCreate() {
  YARV_HOTFIX_VOID("FightStarRatingUI.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  Collect();
}

void FightStarRatingUI::Collect() {
  YARV_HOTFIX_VOID("FightStarRatingUI.Collect", this);
  // Cleared first so that collecting again cannot list an item twice. The order of the children
  // decides which condition each item shows.
  mGridItmes.clear();
  if (!mStarGrid) return;
  for (size_t i = 0; i < mStarGrid->ChildCount(); ++i) mGridItmes.emplace_back(mStarGrid->Child(i));
}

void FightStarRatingUI::OnStart() {
  YARV_HOTFIX_VOID("FightStarRatingUI.OnStart", this);
  // Second chance for a grid that had no items yet when OnCreate ran; OpenWindow tries once more.
  if (mGridItmes.empty()) Collect();
}

bool FightStarRatingUI::IsNeedShow() const {
  YARV_HOTFIX("FightStarRatingUI.IsNeedShow", this);
  return mIsNeedShow;
}

void FightStarRatingUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("FightStarRatingUI.OpenWindow", this, args);
  bool wanted = false;
  // Without a readable flag the earlier setting stays in force.
  if (ArgBool(args, wanted)) mIsNeedShow = wanted;
  if (mGridItmes.empty()) Collect();
  Object()->SetActive(true);
  if (DungeonExtendInfo::Inited() || DungeonExtendInfo::conditions) DungeonExtendInfo::Instance()->CountCurDungeonStar();
  mOpen = true;
  SetStarConditions();
}

// Hides the node, and a readable flag also updates mIsNeedShow. mOpen stays set, so passing false
// is what stops the periodic refresh.
void FightStarRatingUI::CloseWindow(Values args) {
  YARV_HOTFIX_VOID("FightStarRatingUI.CloseWindow", this, args);
  bool wanted = false;
  if (ArgBool(args, wanted)) mIsNeedShow = wanted;
  Object()->SetActive(false);
}

void FightStarRatingUI::SetStarConditions() {
  YARV_HOTFIX_VOID("FightStarRatingUI.SetStarConditions", this);
  const auto& conditions = DungeonExtendInfo::conditions;
  if (!conditions || conditions->empty()) {
    // With no conditions the panel closes itself and clears mIsNeedShow, so OnUpdate will not call
    // Refresh until it is opened with true again.
    const Value no[] = {Value(false)};
    CloseWindow(no);
    return;
  }
  for (size_t i = 0; i < mGridItmes.size(); ++i) {
    engine::Transform* item = mGridItmes[i].get();
    if (!item) continue;
    // Items beyond the last condition are hidden: with five items and three conditions, items 3
    // and 4 go dark.
    if (i >= conditions->size()) {
      item->Object()->SetActive(false);
      continue;
    }
    item->Object()->SetActive(true);
    if (engine::Transform* desc = item->Find("Desc")) {
      auto* text = desc->Object()->GetComponent<engine::Text>();
      if (!text) text = desc->Object()->AddComponent<engine::Text>();
      text->SetText((*conditions)[i].ToString());
    }
  }
}

void FightStarRatingUI::OnUpdate() {
  YARV_HOTFIX_VOID("FightStarRatingUI.OnUpdate", this);
  time += Object()->GetEngine().Time().deltaTime;
  // The time gathered while the panel is not wanted is kept, so the first update after opening can
  // refresh at once. The reset drops the remainder: reaching 1.01 restarts from 0, not from 0.01.
  if (time < 1.f || !mOpen || !mIsNeedShow) return;
  time = 0;
  Refresh();
}

// Recounts the stars before reading the mask, so the bits match the present state of the fight.
// Greying goes one way: an item that has failed is not restored here.
void FightStarRatingUI::Refresh() {
  YARV_HOTFIX_VOID("FightStarRatingUI.Refresh", this);
  auto* stars = DungeonExtendInfo::Instance();
  stars->CountCurDungeonStar();
  const int32_t mask = stars->GetDungeonStarInfo(Global::curDungeonID);
  const auto conditions = DungeonExtendInfo::conditions;
  if (!conditions) return;
  for (size_t i = 0; i < conditions->size() && i < mGridItmes.size(); ++i) {
    engine::Transform* item = mGridItmes[i].get();
    if (!item || Stands((*conditions)[i], i, mask)) continue;
    const int64_t id = item->Object()->InstanceId();
    // Remembered by instance id so that each item is greyed once and not again on every refresh.
    if (mRatingRecord.contains(id)) continue;
    UIComponents::ImageToGray(item, false);
    mRatingRecord[id] = static_cast<int32_t>(i);
  }
}

void FightDungeonFunctionUI::OnCreate() {
  YARV_HOTFIX_VOID("FightDungeonFunctionUI.OnCreate", this);
  ::yarv::UIBase::OnCreate();
  engine::Transform* t = GetTransform();
  mMusicOnOffButton = t->Find("Panel/Setting/MusicStateButton");
  mAudioEffectOnOffButton = t->Find("Panel/Setting/AudioEffectStateButton");
  mContinueButton = t->Find("Panel/ContinueButton");
  mGiveUpButton = t->Find("Panel/GiveUpButton");
  mSeetingBut = t->Find("SeetingBut");
  mBuffBut = t->Find("BuffBut");
  mSeetingPanel = t->Find("Panel/Setting");
  mBuffPanel = t->Find("Panel/Buff");
  if (mBuffPanel) {
    // Buff0 is the template the state entries are copied from; without it or its parent the list
    // stays empty.
    buffGroupContent = mBuffPanel->Find("BuffScrollRect/Viewport/Content");
    if (buffGroupContent) buffTemplate = buffGroupContent->Find("Buff0");
  }
  FindComponents();
  using Call = UIComponents::ClickCall;
  auto bind = [](engine::Transform* node, Call call) {
    if (node) UIComponents::SetClick(node, call, Value());
  };
  bind(mMusicOnOffButton.get(), Call::Bind<&FightDungeonFunctionUI::OnMusicStateClick>(this));
  bind(mAudioEffectOnOffButton.get(), Call::Bind<&FightDungeonFunctionUI::OnAudioEffectStateClick>(this));
  bind(mContinueButton.get(), Call::Bind<&FightDungeonFunctionUI::OnContinueClick>(this));
  bind(mGiveUpButton.get(), Call::Bind<&FightDungeonFunctionUI::OnGiveUpClick>(this));
  bind(mSeetingBut.get(), Call::Bind<&FightDungeonFunctionUI::ShowSettingPanel>(this));
  bind(mBuffBut.get(), Call::Bind<&FightDungeonFunctionUI::ShowBuffPanel>(this));
}

// Fills in only the references that are still empty, so it can run at creation and again on each
// opening.
void FightDungeonFunctionUI::FindComponents() {
  YARV_HOTFIX_VOID("FightDungeonFunctionUI.FindComponents", this);
  engine::Transform* t = GetTransform();
  if (!mStarRating)
    if (engine::Transform* stars = t->Find("Panel/Setting/Stars")) mStarRating = stars->Object()->GetComponent<FightStarRatingUI>();
  if (!mBuffPanel) return;
  if (!buffDesc)
    if (engine::Transform* d = mBuffPanel->Find("Desc")) buffDesc = d->Object()->GetComponent<engine::Text>();
  if (!buffName)
    if (engine::Transform* n = mBuffPanel->Find("Name")) buffName = n->Object()->GetComponent<engine::Text>();
}

void FightDungeonFunctionUI::OpenWindow(Values args) {
  YARV_HOTFIX_VOID("FightDungeonFunctionUI.OpenWindow", this, args);
  ::yarv::UIBase::OpenWindow(args);
  // A template attaches the children's components after the root's creation.
  FindComponents();
  hud::HudSlots::RunPauseGame();
  // Passing true turns on the star panel's periodic refresh along with showing it.
  const Value yes[] = {Value(true)};
  if (mStarRating) mStarRating->OpenWindow(yes);
  RefreshMusicStateButton();
  RefreshAudioEffectStateButton();
  ShowSettingPanel();
}

// Releases the icons loaded for the state entries and lifts the pause that OpenWindow took.
void FightDungeonFunctionUI::CloseWindow() {
  YARV_HOTFIX_VOID("FightDungeonFunctionUI.CloseWindow", this);
  m_uiHelper.UnloadImages();
  ::yarv::UIBase::CloseWindow();
  hud::HudSlots::RunContinueGame();
}

void FightDungeonFunctionUI::ShowSettingPanel(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("FightDungeonFunctionUI.ShowSettingPanel", this);
  hud::Show(mSeetingPanel ? mSeetingPanel->Object() : nullptr, true);
  hud::Show(mBuffPanel ? mBuffPanel->Object() : nullptr, false);
}

void FightDungeonFunctionUI::ShowBuffPanel(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("FightDungeonFunctionUI.ShowBuffPanel", this);
  hud::Show(mSeetingPanel ? mSeetingPanel->Object() : nullptr, false);
  hud::Show(mBuffPanel ? mBuffPanel->Object() : nullptr, true);
  // The list is rebuilt on each visit to the page, so it follows the current game state.
  SetBuffPanel();
}

namespace {
// Shows exactly one of the two child nodes, if both exist.
void ShowSwitch(engine::Transform* button, bool on) {
  if (!button) return;
  if (engine::Transform* t = button->Find("on")) t->Object()->SetActive(on);
  if (engine::Transform* t = button->Find("off")) t->Object()->SetActive(!on);
}
}  // namespace

void FightDungeonFunctionUI::RefreshMusicStateButton() {
  YARV_HOTFIX_VOID("FightDungeonFunctionUI.RefreshMusicStateButton", this);
  ShowSwitch(mMusicOnOffButton.get(), SystemConfig::Instance()->BattleMusicState());
}

void FightDungeonFunctionUI::RefreshAudioEffectStateButton() {
  YARV_HOTFIX_VOID("FightDungeonFunctionUI.RefreshAudioEffectStateButton", this);
  ShowSwitch(mAudioEffectOnOffButton.get(), SystemConfig::Instance()->BattleSoundState());
}

void FightDungeonFunctionUI::OnMusicStateClick(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("FightDungeonFunctionUI.OnMusicStateClick", this);
  auto* config = SystemConfig::Instance();
  config->SetBattleMusicState(!config->BattleMusicState());
  // Redraws from the stored setting, so the button shows what the configuration really holds.
  RefreshMusicStateButton();
}

void FightDungeonFunctionUI::OnAudioEffectStateClick(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("FightDungeonFunctionUI.OnAudioEffectStateClick", this);
  auto* config = SystemConfig::Instance();
  config->SetBattleSoundState(!config->BattleSoundState());
  RefreshAudioEffectStateButton();
}

void FightDungeonFunctionUI::OnContinueClick(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("FightDungeonFunctionUI.OnContinueClick", this);
  if (YarvGame::UIManager::Inited()) YarvGame::UIManager::Instance()->Close(GetUIClassName());
  else CloseWindow();
}

void FightDungeonFunctionUI::OnGiveUpClick(engine::SceneObject* obj, Value param) {
  YARV_HOTFIX_VOID("FightDungeonFunctionUI.OnGiveUpClick", this);
  // During forced guidance no exit is sent, and the button then does the same as Continue.
  if (!Global::_ForcedGuidanceStatus) EventCenter::Instance()->SendNotify(EEventKey::DungeonExitFromUI, {Value(false)});
  OnContinueClick(obj, param);
}

// Finds the state ids for the running mode. stop means the page should be left without entries or
// a message, while an empty list with stop false means there are no states to show. A cell of
// "101,102" gives those two ids in that order.
std::vector<int32_t> FightDungeonFunctionUI::StateIds(bool& stop) const {
  YARV_HOTFIX("FightDungeonFunctionUI.StateIds", this, stop);
  stop = false;
  std::string cell;
  switch (RunState()) {
    case EYarvGameStateType::YarvArenaGameState: {
      const int64_t now = ServerTimeManager::Instance()->GetServerNowTime().seconds;
      int64_t days = now / 86400;
      // Division rounds toward zero, so times before 1970 need one day less: -1 s gives day -1,
      // not day 0.
      if (now % 86400 < 0) --days;
      // Sunday is 0. Day 0 gives 4, Thursday, and day 3 gives 7 % 7 = 0, Sunday; the added 7 keeps
      // negative days in range.
      const int32_t weekday = static_cast<int32_t>(((days + 4) % 7 + 7) % 7);  // 1970-01-01 was a Thursday
      if (auto row = hud::RowOrNull<DataBase::ArenaState>(weekday)) cell = row->StateID;
      else LogUtils::LogError("FightDungeonFunctionUI: no ArenaState row " + std::to_string(weekday));
      break;
    }
    case EYarvGameStateType::YarvDungeonGameState: {
      // Ids below 2 have no state page, so the table is not even asked.
      if (Global::curDungeonID < 2) {
        stop = true;
        return {};
      }
      if (auto row = hud::RowOrNull<DataBase::dungeons>(Global::curDungeonID)) cell = row->DungeonStates;
      break;
    }
    default: break;
  }
  std::vector<int32_t> ids;
  for (const std::string& piece : UIComponents::SplitString(cell, ",")) {
    if (const auto n = hud::ParseInt(piece)) ids.push_back(*n);
    else LogUtils::LogError("FightDungeonFunctionUI: the state id '" + piece + "' is no number");
  }
  return ids;
}

void FightDungeonFunctionUI::SetBuffPanel() {
  YARV_HOTFIX_VOID("FightDungeonFunctionUI.SetBuffPanel", this);
  if (buffGroupContent) {
    // Collected first and destroyed afterwards, so the child list is not changed while it is being
    // walked. The template is spared even if it is active, since the new entries are copied from
    // it.
    std::vector<engine::SceneObject*> gone;
    for (size_t i = 0; i < buffGroupContent->ChildCount(); ++i) {
      engine::SceneObject* c = buffGroupContent->Child(i)->Object();
      if (c->ActiveSelf() && (!buffTemplate || c != buffTemplate->Object())) gone.push_back(c);
    }
    for (engine::SceneObject* c : gone) c->GetEngine().Destroy(c);
  }
  if (buffDesc) buffDesc->SetText("");
  bool stop = false;
  const auto ids = StateIds(stop);
  if (stop) return;
  if (ids.empty()) {
    if (buffName) buffName->Object()->SetActive(false);
    if (buffDesc) buffDesc->SetText(std::string(kNoStates));
    return;
  }
  bool first = true;
  for (int32_t id : ids) {
    auto row = hud::RowOrNull<DataBase::dungeonstate>(id);
    if (!row) {
      LogUtils::LogError("FightDungeonFunctionUI: no dungeonstate row " + std::to_string(id));
      // A missing row costs only its own entry; the rest of the list is still built.
      continue;
    }
    engine::Transform* entry = buffGroupContent && buffTemplate ? UIComponents::CopyObjectToChild(buffGroupContent.get(), buffTemplate.get()) : nullptr;
    if (!entry) continue;
    entry->Object()->SetActive(true);
    entry->SetLocalPosition({0, 0, 0});
    entry->SetLocalScale({1, 1, 1});
    if (engine::Transform* icon = entry->Find("Icon")) m_uiHelper.SetImageByName(icon, row->Icon);
    auto* toggle = entry->Object()->GetComponent<engine::Toggle>();
    if (!toggle) continue;
    engine::Ref<engine::Transform> select(entry->Find("select"));
    engine::Ref<engine::Text> desc(buffDesc.get()), name(buffName.get());
    // The listener can fire long after this method returns, so it captures Refs and checks them,
    // and keeps the row for the texts. Switching off only hides the entry's own marker, leaving
    // the shared texts to the entry that is switched on.
    toggle->onValueChanged.AddListener([select, desc, name, row](bool on) {
      if (select) select->Object()->SetActive(on);
      if (!on) return;
      if (desc) desc->SetText(row->Description);
      if (name) {
        name->Object()->SetActive(true);
        name->SetText(row->Name);
      }
    });
    // Comes after AddListener so that the change reaches the listener and fills in the name and
    // description. An entry without a toggle is skipped before this point, so the next one can
    // still be the first.
    if (first) toggle->SetIsOn(true);
    first = false;
  }
}

}  // namespace yarv::YarvGame::UI
