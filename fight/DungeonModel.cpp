#include "fight/DungeonModel.h"

#include <utility>

#include "core/HotFix.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "fight/ActionScriptText.h"
#include "heroes/TabFile.h"

namespace yarv::Dungeon {

YARV_REGISTER_TYPE(Dungeon);

Dungeon::Dungeon(bool isForClientTest) {
  (void)isForClientTest;
  ID = 3;
  DungeonType = Type::T_Normal;
}

Dungeon::Dungeon(const TabFile& tabFile, int32_t row) {
  ID = tabFile.getInteger(row, kColID, ID);
  DungeonType = static_cast<Type>(tabFile.getInteger(row, kColType, static_cast<int32_t>(DungeonType)));
  DungeonGameType = static_cast<GameType>(tabFile.getInteger(row, kColGameType, static_cast<int32_t>(DungeonGameType)));
  GroupID = tabFile.getInteger(row, kColGroupID, GroupID);
  Name = tabFile.getString(row, kColName, Name);
  Description = tabFile.getString(row, kColDescription, Description);
  VitalityNeed = tabFile.getInteger(row, kColVitalityNeed, VitalityNeed);
  int32_t scene = 0;
  if (TabFile::ParseInteger(tabFile.getString(row, kColSceneID, ""), scene)) m_sceneUrl = Format("map{0:D3}", scene);
}

Dungeon::Dungeon(int32_t id, int32_t type, int32_t gameType, int32_t groupId, std::string name, std::string description,
                 int32_t vitalityNeed, std::string sceneUrl)
    : ID(id),
      DungeonType(static_cast<Type>(type)),
      DungeonGameType(static_cast<GameType>(gameType)),
      GroupID(groupId),
      Name(std::move(name)),
      Description(std::move(description)),
      VitalityNeed(vitalityNeed),
      m_sceneUrl(std::move(sceneUrl)) {}

std::string Dungeon::GetTypeNameString(int32_t intype) {
  YARV_HOTFIX_AS(std::string, "Dungeon.GetTypeNameString", intype);
  switch (intype) {
    case 0: return "普通";
    case 1: return "英雄";
    case 4: return "活动";
    default: return "错误的";
  }
}

std::string Dungeon::MapName() const {
  YARV_HOTFIX_AS(std::string, "Dungeon.MapName", this);
  return Format("map{0:D3}", ID);
}

engine::Vec3 Dungeon::DungeonIconPosition() const {
  YARV_HOTFIX_AS(engine::Vec3, "Dungeon.DungeonIconPosition", this);
  const auto pieces = actionscript::Split(mDungeonIconPosition, ";");
  if (mDungeonIconPosition.empty() || pieces.size() < 3) return {};
  float xyz[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i)
    if (!TabFile::ParseFloat(pieces[i], xyz[i])) xyz[i] = 0;
  return {xyz[0], xyz[1], xyz[2]};
}

std::string Dungeon::SceneUrl() const {
  YARV_HOTFIX_AS(std::string, "Dungeon.SceneUrl", this);
  return m_sceneUrl;
}

}  // namespace yarv::Dungeon
