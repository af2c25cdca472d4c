/*
 * Ties scene models to the actor registry, their state machines, card data and animation clips. On
 * creation an entity registers itself under its instance id, and a creature then records its skins
 * and measures its height for a new blackboard. From then on the root machine, if one exists, is
 * stepped each frame. Clip events arrive by name through handlers registered at static
 * initialization and become sounds or event-center notifications. Card data must be loaded before
 * clip sounds can play, and the blackboard must exist before JoinParkour2D.
 */
#include "entity/Entity.h"

#include <algorithm>
#include <cctype>
#include <unordered_set>

#include "assets/AudioManager.h"
#include "assets/ResourceLoadManager.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Physics.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/Scheduler.h"
#include "entity/ActorActionDefine.h"
#include "entity/PlayerController.h"

namespace yarv::Game {

YARV_REGISTER_TYPE(Entity);
YARV_REGISTER_TYPE(Creature);
YARV_REGISTER_TYPE(Human);
YARV_REGISTER_TYPE(Gorun);
YARV_REGISTER_TYPE(FakeCreature);

namespace {
// Works byte by byte. The lambda takes unsigned char because std::tolower is undefined for
// negative values, which a plain char can hold for non-ASCII bytes.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// The animation events that a model's clips call by name.
template <class T>
void OnEvent(const char* name, void (*call)(T&, const engine::AnimationEvent&)) {
  // The dynamic_cast lets a handler for T serve classes derived from T too. The returned bool
  // tells whether the component was a T and so took the event.
  engine::AnimationEvents::Register(name, [call](engine::Component& c, const engine::AnimationEvent& e) {
    auto* t = dynamic_cast<T*>(&c);
    if (t) call(*t, e);
    return t != nullptr;
  });
}

// The constant exists so that the registrations run during static initialization. The strings must
// match the event names stored in the clips. Creature handlers also serve Human and Gorun, while
// Human handlers ignore other creatures.
[[maybe_unused]] const bool kEventsRegistered = [] {
  OnEvent<Creature>("PlayClipSound", [](Creature& c, const engine::AnimationEvent& e) { c.PlayClipSound(e.intParameter); });
  OnEvent<Creature>("ClearPlayClipSoundState", [](Creature& c, const engine::AnimationEvent&) { c.ClearPlayClipSoundState(); });
  OnEvent<Human>("HandleShowDamage", [](Human& h, const engine::AnimationEvent& e) { h.HandleShowDamage(e.intParameter); });
  OnEvent<Human>("HandleShowAllDamage", [](Human& h, const engine::AnimationEvent& e) { h.HandleShowAllDamage(e.intParameter); });
  OnEvent<Human>("HandlerEvent", [](Human& h, const engine::AnimationEvent& e) { h.HandlerEvent(e.stringParameter); });
  return true;
}();

// emplace reports an insertion only the first time a name is seen, which limits the log to one
// line per slot name.
void LogEmptySlot(std::string_view name) {
  static std::unordered_set<std::string> logged;
  if (logged.emplace(name).second) LogUtils::LogError("EntitySlots: no handler for " + std::string(name));
}
}  // namespace

// A function-local static is built on first use, so code that fills slots during static
// initialization does not depend on the order of translation units.
EntitySlots& EntitySlots::Get() {
  static EntitySlots slots;
  return slots;
}

// ---- Entity ----

void Entity::OnCreate() {
  GameMonoBehaviour::OnCreate();
  m_uniqueID = InstanceId();
  auto& slots = EntitySlots::Get();
  // For a creature this runs before the rest of Creature::OnCreate, so the handler receives an
  // object whose skins are still empty and whose blackBoard is still null.
  if (slots.addNewEntity) slots.addNewEntity(m_uniqueID, this);
  else LogEmptySlot("addNewEntity");
}

void Entity::OnUpdate() {
  if (FSM) FSM->Update(engine::Engine::Current().Time().deltaTime);
}

// ---- Creature ----

void Creature::OnCreate() {
  Entity::OnCreate();
  // The box starts from the creature's own position, so that point counts toward the height even
  // where no mesh reaches it: a creature at y 0 with a mesh from 0.1 to 1.9 is 1.9 high.
  engine::Box box{position(), engine::Vec3::Zero()};
  for (engine::SkinnedMeshRenderer* r : Object()->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true)) {
    const std::string name = Lower(r->Object()->Name());
    // Meshes with "__" or "face" in their name, in upper or lower case, stay out of skins and so
    // never get blood, but their bounds still count toward the height below.
    if (name.find("__") == std::string::npos && name.find("face") == std::string::npos)
      skins.emplace_back(engine::Ref<engine::SkinnedMeshRenderer>(r), r->GetSharedMaterials());
    box.Encapsulate(r->bounds());
  }
  blackBoard = std::make_shared<BlackBoard>();
  blackBoard->characterHeight = box.Size().y;
}

