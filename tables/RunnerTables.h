#pragma once
// Runner, homeland, event and reward tables. Each table is a singleton over the rows of its Lua module
// (see tables/DataTable.h); rows are shared, never copied.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <map>
#include <vector>

#include "tables/DataTable.h"
#include "tables/TableSupport.h"

namespace yarv::DataBase {

struct AIParkour_LocalDataTable : Object {
  int32_t terrain = 0;
  int32_t type = 0;
  int32_t rubbishNum = 0;
  std::string rubbishType;
  std::string ai;
  int32_t propNum = 0;
  std::string propType;
  std::string outSide;
  std::string rebornPos;
  int32_t isEnd = 0;
  std::string endParam;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(AIParkour_LocalDataTable, terrain),
      ENGINE_LUA_FIELD(AIParkour_LocalDataTable, type),
      ENGINE_LUA_FIELD(AIParkour_LocalDataTable, rubbishNum),
      ENGINE_LUA_FIELD(AIParkour_LocalDataTable, rubbishType),
      ENGINE_LUA_FIELD(AIParkour_LocalDataTable, ai),
      ENGINE_LUA_FIELD(AIParkour_LocalDataTable, propNum),
      ENGINE_LUA_FIELD(AIParkour_LocalDataTable, propType),
      ENGINE_LUA_FIELD(AIParkour_LocalDataTable, outSide),
      ENGINE_LUA_FIELD(AIParkour_LocalDataTable, rebornPos),
      ENGINE_LUA_FIELD(AIParkour_LocalDataTable, isEnd),
      ENGINE_LUA_FIELD(AIParkour_LocalDataTable, endParam));
};

class AIParkour : public DataTable<AIParkour, std::map<int32_t, std::shared_ptr<AIParkour_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.AIParkour";
  static constexpr std::string_view LuaScriptName = "aiparkour";
  using LocalDataTable = AIParkour_LocalDataTable;
  using Row = std::shared_ptr<AIParkour_LocalDataTable>;
};

struct parkour_LocalDataTable : Object {
  int32_t Type = 0;
  int32_t Level = 0;
  std::string Param;
  int32_t Isbase = 0;
  int32_t Upgradeabel = 0;
  std::string Cost;
  int32_t Needplayerlevel = 0;
  int32_t Needstarlevel = 0;
  std::string Name;
  std::string Desc;
  std::string Icon;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(parkour_LocalDataTable, Type),
      ENGINE_LUA_FIELD(parkour_LocalDataTable, Level),
      ENGINE_LUA_FIELD(parkour_LocalDataTable, Param),
      ENGINE_LUA_FIELD(parkour_LocalDataTable, Isbase),
      ENGINE_LUA_FIELD(parkour_LocalDataTable, Upgradeabel),
      ENGINE_LUA_FIELD(parkour_LocalDataTable, Cost),
      ENGINE_LUA_FIELD(parkour_LocalDataTable, Needplayerlevel),
      ENGINE_LUA_FIELD(parkour_LocalDataTable, Needstarlevel),
      ENGINE_LUA_FIELD(parkour_LocalDataTable, Name),
      ENGINE_LUA_FIELD(parkour_LocalDataTable, Desc),
      ENGINE_LUA_FIELD(parkour_LocalDataTable, Icon));
};

class parkour : public DataTable<parkour, std::map<int32_t, std::map<int32_t, std::shared_ptr<parkour_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.parkour";
  static constexpr std::string_view LuaScriptName = "parkour";
  using LocalDataTable = parkour_LocalDataTable;
  using Row = std::shared_ptr<parkour_LocalDataTable>;
};

