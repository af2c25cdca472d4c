/*
 * Stands the heroes of the survival prepare team on numbered stands, one model per slot, and
 * rearranges them when the team changes. A delayed first call reads the team and builds the
 * models; after that, each team-change event starts a routine that plays leaving animations,
 * waits, then swaps, creates or destroys models. The lists of stands, heroes and animation names
 * run in parallel, so one slot number indexes all three. Team entries identify a card by its
 * Index, while model creation and lookup use its ID. Bundles loaded for models are collected along
 * the way and unloaded when the component is destroyed.
 */
#include "survival/SurvivalTrainingReadyScence.h"

#include <algorithm>
#include <string>
#include <utility>

#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "frame/CommonGlobal.h"
#include "fightview/ActorManager.h"
#include "frame/EngineObjectExtensions.h"
#include "heroes/ClientCardsData.h"
#include "heroes/TeamLocalData.h"
#include "session/TimeInvokeManager.h"
#include "tables/HeroTables.h"

namespace yarv::YarvGame {

YARV_REGISTER_TEMPLATE_FIELDS(SurvivalTrainingReadyScence);

namespace {

// Prefix of the idle state names; a number from 1 to kStands completes it, as in "survival_Idle1".
constexpr std::string_view kIdle = "survival_Idle";

// Null when the team data is not up; callers take that as no team and leave the stands as they
// are.
std::shared_ptr<TeamLocalData::PosList> PreparePos() {
  if (!TeamLocalData::Inited()) return nullptr;
  return TeamLocalData::Instance()->GetPos(TeamType::STDungeonTeamPrepare);
}

std::shared_ptr<Card> CardByIndex(int32_t index) {
  return ClientCardsData::Inited() ? ClientCardsData::Instance()->GetCardByIndex(index) : nullptr;
}

// Under `parent` with zero position, identity rotation and unit scale.
void HangUnder(engine::SceneObject* model, engine::Transform* parent) {
  // Null is accepted so that callers can pass the result of a lookup or a swap unchecked.
  if (!model) return;
  engine::Transform* t = model->GetTransform();
  t->SetParent(parent, false);
  t->SetLocalPosition({0, 0, 0});
  t->SetLocalRotation(engine::Quat::Identity());
  t->SetLocalScale({1, 1, 1});
}

}  // namespace

// ---- SurvivalIdle ----

void SurvivalIdle::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layerIndex) {
  YARV_HOTFIX_VOID("SurvivalIdle.OnStateUpdate", layerIndex);
  // The engine-wide frame count is used, not time since the state began. With an interval of 200,
  // a state entered at frame 399 already triggers at 400. Without an object the count is 0, which
  // every interval divides.
  const int64_t frame = animator.Object() ? animator.Object()->GetEngine().Time().frameCount : 0;
  for (int32_t i = 1; i <= kStands; ++i) {
    const std::string name = std::string(kIdle) + std::to_string(i);
    if (info.IsName(name) && frame % Interval(i) == 0) animator.Play(name + "_F", layerIndex);
  }
}

void SurvivalIdle::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int layerIndex) {
  YARV_HOTFIX_VOID("SurvivalIdle.OnStateExit", layerIndex);
}

// One behaviour instance is shared by all idle states of the animator, so it must not hold data
// belonging to a single state. States absent from layer 0 are skipped, which lets a controller
// have only some of the numbered idles.
void SurvivalIdle::AttachTo(engine::Animator* animator) {
  YARV_HOTFIX_VOID("SurvivalIdle.AttachTo", animator);
  if (!animator || !animator->controller()) return;
  auto idle = std::make_shared<SurvivalIdle>();
  for (int32_t i = 1; i <= kStands; ++i) {
    const std::string name = std::string(kIdle) + std::to_string(i);
    if (animator->HasState(0, engine::StringToHash(name))) animator->AddBehaviour(name, idle);
  }
}

// ---- SurvivalTrainingReadyScence ----

SurvivalTrainingReadyScence::SurvivalTrainingReadyScence(const SurvivalTrainingReadyScence& other)
    : Cloneable(other), posAnimation(other.posAnimation) {}

void SurvivalTrainingReadyScence::OnCreate() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  heroes.clear();
  // One empty record per stand. FirstShow checks its index against positions only, so heroes must
  // never be shorter than positions.
  for (int32_t i = 0; i < kStands; ++i) heroes.push_back(HeroModle{{}, nullptr, i});
  FindStands();
}

void SurvivalTrainingReadyScence::FindStands() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.FindStands", this);
  positions.clear();
  engine::Transform* self = GetTransform();
  // Stand names count from 1 and slots from 0: "actorpos1" becomes slot 0. A stand that is not
  // found still takes its entry, as null, so later stands keep their slot numbers.
  for (int32_t i = 1; i <= kStands; ++i) positions.emplace_back(self->Find("actorpos" + std::to_string(i)));
}

