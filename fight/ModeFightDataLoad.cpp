/*
 * Turns the entry record of a fight mode into FightData: own heroes, opposing giants, the action
 * list and, for modes with a dungeon row, the map name. The static fills share the dungeon loader
 * and its running fighter number, so they start with Begin, place the heroes and only then number
 * the opponents. Opponents come either from the record, wrapped in a single fight area, or from a
 * dungeon script. The survival loader at the end works apart from them: it has its own counter,
 * its own script parser and a pointer to the data being filled. The slots let other modules plug
 * in functions that the fills call when they are set.
 */
#include "fight/ModeFightDataLoad.h"

#include <exception>
#include <memory>
#include <vector>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/Text.h"
#include "fight/ActionScriptText.h"
#include "fight/DungeonFightDataLoad.h"
#include "fight/FightActorLoad.h"
#include "fight/FightModeSlots.h"
#include "frame/Global.h"
#include "heroes/ClientFormationData.h"
#include "net/messages/replies_b.pb.h"
#include "tables/DungeonTables.h"

namespace yarv {

YARV_REGISTER_TYPE(Ladder::LadderAttackData);
YARV_REGISTER_TYPE(Guild::StartGuildWar);
YARV_REGISTER_TYPE(Survey::StartAttackStronghold);
YARV_REGISTER_TYPE(EndlessTower::EndlessTowerData);
YARV_REGISTER_TYPE(SuperGiantChallenge::SuperGiantChallengeData);

// Returns the slot by reference, so the same call serves to install the function and to read it.
// Being a local static, it is built on first use, which makes it usable from initializers in other
// source files whatever their order.
std::function<std::shared_ptr<Guild::GetGuildDungeonStartInfo>*()>& FightModeSlots::GuildDungeonStartInfo() {
  // Filled once by the guild cache when the program loads; kept over static resets.
  static std::function<std::shared_ptr<Guild::GetGuildDungeonStartInfo>*()> slot;
  return slot;
}

std::function<EnumCenter::SurveyAttackType()>& FightModeSlots::SurveyAttackType() {
  static std::function<EnumCenter::SurveyAttackType()> slot = [] {
    // Registered once, on the first use of the slot. The callback empties the slot instead of
    // destroying it, so references handed out earlier stay valid. It has to run later than this
    // initializer, because entering the function again while its static is being built is
    // undefined.
    RegisterStaticReset([] { SurveyAttackType() = nullptr; });
    return std::function<EnumCenter::SurveyAttackType()>();
  }();
  return slot;
}

namespace {

constexpr size_t kSlots = static_cast<size_t>(ClientFormationData::MaxHeroesNumInFormation);

// A fresh fill: numbering from the start, no giants, no player map.
DungeonFightDataLoad& Begin(FightData& data) {
  // The loader is one shared instance, so its counter still holds the last fight's value until it
  // is zeroed here. The action list is not cleared at this point; the fills set it after the
  // heroes.
  DungeonFightDataLoad& loader = *DungeonFightDataLoad::Instance();
  loader.mServerDataIndex = 0;
  data.heroes.clear();
  data.monsters.clear();
  data.mPlayerUUIDDict.clear();
  return loader;
}

// The slot of a side's entry, or false (logged) for one outside the formation or already taken.
template <class T>
bool FreeSlot(const std::vector<std::shared_ptr<T>>& slots, int32_t pos, std::string_view side) {
  // The tests run left to right, so the slot is read only once pos is known to be in range. Of two
  // entries for one position the first keeps it.
  if (pos >= 0 && static_cast<size_t>(pos) < slots.size() && !slots[static_cast<size_t>(pos)]) return true;
  LogUtils::LogErrorFormat("The position {0} of the {1} is illegal", pos, std::string(side));
  return false;
}

// Fighters are numbered in list order, not by position, and a refused entry uses up no number:
// entries at positions 2, 2 and 0 give number 1 to slot 2, log the second entry, and give number 2
// to slot 0. Positions without an entry stay null, so readers of the result must test each slot.
std::vector<std::shared_ptr<ActorData>> HeroesOfSide(DungeonFightDataLoad& loader, const PosTeamList& side) {
  std::vector<std::shared_ptr<ActorData>> heroes(kSlots);
  for (const auto& entry : side)
    if (FreeSlot(heroes, entry.pos(), "attacking side"))
      heroes[static_cast<size_t>(entry.pos())] = std::make_shared<ActorData>(++loader.mServerDataIndex, entry.info());
  return heroes;
}

// One fight area 0 from the opponents by slot; their giants become the monsters.
void OneFightArea(FightData& data, std::vector<std::shared_ptr<GorunData>> giants, std::string_view mode) {
  // The same giants are stored in two shapes: mMonsterInfos keeps formation positions with null
  // gaps, while data.monsters is closed up. Giants in slots 0 and 3 fill infos 0 and 3 but
  // monsters 0 and 1. Both hold the same objects, so a change through one shows in the other.
  auto area = std::make_shared<Dungeon::DAFightArea>();
  area->mMonsterInfos.resize(kSlots);
  bool any = false;
  for (size_t i = 0; i < giants.size() && i < kSlots; ++i) {
    if (!giants[i]) continue;
    auto info = std::make_shared<Dungeon::MonsterInfo>();
    info->MonsterPosID = static_cast<int32_t>(i);
    info->Monster = giants[i];
    area->mMonsterInfos[i] = info;
    data.monsters.push_back(giants[i]);
    any = true;
  }
  if (!any) LogUtils::LogErrorFormat("The {0} fight has no opponents", std::string(mode));
  data.dungeonActions = std::vector<std::shared_ptr<Dungeon::Action>>{area};
}

// Carries on from the number the heroes reached: after three placed heroes of an attacking side
// the first giant gets 4. Calling this before the heroes are built would swap the number ranges of
// the two sides.
std::vector<std::shared_ptr<GorunData>> GiantsOfSide(DungeonFightDataLoad& loader, const PosTeamList& side) {
  std::vector<std::shared_ptr<GorunData>> giants(kSlots);
  for (const auto& entry : side) {
    if (!FreeSlot(giants, entry.pos(), "defending side")) continue;
    auto giant = std::make_shared<GorunData>(++loader.mServerDataIndex, entry.info());
    giants[static_cast<size_t>(entry.pos())] = giant;
  }
  return giants;
}

// The actions of a dungeon's script and its map; without the row only the error of the table.
void DungeonActions(FightData& data, DungeonFightDataLoad& loader, int32_t dungeonID) {
  auto* dungeons = DataBase::dungeons::Instance();
  const auto row = dungeons ? dungeons->GetData(dungeonID) : nullptr;
  if (!row) {
    // An empty list replaces the actions of an earlier fill, which would otherwise stay in a
    // reused FightData. The map name is left as it was.
    data.dungeonActions = std::vector<std::shared_ptr<Dungeon::Action>>{};
    return;
  }
  loader.FillActionsFromScript(data, dungeonID, row->ActionScripts);
  // D3 pads the scene number with zeros to three digits: scene 7 gives "map007".
  data.SetFightMapName(Format("map{0:D3}", row->SceneID));
}

}  // namespace

void ArenaFightDataLoad::FillFightData(FightData& data, const Ladder::LadderAttackData& record) {
  YARV_HOTFIX_VOID("ArenaFightDataLoad.FillFightData", &data, &record);
  DungeonFightDataLoad& loader = Begin(data);
  data.heroes = loader.HeroesOfFormation(ClientFormationData::Instance()->GetDungeonFormation());
  std::vector<std::shared_ptr<GorunData>> giants(kSlots);
  if (record.IsRobot) {
    for (size_t i = 0; i < record.Cards.size(); ++i) {
      // The card index is also the slot, so the first card past the formation ends the loop. One
      // message with the full card count stands for all the cards left out.
      if (i >= kSlots) {
        LogUtils::LogErrorFormat("The ladder robot has more cards than the formation holds ({0})", record.Cards.size());
        break;
      }
      // The running number is handed on so that the giants are numbered after the heroes. A group
      // without rows leaves its slot null, which OneFightArea skips.
      giants[i] = LoadActorData::GetGorunDataListByMonsterGroup(record.Cards[i], loader.mServerDataIndex);
      if (!giants[i]) LogUtils::LogErrorFormat("The ladder robot's monster group {0} has no rows", record.Cards[i]);
    }
  } else {
    giants = GiantsOfSide(loader, record.CardInfoForBattles);
  }
  OneFightArea(data, std::move(giants), "ladder");
  if (Global::curDungeonID == -1) Global::curDungeonID = 0;
}

void GuildFightDatatLoad::FillFightData(FightData& data, const Guild::StartGuildWar& record) {
  YARV_HOTFIX_VOID("GuildFightDatatLoad.FillFightData", &data, &record);
  DungeonFightDataLoad& loader = Begin(data);
  // The attacking side has to be built first, since both helpers draw from the same counter.
  data.heroes = HeroesOfSide(loader, record.OffensiveSide);
  OneFightArea(data, GiantsOfSide(loader, record.DefensiveSide), "guild war");
}

void SurveyFightDataLoad::FillFightData(FightData& data, const Survey::StartAttackStronghold& record) {
  YARV_HOTFIX_VOID("SurveyFightDataLoad.FillFightData", &data, &record);
  DungeonFightDataLoad& loader = Begin(data);
  // Static so that the missing slot is reported once per program run and not at each attack.
  // Without the slot the attack counts as a stronghold attack, whose heroes come from the record.
  static bool logged = false;
  auto kind = EnumCenter::SurveyAttackType::Stronghold;
  if (auto& slot = FightModeSlots::SurveyAttackType()) {
    kind = slot();
  } else if (!logged) {
    logged = true;
    LogUtils::LogError("FightModeSlots.SurveyAttackType is not set");
  }
  if (kind == EnumCenter::SurveyAttackType::EventPoint)
    data.heroes = loader.HeroesOfFormation(ClientFormationData::Instance()->GetDungeonFormation());
  else
    data.heroes = HeroesOfSide(loader, record.OffensiveSide);
  auto* dungeons = DataBase::dungeons::Instance();
  // The condition covers both tests: a dungeon id of 0 or less, or a missing table, gives no row.
  // The row is looked up for an occupied stronghold too, because the map name below needs it even
  // when the script is not used.
  const auto row = record.DungeonId > 0 && dungeons ? dungeons->GetData(record.DungeonId) : nullptr;
  // Occupation decides before the dungeon does: defenders replace the script's monsters even if a
  // row exists. With neither defenders nor a row the action list becomes empty.
  if (record.IsOccupied)
    OneFightArea(data, GiantsOfSide(loader, record.DefensiveSide), "stronghold");
  else if (row)
    loader.FillActionsFromScript(data, record.DungeonId, row->ActionScripts);
  else
    data.dungeonActions = std::vector<std::shared_ptr<Dungeon::Action>>{};
  if (row) data.SetFightMapName(Format("map{0:D3}", row->SceneID));
}

void EndlessTowerFightDataLoad::FillFightData(FightData& data, const EndlessTower::EndlessTowerData& record) {
  YARV_HOTFIX_VOID("EndlessTowerFightDataLoad.FillFightData", &data, &record);
  DungeonFightDataLoad& loader = Begin(data);
  data.heroes = loader.HeroesOfFormation(ClientFormationData::Instance()->GetELDungeonFormation());
  for (const auto& hero : data.heroes) {
    if (!hero) continue;
    for (const auto& buff : record.EndlessTowerBUffs) {
      // Each buff scales the value left by the one before and drops the fraction, so buffs on one
      // stat compound. An Addition of 25 turns 333 into 416 (from 416.25); a second one gives 520,
      // whereas a single Addition of 50 would give 499. Values above 16777216 may already be
      // rounded by the conversion to float.
      const float factor = 1.0f + static_cast<float>(buff.Addition) / 100.0f;
      const auto scaled = [factor](int32_t v) { return static_cast<int32_t>(static_cast<float>(v) * factor); };
      switch (buff.BuffType) {
        // Both arguments are worked out from the old maximum before SetLife runs, so the life is
        // scaled only once and the hero starts with full life.
        case EndlessTower::EndlessTowerBuffType::Life: hero->SetLife(scaled(hero->maxLife), scaled(hero->maxLife)); break;
        case EndlessTower::EndlessTowerBuffType::Attack: hero->attack = scaled(hero->attack); break;
        case EndlessTower::EndlessTowerBuffType::Defense: hero->defence = scaled(hero->defence); break;
        case EndlessTower::EndlessTowerBuffType::Crit: hero->Critical = scaled(hero->Critical); break;
        default: break;
      }
    }
  }
  // The level's dungeon id is 0 when there is no current level; DungeonActions then looks up id 0,
  // and without a row leaves an empty action list.
  DungeonActions(data, loader, record.CurBattleId());
}

void SuperGiantDataLoad::FillFightData(FightData& data, const SuperGiantChallenge::SuperGiantChallengeData& record) {
  YARV_HOTFIX_VOID("SuperGiantDataLoad.FillFightData", &data, &record);
  DungeonFightDataLoad& loader = Begin(data);
  data.heroes = loader.HeroesOfFormation(ClientFormationData::Instance()->GetDungeonFormation());
  for (const auto& hero : data.heroes) {
    if (!hero) continue;
    // The passive list is optional and has to exist before the insert below dereferences it. The
    // challenge's states go behind the hero's own skills in their given order, and duplicates are
    // kept.
    if (!hero->passiveSkill) hero->passiveSkill = std::vector<int32_t>{};
    if (record.GiantInfoData)
      hero->passiveSkill->insert(hero->passiveSkill->end(), record.GiantInfoData->Buffs.begin(),
                                 record.GiantInfoData->Buffs.end());
  }
  DungeonActions(data, loader, record.StartGiantInfoData ? record.StartGiantInfoData->DungeonId : 0);
}

}  // namespace yarv

