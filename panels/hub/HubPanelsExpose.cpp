// Script exposure of the hub's common panels and components: the login panel's refresh, the
// loading panel's operations, the announcement manager, the hub background's buttons, the bottom
// bar and the building labels.
#include <cstdint>
#include <memory>
#include <string>

#include "frame/LuaValue.h"
#include "panels/hub/AnnouncementManager.h"
#include "panels/hub/BuildingInfoItem.h"
#include "panels/hub/LoadingUI.h"
#include "panels/hub/LoginUI.h"
#include "panels/hub/MainBgUI.h"
#include "panels/hub/NewMainUIBottomShowOrHide.h"

namespace yarv {
namespace {
struct LoadingSkillRow;
}  // namespace
}  // namespace yarv

template <>
struct engine::lua::Convert<yarv::LoadingSkillRow> {
  static yarv::LoadingSkillRow Get(lua_State* L, int idx);
};

namespace yarv {
namespace {

// The four frame pictures by rarity, as a list.
std::vector<std::string> LoadingCardSsrArray() { return {LoadingUI::cardSsrArray.begin(), LoadingUI::cardSsrArray.end()}; }
// A `states` row object, or else a `skills` row (an object or a table of its columns).
struct LoadingSkillRow {
  std::shared_ptr<DataBase::skills_LocalDataTable> skill;
  std::shared_ptr<DataBase::states_LocalDataTable> state;
};

// One skill cell from a `skills` or a `states` row (the two forms of the operation): both give
// the cell its Icon, Name and the description of their ID; nil does nothing.
void LoadingSkillItemInfo(LoadingUI& ui, engine::Transform* cell, const LoadingSkillRow& row) {
  if (row.state) ui.SetSkillItemInfo(cell, *row.state);
  else if (row.skill) ui.SetSkillItemInfo(cell, *row.skill);
}

// The announcements of one server; with a function, it receives the parsed data (nil on failure).
void AnnouncementRequest(AnnouncementManager& m, int32_t gameId, int32_t svid, AnnouncementManager::Callback callback) {
  if (callback) m.GetAnnouncementData(gameId, svid, std::move(callback));
  else m.GetAnnouncementData(gameId, svid);
}
std::shared_ptr<CAnnouncementData> AnnouncementServerData(const AnnouncementManager& m) {
  return m.ServerAnnouncementData;
}

engine::SceneObject* BuildingLabelTarget(const BuildingInfoItem& item) { return item.target(); }
void BuildingLabelSetTarget(BuildingInfoItem& item, engine::SceneObject* target) { item.SetTarget(target); }
float BuildingLabelOffsetX(const BuildingInfoItem& item) { return item.fOffsetX; }
float BuildingLabelOffsetY(const BuildingInfoItem& item) { return item.fOffsetY; }
engine::Camera* BuildingLabelCamera(const BuildingInfoItem& item) { return item.mGameCamera.get(); }
engine::Transform* BottomBarButtonGrid(const NewMainUIBottomShowOrHide& bar) { return bar.mButGrid.get(); }

const engine::lua::Registration kHubPanelsExposed([] {
  lua::Class<LoginUI>("LoginUI").Base<UIBase>().Method<&LoginUI::Refresh>("Refresh");
  lua::Class<LoadingUI>("LoadingUI")
      .Base<UIBase>()
      .Method<&LoadingUI::LoadScenesProgress>("LoadScenesProgress")
      .Method<&LoadingUI::UpdateLoadProgress>("UpdateLoadProgress")
      .Method<&LoadingUI::CloseSelf>("CloseSelf")
      .Method<&LoadingUI::SetCardSkillItem>("SetCardSkillItem")
      .Method<&LoadingSkillItemInfo>("SetSkillItemInfo")
      .Property<&LoadingUI::IsLogin>("isLogin")
      .Property<&LoadingUI::LastBarValue>("lastBarValue")
      .Property<&LoadingUI::LastValue>("lastValue")
      .StaticProperty<&LoadingCardSsrArray>("cardSsrArray");

  lua::Class<CAnnouncementData>("CAnnouncementData").Fields<CAnnouncementData::kLuaFields>();
  lua::Class<AnnouncementManager>("AnnouncementManager")
      .Static<&AnnouncementManager::Instance>("Instance")
      .Method<&AnnouncementRequest>("GetAnnouncementData")
      .Property<&AnnouncementServerData>("ServerAnnouncementData");

  lua::Class<MainBgUI>("MainBgUI").Method<&MainBgUI::Init>("Init").Field<&MainBgUI::isInit>("isInit");
  lua::Class<NewMainUIBottomShowOrHide>("NewMainUIBottomShowOrHide")
      .Method<&NewMainUIBottomShowOrHide::RefreshBgWidth>("RefreshBgWidth")
      .Property<&BottomBarButtonGrid>("mButGrid")
      .Field<&NewMainUIBottomShowOrHide::mBgMinWidth>("mBgMinWidth")
      .Field<&NewMainUIBottomShowOrHide::mBgMaxWidth>("mBgMaxWidth")
      .Field<&NewMainUIBottomShowOrHide::mAddWidth>("mAddWidth")
      .Field<&NewMainUIBottomShowOrHide::mCurWidth>("mCurWidth")
      .Field<&NewMainUIBottomShowOrHide::mIsRun>("mIsRun")
      .Field<&NewMainUIBottomShowOrHide::mIsOn>("mIsOn")
      .Field<&NewMainUIBottomShowOrHide::mMoveSpeed>("mMoveSpeed");
  lua::Class<BuildingInfoItem>("BuildingInfoItem")
      .Property<&BuildingLabelTarget, &BuildingLabelSetTarget>("target")
      .Property<&BuildingLabelOffsetX, &BuildingInfoItem::SetOffsetX>("OffsetX")
      .Property<&BuildingLabelOffsetY, &BuildingInfoItem::SetOffsetY>("OffsetY")
      .Property<&BuildingLabelCamera, &BuildingInfoItem::SetGameCamera>("GameCamera")
      .Method<&BuildingInfoItem::setRandomOffset>("setRandomOffset")
      .Method<&BuildingInfoItem::UpdatePosition>("UpdatePosition");
});

}  // namespace
}  // namespace yarv

yarv::LoadingSkillRow engine::lua::Convert<yarv::LoadingSkillRow>::Get(lua_State* L, int idx) {
  using States = std::shared_ptr<yarv::DataBase::states_LocalDataTable>;
  using Skills = std::shared_ptr<yarv::DataBase::skills_LocalDataTable>;
  const ObjectHeader* h = ToObject(L, idx);
  if (h && h->cls == Registry::Of<yarv::DataBase::states_LocalDataTable>()) return {nullptr, Convert<States>::Get(L, idx)};
  return {Convert<Skills>::Get(L, idx), nullptr};
}