void SurvivalTrainingReadyScence::OnStart() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.OnStart", this);
  // A scene built after the component was added has its stands by now.
  bool missing = false;
  for (const auto& stand : positions) missing = missing || !stand;
  if (missing) FindStands();
  for (const auto& stand : positions) {
    if (!stand) continue;
    // Stands start hidden; FirstShow activates those that the team list reaches.
    stand->Object()->SetActive(false);
    for (engine::Animator* a : stand->Object()->GetComponentsInChildren<engine::Animator>(true)) SurvivalIdle::AttachTo(a);
  }
  // Registered before the timer check, so team changes are still handled when the delayed first
  // show cannot be scheduled.
  RegEvent();
  if (!TimeInvokeManager::Inited()) {
    LogUtils::LogError("SurvivalTrainingReadyScence", "no timed calls: the team is not shown");
    return;
  }
  // The callback holds a Ref instead of a raw this, because the component may be gone when the
  // delay ends; the null check then drops the call.
  engine::Ref<SurvivalTrainingReadyScence> self(this);
  TimeInvokeManager::Instance()->RegInvokeEvent(TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([self] {
                                                  if (auto* scene = self.get()) scene->Show();
                                                }),
                                                kFirstShowDelay);
}

void SurvivalTrainingReadyScence::OnDestroyed() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.OnDestroyed", this);
  UnRegEvent();
  // The list gains one entry per CreateActor call, so a bundle used by two models is listed, and
  // unloaded, twice.
  if (YarvGame::ResourceLoadManager::Inited())
    for (const std::string& bundle : m_loadAssetBundleList) YarvGame::ResourceLoadManager::Instance()->UnloadBundle(bundle);
  m_loadAssetBundleList.clear();
}

void SurvivalTrainingReadyScence::RegEvent() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.RegEvent", this);
  if (isRegEvent || !EventCenter::Inited()) return;
  m_onTeamChanged = EventCenter::EventHandler::Bind<&SurvivalTrainingReadyScence::OnTeamChanged>(this);
  EventCenter::Instance()->Register(EEventKey::ChangeSurvivalTeamOnReadyScene, m_onTeamChanged);
  isRegEvent = true;
}

void SurvivalTrainingReadyScence::UnRegEvent() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.UnRegEvent", this);
  if (!isRegEvent) return;
  if (EventCenter::Inited()) EventCenter::Instance()->UnRegister(EEventKey::ChangeSurvivalTeamOnReadyScene, m_onTeamChanged);
  // Cleared even when the event centre is already gone, so a repeated call does nothing.
  isRegEvent = false;
}

// The event's values are ignored; both steps of the routine read the prepare team afresh. Two
// quick changes therefore end in one rearrangement, to the latest team.
void SurvivalTrainingReadyScence::OnTeamChanged(Values) {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.OnTeamChanged", this);
  auto& routines = Object()->GetEngine().Routines();
  // One re-arrangement at a time: a change while one waits starts it over.
  if (m_change && !m_change.IsFinished()) routines.Stop(m_change);
  m_change = routines.Start(this, onChange());
}

void SurvivalTrainingReadyScence::Show() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.Show", this);
  std::vector<int32_t> ids;
  if (const auto pos = PreparePos()) {
    for (const Team::PosTeamInfo& entry : *pos) {
      const auto card = entry.index == -1 ? nullptr : CardByIndex(entry.index);
      // Empty slots are kept as -1 instead of being skipped, because the position in this list
      // selects the stand: a team of card, empty, card must fill slots 0 and 2.
      ids.push_back(card ? card->ID : -1);
    }
  }
  FirstShow(ids);
}

void SurvivalTrainingReadyScence::FirstShow(const std::vector<int32_t>& cardidlist) {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.FirstShow", this, cardidlist);
  for (size_t i = 0; i < cardidlist.size() && i < positions.size(); ++i) {
    const auto slot = static_cast<int32_t>(i);
    engine::Transform* stand = positions[i].get();
    if (!stand) continue;
    // Activated before the card lookup, so a stand with no hero is shown too.
    stand->Object()->SetActive(true);
    const auto card = ClientCardsData::Inited() ? ClientCardsData::Instance()->GetRoleCardByID(cardidlist[i]) : nullptr;
    if (!card) continue;
    engine::SceneObject* model = CreateRoleModel(cardidlist[i], ActorNode(slot));
    heroes[i].gameObject = engine::Ref<engine::SceneObject>(model);
    // The card is stored even if no model could be created, which is why later code tests the
    // model and the card separately.
    heroes[i].card = card;
    if (auto* relay = Relay(slot); relay && i < posAnimation.size()) {
      relay->SetComponent();
      relay->PlayActor(posAnimation[i].enter);
    }
  }
}

