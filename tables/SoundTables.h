/*
 * Declares the tables for sounds, music and loading screens together with their row types. Each
 * row struct lists its members for Lua, and each table class hands the DataTable base a map shape,
 * policies and a script name. Two tables go further: SoundEffectsLibrary accepts enum keys and
 * turns them into the text its map is keyed by, and clickSoundConfig cleans its rows after
 * loading. The enum, its name array and the EnumTraits specialisation at the end form one unit and
 * must change together.
 */
#pragma once
// Sound and loading-screen tables. Each table is a singleton over the rows of its Lua module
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

// A row with a single text column, found by an integer key.
struct soundResourcePath_LocalDataTable : Object {
  std::string Path;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(soundResourcePath_LocalDataTable, Path));
};

// The four sound and music tables use the Clears release policy, while the three loading-screen
// tables use Keeps.
class soundResourcePath : public DataTable<soundResourcePath, std::map<int32_t, std::shared_ptr<soundResourcePath_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.soundResourcePath";
  static constexpr std::string_view LuaScriptName = "soundResourcePath";
  using LocalDataTable = soundResourcePath_LocalDataTable;
  using Row = std::shared_ptr<soundResourcePath_LocalDataTable>;
};

// One sound effect; ID is text, as is the key of the map that holds the row.
struct SoundEffectsLibrary_LocalDataTable : Object {
  std::string ID;
  std::string Audio;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(SoundEffectsLibrary_LocalDataTable, ID),
      ENGINE_LUA_FIELD(SoundEffectsLibrary_LocalDataTable, Audio));
};

// Callers may pass a string or a KeyEnum value as the key, because GetData reduces either to text
// before it searches.
class SoundEffectsLibrary : public DataTable<SoundEffectsLibrary, std::map<std::string, std::shared_ptr<SoundEffectsLibrary_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.SoundEffectsLibrary";
  // All small letters, unlike the class name, so the script name has to be given separately.
  static constexpr std::string_view LuaScriptName = "soundeffectslibrary";
  using LocalDataTable = SoundEffectsLibrary_LocalDataTable;
  using Row = std::shared_ptr<SoundEffectsLibrary_LocalDataTable>;
  // The row keys by name; a boxed value's text form is the enumerator's name.
  enum class KeyEnum : int32_t {
    // Values run from 0 without gaps because each one is also a position in kKeyNames.
    General_Run = 0,
    General_Shoot = 1,
    General_Fly = 2,
    General_Land = 3,
    QTE_Tip = 4,
    General_Hit01 = 5,
    General_Hit02 = 6,
    General_Hit03 = 7,
    General_Hit04 = 8,
    General_Hit05 = 9,
    General_Blood = 10,
    General_Fall = 11,
    General_HandAtt01 = 12,
    General_HandAtt02 = 13,
    General_LegAtt01 = 14,
    General_LegAtt02 = 15,
    General_Shout01 = 16,
    General_Shout02 = 17,
    General_Shout03 = 18,
    General_Shout04 = 19,
    General_Shout05 = 20,
    // The last value is 21, which gives the 22 entries of kKeyNames; a new enumerator goes after
    // it, with the array size and name list extended to match.
    AMB_General_Wind = 21,
  };
  // Entry i is the text of the enumerator with value i, for example index 4 holds QTE_Tip. A size
  // larger than the list would still compile and leave empty names at the end, so count both when
  // editing.
  static constexpr std::array<std::string_view, 22> kKeyNames = {
      "General_Run",       "General_Shoot",     "General_Fly",      "General_Land",     "QTE_Tip",
      "General_Hit01",     "General_Hit02",     "General_Hit03",    "General_Hit04",    "General_Hit05",
      "General_Blood",     "General_Fall",      "General_HandAtt01", "General_HandAtt02", "General_LegAtt01",
      "General_LegAtt02",  "General_Shout01",   "General_Shout02",  "General_Shout03",  "General_Shout04",
      "General_Shout05",   "AMB_General_Wind"};
  // The row of the key's text form; KeyNotFoundError when absent.
  Row GetData(const Value& key) {
    YARV_HOTFIX("SoundEffectsLibrary.GetData", this, key);
    // KeyEnum::General_Hit01 becomes the text "General_Hit01" and is searched as that. Unlike
    // skills::GetData, a miss is an exception rather than null, so callers do not get to test for
    // it.
    return GetThrowing(ToText(key));
  }
};

// One click sound: which sound to play and the Node text it belongs to.
struct clickSoundConfig_LocalDataTable : Object {
  std::string OpenSound;
  // After loading it holds no '\n': a stored "a", line feed, "b" reads as "ab". Other white space
  // stays, so text compared with it must match that form.
  std::string Node;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(clickSoundConfig_LocalDataTable, OpenSound),
      ENGINE_LUA_FIELD(clickSoundConfig_LocalDataTable, Node));
};

