/*
 * Creates the listed tables in one call and reports how many rows each loaded. YARV_EVERY_TABLE
 * applies a macro to the table class names, and LoadEveryTable passes it one that fetches the
 * table's instance and appends a LoadedTable. A table joins by adding its name to the list, with
 * its header included above.
 */
#pragma once
// Every configuration table class, for loading them all at once (the sample-data test and the
// load benchmark).

#include <cstddef>
#include <string_view>
#include <vector>

#include "tables/DungeonTables.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "tables/NameTables.h"
#include "tables/RunnerTables.h"
#include "tables/SkillTables.h"
#include "tables/SoundTables.h"
#include "tables/StoryTables.h"

// No separator stands between the entries, so the macro passed in has to expand to a complete
// statement or declaration. The names are unqualified and need a place where yarv::DataBase is in
// scope.
#define YARV_EVERY_TABLE(X) \
  X(dungeons) X(activitydungeons) X(stdungeons) X(stitematlas) X(stuseableitem) X(strankrewards) \
  X(survivallevelparam) X(survivalstageparam) X(specialprops) X(maps) X(levelinfo) X(teamgames) X(ladder_1) \
  X(rankone) X(single) X(states) X(buffer) X(outbattlestate) X(ArenaState) X(dungeonstate) X(aoestagedefine) \
  X(HumanBattleStageDefine) X(GorunBattleStageDefine) X(position) X(cards) X(cardcombines) X(cardlevelparam) \
  X(cardlevelup) X(cardrelations) X(cardshow) X(cardupgrade) X(cardwaken) X(leader) X(brennorgorun) \
  X(handbookcards) X(handbookgoruns) X(handbookblack) X(combines) X(ItemTemplateSet) X(itembox) \
  X(itemconsumable) X(itemspecequip) X(itemsuit) X(bag) X(corner) X(currencyrescorce) X(commonReward) \
  X(qualitycolor) X(tag) X(avatar) X(equipupgrade) X(equipadvance) X(equipwakened) X(specequipadvance) \
  X(equiprelations) X(Namefirst) X(Namelast) X(newfunction) X(AIParkour) X(parkour) X(parkour_ui) X(fog) \
  X(occupiedtimereward) X(events) X(gwguildReward) X(gwpersonreward) X(homelandmapinfo) X(building) X(Feats) \
  X(skills) X(skillupgrade) X(Exskill) X(skillunlock) X(Skilllimit) X(SkillConfig) X(suitskill) \
  X(soundResourcePath) X(SoundEffectsLibrary) X(clickSoundConfig) X(systemMusic) X(Loading) \
  X(Loadingbackground) X(Loadingtips) X(Storyline) X(entermapstory) X(battlestartstory) X(battleendstory) \
  X(takequeststory) X(completequeststory) X(story) X(DialogShow) X(Description) X(globaltable) X(coefficient) \
  X(randomname) X(senticaswords) X(teamChat) X(guide)

namespace yarv::DataBase {

struct LoadedTable {
  std::string_view module;
  size_t rows = 0;
};

// Creates (and so loads) every table, in the order of the list; the module name and the row
// count of each.
inline std::vector<LoadedTable> LoadEveryTable() {
  std::vector<LoadedTable> out;
// For maps this becomes out.push_back({detail::ModuleNameOf<maps>(),
// maps::Instance()->LoadedRowCount()}); the semicolon belongs to the macro because the list has
// none. Instance() runs before the count is read, so the table exists by then.
#define YARV_LOAD_TABLE(T) out.push_back({detail::ModuleNameOf<T>(), T::Instance()->LoadedRowCount()});
  YARV_EVERY_TABLE(YARV_LOAD_TABLE)
#undef YARV_LOAD_TABLE
  return out;
}

}  // namespace yarv::DataBase
