/*
 * Carries a skill level-up from the event bus to the game server and its reply back to the bus.
 * The request is checked in full before anything is sent, and the one-shot reply waiter is set
 * only after a successful send. Stopping the service removes the handler and cancels that waiter,
 * so a late reply raises no event or notice.
 */
#include "heroes/SkillService.h"

#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "frame/EventCenter.h"
#include "heroes/HeroClient.h"
#include "heroes/ServiceArgs.h"
#include "session/GameUpdate.h"

namespace yarv::YarvGame {

namespace {
// Shared by Register and UnRegister so that both name the same method and object.
EventCenter::EventHandler UpgradeHandler(SkillService* s) {
  return EventCenter::EventHandler::Bind<&SkillService::upgradeSkill>(s);
}
}  // namespace

void SkillService::registerEvent() {
  YARV_HOTFIX_VOID("SkillService.registerEvent", this);
  if (EventCenter* bus = EventCenter::Instance()) bus->Register(EEventKey::UpgradeSkill, UpgradeHandler(this));
}

void SkillService::unregisterEvent() {
  YARV_HOTFIX_VOID("SkillService.unregisterEvent", this);
  if (EventCenter* bus = EventCenter::Instance()) bus->UnRegister(EEventKey::UpgradeSkill, UpgradeHandler(this));
  GameUpdate* update = GameUpdate::Instance();
  if (Client* client = update ? update->GetClient() : nullptr) HeroEvents(*client).SkillUpgradeWait.cancel();
}

void SkillService::upgradeSkill(Values values) {
  YARV_HOTFIX_VOID("SkillService.upgradeSkill", this, values);
  const auto index = service_args::IntAt(values, 0, "SkillService.upgradeSkill");
  const auto skill = index ? service_args::IntAt(values, 1, "SkillService.upgradeSkill") : std::nullopt;
  // The skill id is read only after a good index, so this one test covers both.
  if (!skill) return;
  std::vector<gorun::protobuf::Repair> materials;
  int32_t position = 0;
  // Materials count only together with a position. With three values the third is ignored, and the
  // request goes out with no materials and position 0.
  if (values.size() >= 4) {
    auto list = values[2].Get<std::vector<gorun::protobuf::Repair>>();
    auto pos = service_args::Number<int32_t>(values[3]);
    // One unreadable value stops the whole request; it does not fall back to an upgrade without
    // materials.
    if (!list || !pos) {
      LogUtils::LogError("SkillService", "upgradeSkill: the materials or the skill position do not read; nothing is sent");
      return;
    }
    materials = std::move(*list);
    position = *pos;
  }
  GameUpdate* update = GameUpdate::Instance();
  Client* client = update ? update->GetClient() : nullptr;
  // A missing client and a failed send end in the same log line, and neither sets a waiter.
  if (!client || !client->skillUpgrade(*index, *skill, materials, position)) {
    LogUtils::LogError("SkillService", "upgradeSkill: the request could not be sent");
    return;
  }
  HeroEvents(*client).SkillUpgradeWait.once([](int32_t result, int32_t card, int32_t skillId, int32_t exp) {
    if (result != 0) {
      service_args::ErrorNotice(result);
      return;
    }
    if (EventCenter* bus = EventCenter::Instance())
      bus->SendNotify(EEventKey::OnSkillUpgrade, {Value(card), Value(skillId), Value(exp)});
  });
}

}  // namespace yarv::YarvGame
