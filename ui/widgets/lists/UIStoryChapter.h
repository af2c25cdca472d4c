#pragma once
// The story chapter strip: a positioned scroll view (engine/PositionedScroll.h) over the stages
// of a chapter. Each cell shows its stage's title, icon (grey unless the stage can be played or
// is done) and "done" mark, and turns about the vertical axis with its place in the window:
// upright and full size in the middle, turned and set back towards the edges. While the strip
// moves, the open chapter panel's start controls are hidden. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PositionedScroll.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "tables/DungeonTables.h"

namespace yarv {

// One stage of the strip.
struct UIStoryChapterData {
  std::shared_ptr<DataBase::dungeons_LocalDataTable> curstageinfo;
  int32_t index = 0;  // the stage's place in the chapter, from 0
  bool canplay = false;
  bool done = false;

  UIStoryChapterData() = default;
  UIStoryChapterData(std::shared_ptr<DataBase::dungeons_LocalDataTable> curstageinfo_, int32_t index_, bool canplay_,
                     bool done_)
      : curstageinfo(std::move(curstageinfo_)), index(index_), canplay(canplay_), done(done_) {}
};

// What the cells ask of the open story chapter panel, which sits above the widgets and fills
// this when the program loads: hide its start controls. Empty: logged once, nothing done.
struct StoryChapterPanelSlot {
  static std::function<void()>& HideStartControls();
};

class UIStoryChapterCell : public engine::Cloneable<UIStoryChapterCell, engine::PositionedScrollCell<UIStoryChapterData>> {
 public:
  static constexpr std::string_view kTypeName = "UIStoryChapterCell";
  static constexpr float kDepth = 375;      // depth at the window's edges, times 2
  static constexpr float kTurn = 90 * 2.25f;  // degrees across the window

  int32_t mindex = 0;
  engine::Vec3 tempposition;
  engine::Ref<engine::Transform> selectloge;
  engine::Ref<engine::RectTransform> _viewport;

  // The children "stageimage", "stagename/text", "done" and "select" (each may be missing):
  // the title "Stage - " and index + 1, the stage's DungeonIcon (grey unless playable or
  // done), the mark shown exactly when done.
  void UpdateContent(const UIStoryChapterData& itemData) override;
  // At p: anchored at (W p, 0, |p - 0.5| 375) in a viewport W wide, scaled k (1 - |p - 0.5| / 2)
  // with k the smaller camera-rect rate, turned 202.5 (p - 0.5) degrees about the vertical
  // axis. A cell that moved hides the panel's start controls; the "select" child is hidden.
  void UpdatePosition(float position) override;
};

class UIStoryChapterScrollView
    : public engine::Cloneable<UIStoryChapterScrollView, engine::PositionedScrollView<UIStoryChapterData, UIStoryChapterCell>> {
 public:
  static constexpr std::string_view kTypeName = "UIStoryChapterScrollView";

  engine::Ref<engine::ScrollPositionController> scrollPositionController;
  int32_t curGroupID = 1;

  UIStoryChapterScrollView() = default;
  // A copy takes the copied controller when the original's is in the copied tree, else the
  // controller of its own object.
  UIStoryChapterScrollView(const UIStoryChapterScrollView& other)
      : Cloneable(other), curGroupID(other.curGroupID), m_copiedController(other.scrollPositionController) {}

  // The strip's settings (the cell template, the content, the spacing, the controller) and the
  // group id, set in the template.
  static auto TemplateFields() {
    using Self = UIStoryChapterScrollView;
    return std::make_tuple(engine::TemplateField("cellTemplate", &Self::cellTemplate),
                           engine::TemplateField("content", &Self::content),
                           engine::TemplateField("cellInterval", &Self::cellInterval),
                           engine::TemplateField("scrollPositionController", &Self::scrollPositionController),
                           engine::TemplateField("curGroupID", &Self::curGroupID));
  }

  // The stages shown: the controller gets their count, every cell its content again.
  void UpdateData(std::vector<UIStoryChapterData> data);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  // Takes the controller of its own object when none is set, and follows its position.
  void OnCreate() override;
  // Follows a controller the template named (resolved after creation).
  void OnEnable() override;

 private:
  // Makes the view the position callback of scrollPositionController, once per controller.
  void Follow();
  engine::Ref<engine::ScrollPositionController> m_copiedController;
  engine::Ref<engine::ScrollPositionController> m_followed;
};

}  // namespace yarv
