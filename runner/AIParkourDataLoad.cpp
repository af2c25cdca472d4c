/*
 * Builds the fight data of a dungeon in two steps: first the player's team, then the script
 * actions and map name from the dungeon's table row. FillFightData points curData at its target
 * before it calls ParseScriptFromDungeon, because the parser appends its actions through that
 * pointer.
 */
#include "runner/AIParkourDataLoad.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "fight/ActionScriptText.h"
#include "fight/FightActorLoad.h"
#include "heroes/ClientFormationData.h"
#include "tables/DungeonTables.h"

namespace yarv {

YARV_REGISTER_TYPE(AIParkourDataLoad);

void AIParkourDataLoad::Initialize() { YARV_HOTFIX_VOID("AIParkourDataLoad.Initialize", this); }

void AIParkourDataLoad::FillFightData(FightData& data, int32_t id) {
  YARV_HOTFIX_VOID("AIParkourDataLoad.FillFightData", this, &data, id);
  curData = &data;
  mServerDataIndex = 0;
  // The lists are emptied before the table lookup, so an unknown id still yields the team with an
  // empty action list.
  data.heroes.clear();
  data.monsters.clear();
  data.dungeonActions.emplace();
  if (auto* formation = ClientFormationData::Instance())
    for (const auto& card : formation->GetDungeonFormation()) {
      if (!card) continue;
      auto hero = CardToActor::CreateActor(*card);
      if (!hero) continue;
      // The index advances only for a hero that was really created, so the numbers have no gaps.
      hero->serverIndex = mServerDataIndex++;
      data.heroes.push_back(hero);
    }
  auto* table = DataBase::dungeons::Instance();
  const auto rows = table ? table->m_cachedDataTable : nullptr;
  if (!rows) return;
  const auto it = rows->find(id);
  if (it == rows->end() || !it->second) return;
  ParseScriptFromDungeon(it->second->ActionScripts);
  data.SetFightMapName(Format("map{0:D3}", it->second->SceneID));
}

void AIParkourDataLoad::ParseScriptFromDungeon(const std::string& text) {
  YARV_HOTFIX_VOID("AIParkourDataLoad.ParseScriptFromDungeon", this, text);
  if (text.empty()) {
    LogUtils::LogError("DungeonActionScript is NULL!");
    return;
  }
  std::string script;
  script.reserve(text.size());
  // Dropping ")" here lets the later steps cut at "(" alone: "DAAIParkour(a, b); X(1)" becomes
  // "DAAIParkour(a,b;X(1", whose first segment gives the name DAAIParkour and the arguments a and
  // b.
  for (char c : text)
    if (c != ' ' && c != '"' && c != ')') script.push_back(c);
  for (std::string_view segment : actionscript::Split(script, ";")) {
    const size_t open = segment.find('(');
    if (open == std::string_view::npos) continue;
    const std::string_view name = segment.substr(0, open);
    const auto args = actionscript::Split(segment.substr(open + 1), ",");
    if (name != "DAAIParkour" || args.empty() || !curData) continue;
    if (!curData->dungeonActions) curData->dungeonActions.emplace();
    curData->dungeonActions->push_back(std::make_shared<Dungeon::DAAIParkour>(std::string(args[0])));
  }
}

void AIParkourDataLoad::AdditionBuff(std::shared_ptr<ActorData>& hero, const std::vector<int32_t>& buffs) {
  YARV_HOTFIX_VOID("AIParkourDataLoad.AdditionBuff", this, buffs);
  (void)hero;
}

}  // namespace yarv
