/*
 * Gives each fight mode a session over FightServe, and adds one client that plays a scene effect
 * when an event asks for it. A session's constructor keeps the base from making a client and then
 * calls its own CreateClient, which fills fightClient; after that the base drives the fight and
 * reaches the overrides through virtual calls. The lifecycle overrides pass their own hotfix hook
 * and hand on to the base, and only SurvivalTrainingFightServe does work of its own before that.
 * The client pairs Register with UnRegister through m_listening, across Open, Close and its
 * destructor.
 */
#include "fight/FightServe.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "assets/CommonEffectManager.h"
#include "core/HotFix.h"
#include "fight/DungeonFightRecord.h"
#include "fight/FightClient.h"
#include "fight/FightCore.h"
#include "fight/FightUnit.h"
#include "frame/EventCenter.h"

// The per-mode sessions: each makes its own client; every other override does what the base does.
// Then the runner race's fight client.

namespace yarv {

// During the base constructor a virtual call reaches only FightServe's own version, so the default
// base constructor would make the base's client. DeferClient skips that step, and CreateClient
// runs here, once the base is complete. The other sessions are built the same way.
DungeonFight::DungeonFight() : FightServe(DeferClient{}) { CreateClient(); }

void DungeonFight::CreateClient() {
  YARV_HOTFIX_VOID("DungeonFight.CreateClient", this);
  // Assigning replaces a client held before. A repeated call only drops the session's reference to
  // the old one and does not call its Close.
  fightClient = std::make_shared<DungeonFightClient>();
}

void DungeonFight::OnEndFight() {
  YARV_HOTFIX_VOID("DungeonFight.OnEndFight", this);
  // The class name in front of the call switches off virtual dispatch; without it the method would
  // call itself without end. This holds for every forwarding override below.
  FightServe::OnEndFight();
}

void DungeonFight::SendEndEvent() {
  YARV_HOTFIX_VOID("DungeonFight.SendEndEvent", this);
  FightServe::SendEndEvent();
}

ArenaFightServe::ArenaFightServe() : FightServe(DeferClient{}) { CreateClient(); }

void ArenaFightServe::CreateClient() {
  YARV_HOTFIX_VOID("ArenaFightServe.CreateClient", this);
  fightClient = std::make_shared<FightClient>();
}

void ArenaFightServe::OnEndFight() {
  YARV_HOTFIX_VOID("ArenaFightServe.OnEndFight", this);
  FightServe::OnEndFight();
}

void ArenaFightServe::SendEndEvent() {
  YARV_HOTFIX_VOID("ArenaFightServe.SendEndEvent", this);
  FightServe::SendEndEvent();
}

GuildFightServe::GuildFightServe() : FightServe(DeferClient{}) { CreateClient(); }

void GuildFightServe::CreateClient() {
  YARV_HOTFIX_VOID("GuildFightServe.CreateClient", this);
  fightClient = std::make_shared<FightClient>();
}

void GuildFightServe::OnEndFight() {
  YARV_HOTFIX_VOID("GuildFightServe.OnEndFight", this);
  FightServe::OnEndFight();
}

void GuildFightServe::SendEndEvent() {
  YARV_HOTFIX_VOID("GuildFightServe.SendEndEvent", this);
  FightServe::SendEndEvent();
}

SurveyFightServe::SurveyFightServe() : FightServe(DeferClient{}) { CreateClient(); }

void SurveyFightServe::CreateClient() {
  YARV_HOTFIX_VOID("SurveyFightServe.CreateClient", this);
  fightClient = std::make_shared<SurveyFightClient>();
}

void SurveyFightServe::OnEndFight() {
  YARV_HOTFIX_VOID("SurveyFightServe.OnEndFight", this);
  FightServe::OnEndFight();
}

void SurveyFightServe::SendEndEvent() {
  YARV_HOTFIX_VOID("SurveyFightServe.SendEndEvent", this);
  FightServe::SendEndEvent();
}

SurvivalTrainingFightServe::SurvivalTrainingFightServe() : FightServe(DeferClient{}) { CreateClient(); }

void SurvivalTrainingFightServe::CreateClient() {
  YARV_HOTFIX_VOID("SurvivalTrainingFightServe.CreateClient", this);
  // Uses the same client type as DungeonFight; what sets this session apart is its OnEndFight.
  fightClient = std::make_shared<DungeonFightClient>();
}

// Keeps the share of life, not the amount. With life 900, a buffed maximum of 1200 and an unbuffed
// maximum of 1000, the share is 0.75 and the result 750.
int32_t SurvivalTrainingFightServe::CarriedLife(int32_t life, int32_t buffedMaxLife, int32_t maxLife) {
  YARV_HOTFIX("SurvivalTrainingFightServe.CarriedLife", life, buffedMaxLife, maxLife);
  // Checked before the division, where 0 would give infinity or NaN and a negative maximum would
  // turn the sign of the share.
  if (buffedMaxLife <= 0) return 0;
  // Working in float avoids the 32-bit overflow that life times maxLife could cause in integers.
  // The price is precision: a float holds whole numbers exactly only up to 16777216.
  const float carried = static_cast<float>(life) / static_cast<float>(buffedMaxLife) * static_cast<float>(maxLife);
  if (!std::isfinite(carried)) return 0;
  // Outside the 32-bit range the conversion is undefined; the float limits are exact powers of two.
  if (carried >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  // The two limits are compared differently on purpose: -2147483648 itself fits in 32 bits, while
  // 2147483648 does not.
  if (carried < -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(carried);
}

void SurvivalTrainingFightServe::OnEndFight() {
  YARV_HOTFIX_VOID("SurvivalTrainingFightServe.OnEndFight", this);
  // Finds the engine's unit for a recorded one by ID. Null entries are skipped, the first match
  // wins if an ID occurs twice, and no match gives null, which leaves the recorded life alone.
  const auto first = [](const std::vector<std::shared_ptr<FightUnit>>& team, int32_t id) -> std::shared_ptr<FightUnit> {
    for (const auto& unit : team)
      if (unit && unit->ID == id) return unit;
    return nullptr;
  };
  // Without an engine there is nothing to copy: the record stays as it was and only the base's end
  // runs.
  if (core) {
    auto* record = DungeonFightRecord::Instance();
    for (const auto& r : record->TeamPlayers) {
      if (!r) continue;
      if (const auto l = first(core->_TeamPlayer(), r->ID))
        r->life = CarriedLife(l->life, l->GetBuffedAttribute(Attribute::MaxLife), l->maxLife);
    }
    // An enemy's life is copied unscaled, so 900 left in the fight is 900 in the record.
    for (const auto& r : record->TeamEnemy) {
      if (!r) continue;
      if (const auto l = first(core->_TeamEnemy(), r->ID)) r->life = l->life;
    }
  }
  // Comes last because the base ends the fight; the engine's teams have to be read before that.
  FightServe::OnEndFight();
}

void SurvivalTrainingFightServe::SendEndEvent() {
  YARV_HOTFIX_VOID("SurvivalTrainingFightServe.SendEndEvent", this);
  FightServe::SendEndEvent();
}

EndlessTowerFightServe::EndlessTowerFightServe() : FightServe(DeferClient{}) { CreateClient(); }

void EndlessTowerFightServe::Open() {
  YARV_HOTFIX_VOID("EndlessTowerFightServe.Open", this);
  FightServe::Open();
}

void EndlessTowerFightServe::Close() {
  YARV_HOTFIX_VOID("EndlessTowerFightServe.Close", this);
  FightServe::Close();
}

void EndlessTowerFightServe::CreateClient() {
  YARV_HOTFIX_VOID("EndlessTowerFightServe.CreateClient", this);
  fightClient = std::make_shared<FightClient>();
}

void EndlessTowerFightServe::SendEndEvent() {
  YARV_HOTFIX_VOID("EndlessTowerFightServe.SendEndEvent", this);
  FightServe::SendEndEvent();
}

SuperGiantFightServe::SuperGiantFightServe() : FightServe(DeferClient{}) { CreateClient(); }

void SuperGiantFightServe::Open() {
  YARV_HOTFIX_VOID("SuperGiantFightServe.Open", this);
  FightServe::Open();
}

void SuperGiantFightServe::Close() {
  YARV_HOTFIX_VOID("SuperGiantFightServe.Close", this);
  FightServe::Close();
}

void SuperGiantFightServe::CreateClient() {
  YARV_HOTFIX_VOID("SuperGiantFightServe.CreateClient", this);
  fightClient = std::make_shared<SuperGiantFightClient>();
}

void SuperGiantFightServe::Update() {
  YARV_HOTFIX_VOID("SuperGiantFightServe.Update", this);
  FightServe::Update();
}

void SuperGiantFightServe::OnEndFight() {
  YARV_HOTFIX_VOID("SuperGiantFightServe.OnEndFight", this);
  FightServe::OnEndFight();
}

void SuperGiantFightServe::SendEndEvent() {
  YARV_HOTFIX_VOID("SuperGiantFightServe.SendEndEvent", this);
  FightServe::SendEndEvent();
}

AIParkourFightServe::AIParkourFightServe() : FightServe(DeferClient{}) { CreateClient(); }

void AIParkourFightServe::Open() {
  YARV_HOTFIX_VOID("AIParkourFightServe.Open", this);
  FightServe::Open();
}

void AIParkourFightServe::Close() {
  YARV_HOTFIX_VOID("AIParkourFightServe.Close", this);
  FightServe::Close();
}

void AIParkourFightServe::CreateClient() {
  YARV_HOTFIX_VOID("AIParkourFightServe.CreateClient", this);
  fightClient = std::make_shared<SuperGiantFightClient>();
}

void AIParkourFightServe::Update() {
  YARV_HOTFIX_VOID("AIParkourFightServe.Update", this);
  FightServe::Update();
}

void AIParkourFightServe::OnEndFight() {
  YARV_HOTFIX_VOID("AIParkourFightServe.OnEndFight", this);
  FightServe::OnEndFight();
}

void AIParkourFightServe::SendEndEvent() {
  YARV_HOTFIX_VOID("AIParkourFightServe.SendEndEvent", this);
  FightServe::SendEndEvent();
}

// Covers a client destroyed without Close, whose handler would otherwise stay on the bus with a
// pointer to a dead object. The bus is tested first, since this destructor can also run when the
// bus was never created or is already gone.
AIParkourFightClient::~AIParkourFightClient() {
  if (m_listening && EventCenter::Inited() && !EventCenter::Destroyed())
    EventCenter::Instance()->UnRegister(EEventKey::SuperGiantPlayEff,
                                        EventCenter::EventHandler::Bind<&AIParkourFightClient::OnPlayEff>(this));
}

void AIParkourFightClient::Open() {
  YARV_HOTFIX_VOID("AIParkourFightClient.Open", this);
  FightClient::Open();
  // Keeps to one registration however often Open is called without a Close between.
  if (m_listening) return;
  if (EventCenter* bus = EventCenter::Instance()) {
    bus->Register(EEventKey::SuperGiantPlayEff, EventCenter::EventHandler::Bind<&AIParkourFightClient::OnPlayEff>(this));
    // Set only after Register, so an Open that found no bus leaves the flag false and the next
    // Open tries again.
    m_listening = true;
  }
}

void AIParkourFightClient::Close() {
  YARV_HOTFIX_VOID("AIParkourFightClient.Close", this);
  FightClient::Close();
  if (!m_listening) return;
  // Cleared before the bus is looked up, so neither a second Close nor the destructor unregisters
  // again.
  m_listening = false;
  if (EventCenter* bus = EventCenter::Instance())
    bus->UnRegister(EEventKey::SuperGiantPlayEff, EventCenter::EventHandler::Bind<&AIParkourFightClient::OnPlayEff>(this));
}

// The base's PlayMusic is not called, so the body does nothing beyond its hook.
void AIParkourFightClient::PlayMusic() { YARV_HOTFIX_VOID("AIParkourFightClient.PlayMusic", this); }

// The event's values go to the hook only; every event plays the same effect at the same fixed
// place and rotation.
void AIParkourFightClient::OnPlayEff(Values values) {
  YARV_HOTFIX_VOID("AIParkourFightClient.OnPlayEff", this, values);
  if (auto* effects = CommonEffectManager::Instance())
    effects->PlayEffect("effects/CJ_Map000_04", std::nullopt, nullptr, std::nullopt,
                        engine::Quat::Euler({0, -90, 0}), nullptr, engine::Vec3{363, 86, 870});
}

}  // namespace yarv
