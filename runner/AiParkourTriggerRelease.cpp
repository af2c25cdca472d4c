/*
 * Shapes the volume of each race trigger and carries out what happens when a runner touches it.
 * CommonInit leads to Init, which sizes the collider; a later contact reads the runner stored in
 * the trigger's cache, changes that runner's state or uses up the trigger, and announces the
 * result through EventCenter. The release objects are shared between triggers, so whatever differs
 * per trigger has to live in the TriggerObject. Ensure must run before the shared pointers are
 * used, and the random prop also relies on the RankOf slot and a Lua script.
 */
#include "runner/AiParkourTriggerRelease.h"

#include <cmath>
#include <string>

#include "assets/CommonEffectManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "frame/EventCenter.h"
#include "frame/XLuaManager.h"
#include "runner/AIParkourBattleManager.h"
#include "runner/ParkerObject.h"
#include "runner/TriggerObject.h"
#include "runner/TriggerScripts.h"
#include "ui/UIComponents.h"

namespace yarv {

namespace {

using TriggerType = TriggerObject::TriggerType;

// Can be null, so callers test the result before acting on it.
ParkerObject* RunnerOf(TriggerObject& trigger) { return trigger.mCacheData.collidedParkerObject.get(); }

Value RunnerValue(ParkerObject* runner) { return Value(engine::Ref<ParkerObject>(runner)); }

void Send(EEventKey key, std::initializer_list<Value> values) { EventCenter::Instance()->SendNotify(key, values); }

// Records the size in the trigger's data even when it has no collider. The centre is written only
// with setCenter; otherwise the collider keeps the centre it already had and the center argument
// is ignored.
void SizeBox(TriggerObject& trigger, engine::Vec3 size, engine::Vec3 center = {}, bool setCenter = false) {
  trigger.mInitData.mSize = size;
  if (engine::Collider* box = trigger.mCacheData.boxCollider.get()) {
    box->size = size;
    if (setCenter) box->center = center;
  }
}

// Turns the trigger's object by `turn` and its box volume with it. The engine's boxes lie along
// the world axes, so the box becomes the one that holds the turned box: exact for the quarter
// turns the obstacles use. Its centre offset turns too.
void TurnWithBox(TriggerObject& trigger, engine::Quat turn) {
  engine::SceneObject* obj = trigger.mTrigger.get();
  if (!obj) return;
  // The rotation is set outright, while the box below is turned from its current size. A second
  // call would therefore turn the box again but not the object, so this must run once per trigger.
  obj->GetTransform()->SetLocalRotation(turn);
  engine::Collider* box = trigger.mCacheData.boxCollider.get();
  if (!box) return;
  // Each edge is turned as a vector, and the absolute parts along each axis are added up, since a
  // turn can make them negative. For a quarter turn about z, size 2, 4, 6 gives the edges (0, 2,
  // 0), (-4, 0, 0) and (0, 0, 6), so the new size is 4, 2, 6.
  const engine::Vec3 x = turn * engine::Vec3{box->size.x, 0, 0};
  const engine::Vec3 y = turn * engine::Vec3{0, box->size.y, 0};
  const engine::Vec3 z = turn * engine::Vec3{0, 0, box->size.z};
  box->size = {std::abs(x.x) + std::abs(y.x) + std::abs(z.x), std::abs(x.y) + std::abs(y.y) + std::abs(z.y),
               std::abs(x.z) + std::abs(y.z) + std::abs(z.z)};
  box->center = turn * box->center;
}

void Stun(ParkerObject* runner) {
  // The runner is fetched again through this reference after the state change, so ChangeActor is
  // sent only if it still exists.
  engine::Ref<ParkerObject> keep(runner);
  runner->EnterVertigoState();
  if (ParkerObject* r = keep.get()) Send(EEventKey::ChangeActor, {RunnerValue(r)});
}

void Fall(ParkerObject* runner) {
  engine::Ref<ParkerObject> keep(runner);
  runner->EnterDropState();
  if (ParkerObject* r = keep.get()) Send(EEventKey::ChangeActor, {RunnerValue(r)});
}

void PlayAtRunner(const std::string& path, ParkerObject* runner) {
  // The effect is optional: without a live effect manager or a runner transform it is skipped and
  // the hit still counts. The manager's state is tested before Instance is called.
  if (!CommonEffectManager::Inited() || CommonEffectManager::Destroyed() || !runner->GetTransform()) return;
  CommonEffectManager::Instance()->PlayEffect(path, std::nullopt, nullptr, std::nullopt, std::nullopt, nullptr,
                                              runner->GetTransform()->Position());
}

// The side check of a fired weapon.
bool SideHits(const TriggerObject& trigger, const ParkerObject& runner) {
  // Any whoSet other than 1 or 2 matches neither side, so such a weapon hits nobody.
  return (trigger.mInitData.whoSet == 1 && runner.isAi) || (trigger.mInitData.whoSet == 2 && !runner.isAi);
}

// A prop handed to a runner: the AI uses it at once (the use event first), both announce it.
void HandOut(TriggerType type, ParkerObject* runner, int32_t sound) {
  engine::Ref<ParkerObject> keep(runner);
  // Only the player's runner gets a sound, and a sound of 0 means silence. The AI branch sends the
  // use event, after which the runner is looked up again before the get event.
  if (runner->isAi)
    Send(EEventKey::AIParkourUseProp, {Value(type), Value(int32_t{-1}), Value(true)});
  else if (sound > 0)
    UIComponents::PlayClickSound(sound);
  if (ParkerObject* r = keep.get()) Send(EEventKey::AIParkourGetProp, {Value(type), RunnerValue(r)});
}

void PickUp(TriggerObject& trigger, TriggerType type, int32_t playerSound) {
  ParkerObject* runner = RunnerOf(trigger);
  if (!runner) return;
  // The runner was read from the cache beforehand, so the hand-out does not depend on what UnInit
  // leaves there. The trigger itself is still used on the next line, so UnInit must not destroy
  // it.
  trigger.UnInit();
  trigger.ShowGetPropEffect(runner->GetTransform());
  HandOut(type, runner, playerSound);
}

// Serves as the release with no effect and as the base of the releases that only care about entry:
// they inherit the empty exit.
class APTO_ReleaseNone : public AiParkourTriggerRelease {
 public:
  void Init(TriggerObject&) override { YARV_HOTFIX_VOID("APTO_ReleaseNone.Init", this); }
  void OnContactEnter(TriggerObject&, engine::Collider*) override {
    YARV_HOTFIX_VOID("APTO_ReleaseNone.OnContactEnter", this);
  }
  void OnContactExit(TriggerObject&, engine::Collider*) override {
    YARV_HOTFIX_VOID("APTO_ReleaseNone.OnContactExit", this);
  }
};

// Stone, ManyStones and Cannon.
class APTO_Obstacle : public AiParkourTriggerRelease {
 public:
  void Init(TriggerObject& trigger) override {
    YARV_HOTFIX_VOID("APTO_Obstacle.Init", this);
    // Both angles are quarter turns, so the refitted box is exact. Another angle would make it
    // larger than the obstacle.
    TurnWithBox(trigger, engine::Quat::Euler({-90, 0, 90}));
  }
  void OnContactEnter(TriggerObject& trigger, engine::Collider*) override {
    YARV_HOTFIX_VOID("APTO_Obstacle.OnContactEnter", this);
    ParkerObject* runner = RunnerOf(trigger);
    // A runner with cannotTrigger set passes through without being stunned, and the exit below
    // skips it in the same way.
    if (!runner || runner->cannotTrigger) return;
    Stun(runner);
  }
  void OnContactExit(TriggerObject& trigger, engine::Collider*) override {
    YARV_HOTFIX_VOID("APTO_Obstacle.OnContactExit", this);
    ParkerObject* runner = RunnerOf(trigger);
    if (runner && !runner->cannotTrigger) runner->RestoreSpeed();
  }
};

class APTO_DropPoint : public APTO_ReleaseNone {
 public:
  void Init(TriggerObject& trigger) override {
    YARV_HOTFIX_VOID("APTO_DropPoint.Init", this);
    SizeBox(trigger, {14, 1, 33});
  }
  void OnContactEnter(TriggerObject& trigger, engine::Collider*) override {
    YARV_HOTFIX_VOID("APTO_DropPoint.OnContactEnter", this);
    // Unlike the obstacles, this does not test cannotTrigger, so that flag does not keep a runner
    // from falling here.
    if (ParkerObject* runner = RunnerOf(trigger)) Fall(runner);
  }
};

class APTO_OutSide : public APTO_ReleaseNone {
 public:
  void Init(TriggerObject& trigger) override {
    YARV_HOTFIX_VOID("APTO_OutSide.Init", this);
    // The size comes from the trigger's own data instead of a constant, so mSize must be filled
    // before Init; the call copies it to the collider.
    SizeBox(trigger, trigger.mInitData.mSize);
  }
  void OnContactEnter(TriggerObject& trigger, engine::Collider*) override {
    YARV_HOTFIX_VOID("APTO_OutSide.OnContactEnter", this);
    if (ParkerObject* runner = RunnerOf(trigger)) Fall(runner);
  }
};

class APTO_End : public APTO_ReleaseNone {
 public:
  void Init(TriggerObject& trigger) override {
    YARV_HOTFIX_VOID("APTO_End.Init", this);
    // With length 200 and centre -100 the box spans x from -200 to 0 in the trigger's space. It
    // starts at the trigger's origin and reaches on in the running direction, which makes it hard
    // for a fast runner to skip.
    SizeBox(trigger, {200, 69, 290}, {-100, 0, 0}, true);
  }
  void OnContactEnter(TriggerObject& trigger, engine::Collider*) override {
    YARV_HOTFIX_VOID("APTO_End.OnContactEnter", this);
    ParkerObject* runner = RunnerOf(trigger);
    if (!runner) return;
    // Set before the event goes out, so listeners to AIParkourArriveEnd already see the race as
    // over.
    AIParkourBattleManager::Instance()->isGameOver = true;
    Send(EEventKey::AIParkourArriveEnd, {RunnerValue(runner)});
  }
};

// One class covers the props that differ only in type, box and sound. The fields are set at
// construction and not changed afterwards, which lets one instance serve many triggers.
class APTO_PickUp : public APTO_ReleaseNone {
 public:
  APTO_PickUp(TriggerType type, engine::Vec3 size, int32_t playerSound)
      : m_type(type), m_size(size), m_sound(playerSound) {}
  void Init(TriggerObject& trigger) override {
    YARV_HOTFIX_VOID("APTO_PickUp.Init", this);
    SizeBox(trigger, m_size);
  }
  void OnContactEnter(TriggerObject& trigger, engine::Collider*) override {
    YARV_HOTFIX_VOID("APTO_PickUp.OnContactEnter", this);
    PickUp(trigger, m_type, m_sound);
  }