engine::Animator* Creature::animator() {
  // The lookup repeats on each call until an animator is found, so one added later is still picked
  // up.
  if (!_animator) _animator = engine::Ref<engine::Animator>(Object()->GetComponent<engine::Animator>());
  return _animator.get();
}

void Creature::InitCardInfo(int32_t cardID) {
  auto* table = DataBase::cards::Instance();
  cardData = table ? table->GetData(cardID) : nullptr;
  // A card without CreatureDefine text leaves creatureDefine as it was.
  if (cardData && !cardData->CreatureDefine.empty()) creatureDefine = ParseDefines(cardData->CreatureDefine);
}

std::set<std::string> Creature::ParseDefines(const std::string& defines) {
  std::set<std::string> out;
  if (defines.empty()) return out;
  size_t start = 0;
  while (true) {
    const size_t end = defines.find(';', start);
    // Parts are neither trimmed nor filtered: "a;;b" gives "", "a" and "b", and a trailing ";"
    // adds an empty part. Repeated parts merge in the set.
    out.insert(defines.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

void Creature::JoinStage() {
  const std::string state = defaultStateName();
  engine::Animator* anim = animator();
  if (state.empty() || !anim) return;
  anim->Play(state, 0, 0);
  // A step of zero time applies the state just started, so the model takes its pose now and not at
  // the next animation step.
  anim->Update(0);
}

void Creature::JoinParkour2D(bool isLocal) {
  PlayerController* controller = nullptr;
  if (isLocal) {
    // An existing controller of the wanted kind is reused, so joining again does not add a second
    // one.
    controller = Object()->GetComponent<LocalPlayerController>();
    if (!controller) controller = Object()->AddComponent<LocalPlayerController>();
  } else {
    controller = Object()->GetComponent<RemotePlayerController>();
    if (!controller) controller = Object()->AddComponent<RemotePlayerController>();
  }
  playerController = engine::Ref<PlayerController>(controller);
  // The speeds and playerController are set before Init, which can therefore already read them
  // from the creature.
  blackBoard->moveSpeed = 12;
  blackBoard->jumpSpeed = {0, 10, 0};
  controller->Init(this);
}

void Creature::SplatBlood(bool setBlood) {
  if (!setBlood) {
    for (auto& [renderer, materials] : skins)
      if (renderer) renderer->SetSharedMaterials(materials);
    return;
  }
  auto* scheduler = Scheduler::Instance();
  if (!scheduler) return;
  // The creature may be destroyed during the delay, so the callback holds a Ref and checks it
  // instead of capturing this.
  engine::Ref<Creature> self(this);
  scheduler->WaitTime(kBloodDelay, [self] {
    Creature* creature = self.get();
    if (!creature) return;
    auto* loader = YarvGame::ResourceLoadManager::Instance();
    for (auto& [renderer, materials] : creature->skins) {
      if (!renderer) continue;
      // Going back to the stored materials first makes a repeated splat replace the earlier blood
      // layer instead of stacking another on it.
      renderer->SetSharedMaterials(materials);
      std::vector<std::shared_ptr<engine::Material>> list = renderer->GetMaterials();
      std::shared_ptr<engine::Material> blood;
      if (auto cover = loader ? loader->LoadResource<engine::Material>(kBloodCoverPath, false) : nullptr) {
        // Each renderer gets its own copy, so the random offset neither changes the loaded
        // resource nor shifts the blood on other meshes. Offsets lie between 0 and 0.25 on both
        // axes: a random value of 0.6 gives 0.15.
        blood = std::make_shared<engine::Material>(*cover);
        auto& random = engine::Random::Shared();
        const float u = random.ValueInclusive() * 0.25f;
        const float v = random.ValueInclusive() * 0.25f;
        blood->SetTextureOffset("_MainTex", {u, v});
      }
      list.push_back(std::move(blood));
      renderer->SetSharedMaterials(std::move(list));
    }
  });
}

void Creature::PlayClipSound(int32_t paramValue) {
  if (std::find(_playClipSoundState.begin(), _playClipSoundState.end(), paramValue) != _playClipSoundState.end() ||
      Global::IsSpeedUpFight())
    return;
  // The parameter is marked before the lookups below, so one that finds no sound is not tried
  // again until the state is cleared. During a sped-up fight the method returns earlier and marks
  // nothing.
  _playClipSoundState.push_back(paramValue);
  engine::Animator* anim = animator();
  if (!anim || !cardData) return;
  const auto clips = anim->GetCurrentAnimatorClipInfo(0);
  const std::string clipName = !clips.empty() && clips[0].clip ? clips[0].clip->name : std::string();
  auto* table = DataBase::cards::Instance();
  if (!table) return;
  // The key joins the name of the first clip on layer 0 with the parameter: clip "attack" and
  // parameter 2 look up "attack_2".
  const std::optional<std::string> path =
      table->GetBattleSoundPath(cardData, Format("{0}_{1}", clipName, paramValue));
  if (!path || path->empty() || !engine::Engine::Current().App().isPlaying) return;
  if (auto* audio = YarvGame::AudioManager::Instance())
    audio->PlayAudio(*path, YarvGame::AudioManager::PlaySoundType::Sound, YarvGame::AudioManager::PlayMode::Shared, false);
}

void Creature::ClearPlayClipSoundState() { _playClipSoundState.clear(); }

// ---- Human ----

void Human::HandleShowDamage(int32_t multiStep) {
  EventCenter::Instance()->SendNotify(EEventKey::BattleUIEvent_PopDamage,
                                      {Value(static_cast<int32_t>(PopupType::Pop_One)), Value(multiStep)});
}

void Human::HandleShowAllDamage(int32_t /*multiStep*/) {
  // The event's own parameter is ignored here; the step count sent is always 1.
  EventCenter::Instance()->SendNotify(EEventKey::BattleUIEvent_PopDamage,
                                      {Value(static_cast<int32_t>(PopupType::Pop_All)), Value(int32_t{1})});
}

void Human::HandlerEvent(const std::string& param) {
  // The match is exact and case-sensitive; other strings are dropped silently.
  if (param != "startrun") return;
  EventCenter::Instance()->SendNotify(
      EEventKey::NotifyActorAction,
      {Value(static_cast<int32_t>(InstanceId())), Value(static_cast<int32_t>(ActorActionDefine::Career::Ardu)),
       Value(true), Value(static_cast<int32_t>(ActorActionDefine::ActorAction::Run_Human))});
}

// ---- Gorun ----

std::string Gorun::GetGorunSizeStr(const Gorun* gorun) {
  // Tags must equal whole parts as ParseDefines stored them, so a part with a stray space does not
  // count. The order of the tests decides when several are present: Gorun_001 with Gorun_003 gives
  // "15M".
  if (!gorun) return {};
  const auto& tags = gorun->creatureDefine;
  if (tags.count("Gorun_001")) return "15M";
  if (tags.count("Gorun_002")) return "10M";
  if (tags.count("Gorun_003")) return "5M";
  return {};
}

}  // namespace yarv::Game
