// Script exposure of the story, dialogue and text tables.
#include "tables/StoryTables.h"
#include "tables/TableExpose.h"

namespace yarv::DataBase {
namespace {

const engine::lua::Registration kStoryTablesExposed([] {
  ExposeTableClass<Storyline>();
  // The script name of a row is the table's kTypeName with ".LocalDataTable" added. It is written
  // out by hand, so a change of kTypeName has to be repeated here.
  ExposeRow<Storyline_LocalDataTable>("DataBase.Storyline.LocalDataTable");
  // Tables that declare their own GetData add it to the returned builder; the others register just
  // what ExposeTableClass gives them.
  ExposeTableClass<entermapstory>().Method<&entermapstory::GetData>("GetData");
  ExposeRow<entermapstory_LocalDataTable>("DataBase.entermapstory.LocalDataTable");
  ExposeTableClass<battlestartstory>();
  ExposeRow<battlestartstory_LocalDataTable>("DataBase.battlestartstory.LocalDataTable");
  ExposeTableClass<battleendstory>().Method<&battleendstory::GetData>("GetData");
  ExposeRow<battleendstory_LocalDataTable>("DataBase.battleendstory.LocalDataTable");
  ExposeTableClass<takequeststory>();
  ExposeRow<takequeststory_LocalDataTable>("DataBase.takequeststory.LocalDataTable");
  ExposeTableClass<completequeststory>().Method<&completequeststory::GetData>("GetData");
  ExposeRow<completequeststory_LocalDataTable>("DataBase.completequeststory.LocalDataTable");
  ExposeTableClass<story>();
  ExposeRow<story_LocalDataTable>("DataBase.story.LocalDataTable");
  ExposeTableClass<DialogShow>();
  ExposeRow<DialogShow_LocalDataTable>("DataBase.DialogShow.LocalDataTable");
  ExposeTableClass<Description>().Method<&Description::GetData>("GetData");
  ExposeRow<Description_LocalDataTable>("DataBase.Description.LocalDataTable");
  // GetData is overloaded here, and its bare address would be ambiguous as a template argument.
  // The cast picks the string version, so scripts pass the row's name and not an enumerator.
  ExposeTableClass<globaltable>().Method<static_cast<globaltable::Row (globaltable::*)(const std::string&)>(&globaltable::GetData)>("GetData");
  ExposeRow<globaltable_LocalDataTable>("DataBase.globaltable.LocalDataTable");
  ExposeTableClass<coefficient>().Method<static_cast<coefficient::Row (coefficient::*)(const std::string&)>(&coefficient::GetData)>("GetData");
  ExposeRow<coefficient_LocalDataTable>("DataBase.coefficient.LocalDataTable");
  ExposeTableClass<randomname>();
  ExposeRow<randomname_LocalDataTable>("DataBase.randomname.LocalDataTable");
  ExposeTableClass<senticaswords>();
  ExposeRow<senticaswords_LocalDataTable>("DataBase.senticaswords.LocalDataTable");
  ExposeTableClass<teamChat>();
  ExposeRow<teamChat_LocalDataTable>("DataBase.teamChat.LocalDataTable");
  ExposeTableClass<guide>();
  ExposeRow<guide_LocalDataTable>("DataBase.guide.LocalDataTable");
});

}  // namespace
}  // namespace yarv::DataBase