// Returns null when the card has no table row or no actor could be created. The caller must keep
// the returned model in heroes, since that is where the later swap, destroy and layer steps look
// for it.
engine::SceneObject* SurvivalTrainingReadyScence::CreateRoleModel(int32_t cardID, engine::Transform* setposObjecct) {
  YARV_HOTFIX("SurvivalTrainingReadyScence.CreateRoleModel", this, cardID, setposObjecct);
  const auto row = DataBase::cards::Instance()->GetData(cardID);
  if (!row) return nullptr;
  std::string bundle;
  engine::SceneObject* model = ActorManager::Instance()->CreateActor(row->ModelPath, bundle);
  // Recorded before the null check, so a bundle reported by a call that gave no model is still
  // unloaded in the end.
  m_loadAssetBundleList.push_back(bundle);
  if (!model) return nullptr;
  HangUnder(model, setposObjecct);
  model->SetName(row->Name);
  return model;
}

engine::Transform* SurvivalTrainingReadyScence::ActorNode(int32_t slot) {
  YARV_HOTFIX("SurvivalTrainingReadyScence.ActorNode", this, slot);
  if (slot < 0 || static_cast<size_t>(slot) >= positions.size() || !positions[static_cast<size_t>(slot)]) return nullptr;
  return positions[static_cast<size_t>(slot)]->Find("Actor");
}

FightStageAnimationReceive* SurvivalTrainingReadyScence::Relay(int32_t slot) {
  YARV_HOTFIX("SurvivalTrainingReadyScence.Relay", this, slot);
  if (slot < 0 || static_cast<size_t>(slot) >= positions.size()) return nullptr;
  engine::Transform* stand = positions[static_cast<size_t>(slot)].get();
  if (!stand) return nullptr;
  auto* relay = stand->Object()->GetComponent<FightStageAnimationReceive>();
  // Added on first use. It sits on the stand itself, not on the model, so it stays while models
  // come and go beneath it.
  return relay ? relay : stand->Object()->AddComponent<FightStageAnimationReceive>();
}

void SurvivalTrainingReadyScence::PlayEnter(int32_t slot, bool rebind) {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.PlayEnter", this, slot, rebind);
  auto* relay = Relay(slot);
  if (!relay || static_cast<size_t>(slot) >= posAnimation.size()) return;
  // Rebinding is for a stand whose model has just been replaced or moved, as after a team change.
  if (rebind) relay->ReSetComponent();
  else relay->SetComponent();
  relay->PlayActor(posAnimation[static_cast<size_t>(slot)].enter);
}

// A routine's body is its steps; the hot-fixable work sits in the two steps it calls.
engine::Routine SurvivalTrainingReadyScence::onChange() {
  // This step moves no models, so the old heroes stay on their stands while the delay runs. The
  // team may change during the wait, so the second step compares it again.
  PlayAllGoAwayAnimation();
  co_yield engine::WaitForSeconds{kChangeDelay};
  RealChangeAndPlayEnterAnimation();
}

void SurvivalTrainingReadyScence::PlayAllGoAwayAnimation() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.PlayAllGoAwayAnimation", this);
  const auto pos = PreparePos();
  if (!pos) return;
  for (size_t i = 0; i < static_cast<size_t>(kStands) && i < pos->size() && i < heroes.size(); ++i) {
    const HeroModle& hero = heroes[i];
    // Only a hero whose slot now wants something else leaves. A hero moving to another slot counts
    // as well, since the comparison is per slot.
    if (!hero.HasModel() || !hero.card || (*pos)[i].index == hero.card->Index) continue;
    if (auto* relay = Relay(static_cast<int32_t>(i)); relay && i < posAnimation.size()) relay->PlayActor(posAnimation[i].goaway);
  }
}

