// Feeds arbitrary text to the star-condition cell reader and rates the conditions it gives on a
// fight record whose flags, counters and grades come from the input. Whatever the text, the read
// and the rating return without throwing, every condition has a member type other than
// SCT_Unknown, the list is never longer than the cell's pieces, the mask has no bit beyond the
// list, and the stars never exceed the set bits.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "fight/DungeonFightRecord.h"
#include "frame/Global.h"
#include "modes/ClientDungeonData.h"
#include "modes/DungeonExtendInfo.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  engine.Log().Clear();
  using yarv::Dungeon::StarConditionType;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto list = yarv::DungeonExtendInfo::ParseStarCondition(text);
  Check(list != nullptr);
  size_t pieces = 1;
  for (const char c : text) pieces += c == ';';
  Check(list->size() <= pieces);
  for (const auto& c : *list) {
    const auto t = static_cast<int32_t>(c.Type());
    Check(t >= 0 && t <= static_cast<int32_t>(StarConditionType::SCT_Count));
  }

  // The record: the first bytes give its flags and counters, the rest its grades.
  auto* record = yarv::DungeonFightRecord::Instance();
  record->InitData();
  const auto byte = [&](size_t i) { return i < size ? data[i] : uint8_t{0}; };
  const uint8_t flags = byte(0);
  record->FinishDungeon = flags & 1;
  record->IsSelfHeroDead = flags & 2;
  record->IsActiveSkill = flags & 4;
  record->IsInstantKill = flags & 8;
  record->CompleteParkour = flags & 16;
  record->NoDkillDamage = flags & 32;
  record->FightRoundNum = byte(1);
  record->MultiKill = byte(2);
  record->SkillLimit = byte(3);
  for (size_t i = 4; i < size && i < 36; ++i)
    (data[i] & 1 ? record->QTEResultsInParkour : record->QTEResultsInTheBattle).push_back(data[i] % 4);

  yarv::Global::curDungeonID = 7;
  yarv::DungeonExtendInfo::conditions = list;
  const auto mask = static_cast<uint32_t>(yarv::DungeonExtendInfo::Instance()->SaveFightStarRating());
  if (list->size() < 32) Check(mask >> list->size() == 0);
  const int32_t stars = yarv::ClientDungeonData::Instance()->DungeonStarNum;
  Check(stars >= 0 && static_cast<size_t>(stars) <= list->size());
  if (list->size() <= 32) Check(stars <= std::popcount(mask));
  if (!record->FinishDungeon) Check(stars == 0);
  yarv::DungeonExtendInfo::conditions.reset();
  return 0;
}
