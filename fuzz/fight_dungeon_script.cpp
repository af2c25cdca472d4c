// Feeds arbitrary text to the dungeon action-script parser and to the survival battle's. Whatever
// the text, the parse returns without throwing, every action is one of the script's kinds, and
// every fight area has one entry per formation slot, each filled entry standing in its own slot;
// the survival parse makes at most one fight area. Without a script host the cards
// table stands in through its hot-fix slots: cards 1 to 9 and monster groups 1 to 9 exist.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "fight/DungeonFightDataLoad.h"
#include "fight/FightData.h"
#include "fight/ModeFightDataLoad.h"
#include "heroes/ClientFormationData.h"
#include "tables/HeroTables.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Known(const yarv::Value& v) {
  const int32_t id = yarv::ValueCast<int32_t>(v).value_or(0);
  return id >= 1 && id <= 9;
}

void StandInForTheCardsTable() {
  using yarv::Value;
  using yarv::Values;
  yarv::hotfix::Bind("cards.Initialize", [](Values) -> Value { return {}; });
  yarv::hotfix::Bind("cards.GetData", [](Values a) -> Value {
    if (a.size() < 2 || !Known(a[1])) return Value(std::shared_ptr<yarv::DataBase::cards_LocalDataTable>());
    auto row = std::make_shared<yarv::DataBase::cards_LocalDataTable>();
    row->ID = yarv::ValueCast<int32_t>(a[1]).value_or(0);
    row->PassiveState = -1;
    return Value(row);
  });
  yarv::hotfix::Bind("LoadActorData.GetGorunDataListByMonsterGroup", [](Values a) -> Value {
    if (a.empty() || !Known(a[0])) return Value(std::shared_ptr<yarv::GorunData>());
    auto giant = std::make_shared<yarv::GorunData>();
    giant->GroupID = yarv::ValueCast<int32_t>(a[0]).value_or(0);
    giant->bodys[yarv::GorunBody::HeadAndNeck] = std::make_shared<yarv::ActorData>();
    return Value(giant);
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::Engine engine;
  [[maybe_unused]] static const bool bound = (StandInForTheCardsTable(), true);
  engine.Log().Clear();
  auto* loader = yarv::DungeonFightDataLoad::Instance();
  loader->mServerDataIndex = 0;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto actions = loader->ParseScriptFromDungeon(7, text);
  for (const auto& action : actions) {
    Check(action != nullptr);
    using T = yarv::Dungeon::ActionType;
    switch (action->Type) {
      case T::AT_Movie:
      case T::AT_Parkour:
      case T::AT_TimeLineStage:
      case T::AT_StoryLineTrigger:
        break;
      case T::AT_Support: {
        auto s = std::dynamic_pointer_cast<yarv::Dungeon::DASupport>(action);
        Check(s && s->SupportActorInfo && s->SupportActorInfo->TargetActorData);
        break;
      }
      case T::AT_FightArea: {
        auto a = std::dynamic_pointer_cast<yarv::Dungeon::DAFightArea>(action);
        Check(a && a->mMonsterInfos.size() == static_cast<size_t>(yarv::ClientFormationData::MaxHeroesNumInFormation));
        for (size_t i = 0; i < a->mMonsterInfos.size(); ++i)
          if (a->mMonsterInfos[i]) Check(a->mMonsterInfos[i]->MonsterPosID == static_cast<int32_t>(i) && a->mMonsterInfos[i]->Monster);
        Check(a->mSupportActors.empty());
        break;
      }
      default:
        Check(false);
    }
  }

  static yarv::FightData& survival = *engine.CreateObject("fightData")->AddComponent<yarv::FightData>();
  auto* st = yarv::SurvivalTraining::SurvivalTrainingFightDataLoad::Instance();
  st->curData = &survival;
  st->mServerDataIndex = 0;
  survival.monsters.clear();
  survival.dungeonActions = std::vector<std::shared_ptr<yarv::Dungeon::Action>>{};
  st->ParseScriptFromDungeon(text, 7);
  Check(survival.dungeonActions->size() <= 1);
  for (const auto& action : *survival.dungeonActions) {
    auto a = std::dynamic_pointer_cast<yarv::Dungeon::DAFightArea>(action);
    Check(a && a->mMonsterInfos.size() == 6u);
    for (size_t i = 0; i < a->mMonsterInfos.size(); ++i)
      if (a->mMonsterInfos[i]) Check(a->mMonsterInfos[i]->MonsterPosID == static_cast<int32_t>(i) && a->mMonsterInfos[i]->Monster);
  }
  for (const auto& giant : survival.monsters) Check(giant != nullptr);
  return 0;
}
