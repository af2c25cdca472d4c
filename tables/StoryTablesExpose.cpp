// Script exposure of the story, dialogue and text tables.
#include "tables/StoryTables.h"

namespace yarv::DataBase {
namespace {

[[maybe_unused]] const bool kStoryTablesExposed = [] {
  ExposeTable<Storyline>();
  ExposeRow<Storyline_LocalDataTable>("DataBase.Storyline.LocalDataTable");
  ExposeTable<entermapstory>().Method<&entermapstory::GetData>("GetData");
  ExposeRow<entermapstory_LocalDataTable>("DataBase.entermapstory.LocalDataTable");
  ExposeTable<battlestartstory>();
  ExposeRow<battlestartstory_LocalDataTable>("DataBase.battlestartstory.LocalDataTable");
  ExposeTable<battleendstory>().Method<&battleendstory::GetData>("GetData");
  ExposeRow<battleendstory_LocalDataTable>("DataBase.battleendstory.LocalDataTable");
  ExposeTable<takequeststory>();
  ExposeRow<takequeststory_LocalDataTable>("DataBase.takequeststory.LocalDataTable");
  ExposeTable<completequeststory>().Method<&completequeststory::GetData>("GetData");
  ExposeRow<completequeststory_LocalDataTable>("DataBase.completequeststory.LocalDataTable");
  ExposeTable<story>();
  ExposeRow<story_LocalDataTable>("DataBase.story.LocalDataTable");
  ExposeTable<DialogShow>();
  ExposeRow<DialogShow_LocalDataTable>("DataBase.DialogShow.LocalDataTable");
  ExposeTable<Description>().Method<&Description::GetData>("GetData");
  ExposeRow<Description_LocalDataTable>("DataBase.Description.LocalDataTable");
  ExposeTable<globaltable>().Method<static_cast<globaltable::Row (globaltable::*)(const std::string&)>(&globaltable::GetData)>("GetData");
  ExposeRow<globaltable_LocalDataTable>("DataBase.globaltable.LocalDataTable");
  ExposeTable<coefficient>().Method<static_cast<coefficient::Row (coefficient::*)(const std::string&)>(&coefficient::GetData)>("GetData");
  ExposeRow<coefficient_LocalDataTable>("DataBase.coefficient.LocalDataTable");
  ExposeTable<randomname>();
  ExposeRow<randomname_LocalDataTable>("DataBase.randomname.LocalDataTable");
  ExposeTable<senticaswords>();
  ExposeRow<senticaswords_LocalDataTable>("DataBase.senticaswords.LocalDataTable");
  ExposeTable<teamChat>();
  ExposeRow<teamChat_LocalDataTable>("DataBase.teamChat.LocalDataTable");
  ExposeTable<guide>();
  ExposeRow<guide_LocalDataTable>("DataBase.guide.LocalDataTable");
  return true;
}();

}  // namespace
}  // namespace yarv::DataBase