// InitData runs the base load first and then edits the rows in place, so every holder of a row
// sees the cleaned Node. It returns early when no table was cached and skips null rows.
class clickSoundConfig : public DataTable<clickSoundConfig, std::map<std::string, std::shared_ptr<clickSoundConfig_LocalDataTable>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.clickSoundConfig";
  static constexpr std::string_view LuaScriptName = "clickSoundConfig";
  using LocalDataTable = clickSoundConfig_LocalDataTable;
  using Row = std::shared_ptr<clickSoundConfig_LocalDataTable>;
  // The rows, with every line feed removed from Node.
  void InitData() override;
};

struct systemMusic_LocalDataTable : Object {
  // The music id is text, although the outer key of the table is an integer.
  std::string MusicID;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(systemMusic_LocalDataTable, MusicID));
};

// Two levels of keys, first an integer, then a string; a lookup can miss at either one.
class systemMusic : public DataTable<systemMusic, std::map<int32_t, std::map<std::string, std::shared_ptr<systemMusic_LocalDataTable>>>, TableLoad::OnCreation, TableRelease::Clears> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.systemMusic";
  static constexpr std::string_view LuaScriptName = "systemMusic";
  using LocalDataTable = systemMusic_LocalDataTable;
  using Row = std::shared_ptr<systemMusic_LocalDataTable>;
};

// One loading-screen entry, with an id, a card id and two positions.
struct Loading_LoadingData : Object {
  int32_t id = 0;
  // The spelling is part of the Lua field list, so a rename here must be matched on the script
  // side.
  int32_t cardsiD = 0;
  // Both positions stay as text; nothing in the row splits them into coordinates.
  std::string position;
  std::string position2;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(Loading_LoadingData, id),
      ENGINE_LUA_FIELD(Loading_LoadingData, cardsiD),
      ENGINE_LUA_FIELD(Loading_LoadingData, position),
      ENGINE_LUA_FIELD(Loading_LoadingData, position2));
};

// Names its row type LoadingData, where the sound tables use LocalDataTable; generic code can rely
// on Row, which both kinds declare.
class Loading : public DataTable<Loading, std::map<int32_t, std::shared_ptr<Loading_LoadingData>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.Loading";
  static constexpr std::string_view LuaScriptName = "loading";
  using LoadingData = Loading_LoadingData;
  using Row = std::shared_ptr<Loading_LoadingData>;
};

// A background picture with the placement of the actor and the text on it.
struct Loadingbackground_LoadingbackgroundData : Object {
  int32_t ID = 0;
  std::string Picture;
  // This and the next two columns are unparsed text, like the positions in Loading_LoadingData.
  std::string ActorPosition;
  std::string ActorRotation;
  std::string TextPosition;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(Loadingbackground_LoadingbackgroundData, ID),
      ENGINE_LUA_FIELD(Loadingbackground_LoadingbackgroundData, Picture),
      ENGINE_LUA_FIELD(Loadingbackground_LoadingbackgroundData, ActorPosition),
      ENGINE_LUA_FIELD(Loadingbackground_LoadingbackgroundData, ActorRotation),
      ENGINE_LUA_FIELD(Loadingbackground_LoadingbackgroundData, TextPosition));
};

// Keyed by one integer, with its row alias named after the table as in Loading.
class Loadingbackground : public DataTable<Loadingbackground, std::map<int32_t, std::shared_ptr<Loadingbackground_LoadingbackgroundData>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.Loadingbackground";
  static constexpr std::string_view LuaScriptName = "loadingbackground";
  using LoadingbackgroundData = Loadingbackground_LoadingbackgroundData;
  using Row = std::shared_ptr<Loadingbackground_LoadingbackgroundData>;
};

// One tip text with its number.
struct Loadingtips_LoadingtipsData : Object {
  int32_t ID = 0;
  std::string Tips;
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(Loadingtips_LoadingtipsData, ID),
      ENGINE_LUA_FIELD(Loadingtips_LoadingtipsData, Tips));
};

// Has no lookup or load step of its own and relies on the DataTable base for both.
class Loadingtips : public DataTable<Loadingtips, std::map<int32_t, std::shared_ptr<Loadingtips_LoadingtipsData>>, TableLoad::OnCreation, TableRelease::Keeps> {
 public:
  static constexpr std::string_view kTypeName = "DataBase.Loadingtips";
  static constexpr std::string_view LuaScriptName = "loadingtips";
  using LoadingtipsData = Loadingtips_LoadingtipsData;
  using Row = std::shared_ptr<Loadingtips_LoadingtipsData>;
};

}  // namespace yarv::DataBase

namespace yarv {
// Connects KeyEnum to its names, so that value 4 has the text QTE_Tip. It stands after the class
// because it needs the complete enum and array, and in namespace yarv because a specialisation
// must be declared in a namespace that encloses its primary template.
template <>
struct EnumTraits<DataBase::SoundEffectsLibrary::KeyEnum>
    : DataBase::KeyEnumTraits<DataBase::SoundEffectsLibrary::KeyEnum, DataBase::SoundEffectsLibrary::kKeyNames> {};
}  // namespace yarv
