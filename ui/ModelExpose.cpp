// Script exposure of the model swap and the hide-and-recover fade. Scripts hand the dressing a
// list of item ids and get back the load paths it recorded, which they give back themselves.
#include <cstdint>
#include <string>
#include <vector>

#include "assets/AutoHideAndRecover.h"
#include "frame/LuaValue.h"
#include "ui/ChangeActorSpecModel.h"

namespace yarv::YarvGame {
namespace {

std::vector<std::string> Refresh(engine::Transform* model, std::vector<int32_t> ids, int32_t actiontype) {
  std::vector<std::string> records;
  ChangeActorSpecModel::ImplementRefreshSpecModel(model, std::move(ids), records, actiontype);
  return records;
}
std::vector<std::string> Exchange(engine::Transform* model, const std::string& modelPaths, int32_t effecttype,
                                  const std::string& effectname) {
  std::vector<std::string> records;
  ChangeActorSpecModel::ExchangeSpecEquipModel(model, modelPaths, records, effecttype, effectname);
  return records;
}
void Release(std::vector<std::string> records) { ChangeActorSpecModel::ReleaseLoadPaths(records); }

const engine::lua::Registration kModelExposed([] {
  yarv::lua::Class<ChangeActorSpecModel>("YarvGame.ChangeActorSpecModel")
      .Static<&Refresh>("ImplementRefreshSpecModel")
      .Static<&Exchange>("ExchangeSpecEquipModel")
      .Static<&ChangeActorSpecModel::ClearEffects>("ClearEffects")
      .Static<&Release>("ReleaseLoadPaths");
  yarv::lua::Class<AutoHideAndRecover>("YarvGame.AutoHideAndRecover")
      .Method<&AutoHideAndRecover::SetHide>("SetHide")
      .Field<&AutoHideAndRecover::alpha>("alpha")
      .Field<&AutoHideAndRecover::hideTime>("hideTime")
      .Field<&AutoHideAndRecover::recoverTime>("recoverTime")
      .Field<&AutoHideAndRecover::ishiding>("ishiding");
});

}  // namespace
}  // namespace yarv::YarvGame