struct parkour_ui_LocalDataTable : Object {
  int32_t Type = 0;
  int32_t Level = 0;
  std::string Param;
  int32_t Isbase = 0;
  int32_t Upgradeabel = 0;
  std::string Cost;
  int32_t Needplayerlevel = 0;
  int32_t Needstarlevel = 0;
  std::string Name;
  std::string Desc;
  std::string Icon;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(parkour_ui_LocalDataTable, Type),
      ENGINE_LUA_FIELD(parkour_ui_LocalDataTable, Level),
      ENGINE_LUA_FIELD(parkour_ui_LocalDataTable, Param),
      ENGINE_LUA_FIELD(parkour_ui_LocalDataTable, Isbase),
      ENGINE_LUA_FIELD(parkour_ui_LocalDataTable, Upgradeabel),
      ENGINE_LUA_FIELD(parkour_ui_LocalDataTable, Cost),
      ENGINE_LUA_FIELD(parkour_ui_LocalDataTable, Needplayerlevel),
      ENGINE_LUA_FIELD(parkour_ui_LocalDataTable, Needstarlevel),
      ENGINE_LUA_FIELD(parkour_ui_LocalDataTable, Name),
      ENGINE_LUA_FIELD(parkour_ui_LocalDataTable, Desc),
      ENGINE_LUA_FIELD(parkour_ui_LocalDataTable, Icon));
};

class parkour_ui : public DataTable<parkour_ui, std::map<int32_t, std::map<int32_t, std::shared_ptr<parkour_ui_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.parkour_ui";
  static constexpr std::string_view LuaScriptName = "parkour_ui";
  using LocalDataTable = parkour_ui_LocalDataTable;
  using Row = std::shared_ptr<parkour_ui_LocalDataTable>;
};

struct fog_LocalDataTable : Object {
  int32_t id = 0;
  int32_t status = 0;
  int32_t strongholdID = 0;
  std::string eventID;
  std::string deplete;
  std::string fog;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(fog_LocalDataTable, id),
      ENGINE_LUA_FIELD(fog_LocalDataTable, status),
      ENGINE_LUA_FIELD(fog_LocalDataTable, strongholdID),
      ENGINE_LUA_FIELD(fog_LocalDataTable, eventID),
      ENGINE_LUA_FIELD(fog_LocalDataTable, deplete),
      ENGINE_LUA_FIELD(fog_LocalDataTable, fog));
};

class fog : public DataTable<fog, std::map<int32_t, std::shared_ptr<fog_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.fog";
  static constexpr std::string_view LuaScriptName = "fog";
  using LocalDataTable = fog_LocalDataTable;
  using Row = std::shared_ptr<fog_LocalDataTable>;
  // The row of a key; KeyNotFoundError when absent.
  Row GetData(int32_t key) {
    YARV_HOTFIX("fog.GetData", this, key);
    return GetThrowing(key);
  }
};

struct occupiedtimereward_LocalDataTable : Object {
  int32_t id = 0;
  int32_t time = 0;
  std::string reward;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(occupiedtimereward_LocalDataTable, id),
      ENGINE_LUA_FIELD(occupiedtimereward_LocalDataTable, time),
      ENGINE_LUA_FIELD(occupiedtimereward_LocalDataTable, reward));
};

class occupiedtimereward : public DataTable<occupiedtimereward, std::map<int32_t, std::shared_ptr<occupiedtimereward_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.occupiedtimereward";
  static constexpr std::string_view LuaScriptName = "occupiedtimereward";
  using LocalDataTable = occupiedtimereward_LocalDataTable;
  using Row = std::shared_ptr<occupiedtimereward_LocalDataTable>;
};

