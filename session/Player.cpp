/*
 * Builds the local record of a player from the server's PlayerInfo message and answers questions
 * about its timed bonuses. The constructor runs every attribute entry into two places: AllRewards
 * keeps the entry itself, and CachePlayerInfo copies its value into a named counter. Later changes
 * go through the small setters, each of which touches only one of those places. Seconds left are
 * turned into absolute end times on LocalNow(), so nothing has to tick, and all timer queries must
 * use that same clock.
 */
#include "session/Player.h"

#include <charconv>
#include <cmath>

#include "containers/ByteReader.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "session/AttributeType.h"

namespace yarv {

YARV_REGISTER_TYPE(Player);

namespace {

// Text to a whole-second difference, truncated toward zero (and kept inside int32).
int32_t WholeSeconds(double seconds) {
  // NaN and infinity have no integer value and would make the cast below undefined, so they count
  // as 0.
  if (!std::isfinite(seconds)) return 0;
  const double t = std::trunc(seconds);
  // Casting a double outside the int32 range is undefined, so both ends are clamped first: 3e9
  // gives 2147483647, while -12.7 passes through and gives -12.
  if (t >= 2147483647.0) return INT32_MAX;
  if (t <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(t);
}

// The stored play time, or 0 when it is missing or not a decimal count.
int32_t StoredPlayTime(const std::string& uuid) {
  // The default "0" is itself a valid count, so a player with no stored time starts at 0 without
  // an error in the log.
  const std::string text = engine::Engine::Current().Prefs().GetString(TotalTimeManager::Key(uuid), "0");
  int32_t stored = 0;
  const auto [p, ec] = InvariantFromChars(text.data(), text.data() + text.size(), stored);
  // The whole text must be consumed: "12a" stops at the letter, and "-5" is below zero, so both
  // are logged and give 0.
  if (ec != std::errc{} || p != text.data() + text.size() || stored < 0) {
    LogUtils::LogError("Player", "stored play time '" + text + "' is not a count; starting from 0");
    return 0;
  }
  return stored;
}

}  // namespace

Player::ItemBuilder& Player::ItemFactory() {
  // A function-local static is built on first use, so other source files can fill the factory
  // during static initialisation, whatever their order.
  static ItemBuilder factory;
  return factory;
}

Player::EquipInfo::EquipInfo(const gorun::protobuf::EquipInfo& info)
    : SlotIndex(info.slot_index()), CanEquip(info.can_equip()), CanUpgrade(info.can_upgrade()) {
  // An empty position returns before the factory is looked at, so it can't use up the one error
  // message below.
  if (!info.has_item() || info.item().itemid() <= 0) return;
  ItemBuilder& factory = ItemFactory();
  if (factory) {
    item = factory(info.item());
    return;
  }
  // Shared by all EquipInfo objects: the error appears once per run, not once per equipped item.
  static bool logged = false;
  if (!logged) {
    logged = true;
    LogUtils::LogError("Player", "no item factory is registered; equipment items stay empty");
  }
}

Player::MainTeamSlotInfo::MainTeamSlotInfo(const gorun::protobuf::TeamSlotInfo& info)
    : SlotIndex(info.slot_index()), CardIndex(info.card_index()), OpenLevel(info.open_level()), CardId(info.card_id()) {
  SlotEquipInfos.reserve(static_cast<size_t>(info.equips_size()));
  for (const auto& e : info.equips()) SlotEquipInfos.emplace_back(e);
}

Player::Player(const gorun::protobuf::PlayerInfo& info) {
  // Starting values while the attributes are read; both are assigned again below from the message.
  Self = true;
  AutoFightPerfectState_EndTime = LocalNow();
  AllRewards.reserve(static_cast<size_t>(info.infos_size()));
  for (const auto& r : info.infos()) {
    // With two entries of one type, values 5 then 7, both stay in AllRewards and GetReward finds
    // the 5, but the counter ends at 7.
    AllRewards.push_back(Reward::build(r));
    CachePlayerInfo(r.type(), r.value());
  }
  Self = info.self();
  Index = info.index();
  UUID = info.uuid();
  Name = info.name();
  GuildUUID = info.guilduuid();
  GuildName = info.guildname();
  ServerId = info.server_id();
  Avatar = info.avatar();
  MaxVitality = info.max_vitality();
  MaxExperience = info.max_experience();
  Level = info.level();
  MaxLevel = info.max_level();
  VipLevel = info.vip_level();
  TotalPower = info.battle_point();
  GuildskillID.assign(info.guildskillid().begin(), info.guildskillid().end());
  NormalDungeonProg = info.normaldungeonprog();
  if (info.has_multiexpinfo()) {
    UpdateMultiexpinfo(info.multiexpinfo());
  } else {
    // The end time is now and IsHaveMultiexp compares with a strict "less than", so no bonus is
    // running.
    ExpAddBufPoint = 0;
    ExpAddBufEndTime = LocalNow();
  }
  AutoFightPerfectState_EndTime = LocalNow() + (info.has_qteperfectinfo() ? info.qteperfectinfo().timeleft() : 0);
  if (info.has_sign()) Signature = ByteReader::DecodeUtf8(info.sign());
  TeamSlotInfos.reserve(static_cast<size_t>(info.team_infos_size()));
  for (const auto& slot : info.team_infos()) TeamSlotInfos.emplace_back(slot);
  DefensiveTeams.assign(info.defensiveteam().begin(), info.defensiveteam().end());
  GameIds.assign(info.game_ids().begin(), info.game_ids().end());
  ServerGuideSaveDataInfo = info.has_guide_data() ? ByteReader::DecodeUtf8(info.guide_data()) : std::string();
  // uuid and m_totalTime belong to the PlayerTime base. UUID must be set by now, as it is also the
  // key of the stored time.
  uuid = UUID;
  m_totalTime = StoredPlayTime(UUID);
}

double Player::LocalNow() {
  auto& wall = engine::Engine::Current().Wall();
  // An unset clock function falls back to the system clock.
  return wall.utcNow ? wall.utcNow() : engine::WallClock::System().utcNow();
}

void Player::SetGuildUUID(std::string v) {
  YARV_HOTFIX_VOID("Player.SetGuildUUID", this, v);
  GuildUUID = std::move(v);
}

void Player::SetGuildName(std::string v) {
  YARV_HOTFIX_VOID("Player.SetGuildName", this, v);
  GuildName = std::move(v);
}

void Player::CachePlayerInfo(int32_t type, int32_t value) {
  YARV_HOTFIX_VOID("Player.CachePlayerInfo", this, type, value);
  int32_t* counter = nullptr;
  switch (static_cast<AttributeType>(type)) {
    case AttributeType::AT_Gold: counter = &Gold; break;
    case AttributeType::AT_Gems: counter = &Gems; break;
    case AttributeType::AT_GemsPurchased: counter = &GemsPurchased; break;
    case AttributeType::AT_Vitality: counter = &Vitality; break;
    case AttributeType::AT_Experience: counter = &Experience; break;
    case AttributeType::AT_VipExp: counter = &VipExp; break;
    case AttributeType::AT_ExpPool: counter = &ExpPool; break;
    case AttributeType::AT_GorunDust: counter = &GorunDust; break;
    case AttributeType::AT_ArenaScore: counter = &ArenaCoin; break;
    case AttributeType::AT_ArenaMedal: counter = &ArenaMedal; break;
    case AttributeType::AT_Charm: counter = &Charm; break;
    case AttributeType::AT_GuildSkillEssence: counter = &GuildSkillEnssence; break;
    case AttributeType::AT_GuildContribution: counter = &GuildContribution; break;
    case AttributeType::AT_EndlessCoin: counter = &EndlessCoin; break;
    case AttributeType::AT_Feats: counter = &Feat; break;
    case AttributeType::AT_Supplies: counter = &Supplies; break;
    case AttributeType::AT_WillPower: counter = &Willpower; break;
    case AttributeType::AT_WillPowerMax: counter = &WillpowerMax; break;
    default: break;
  }
  // The value replaces the old one, it is not added. Types without a counter leave the pointer
  // null and change nothing.
  if (counter) *counter = value;
}

void Player::UpdateMultiexpinfo(const gorun::protobuf::MultiExpInfo& info) {
  YARV_HOTFIX_VOID("Player.UpdateMultiexpinfo", this);
  ExpAddBufPoint = info.basispoint();
  // Counted from now, so a second update replaces the time left and does not extend it.
  ExpAddBufEndTime = LocalNow() + info.timeleft();
}

void Player::AddPlayerInfoData(int32_t id, int32_t value) {
  YARV_HOTFIX_VOID("Player.AddPlayerInfoData", this, id, value);
  // Changes the list entry only; the named counter of the same type keeps its value.
  if (Reward* r = GetReward(id)) r->Value = value;
}

Reward* Player::GetReward(int32_t id) {
  YARV_HOTFIX("Player.GetReward", this, id);
  // The pointer returned points into AllRewards and is invalid once that vector reallocates.
  for (Reward& r : AllRewards)
    if (r.Type == id) return &r;
  return nullptr;
}

bool Player::IsHaveMultiexp() const {
  YARV_HOTFIX("Player.IsHaveMultiexp", this);
  return LocalNow() < ExpAddBufEndTime;
}

bool Player::IsHavePerfectInfo() const {
  YARV_HOTFIX("Player.IsHavePerfectInfo", this);
  return LocalNow() < AutoFightPerfectState_EndTime;
}

int32_t Player::GetMultiexpLastTime() const {
  YARV_HOTFIX("Player.GetMultiexpLastTime", this);
  // With the end at 1060.5, now 1000 gives -60 and now 1070 gives 9. In the last part-second the
  // result is 0 while IsHaveMultiexp is still true.
  return WholeSeconds(LocalNow() - ExpAddBufEndTime);
}

int32_t Player::GetPerfectLastTime() const {
  YARV_HOTFIX("Player.GetPerfectLastTime", this);
  // On a default-built record the end time is 0, so the result is the full number of seconds since
  // 1970, clamped to int32.
  return WholeSeconds(LocalNow() - AutoFightPerfectState_EndTime);
}

}  // namespace yarv
