// The bag cache's handler of the player-attribute notifications.
#include "core/HotFix.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientRedDotData.h"
#include "session/ClientPlayerData.h"
#include "session/ClientTaskData.h"
#include "session/SessionSlots.h"

namespace yarv {

namespace {

// Passes on value, not the absolute amount, to the handler held in the session slot.
void Survival(AttributeType type, int32_t value) {
  SessionSlots::Run(SessionSlots::Get().SurvivalSetAttributeChange, "ClientSurvivalTrainingData.SetAttributeChange",
                    static_cast<int32_t>(type), value);
}

// The analytics event of a level that opens a feature; null for other levels.
const char* LevelEvent(int32_t level) {
  // Matches the exact level only: reaching 16 gives the guild event, while 15 and 17 give null.
  switch (level) {
    case 10: return "Parkour (lv10)";
    case 16: return "Guild (lv16)";
    case 30: return "Arena (lv30)";
    default: return nullptr;
  }
}

}  // namespace

// Writes the new amount into the player's field, then records it and announces it. absValue is
// what gets stored; value is the accompanying number, which for gems is negative when they are
// spent. Without player data the notification is dropped before any event or badge check.
void ClientBagData::onNotifyModified(AttributeType attrType, int32_t value, int32_t absValue) {
  YARV_HOTFIX_VOID("ClientBagData.onNotifyModified", this, attrType, value, absValue);
  auto* playerCache = ClientPlayerData::Instance();
  std::shared_ptr<Player> player = playerCache->PlayerData();
  if (!player) return;
  Player& p = *player;
  auto* bus = EventCenter::Instance();
  switch (attrType) {
    case AttributeType::AT_Gold: p.Gold = absValue; break;
    case AttributeType::AT_Gems:
      p.Gems = absValue;
      Survival(attrType, value);
      // Only a decrease counts as spending; gems that are gained log nothing.
      if (value < 0) Global::LogEvent("Spent", "{}", true);
      break;
    case AttributeType::AT_GemsPurchased: p.GemsPurchased = absValue; break;
    case AttributeType::AT_Vitality: p.Vitality = absValue; break;
    case AttributeType::AT_Experience:
      p.Experience = absValue;
      // For experience, value carries the maximum that belongs to the new amount, not a change.
      p.MaxExperience = value;
      break;
    case AttributeType::AT_VipExp: p.VipExp = absValue; break;
    case AttributeType::AT_ExpPool: p.ExpPool = absValue; break;
    case AttributeType::AT_RaidTicket: p.RaidTicket = absValue; break;
    case AttributeType::AT_GorunDust: p.GorunDust = absValue; break;
    case AttributeType::AT_ArenaScore: p.Score = absValue; break;
    case AttributeType::AT_ArenaMedal: p.Medal = absValue; break;
    case AttributeType::AT_Charm: p.Charm = absValue; break;
    case AttributeType::AT_GuildSkillEssence: p.GuildSkillEnssence = absValue; break;
    case AttributeType::AT_GuildContribution: p.GuildContribution = absValue; break;
    case AttributeType::AT_EndlessCoin: p.EndlessCoin = absValue; break;
    case AttributeType::AT_Feats: p.Feat = absValue; break;
    case AttributeType::AT_Supplies:
      p.Supplies = absValue;
      Survival(attrType, value);
      break;
    case AttributeType::AT_WillPower:
      p.Willpower = absValue;
      Survival(attrType, value);
      break;
    case AttributeType::AT_WillPowerMax:
      p.WillpowerMax = absValue;
      Survival(attrType, value);
      break;
    case AttributeType::AT_Level: {
      // The old level has to be saved before the new one overwrites it, because the comparison
      // below and readers of OldLevel need both.
      playerCache->OldLevel = p.Level;
      p.Level = absValue;
      // A notification that repeats or lowers the level sends no level-up event, but the task
      // badge is still checked below.
      if (p.Level > playerCache->OldLevel) {
        bus->SendNotify(EEventKey::PlayerLevelUp);
        if (const char* name = LevelEvent(p.Level)) Global::LogEvent(name, "{}", true);
      }
      ClientTaskData::Instance()->CheckRedDot();
      break;
    }
    case AttributeType::AT_VipLevel:
      p.VipLevel = absValue;
      bus->SendNotify(EEventKey::PlayerVipLevelUp);
      break;
    case AttributeType::AT_BattlePoint: p.TotalPower = absValue; break;
    // A kind without a field of its own still reaches the common steps after the switch.
    default: break;
  }
  // Every kind is also recorded under its number, before OnPlayerDataGot goes out, so subscribers
  // find both the field and this record up to date.
  p.AddPlayerInfoData(static_cast<int32_t>(attrType), absValue);
  bus->SendNotify(EEventKey::OnPlayerDataGot);
  ClientRedDotData::Instance()->CheckRedDotByAttributeChange(static_cast<int32_t>(attrType));
}

}  // namespace yarv