struct events_LocalDataTable : Object {
  int32_t id = 0;
  std::string ShowTitle;
  std::string ShowPic;
  std::string ShowIcon;
  std::string ShowTitleIcon;
  int32_t type = 0;
  std::string ChooseInfo;
  std::string Des;
  int32_t dungeonID = 0;
  int32_t dungeonFC = 0;
  std::string changeDimons;
  std::string changeSupplies;
  std::string changeRelics;
  std::string changeRandomRelics1;
  std::string changeRandomRelics2;
  std::string changeWill;
  std::string changeMaxWill;
  std::string getItem;
  std::string getCard;
  std::string getRandomCard;
  std::string getPassiveSkill1;
  std::string getPassiveSkill2;
  std::string getPassiveSkill3;
  std::string recoverCard;
  std::string exchangeCard;
  std::string chargeCard;
  std::string cureCard;
  int32_t closeEvent = 0;
  std::string gizmos;
  int32_t defaultVisible = 0;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(events_LocalDataTable, id),
      ENGINE_LUA_FIELD(events_LocalDataTable, ShowTitle),
      ENGINE_LUA_FIELD(events_LocalDataTable, ShowPic),
      ENGINE_LUA_FIELD(events_LocalDataTable, ShowIcon),
      ENGINE_LUA_FIELD(events_LocalDataTable, ShowTitleIcon),
      ENGINE_LUA_FIELD(events_LocalDataTable, type),
      ENGINE_LUA_FIELD(events_LocalDataTable, ChooseInfo),
      ENGINE_LUA_FIELD(events_LocalDataTable, Des),
      ENGINE_LUA_FIELD(events_LocalDataTable, dungeonID),
      ENGINE_LUA_FIELD(events_LocalDataTable, dungeonFC),
      ENGINE_LUA_FIELD(events_LocalDataTable, changeDimons),
      ENGINE_LUA_FIELD(events_LocalDataTable, changeSupplies),
      ENGINE_LUA_FIELD(events_LocalDataTable, changeRelics),
      ENGINE_LUA_FIELD(events_LocalDataTable, changeRandomRelics1),
      ENGINE_LUA_FIELD(events_LocalDataTable, changeRandomRelics2),
      ENGINE_LUA_FIELD(events_LocalDataTable, changeWill),
      ENGINE_LUA_FIELD(events_LocalDataTable, changeMaxWill),
      ENGINE_LUA_FIELD(events_LocalDataTable, getItem),
      ENGINE_LUA_FIELD(events_LocalDataTable, getCard),
      ENGINE_LUA_FIELD(events_LocalDataTable, getRandomCard),
      ENGINE_LUA_FIELD(events_LocalDataTable, getPassiveSkill1),
      ENGINE_LUA_FIELD(events_LocalDataTable, getPassiveSkill2),
      ENGINE_LUA_FIELD(events_LocalDataTable, getPassiveSkill3),
      ENGINE_LUA_FIELD(events_LocalDataTable, recoverCard),
      ENGINE_LUA_FIELD(events_LocalDataTable, exchangeCard),
      ENGINE_LUA_FIELD(events_LocalDataTable, chargeCard),
      ENGINE_LUA_FIELD(events_LocalDataTable, cureCard),
      ENGINE_LUA_FIELD(events_LocalDataTable, closeEvent),
      ENGINE_LUA_FIELD(events_LocalDataTable, gizmos),
      ENGINE_LUA_FIELD(events_LocalDataTable, defaultVisible));
};

class events : public DataTable<events, std::map<int32_t, std::shared_ptr<events_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.events";
  static constexpr std::string_view LuaScriptName = "events";
  using LocalDataTable = events_LocalDataTable;
  using Row = std::shared_ptr<events_LocalDataTable>;
  // The row of a key, or null.
  Row GetData(int32_t key) {
    YARV_HOTFIX("events.GetData", this, key);
    return GetOrNull(key);
  }
};

struct gwguildReward_LocalDataTable : Object {
  int32_t Index = 0;
  int32_t Stars = 0;
  std::string Rewards;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(gwguildReward_LocalDataTable, Index),
      ENGINE_LUA_FIELD(gwguildReward_LocalDataTable, Stars),
      ENGINE_LUA_FIELD(gwguildReward_LocalDataTable, Rewards));
};

class gwguildReward : public DataTable<gwguildReward, std::map<int32_t, std::shared_ptr<gwguildReward_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.gwguildReward";
  static constexpr std::string_view LuaScriptName = "gwguildreward";
  using LocalDataTable = gwguildReward_LocalDataTable;
  using Row = std::shared_ptr<gwguildReward_LocalDataTable>;
};

