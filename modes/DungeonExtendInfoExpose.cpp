// Script exposure of the dungeons' star ratings: the result panels read and record a dungeon's stars.
#include "frame/LuaValue.h"
#include "modes/DungeonExtendInfo.h"

namespace yarv {
namespace {

const engine::lua::Registration kDungeonExtendInfoExposed([] {
  lua::Class<DungeonExtendInfo>("DungeonExtendInfo")
      .Static<&DungeonExtendInfo::Instance>("Instance")
      .Method<&DungeonExtendInfo::InitData>("InitData")
      .Method<&DungeonExtendInfo::ReleaseData>("ReleaseData")
      .Method<&DungeonExtendInfo::CountCurDungeonStar>("CountCurDungeonStar")
      .Method<&DungeonExtendInfo::SetDungeonStarInfo>("SetDungeonStarInfo")
      .Method<&DungeonExtendInfo::GetDungeonStarInfo>("GetDungeonStarInfo")
      .Method<&DungeonExtendInfo::SaveFightStarRating>("SaveFightStarRating");
});

}  // namespace
}  // namespace yarv
