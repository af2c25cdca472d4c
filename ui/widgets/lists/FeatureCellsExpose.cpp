// Script exposure of the hero cell, the story chapter strip with its position controller, and
// the object holder. Stage data cross the bridge as shared objects made with
// UIStoryChapterData.New(row, index, canplay, done).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/PositionedScroll.h"
#include "frame/LuaValue.h"
#include "ui/widgets/lists/CommonHeroGrid.h"
#include "ui/widgets/lists/NewLoopItemShowOrHide.h"
#include "ui/widgets/lists/UIStoryChapter.h"

namespace yarv {
namespace {

// Takes the row by value and moves it on, so the new stage shares ownership of the row without an
// extra reference count change.
std::shared_ptr<UIStoryChapterData> NewStage(std::shared_ptr<DataBase::dungeons_LocalDataTable> row, int32_t index,
                                             bool canplay, bool done) {
  return std::make_shared<UIStoryChapterData>(std::move(row), index, canplay, done);
}

// Missing entries are skipped.
void UpdateStages(UIStoryChapterScrollView& view, const std::vector<std::shared_ptr<UIStoryChapterData>>& data) {
  // The stages are copied out of their shared objects, so a script that later changes canplay or
  // done on one has to call UpdateData again for the view to see it. Skipping closes the gap: from
  // A, null, C the view gets A and C side by side, each still with its own index field.
  std::vector<UIStoryChapterData> stages;
  stages.reserve(data.size());
  for (const auto& d : data)
    if (d) stages.push_back(*d);
  view.UpdateData(std::move(stages));
}

// Unlike UpdateStages this drops nothing: an element whose object is gone stays in the result as
// null, so positions match those in the holder.
std::vector<engine::SceneObject*> Elements(UIElementsArray& holder) {
  std::vector<engine::SceneObject*> out;
  for (const auto& r : holder.uielementforlua) out.push_back(r.get());
  return out;
}

// Being a namespace-scope constant, this is constructed during static initialisation, so no other
// code has to call it.
const engine::lua::Registration kFeatureCellsExposed([] {
  lua::Class<CommonHeroGrid>("CommonHeroGrid")
      .Method<&CommonHeroGrid::Attach>("Attach")
      .Method<&CommonHeroGrid::LoadImage>("LoadImage")
      .Method<&CommonHeroGrid::SetImageHexColor>("SetImageHexColor");
  lua::Class<UIStoryChapterData>("UIStoryChapterData")
      .Static<&NewStage>("New")
      .Field<&UIStoryChapterData::curstageinfo>("curstageinfo")
      .Field<&UIStoryChapterData::index>("index")
      .Field<&UIStoryChapterData::canplay>("canplay")
      .Field<&UIStoryChapterData::done>("done");
  lua::Class<engine::ScrollPositionController>("ScrollPositionController")
      .Method<&engine::ScrollPositionController::ScrollTo>("ScrollTo")
      .Method<&engine::ScrollPositionController::OnItemSelected>("OnItemSelected")
      .Method<&engine::ScrollPositionController::SetDataCount>("SetDataCount")
      .Property<&engine::ScrollPositionController::DataCount>("dataCount")
      .Property<&engine::ScrollPositionController::Position>("position");
  // UpdateData is bound to the free function above because scripts hold shared stage objects,
  // while the view takes a vector of plain values.
  lua::Class<UIStoryChapterScrollView>("UIStoryChapterScrollView")
      .Method<&UpdateStages>("UpdateData")
      .Field<&UIStoryChapterScrollView::scrollPositionController>("scrollPositionController")
      .Field<&UIStoryChapterScrollView::curGroupID>("curGroupID");
  lua::Class<UIStoryChapterCell>("UIStoryChapterCell")
      .Method<&UIStoryChapterCell::UpdateContent>("UpdateContent")
      .Method<&UIStoryChapterCell::UpdatePosition>("UpdatePosition")
      .Field<&UIStoryChapterCell::mindex>("mindex")
      .Field<&UIStoryChapterCell::tempposition>("tempposition");
  // A property over a function: every read builds a new vector, so changing the result does not
  // change the holder.
  lua::Class<UIElementsArray>("UIElementsArray").Property<&Elements>("uielementforlua");
});

}  // namespace
}  // namespace yarv