struct gwpersonreward_LocalDataTable : Object {
  int32_t Index = 0;
  int32_t Stars = 0;
  std::string Rewards;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(gwpersonreward_LocalDataTable, Index),
      ENGINE_LUA_FIELD(gwpersonreward_LocalDataTable, Stars),
      ENGINE_LUA_FIELD(gwpersonreward_LocalDataTable, Rewards));
};

class gwpersonreward : public DataTable<gwpersonreward, std::map<int32_t, std::shared_ptr<gwpersonreward_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.gwpersonreward";
  static constexpr std::string_view LuaScriptName = "gwpersonreward";
  using LocalDataTable = gwpersonreward_LocalDataTable;
  using Row = std::shared_ptr<gwpersonreward_LocalDataTable>;
};

struct homelandmapinfo_LocalDataTable : Object {
  std::string MapName;
  std::string GameViewPosition;
  int32_t MapWith = 0;
  int32_t MapHeight = 0;
  int32_t GridWidth = 0;
  int32_t GridHeight = 0;
  std::string ObstaclesInfo;
  std::string WastelandInfo;
  std::string MainBuildingInfo;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(homelandmapinfo_LocalDataTable, MapName),
      ENGINE_LUA_FIELD(homelandmapinfo_LocalDataTable, GameViewPosition),
      ENGINE_LUA_FIELD(homelandmapinfo_LocalDataTable, MapWith),
      ENGINE_LUA_FIELD(homelandmapinfo_LocalDataTable, MapHeight),
      ENGINE_LUA_FIELD(homelandmapinfo_LocalDataTable, GridWidth),
      ENGINE_LUA_FIELD(homelandmapinfo_LocalDataTable, GridHeight),
      ENGINE_LUA_FIELD(homelandmapinfo_LocalDataTable, ObstaclesInfo),
      ENGINE_LUA_FIELD(homelandmapinfo_LocalDataTable, WastelandInfo),
      ENGINE_LUA_FIELD(homelandmapinfo_LocalDataTable, MainBuildingInfo));
};

class homelandmapinfo : public DataTable<homelandmapinfo, std::map<std::string, std::shared_ptr<homelandmapinfo_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.homelandmapinfo";
  static constexpr std::string_view LuaScriptName = "homelandmapinfo";
  using LocalDataTable = homelandmapinfo_LocalDataTable;
  using Row = std::shared_ptr<homelandmapinfo_LocalDataTable>;
  // The row of the key's text form; KeyNotFoundError when absent.
  Row GetData(const Value& key) {
    YARV_HOTFIX("homelandmapinfo.GetData", this, key);
    return GetThrowing(ToText(key));
  }
  enum class KeyEnum : int32_t { Homeland = 0 };
  static constexpr std::array<std::string_view, 1> kKeyNames = {"Homeland"};
};