void SurvivalTrainingReadyScence::RealChangeAndPlayEnterAnimation() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.RealChangeAndPlayEnterAnimation", this);
  const auto pos = PreparePos();
  if (!pos) return;
  std::vector<HeroModle> setAside;
  const size_t n = std::min({static_cast<size_t>(kStands), pos->size(), heroes.size()});
  // Decided for all slots before anything moves, because a swap also alters a later slot. With A,
  // B on the stands and B, A wanted, filling slot 0 already puts A in slot 1; tested only then,
  // slot 1 would seem unchanged and A would miss its enter animation.
  std::vector<bool> changed(n, false);
  for (size_t i = 0; i < n; ++i) {
    const HeroModle& hero = heroes[i];
    const int32_t index = (*pos)[i].index;
    const bool same = (!hero.card && index == -1) || (hero.card && hero.card->Index == index);
    changed[i] = !same;
  }
  for (size_t i = 0; i < n; ++i) {
    if (!changed[i]) continue;
    const auto slot = static_cast<int32_t>(i);
    const auto wanted = CardByIndex((*pos)[i].index);
    // Reached for index -1 and for an index with no card. The model is set aside, not destroyed,
    // as a later slot may want it: going from A, B to empty, A, slot 0 gives A up and slot 1 takes
    // it back.
    if (!wanted) {
      setAside.push_back(heroes[i]);
      if (auto* model = heroes[i].gameObject.get()) model->GetTransform()->SetParent(nullptr, true);
      heroes[i] = HeroModle{{}, nullptr, slot};
      continue;
    }
    if (!FindAndSwapHero(wanted->ID, slot, setAside)) {
      setAside.push_back(heroes[i]);
      if (auto* model = heroes[i].gameObject.get()) model->GetTransform()->SetParent(nullptr, true);
      engine::SceneObject* model = CreateRoleModel(wanted->ID, ActorNode(slot));
      heroes[i] = HeroModle{engine::Ref<engine::SceneObject>(model), wanted, slot};
    }
    PlayEnter(slot, true);
  }
  // Runs after all slots are filled. FindAndSwapHero trades entries in this list, so what remains
  // are the models that no slot took.
  for (const HeroModle& old : setAside)
    if (auto* model = old.gameObject.get()) Object()->GetEngine().Destroy(model);
}

// Reuses an existing model for the card, first from the stands, then from those set aside; false
// tells the caller to create one. Going from A, B, C to C, A, B, slot 0 swaps to C, B, A, slot 1
// swaps to C, A, B, and slot 2 already matches, so nothing is created.
bool SurvivalTrainingReadyScence::FindAndSwapHero(int32_t cardid, int32_t srcPos, std::vector<HeroModle>& cacheOldHero) {
  YARV_HOTFIX("SurvivalTrainingReadyScence.FindAndSwapHero", this, cardid, srcPos);
  const auto src = static_cast<size_t>(srcPos);
  // Starts at the slot being filled, because earlier slots are settled and must not lose their
  // models.
  for (size_t j = src; j < static_cast<size_t>(kStands) && j < heroes.size(); ++j) {
    HeroModle& hit = heroes[j];
    if (!hit.HasModel() || !hit.card || hit.card->ID != cardid) continue;
    if (j == src) return true;
    // Only model and card trade places; the slot number stays with its record. Swapping records
    // does not move the models in the scene, so both are hung again below.
    std::swap(hit.gameObject, heroes[src].gameObject);
    std::swap(hit.card, heroes[src].card);
    HangUnder(heroes[src].gameObject.get(), ActorNode(srcPos));
    if (hit.HasModel()) HangUnder(hit.gameObject.get(), ActorNode(static_cast<int32_t>(j)));
    return true;
  }
  for (HeroModle& old : cacheOldHero) {
    if (!old.HasModel() || !old.card || old.card->ID != cardid) continue;
    // The slot's previous hero goes into the set-aside list in exchange, where a later slot can
    // still claim it or the final loop destroys it.
    std::swap(old.gameObject, heroes[src].gameObject);
    std::swap(old.card, heroes[src].card);
    HangUnder(heroes[src].gameObject.get(), ActorNode(srcPos));
    return true;
  }
  return false;
}

// Destroys the models only; the records keep their cards, and the bundles stay listed until
// OnDestroyed.
void SurvivalTrainingReadyScence::Clear() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.Clear", this);
  for (const HeroModle& hero : heroes)
    if (auto* model = hero.gameObject.get()) Object()->GetEngine().Destroy(model);
}

// Affects the models present at the time of the call; one created later does not get this layer
// from here.
void SurvivalTrainingReadyScence::SetLayerOfAll(std::string_view layerName) {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.SetLayerOfAll", this, std::string(layerName));
  const int32_t layer = CommonGlobal::NameToLayer(layerName);
  for (const HeroModle& hero : heroes)
    if (auto* model = hero.gameObject.get()) ComponentExtention::SetLayer(model, layer, true);
}

// The models stay active and in their slots, and only their layer changes, so ShowAllHero can undo
// this without rebuilding anything.
void SurvivalTrainingReadyScence::HideAllHero() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.HideAllHero", this);
  SetLayerOfAll("StealthCharacter");
}

void SurvivalTrainingReadyScence::ShowAllHero() {
  YARV_HOTFIX_VOID("SurvivalTrainingReadyScence.ShowAllHero", this);
  SetLayerOfAll("Character");
}

}  // namespace yarv::YarvGame
