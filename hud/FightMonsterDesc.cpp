/*
 * Fills a fighter's description panel and keeps its life bar in step with damage events. Attach is
 * the live path: it stores the unit record and rebuilds name, bars, skills, tags and states from
 * it, while AttachActorData shows a name and power skill from plain actor data. BossLayout selects
 * between the ordinary lists and the boss node used for a monster in the giant challenge. Lists
 * are rebuilt by destroying their active children and copying a template, and an item's
 * description appears when its toggle goes on. Setup sits in Init, which runs once from whichever
 * entry point comes first.
 */
#include "hud/FightMonsterDesc.h"

#include <map>
#include <string>
#include <vector>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Widgets.h"
#include "engine/Tween.h"
#include "fight/ActorData.h"
#include "fight/FightStateManager.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "hud/HudRefs.h"
#include "modes/ClientSuperGiantChallengeData.h"
#include "frame/LiveInstance.h"
#include "frame/YarvFsm.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "tables/SkillTables.h"
#include "ui/UIComponents.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(FightMonsterDesc);
// The lambda runs during static initialization, so the hero type's fields are registered at load
// under its own full name; the bool exists to trigger the call.
[[maybe_unused]] static const bool kHeroDescFields = [] {
  engine::RegisterTemplateFields<FightHeroDesc>(std::string(TypeRegistry::FullNameOf<FightHeroDesc>()),
                                                std::string(FightMonsterDesc::kTypeName));
  return true;
}();
YARV_REGISTER_TYPE(FightHeroDesc);

namespace {
// A missing state machine or a machine with no current state counts as not being in the challenge.
bool InGiantChallenge() {
  const auto& runFsm = YarvFsm::GameRunFsm();
  const auto* runState = runFsm ? runFsm->CurrentState() : nullptr;
  return runState && runState->EnumType() == GameFramework::Fsm::FsmEnum(EYarvGameStateType::YarvSuperGiantGameState);
}

// Null when there is no live challenge data, so callers test the result before reading it.
std::shared_ptr<SuperGiantChallenge::GiantInfo> ChallengeGiant() {
  auto* cache = LiveInstance<ClientSuperGiantChallengeData>();
  return cache ? cache->GiantInfo : nullptr;
}

// Both values become floats before dividing, so 30 of 120 gives 0.25 where integer division would
// give 0. A zero maximum gives an empty bar. The result is not clamped here.
float Ratio(int32_t a, int32_t b) { return b != 0 ? static_cast<float>(a) / static_cast<float>(b) : 0.f; }

void Fill(engine::Image* image, float f) {
  if (image) image->SetFillAmount(f);
}

// Destroys the active children of a list (the inactive template stays).
void ClearItems(engine::Transform* content) {
  if (!content) return;
  // Children are gathered first and destroyed afterwards, so the child list is not walked while it
  // is being changed.
  std::vector<engine::SceneObject*> gone;
  for (size_t i = 0; i < content->ChildCount(); ++i) {
    engine::SceneObject* c = content->Child(i)->Object();
    if (c->ActiveSelf() && !c->IsDestroyed()) gone.push_back(c);
  }
  for (engine::SceneObject* c : gone) {
    // Switching the item off first means that another clear before the destruction completes skips
    // it, since the loop above takes active children.
    c->SetActive(false);
    c->GetEngine().Destroy(c);
  }
}

void SetText(engine::Text* text, const std::string& s) {
  if (text) text->SetText(s);
}

// A shown copy of the template under `content`.
engine::Transform* Copy(engine::Transform* content, engine::Transform* tmpl) {
  // Null comes back when either end is missing or the copy fails; callers check before filling the
  // item.
  if (!content || !tmpl) return nullptr;
  engine::Transform* copy = UIComponents::CopyObjectToChild(content, tmpl);
  if (copy) copy->Object()->SetActive(true);
  return copy;
}

// The item's toggle shows its "Selected" child with it and, when on, writes `desc`.
void BindSelection(engine::Transform* item, engine::Text* descText, std::string desc) {
  auto* toggle = item ? item->Object()->GetComponent<engine::Toggle>() : nullptr;
  if (!toggle) return;
  // The listener can fire long after this call, so it holds Refs that it tests each time, and its
  // own copy of the text.
  engine::Ref<engine::Transform> selected(item->Find("Selected"));
  engine::Ref<engine::Text> text(descText);
  toggle->onValueChanged.AddListener([selected, text, desc](bool on) {
    if (selected) selected->Object()->SetActive(on);
    if (on && text) text->SetText(desc);
  });
}

// Call this after BindSelection: the description text is written by the listener that the switch
// sets off.
void SwitchOn(engine::Transform* item) {
  if (auto* toggle = item ? item->Object()->GetComponent<engine::Toggle>() : nullptr) toggle->SetIsOn(true);
}

// An id with no table row gives an empty description.
std::string SkillDesc(int32_t skillId) {
  auto row = DataBase::skills::Instance()->GetData(skillId);
  return row ? UIComponents::GetSkillDesc(row->ID) : std::string();
}
std::string StateDesc(int32_t stateId) {
  auto row = DataBase::states::Instance()->GetData(stateId);
  return row ? UIComponents::GetSkillDesc(row->ID) : std::string();
}

// The unit's shown states counted by id, in first-seen order; `skip` filters ids out.
template <class Skip>
std::vector<std::pair<FightStatePtr, int32_t>> CountStates(int32_t unitIndex, Skip skip) {
  // States with ids 7, 9, 7 become (7, 2), (9, 1). The kept pointer is the first state seen with
  // that id, so the rounds left that callers display come from that one, not from later repeats.
  std::vector<std::pair<FightStatePtr, int32_t>> out;
  auto* mirror = FightStateManagerClient::Instance();
  for (const auto& s : mirror->GetStateByUnitIndex(unitIndex)) {
    if (!s || !s->IsDisplayOnUI || skip(s->StateID)) continue;
    bool found = false;
    for (auto& [first, count] : out)
      if (first->StateID == s->StateID) {
        ++count;
        found = true;
      }
    if (!found) out.emplace_back(s, 1);
  }
  return out;
}
}  // namespace