struct building_LocalDataTable : Object {
  int32_t ID = 0;
  int32_t Level = 0;
  int32_t Type = 0;
  std::string Consume;
  std::string Output;
  int32_t OutputInterval = 0;
  int32_t PlayerLevel = 0;
  int32_t MainCityLevel = 0;
  std::string Condition;
  int32_t BuildTime = 0;
  int32_t MaxNumber = 0;
  int32_t GridSize_x = 0;
  int32_t GridSize_y = 0;
  int32_t MaxOutputNumber = 0;
  int32_t Rotate = 0;
  std::string BuildingName;
  std::string Describe;
  std::string ModelResource;
  std::string Icon;
  int32_t BuildingHeight = 0;
  std::string OpenSystem;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(building_LocalDataTable, ID),
      ENGINE_LUA_FIELD(building_LocalDataTable, Level),
      ENGINE_LUA_FIELD(building_LocalDataTable, Type),
      ENGINE_LUA_FIELD(building_LocalDataTable, Consume),
      ENGINE_LUA_FIELD(building_LocalDataTable, Output),
      ENGINE_LUA_FIELD(building_LocalDataTable, OutputInterval),
      ENGINE_LUA_FIELD(building_LocalDataTable, PlayerLevel),
      ENGINE_LUA_FIELD(building_LocalDataTable, MainCityLevel),
      ENGINE_LUA_FIELD(building_LocalDataTable, Condition),
      ENGINE_LUA_FIELD(building_LocalDataTable, BuildTime),
      ENGINE_LUA_FIELD(building_LocalDataTable, MaxNumber),
      ENGINE_LUA_FIELD(building_LocalDataTable, GridSize_x),
      ENGINE_LUA_FIELD(building_LocalDataTable, GridSize_y),
      ENGINE_LUA_FIELD(building_LocalDataTable, MaxOutputNumber),
      ENGINE_LUA_FIELD(building_LocalDataTable, Rotate),
      ENGINE_LUA_FIELD(building_LocalDataTable, BuildingName),
      ENGINE_LUA_FIELD(building_LocalDataTable, Describe),
      ENGINE_LUA_FIELD(building_LocalDataTable, ModelResource),
      ENGINE_LUA_FIELD(building_LocalDataTable, Icon),
      ENGINE_LUA_FIELD(building_LocalDataTable, BuildingHeight),
      ENGINE_LUA_FIELD(building_LocalDataTable, OpenSystem));
};

class building : public DataTable<building, std::map<std::string, std::map<std::string, std::shared_ptr<building_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.building";
  static constexpr std::string_view LuaScriptName = "building";
  using LocalDataTable = building_LocalDataTable;
  using Row = std::shared_ptr<building_LocalDataTable>;
};

struct Feats_LocalDataTable : Object {
  int32_t StepID = 0;
  std::string Name;
  int32_t ID = 0;
  std::string preStepID;
  int32_t Exp = 0;
  std::string Describe;
  std::string Rewards;
  std::string Special;
  std::string Icon;
  std::string BuffIcon;
  std::string BuffName;
  std::string DailyRewards;
  int32_t level = 0;
  std::string dec;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(Feats_LocalDataTable, StepID),
      ENGINE_LUA_FIELD(Feats_LocalDataTable, Name),
      ENGINE_LUA_FIELD(Feats_LocalDataTable, ID),
      ENGINE_LUA_FIELD(Feats_LocalDataTable, preStepID),
      ENGINE_LUA_FIELD(Feats_LocalDataTable, Exp),
      ENGINE_LUA_FIELD(Feats_LocalDataTable, Describe),
      ENGINE_LUA_FIELD(Feats_LocalDataTable, Rewards),
      ENGINE_LUA_FIELD(Feats_LocalDataTable, Special),
      ENGINE_LUA_FIELD(Feats_LocalDataTable, Icon),
      ENGINE_LUA_FIELD(Feats_LocalDataTable, BuffIcon),
      ENGINE_LUA_FIELD(Feats_LocalDataTable, BuffName),
      ENGINE_LUA_FIELD(Feats_LocalDataTable, DailyRewards),
      ENGINE_LUA_FIELD(Feats_LocalDataTable, level),
      ENGINE_LUA_FIELD(Feats_LocalDataTable, dec));
};

class Feats : public DataTable<Feats, std::map<int32_t, std::shared_ptr<Feats_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.Feats";
  static constexpr std::string_view LuaScriptName = "feats";
  using LocalDataTable = Feats_LocalDataTable;
  using Row = std::shared_ptr<Feats_LocalDataTable>;
};

}  // namespace yarv::DataBase

namespace yarv {
template <>
struct EnumTraits<DataBase::homelandmapinfo::KeyEnum>
    : DataBase::KeyEnumTraits<DataBase::homelandmapinfo::KeyEnum, DataBase::homelandmapinfo::kKeyNames> {};
}  // namespace yarv