 private:
  TriggerType m_type;
  engine::Vec3 m_size;
  int32_t m_sound;
};

class APTO_ChainGun : public APTO_ReleaseNone {
 public:
  void Init(TriggerObject& trigger) override {
    YARV_HOTFIX_VOID("APTO_ChainGun.Init", this);
    if (engine::SceneObject* obj = trigger.mTrigger.get()) {
      // The trigger's speeds and directions are handed to the mover once, here, so they must be
      // set before Init runs.
      auto* move = obj->AddComponent<TriggerObjectTransformChange>();
      move->SetMoveSpeed(trigger.mMoveSpeed);
      move->SetMoveDir(trigger.mMoveDir);
      move->SetRotationSpeed(trigger.mRotationSpeed);
      move->SetRotationDir(trigger.mRotationDir);
    }
    // Height 3 with centre -1.5 puts the box between y -3 and 0, wholly below the object's origin.
    SizeBox(trigger, {3, 3, 3}, {0, -1.5f, 0}, true);
  }
  void OnContactEnter(TriggerObject& trigger, engine::Collider*) override {
    YARV_HOTFIX_VOID("APTO_ChainGun.OnContactEnter", this);
    ParkerObject* runner = RunnerOf(trigger);
    // Returning before UnInit leaves the shot in place, so it passes its own side and can still
    // hit the other runner.
    if (!runner || !SideHits(trigger, *runner)) return;
    trigger.UnInit();
    PlayAtRunner("effects/PaoKu_DaoJu_BaoJiao_3", runner);
    // Tested after UnInit and the effect: a covered runner still uses up the shot, but is not
    // slowed and no enemy event follows.
    if (runner->HasState(ParkerObject::ParkourState::ProtectionCover)) return;
    engine::Ref<ParkerObject> keep(runner);
    // A runner already slowed does not enter the state again, yet a hit on the AI is still
    // announced below.
    if (!runner->HasState(ParkerObject::ParkourState::Slow)) runner->EnterSlowState();
    if ((runner = keep.get()) && runner->isAi) Send(EEventKey::AIParkourEnemyEnter, {Value(TriggerType::ChainGun)});
  }
};

class APTO_MineBoom : public APTO_ReleaseNone {
 public:
  void Init(TriggerObject& trigger) override {
    YARV_HOTFIX_VOID("APTO_MineBoom.Init", this);
    SizeBox(trigger, {2.1f, 69, 9});
  }
  void OnContactEnter(TriggerObject& trigger, engine::Collider*) override {
    YARV_HOTFIX_VOID("APTO_MineBoom.OnContactEnter", this);
    ParkerObject* runner = RunnerOf(trigger);
    if (!runner || !SideHits(trigger, *runner)) return;
    trigger.UnInit();
    PlayAtRunner("effects/PaoKu_DaoJu_bomb_3", runner);
    // As with the chain gun, the cover stops the stun and the event, but the mine is already
    // spent.
    if (runner->HasState(ParkerObject::ParkourState::ProtectionCover)) return;
    // Read before Stun, because the runner may be gone afterwards; the event needs only this flag
    // and the type.
    const bool ai = runner->isAi;
    Stun(runner);
    if (ai) Send(EEventKey::AIParkourEnemyEnter, {Value(TriggerType::MineBoom)});
  }
};

class APTO_RandomProp : public APTO_ReleaseNone {
 public:
  void Init(TriggerObject& trigger) override {
    YARV_HOTFIX_VOID("APTO_RandomProp.Init", this);
    SizeBox(trigger, {2.1f, 69, 9});
  }
  void OnContactEnter(TriggerObject& trigger, engine::Collider* collider) override {
    YARV_HOTFIX_VOID("APTO_RandomProp.OnContactEnter", this);
    ParkerObject* runner = RunnerOf(trigger);
    if (!runner) return;
    trigger.UnInit();
    trigger.ShowGetPropEffect(runner->GetTransform());
    const auto& rankOf = AiParkourTriggerReleaseSet::RankOf();
    // The rank is looked up by the touching collider's object. With no rank function installed it
    // is -1, and that value still goes to the script.
    const int32_t rank = rankOf ? rankOf(collider ? collider->Object() : nullptr) : -1;
    engine::Ref<ParkerObject> keep(runner);
    const std::optional<int32_t> type = APTO_RandomPropScript::Draw(rank);
    // A failed draw hands out nothing, although the prop has already been removed and its effect
    // shown. The runner is fetched again because the script ran in between.
    if (!type || !(runner = keep.get())) return;
    // The script's number is cast without a range check, so it must be a valid TriggerType value.
    HandOut(static_cast<TriggerType>(*type), runner, 10045);
  }
};

}  // namespace

void AiParkourTriggerRelease::CommonInit(TriggerObject& trigger) {
  YARV_HOTFIX_VOID("AiParkourTriggerRelease.CommonInit", this);
  Init(trigger);
}

// These stay empty until Ensure has run.
std::shared_ptr<AiParkourTriggerRelease> AiParkourTriggerReleaseSet::NULL_, AiParkourTriggerReleaseSet::Stone,
    AiParkourTriggerReleaseSet::ManyStones, AiParkourTriggerReleaseSet::Cannon, AiParkourTriggerReleaseSet::DropPoint,
    AiParkourTriggerReleaseSet::OutSide, AiParkourTriggerReleaseSet::End, AiParkourTriggerReleaseSet::AddSpeed,
    AiParkourTriggerReleaseSet::Mine, AiParkourTriggerReleaseSet::ProtectionCover,
    AiParkourTriggerReleaseSet::Flashbomb, AiParkourTriggerReleaseSet::ChainGun, AiParkourTriggerReleaseSet::RandomProp,
    AiParkourTriggerReleaseSet::MineBoom;

void AiParkourTriggerReleaseSet::Ensure() {
  YARV_HOTFIX_VOID("AiParkourTriggerReleaseSet.Ensure");
  // NULL_ doubles as the mark that the set exists, so later calls return here and triggers keep
  // sharing the same instances.
  if (NULL_) return;
  constexpr engine::Vec3 kPropBox{2.1f, 69, 9};
  NULL_ = std::make_shared<APTO_ReleaseNone>();
  Stone = std::make_shared<APTO_Obstacle>();
  ManyStones = std::make_shared<APTO_Obstacle>();
  Cannon = std::make_shared<APTO_Obstacle>();
  DropPoint = std::make_shared<APTO_DropPoint>();
  OutSide = std::make_shared<APTO_OutSide>();
  End = std::make_shared<APTO_End>();
  AddSpeed = std::make_shared<APTO_PickUp>(TriggerType::AddSpeed, kPropBox, 0);
  Mine = std::make_shared<APTO_PickUp>(TriggerType::Mine, engine::Vec3{3, 3, 3}, 10035);
  ProtectionCover = std::make_shared<APTO_PickUp>(TriggerType::ProtectionCover, kPropBox, 0);
  Flashbomb = std::make_shared<APTO_PickUp>(TriggerType::Flashbomb, kPropBox, 0);
  ChainGun = std::make_shared<APTO_ChainGun>();
  RandomProp = std::make_shared<APTO_RandomProp>();
  MineBoom = std::make_shared<APTO_MineBoom>();
}

std::function<int32_t(engine::SceneObject*)>& AiParkourTriggerReleaseSet::RankOf() {
  // Being local to the function, the slot is created on the first call, so it can be filled
  // whatever the order of static initialisation. Callers assign through the returned reference.
  static std::function<int32_t(engine::SceneObject*)> slot;
  return slot;
}

std::optional<int32_t> APTO_RandomPropScript::Draw(int32_t rank) {
  YARV_HOTFIX_AS(std::optional<int32_t>, "APTO_RandomProp.Draw", rank);
  // Cached per script host: a process may run several hosts one after another.
  static const void* s_env = nullptr;
  static engine::lua::Table s_configTable;
  static engine::lua::Function s_configfun;
  XLuaManager* host = XLuaManager::Current();
  if (!host || !host->Env()) {
    LogUtils::LogError("APTO_RandomProp", "no script host for the random prop");
    return std::nullopt;
  }
  try {
    // Reloads when the script host has changed or the last load gave no table. A table without the
    // function is kept, so the error below repeats until the host changes.
    if (s_env != host->Env() || !s_configTable) {
      s_configTable = host->Require(std::string(XLuaManager::LUACONFIGPATH) + "AiParkourRandomItem");
      s_configfun = s_configTable ? s_configTable.Get<engine::lua::Function>("RandomItem") : engine::lua::Function();
      // Stored last: if Require throws, the old host stays recorded and the next draw tries the
      // load again.
      s_env = host->Env();
    }
    if (!s_configTable || !s_configfun) {
      LogUtils::LogError("APTO_RandomProp", "the script AiParkourRandomItem has no function RandomItem");
      return std::nullopt;
    }
    // The function's return value is not used; its answer is read from the table's field. The
    // script must write that field on each call, or the previous draw's value would be read again.
    s_configfun.Call(rank);
    const auto type = s_configTable.TryGet<int32_t>("FillRandomItem");
    if (!type) LogUtils::LogError("APTO_RandomProp", "the script AiParkourRandomItem filled no int FillRandomItem");
    return type;
  } catch (const std::exception& e) {
    // Script errors stop here, so a failing script costs the runner a prop and does not break
    // contact handling.
    LogUtils::LogError("APTO_RandomProp", std::string("the random prop script failed: ") + e.what());
    return std::nullopt;
  }
}

}  // namespace yarv