FightMonsterDesc::DescType FightMonsterDesc::GetDescType() const {
  YARV_HOTFIX("FightMonsterDesc.GetDescType", this);
  return DescType::MonsterDesc;
}

// BossLayout asks for MonsterDesc, so a hero panel keeps the ordinary layout even inside the giant
// challenge.
FightMonsterDesc::DescType FightHeroDesc::GetDescType() const {
  YARV_HOTFIX("FightHeroDesc.GetDescType", this);
  return DescType::HeroDesc;
}

// Worked out afresh on each call, so the answer follows the current run state.
bool FightMonsterDesc::BossLayout() const {
  YARV_HOTFIX("FightMonsterDesc.BossLayout", this);
  return GetDescType() == DescType::MonsterDesc && InGiantChallenge();
}

void FightMonsterDesc::OnCreate() {
  YARV_HOTFIX_VOID("FightMonsterDesc.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  Init();
}

void FightMonsterDesc::OnDisable() {
  YARV_HOTFIX_VOID("FightMonsterDesc.OnDisable", this);
  // Drops the layout reset that Attach may have scheduled, so it does not run on a hidden panel.
  // The Inited test avoids reaching for the manager when it is not there.
  if (TimeInvokeManager::Inited()) TimeInvokeManager::Instance()->UnRegInvokeEvent(ResetCsfCall());
}

void FightMonsterDesc::OnDestroyed() {
  YARV_HOTFIX_VOID("FightMonsterDesc.OnDestroyed", this);
  // The handler is bound to this object, so it has to leave the event centre before the panel goes
  // away.
  if (m_registered && EventCenter::Inited())
    EventCenter::Instance()->UnRegister(EEventKey::CSE_Fight_Damage,
                                        EventCenter::EventHandler::Bind<&FightMonsterDesc::OnGetHurt>(this));
  m_registered = false;
  if (TimeInvokeManager::Inited()) TimeInvokeManager::Instance()->UnRegInvokeEvent(ResetCsfCall());
}

// Registering and unregistering both build the callback here, so the manager is given the same
// method and object each time and can match them.
TimeInvokeManager::TimeInvokeEvent::CallBackNoData FightMonsterDesc::ResetCsfCall() {
  YARV_HOTFIX("FightMonsterDesc.ResetCsfCall", this);
  return TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Bind<&FightMonsterDesc::OnResetCsf>(this);
}

// Used when the giant's HpNum is 0. Besides the two bar backgrounds and the number, it hides the
// child named "image" beside the number; parts that are absent are skipped.
void FightMonsterDesc::HideBossBars() {
  YARV_HOTFIX_VOID("FightMonsterDesc.HideBossBars", this);
  for (engine::Image* image : {hongBossDi.get(), lvBossDi.get()})
    if (image) image->Object()->SetActive(false);
  if (lifeNum) {
    lifeNum->Object()->SetActive(false);
    if (engine::Transform* parent = lifeNum->GetTransform()->Parent())
      if (engine::Transform* image = parent->Find("image")) image->Object()->SetActive(false);
  }
}

void FightMonsterDesc::Init() {
  YARV_HOTFIX_VOID("FightMonsterDesc.Init", this);
  if (m_init) return;
  // Set before the work starts, so the click and event handlers below are set up once however many
  // entry points call Init.
  m_init = true;
  if (BossLayout()) {
    hud::Show(close ? close->Object() : nullptr, false);
    hud::Show(top ? top->Object() : nullptr, false);
    if (boss) {
      // A path that is not found leaves the field as the template set it.
      if (engine::Transform* grid = boss->Find("states/anchorstate")) stateGrid = grid;
      if (engine::Transform* t = boss->Find("states/stateTemplete"))
        if (auto* icon = t->Object()->GetComponent<FightStateUI>()) stateTemplete = icon;
    }
    if (stateTemplete) stateTemplete->Object()->SetActive(false);
    if (auto giant = ChallengeGiant()) {
      // Until a unit is attached, the bar shows the giant's own life: Hp 30 with PerTotalHp 120
      // fills a quarter. SetHp later replaces this with the unit's fraction.
      Fill(imgLife.get(), Ratio(giant->Hp, giant->PerTotalHp));
      if (giant->HpNum == 0) {
        HideBossBars();
        SetText(lifeNum.get(), "0");
      }
    }
    if (bossnodebutton)
      UIComponents::SetClickAfterClearClick(bossnodebutton.get(),
                                            UIComponents::ClickCall::Bind<&FightMonsterDesc::OpenBossNode>(this), Value());
    if (bossnodeclose)
      UIComponents::SetClickAfterClearClick(bossnodeclose.get(),
                                            UIComponents::ClickCall::Bind<&FightMonsterDesc::CloseBossNode>(this), Value());
  }
  // ClearItems destroys active children, so a tag template lying in the tag list must be inactive
  // to survive UpdateTag.
  hud::Show(tagTemplate ? tagTemplate->Object() : nullptr, false);
  if (close) UIComponents::SetClick(close.get(), UIComponents::ClickCall::Bind<&FightMonsterDesc::OnCloseClicked>(this), Value());
  // The flag pairs this registration with the removal in OnDestroyed. Disabling the panel does not
  // unregister it, so damage still updates the bars of a hidden panel.
  if (!m_registered) {
    m_registered = true;
    EventCenter::Instance()->Register(EEventKey::CSE_Fight_Damage,
                                      EventCenter::EventHandler::Bind<&FightMonsterDesc::OnGetHurt>(this));
  }
}

void FightMonsterDesc::Attach(std::shared_ptr<ActorDataOfUI> record) {
  YARV_HOTFIX_VOID("FightMonsterDesc.Attach", this, record);
  Init();
  // A null record leaves the previously attached unit and its display in place.
  if (!record) return;
  // A PowerSkill of -1 means the unit has none, and the power bar is hidden with it.
  hud::Show(powerParent ? powerParent->Object() : nullptr, record->PowerSkill() != -1);
  // Must come before the Update calls below, which read the unit from this field and not from a
  // parameter.
  unit = record;
  SetDesc(*record);
  SetHp(*record);
  SetPower(record->Power());
  SetPowerPool(record->PowerPool());
  if (BossLayout()) {
    UpdateBossStates();
    SetBossHp(*record);
  } else {
    UpdateSkill();
    UpdateTag();
    UpdateStates();
  }
  // The texts have just changed, so the background's size fitter is restarted a moment later by
  // OnResetCsf.
  if (TimeInvokeManager::Inited()) TimeInvokeManager::Instance()->RegInvokeEvent(ResetCsfCall(), 0.1f);
}

// Does not touch the stored unit, so life, power and damage handling are unaffected by this data.
// An id with no card row returns before anything is cleared.
void FightMonsterDesc::AttachActorData(const ActorData& actor) {
  YARV_HOTFIX_VOID("FightMonsterDesc.AttachActorData", this);
  Init();
  auto row = DataBase::cards::Instance()->GetData(actor.ID);
  if (!row) return;
  SetText(monsterName.get(), row->Name);
  ClearItems(skillGroupContent.get());
  SetText(skillDesc.get(), "");
  hud::Show(skillGroupView ? skillGroupView->Object() : nullptr, false);
  if (actor.powerSkill == -1) return;
  hud::Show(skillGroupView ? skillGroupView->Object() : nullptr, true);
  engine::Transform* item = Copy(skillGroupContent.get(), skillTemplate.get());
  if (!item) return;
  if (auto* icon = item->Object()->GetComponent<FightStateUI>()) icon->AttachSkill(actor.powerSkill, actor.power);
  BindSelection(item, skillDesc.get(), SkillDesc(actor.powerSkill));
  SwitchOn(item);
  // The height is fitted last because SwitchOn is what puts the text in place.
  if (skillDesc) UIComponents::SetUITextPerfectHeight(skillDesc->GetTransform(), 0);
}

void FightMonsterDesc::SetDesc(const ActorDataOfUI& record) {
  YARV_HOTFIX_VOID("FightMonsterDesc.SetDesc", this);
  if (auto row = DataBase::cards::Instance()->GetData(record.ID())) SetText(monsterName.get(), row->Name);
}

void FightMonsterDesc::SetHp(const ActorDataOfUI& record) {
  YARV_HOTFIX_VOID("FightMonsterDesc.SetHp", this);
  Fill(imgLife.get(), Ratio(record.Life(), record.MaxLife()));
  // Checked at each life change, so the boss bars disappear once the giant's HpNum reaches 0.
  if (BossLayout())
    if (auto giant = ChallengeGiant(); giant && giant->HpNum == 0) HideBossBars();
}

// Two sources meet here: the bar is the unit's life fraction, while the number is the giant's
// HpNum.
void FightMonsterDesc::SetBossHp(const ActorDataOfUI& record) {
  YARV_HOTFIX_VOID("FightMonsterDesc.SetBossHp", this);
  hud::Show(boss ? boss->Object() : nullptr, true);
  Fill(imgBoss.get(), Ratio(record.Life(), record.MaxLife()));
  if (auto giant = ChallengeGiant()) SetText(lifeNum.get(), std::to_string(giant->HpNum));
}

void FightMonsterDesc::SetPower(int32_t power) {
  YARV_HOTFIX_VOID("FightMonsterDesc.SetPower", this, power);
  hud::Show(powerMaxEffect ? powerMaxEffect->Object() : nullptr, false);
  // A full bar is 100 points, so 45 fills 0.45; the pool below uses the same scale.
  Fill(imgPower.get(), static_cast<float>(power) / 100.f);
}

void FightMonsterDesc::SetPowerPool(int32_t pool) {
  YARV_HOTFIX_VOID("FightMonsterDesc.SetPowerPool", this, pool);
  Fill(imgPowerPool.get(), static_cast<float>(pool) / 100.f);
}

void FightMonsterDesc::UpdateSkill() {
  YARV_HOTFIX_VOID("FightMonsterDesc.UpdateSkill", this);
  ClearItems(skillGroupContent.get());
  SetText(skillDesc.get(), "");
  hud::Show(skillGroupView ? skillGroupView->Object() : nullptr, false);
  if (!unit) return;
  // Tracks whether an item has been switched on, so one description is chosen. The power skill has
  // first claim; without it, passives 11 and 12 leave 11 selected.
  bool switched = false;
  if (unit->PowerSkill() != -1) {
    hud::Show(skillGroupView ? skillGroupView->Object() : nullptr, true);
    if (engine::Transform* item = Copy(skillGroupContent.get(), skillTemplate.get())) {
      if (auto* icon = item->Object()->GetComponent<FightStateUI>()) icon->AttachSkill(unit->PowerSkill(), unit->Power());
      BindSelection(item, skillDesc.get(), SkillDesc(unit->PowerSkill()));
      SwitchOn(item);
      switched = true;
    }
  }
  const IdList& passive = unit->PassiveSkill();
  // A null list is walked as an empty one. The conditional yields a temporary copy that lives for
  // the whole loop.
  for (int32_t id : passive ? *passive : std::vector<int32_t>()) {
    hud::Show(skillGroupView ? skillGroupView->Object() : nullptr, true);
    engine::Transform* item = Copy(skillGroupContent.get(), skillTemplate.get());
    if (!item) continue;
    // Passive ids are looked up as states, not skills, which is why the icon uses Attach here and
    // AttachSkill above.
    BindSelection(item, skillDesc.get(), StateDesc(id));
    if (auto* icon = item->Object()->GetComponent<FightStateUI>()) icon->Attach(id);
    if (!switched) {
      SwitchOn(item);
      switched = true;
    }
  }
}

void FightMonsterDesc::UpdateTag() {
  YARV_HOTFIX_VOID("FightMonsterDesc.UpdateTag", this);
  ClearItems(tagGroupContent.get());
  hud::Show(tagGroupView ? tagGroupView->Object() : nullptr, false);
  if (!unit) return;
  auto row = DataBase::cards::Instance()->GetData(unit->ID());
  if (!row) return;
  // The tag column is a comma-separated list of ids. With "3,x,5" the middle entry does not parse
  // and is skipped, leaving two items.
  const auto entries = UIComponents::SplitString(row->Tag, ",");
  if (entries.empty()) return;
  hud::Show(tagGroupView ? tagGroupView->Object() : nullptr, true);
  for (const std::string& entry : entries) {
    const auto n = hud::ParseInt(entry);
    if (!n) continue;
    engine::Transform* item = Copy(tagGroupContent.get(), tagTemplate.get());
    if (!item) continue;
    if (auto tag = hud::RowOrNull<DataBase::tag>(*n))
      if (engine::Transform* t = item->Find("Frame/Text")) UIComponents::SetUIText(t, tag->Display);
  }
}

void FightMonsterDesc::UpdateStates() {
  YARV_HOTFIX_VOID("FightMonsterDesc.UpdateStates", this);
  ClearItems(buffGroupContent.get());
  SetText(buffDesc.get(), "");
  if (!unit) return;
  // Passive ids are left out because UpdateSkill already lists them among the skills.
  auto counted = CountStates(unit->Index(), [this](int32_t id) { return unit->IsPassive(id); });
  hud::Show(buffGroupView ? buffGroupView->Object() : nullptr, !counted.empty());
  bool first = true;
  for (const auto& [state, count] : counted) {
    engine::Transform* item = Copy(buffGroupContent.get(), buffTemplate.get());
    if (!item) continue;
    BindSelection(item, buffDesc.get(), StateDesc(state->StateID));
    // The first item that was really copied is selected; a failed copy leaves the flag set for the
    // next one.
    if (first) SwitchOn(item);
    first = false;
    if (auto* icon = item->Object()->GetComponent<FightStateUI>()) {
      icon->Attach(state->StateID);
      icon->SetRepeatCount(count);
      icon->SetRoundLeft(state->LifeCounter());
    }
  }
}

// Fills two displays from one count: the icon row in stateGrid and the selectable list in the boss
// node. Unlike UpdateStates, it keeps passive states and leaves out kHiddenBossState alone.
void FightMonsterDesc::UpdateBossStates() {
  YARV_HOTFIX_VOID("FightMonsterDesc.UpdateBossStates", this);
  if (!unit) return;
  if (stateGrid) {
    std::vector<engine::SceneObject*> gone;
    for (size_t i = 0; i < stateGrid->ChildCount(); ++i)
      if (engine::SceneObject* c = stateGrid->Child(i)->Object(); c->ActiveSelf()) gone.push_back(c);
    for (engine::SceneObject* c : gone) {
      c->SetActive(false);
      c->GetEngine().Destroy(c);
    }
  }
  // Makes one icon and hands it to the given fill action. Without a grid, a template or a
  // FightStateUI on the copy, the action is not run.
  auto icon = [this](auto&& fill) {
    if (!stateGrid || !stateTemplete) return;
    engine::Transform* t = Copy(stateGrid.get(), stateTemplete->GetTransform());
    if (auto* s = t ? t->Object()->GetComponent<FightStateUI>() : nullptr) fill(*s);
  };
  // Added before the states so that the power skill leads the row.
  if (unit->PowerSkill() != -1) icon([this](FightStateUI& s) { s.AttachSkill(unit->PowerSkill(), unit->Power()); });
  const auto counted = CountStates(unit->Index(), [](int32_t id) { return id == kHiddenBossState; });
  for (const auto& entry : counted)
    icon([&entry](FightStateUI& s) {
      s.Attach(entry.first->StateID);
      s.SetRepeatCount(entry.second);
      s.SetRoundLeft(entry.first->LifeCounter());
    });
  // The boss node's list: every shown state but the left-out one.
  ClearItems(bossbuffGroupContent.get());
  SetText(bossbuffDesc.get(), "");
  hud::Show(bossbuffGroupView ? bossbuffGroupView->Object() : nullptr, !counted.empty());
  bool first = true;
  for (const auto& [state, count] : counted) {
    engine::Transform* item = Copy(bossbuffGroupContent.get(), bossbuffTemplate.get());
    if (!item) continue;
    BindSelection(item, bossbuffDesc.get(), StateDesc(state->StateID));
    if (first) SwitchOn(item);
    first = false;
    if (auto* s = item->Object()->GetComponent<FightStateUI>()) {
      s->Attach(state->StateID);
      s->SetRepeatCount(count);
      s->SetRoundLeft(state->LifeCounter());
    }
  }
  InitBossSkillNode();
}

// The boss node's counterpart of the power skill part of UpdateSkill. It clears first, so a unit
// without a power skill ends with an empty, hidden list.
void FightMonsterDesc::InitBossSkillNode() {
  YARV_HOTFIX_VOID("FightMonsterDesc.InitBossSkillNode", this);
  ClearItems(bossskillGroupContent.get());
  SetText(bossskillDesc.get(), "");
  hud::Show(bossskillGroupView ? bossskillGroupView->Object() : nullptr, false);
  if (!unit || unit->PowerSkill() == -1) return;
  hud::Show(bossskillGroupView ? bossskillGroupView->Object() : nullptr, true);
  engine::Transform* item = Copy(bossskillGroupContent.get(), bossskillTemplate.get());
  if (!item) return;
  if (auto* s = item->Object()->GetComponent<FightStateUI>()) s->AttachSkill(unit->PowerSkill(), unit->Power());
  BindSelection(item, bossskillDesc.get(), SkillDesc(unit->PowerSkill()));
  SwitchOn(item);
  if (bossskillDesc) UIComponents::SetUITextPerfectHeight(bossskillDesc->GetTransform(), 0);
}

void FightMonsterDesc::OnResetCsf() {
  YARV_HOTFIX_VOID("FightMonsterDesc.OnResetCsf", this);
  engine::Transform* bg = top ? top->Find("Bg") : nullptr;
  auto* csf = bg ? bg->Object()->GetComponent<engine::ContentSizeFitter>() : nullptr;
  if (!csf) return;
  // Turning the fitter off and on makes it measure its content again, which a text change alone
  // may not have settled.
  csf->SetEnabled(false);
  csf->SetEnabled(true);
}

void FightMonsterDesc::ChangeLifeImg() {
  YARV_HOTFIX_VOID("FightMonsterDesc.ChangeLifeImg", this);
  Init();
  auto swap = [](engine::Image* a, engine::Image* b) {
    if (!a || !b) return;
    // Both positions are read before either image moves, since moving one sibling shifts the
    // others. With indexes 1 and 4, the first image goes to 4 and the second to 1.
    const size_t ia = a->GetTransform()->GetSiblingIndex();
    const size_t ib = b->GetTransform()->GetSiblingIndex();
    a->GetTransform()->SetSiblingIndex(ib);
    b->GetTransform()->SetSiblingIndex(ia);
  };
  swap(lvBossDi.get(), hongBossDi.get());
  swap(lvhp.get(), honghp.get());
  if (auto giant = ChallengeGiant(); giant && giant->HpNum == 0) HideBossBars();
}

// Replays the life bar from empty: life 50 of 200 runs from 0 to 0.25 over druation. Nothing
// happens before a unit is attached.
void FightMonsterDesc::UpdateData() {
  YARV_HOTFIX_VOID("FightMonsterDesc.UpdateData", this);
  Init();
  if (!unit || !imgLife) return;
  engine::Image* image = imgLife.get();
  // An earlier run on the same image is stopped first, or two tweens would write the fill in turn.
  engine::DOKill(image);
  image->SetFillAmount(0);
  const float to = Ratio(unit->Life(), unit->MaxLife());
  // The tween may outlast the image, so its callback holds a Ref and tests it.
  engine::Ref<engine::Image> ref(image);
  auto t = engine::TweenRunner::Of(image->Object()->GetEngine()).To(image, 0.f, to, druation, [ref](float f) {
    if (ref) ref->SetFillAmount(f);
  });
  // SetUpdate(true) runs the tween on unscaled time, so slowing or pausing the game does not hold
  // it up.
  t->SetEase(engine::Ease::Linear).SetUpdate(true);
}

void FightMonsterDesc::OnGetHurt(Values values) {
  YARV_HOTFIX_VOID("FightMonsterDesc.OnGetHurt", this, values);
  Init();
  // The event is not addressed to one panel, so value 4, the unit's index, is compared with the
  // attached unit. Shorter argument lists are ignored.
  if (values.size() < 5 || !unit || hud::IntArg(values, 4) != unit->Index() || !imgLife) return;
  // The bar is refilled from the record's current life, not from the amount in the event.
  SetHp(*unit);
  if (BossLayout()) SetBossHp(*unit);
  // Value 0 is the signed change: -12 shakes the panel, while 12 just refreshes the bars.
  if (hud::IntArg(values, 0) < 0) DoShake();
}

void FightMonsterDesc::DoShake() {
  YARV_HOTFIX_VOID("FightMonsterDesc.DoShake", this);
  auto t = engine::DOShakePosition(GetTransform(), 0.5f, {3, 3, 3}, 50, 90, true, false);
  // No tween may come back, so this is tested before the ease is set.
  if (!t) {
    LogUtils::Log("tween == null");
    return;
  }
  t->SetEase(engine::Ease::Linear);
}

void FightMonsterDesc::OpenBossNode(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("FightMonsterDesc.OpenBossNode", this);
  hud::Show(bossnode ? bossnode->Object() : nullptr, true);
}

void FightMonsterDesc::CloseBossNode(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("FightMonsterDesc.CloseBossNode", this);
  hud::Show(bossnode ? bossnode->Object() : nullptr, false);
}

void FightMonsterDesc::OnCloseClicked(engine::SceneObject*, Value) {
  YARV_HOTFIX_VOID("FightMonsterDesc.OnCloseClicked", this);
  Init();
  // The panel is switched off rather than destroyed, so it can be shown again. The notice carries
  // the DescType, which lets receivers tell a monster panel from a hero one.
  Object()->SetActive(false);
  EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_FighterDescClose, {Value(GetDescType())});
}

}  // namespace yarv::YarvGame::UI