namespace yarv {

std::function<void(int32_t)>& FightModeSlots::SurvivalResetCardPower() {
  // Filled once by the survival cache when the program loads; kept over static resets.
  static std::function<void(int32_t)> slot;
  return slot;
}

namespace SurvivalTraining {

YARV_REGISTER_TYPE(SurvivalTrainingFightDataLoad);

namespace {

using actionscript::IsDropped;
using actionscript::ParseInt;
using actionscript::Split;

// The integer of a script parameter; 0 (after "<what> Value is Error!<dungeon>") for anything else.
int32_t ParamOrZero(std::string_view text, std::string_view what, int32_t dungeonID) {
  int32_t v = 0;
  if (ParseInt(text, v)) return v;
  LogUtils::LogError(std::string(what) + " Value is Error!" + std::to_string(dungeonID));
  return 0;
}

}  // namespace

void SurvivalTrainingFightDataLoad::Initialize() { YARV_HOTFIX_VOID("SurvivalTrainingFightDataLoad.Initialize", this); }

void SurvivalTrainingFightDataLoad::FillFightData(FightData& data, const gorun::protobuf::SurvivalS2CStartBattle& battleInfo) {
  YARV_HOTFIX_VOID("SurvivalTrainingFightDataLoad.FillFightData", this, &data, &battleInfo);
  // Set before anything else because ParseScriptFromDungeon writes through this pointer. It does
  // not own the data, so a later call to the parser needs that object to be still alive.
  curData = &data;
  mServerDataIndex = 0;
  data.heroes.assign(static_cast<size_t>(kHeroSlots), nullptr);
  data.monsters.clear();
  data.mPlayerUUIDDict.clear();
  data.dungeonActions = std::vector<std::shared_ptr<Dungeon::Action>>{};
  const auto& cards = battleInfo.a_cards();
  for (int i = 0; i < cards.size(); ++i) {
    const auto& card = cards[i];
    // Tested before the position, so placeholders beyond the sixth slot pass without a log entry.
    if (card.id() == -1) continue;
    if (i >= kHeroSlots) {
      // The formation has six hero positions; a longer list must not write past them.
      LogUtils::LogErrorFormat("The survival battle's card {0} at position {1} is past the formation's {2} positions",
                               card.id(), i, kHeroSlots);
      continue;
    }
    auto hero = CardToActor::CreateActor(card);
    // Numbers start at 0 here and skip placeholders, while the slot keeps the card's position: ids
    // 11, -1, 12 give the heroes in slots 0 and 2 the numbers 0 and 1. The script's giants go on
    // from the value left here.
    hero->serverIndex = mServerDataIndex++;
    data.heroes[static_cast<size_t>(i)] = hero;
    if (auto& reset = FightModeSlots::SurvivalResetCardPower()) reset(card.index());
  }
  // The table throws for a key it does not hold; the id comes from the server.
  DataBase::stdungeons::Row row;
  try {
    auto* table = DataBase::stdungeons::Instance();
    row = table ? table->GetData(battleInfo.dungeon_id()) : nullptr;
  } catch (const std::exception&) {
    row = nullptr;
  }
  if (!row) {
    LogUtils::LogErrorFormat("DungeonsID {0} is wrong!", battleInfo.dungeon_id());
    // The fill ends with the heroes placed and the action list empty; the map name keeps its
    // earlier value.
    return;
  }
  ParseScriptFromDungeon(row->ActionScripts, battleInfo.dungeon_id());
  data.SetFightMapName(Format("map{0:D3}", row->SceneID));
}

void SurvivalTrainingFightDataLoad::ParseScriptFromDungeon(const std::string& scriptBuffer, int32_t dungeonID) {
  YARV_HOTFIX_VOID("SurvivalTrainingFightDataLoad.ParseScriptFromDungeon", this, scriptBuffer, dungeonID);
  if (!curData) {
    LogUtils::LogError("SurvivalTrainingFightDataLoad: no fight data to parse into");
    return;
  }
  if (scriptBuffer.empty()) {
    LogUtils::LogError("DungeonActionScript is NULL !" + std::to_string(dungeonID));
    return;
  }
  // The names and arguments below are views into this filtered copy, so it must stay alive and
  // unchanged until the loop is done.
  std::string text;
  text.reserve(scriptBuffer.size());
  for (char c : scriptBuffer)
    if (!IsDropped(c)) text.push_back(c);
  if (!curData->dungeonActions) curData->dungeonActions = std::vector<std::shared_ptr<Dungeon::Action>>{};

  for (std::string_view entry : Split(text, ";")) {
    const size_t open = entry.find('(');
    // Without a parenthesis open is npos and substr takes the whole entry, so a bare DAFightArea
    // still matches and is then reported for its missing parameters. The check before the argument
    // split is needed because npos + 1 wraps to 0.
    const std::string_view name = entry.substr(0, open);
    if (name.empty() || name != "DAFightArea") continue;
    std::vector<std::string_view> args;
    if (open != std::string_view::npos) args = Split(entry.substr(open + 1), ",");
    if (args.size() < 2) {
      LogUtils::LogErrorFormat("Parse dungeon script failed at actionName {0}: param num error.", std::string(name));
      continue;
    }
    auto area = std::make_shared<Dungeon::DAFightArea>();
    area->mAreaID = ParamOrZero(args[0], "FightAreaID", dungeonID);
    area->mMonsterAreaID = ParamOrZero(args[1], "monsterAreaID", dungeonID);
    area->mDeepClearFightArea = false;
    area->mMonsterInfos.resize(static_cast<size_t>(kHeroSlots));
    // After the two area ids the arguments come in pairs of position and monster group. Arguments
    // 1,2,0,501,3,502 mean area 1, monster area 2, group 501 at position 0 and group 502 at
    // position 3. A last position without a group is dropped, but the area is still added.
    for (size_t j = 2; j < args.size(); j += 2) {
      const int32_t pos = ParamOrZero(args[j], "monsterPosID", dungeonID);
      if (j + 1 >= args.size()) break;
      const int32_t group = ParamOrZero(args[j + 1], "monsterGroupID", dungeonID);
      auto giant = LoadActorData::GetGorunDataListByMonsterGroup(group, mServerDataIndex);
      // A group without rows fights as an empty giant: nothing to fight at that position.
      if (!giant) giant = std::make_shared<GorunData>(group);
      curData->monsters.push_back(giant);
      // The range is tested before the slot is read, and the first giant at a position keeps it. A
      // malformed position was read as 0, so it takes slot 0 or is refused if that is occupied.
      if (pos < 0 || pos >= kHeroSlots || area->mMonsterInfos[static_cast<size_t>(pos)]) {
        LogUtils::LogErrorFormat("The monsterPosID {0} is illegal in the dungeon {1}", pos, dungeonID);
        continue;
      }
      auto info = std::make_shared<Dungeon::MonsterInfo>();
      info->MonsterPosID = pos;
      info->Monster = giant;
      area->mMonsterInfos[static_cast<size_t>(pos)] = info;
    }
    curData->dungeonActions->push_back(area);
    return;  // a survival battle has exactly one fight
  }
}

void SurvivalTrainingFightDataLoad::ChangeGorunAttrByServerInfo(const std::shared_ptr<GorunData>& data,
                                                                const gorun::protobuf::S_CardInfoForBattle& info) {
  YARV_HOTFIX_VOID("SurvivalTrainingFightDataLoad.ChangeGorunAttrByServerInfo", data.get(), &info);
  if (!data || data->bodys.empty()) return;
  // Only the head-and-neck part is written; other parts of the giant keep their values. A missing
  // part is created first, since the copy below works through a reference to it.
  auto& part = data->bodys[GorunBody::HeadAndNeck];
  if (!part) part = std::make_shared<ActorData>();
  const auto from = CardToActor::CreateActor(info);
  ActorData& a = *part;
  a.ID = from->ID;
  a.level = from->level;
  // Life comes straight from the card record and serves as both arguments, so the part starts at
  // full life.
  a.SetLife(info.life(), info.life());
  a.attack = from->attack;
  a.defence = from->defence;
  a.power = from->power;
  a.Strength = from->Strength;
  a.Agility = from->Agility;
  a.Intellect = from->Intellect;
  a.IncreaseDamage = from->IncreaseDamage;
  a.ReduceDamage = from->ReduceDamage;
  a.Will = from->Will;
  a.Concentration = from->Concentration;
  a.Critical = from->Critical;
  a.AntiCriticalRate = from->AntiCriticalRate;
  a.CriticalDamage = from->CriticalDamage;
  a.HealingRate = from->HealingRate;
  a.Physique = from->Physique;
  a.SkillIncreaseDamage = from->SkillIncreaseDamage;
  a.SkillReduceDamage = from->SkillReduceDamage;
  a.FeedbackDamage = from->FeedbackDamage;
  a.LifeResponse = from->LifeResponse;
  a.ExecuteLimit = from->ExecuteLimit;
  a.normalAttack = from->normalAttack;
  a.powerSkill = from->powerSkill;
  a.passiveSkill = from->passiveSkill;
  a.SpecEquipSkills = from->SpecEquipSkills;
  // Set to an empty list instead of being taken from the card, which also discards what the part
  // held before. Fields not assigned above, serverIndex among them, are not touched.
  a.itemSpecEquips = std::vector<int32_t>{};
}

}  // namespace SurvivalTraining
}  // namespace yarv
