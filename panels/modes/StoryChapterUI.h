#pragma once
// The story chapter panel (window "StoryChapterUI"): the stages of story group 1 (dungeon type
// 8) as a strip of stage cards. The centred stage is the selected one: its title, subtitle and
// introduction above the strip, and a start button that opens the formation screen for it; a
// locked stage shows instead which stages must be completed first. The strip opens on the
// stage to play next and holds every stage before it and at most three after it. The first
// press on a story stage from Global::__DOWNLOADSTEP1_DUNGEON_STORY_ID on asks for the step-1
// resource download instead of the fight.
//
// Opening does not run the base opening (no RegisterEvent, no script hook): the panel
// subscribes EEventKey::OnDungeonsByIDGot itself, asks for the list with RequireDungeonsByID
// [1, 8] and shows "mask". Every OnDungeonsByIDGot while it is open rebuilds the strip. When no
// list arrives, the mask goes after MaskTool::kDefaultExpires seconds of unscaled time (logged)
// and the panel stays usable with what it showed.
//
// GetInstance is the panel enabled last and not disabled since, so the strip's cells never
// reach a closed panel.
//
// Also here: the chapter reward popup ChapterRewardShow (window "ChapterRewardShow") and the
// per-cell component StoryChapterUIItem. Main thread only.
//
// Template children: "chapterinfo/maintitle", "chapterinfo/subtitle",
// "chapterinfo/introductions/Text", "stagepanel/startbut", "stagepanel/openvalue" with "Text",
// "stagepanel/Viewport" (the strip and its position controller; its active children are the
// stage cells), "closeBtn", "mask".

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/HotFix.h"
#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "modes/DungeonRecords.h"
#include "tables/DungeonTables.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv {
class UIStoryChapterScrollView;
}

namespace yarv::YarvGame::UI {

class StoryChapterUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.StoryChapterUI";
  static constexpr std::string_view kWindowName = "StoryChapterUI";
  static constexpr int32_t kStoryGroup = 1;
  static constexpr int32_t kStoryType = 8;  // Dungeon::Type::T_Story
  static constexpr int32_t kDescLevel = 97;
  static constexpr int32_t kDescLocked = 430;
  static constexpr std::string_view kNeedComplete = "Need complete ";
  static constexpr std::string_view kNoSubtitle = "-null-";

  using Row = std::shared_ptr<DataBase::dungeons_LocalDataTable>;

  // The lock note (its child "Text" holds the text) and the start button.
  engine::Ref<engine::SceneObject> openvalue;
  engine::Ref<engine::SceneObject> mStartBut;
  // The chapter's stages in server order; index in it of the selected stage.
  std::vector<std::shared_ptr<Dungeon::MetaData>> curDungeons;
  int32_t stageindex = 0;
  int32_t canshownum = 4;
  // The cell of the last selected stage; null until a selection.
  engine::Ref<engine::Transform> curcellrectTransform;

  // The open panel: the last one enabled and not disabled since; null when none.
  static StoryChapterUI* GetInstance();
  // Deactivates openvalue and mStartBut (each when set).
  void HideStartControls();

  // Subscribes the list event, requests [1, 8], shows "mask". The arguments are not read.
  void OpenWindow(Values args) override;
  // The base's, then the images are released.
  void CloseWindow() override;
  // The strip from ClientDungeonData::CurDungeons, scrolled at once to FindLastCanPlayStage.
  void Refresh() override;
  // The stage to focus (index in curDungeons), -1 for no stages.
  [[nodiscard]] int32_t FindLastCanPlayStage() const;
  // The strip centred stage `index` of curDungeons.
  void OnSelect(int32_t index);
  // The "select" mark on the cell of that stage only; that cell becomes curcellrectTransform.
  void DrawSelectLogo(int32_t index);
  // The prerequisites of a stage described and joined with " and ".
  [[nodiscard]] std::string SetOpenvalueText(const Row& row) const;
  // The start button (its parameter is the stage's row).
  void OnClickChanllenge(engine::SceneObject* go, Value param);
  void CloseSelf(engine::SceneObject* go, Value param);
  // The list event ([group, type], not read): Refresh.
  void onDungeonsByGroupIdGot(Values values);

  [[nodiscard]] bool MaskShown() const;
  [[nodiscard]] UIStoryChapterScrollView* ScrollView() const { return mUIStoryChapterScrollView.get(); }

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;
  void UnRegisterEvent() override;

 private:
  void CacheComponents();
  void BindStrip();
  void SubscribeList(bool on);
  void OnMaskExpired();
  void OnStripSelected(int32_t entry);

  engine::Ref<UIStoryChapterScrollView> mUIStoryChapterScrollView;
  engine::Ref<engine::Transform> mViewport;
  engine::Ref<engine::Transform> mTitle;
  engine::Ref<engine::Transform> mSubtitle;
  engine::Ref<engine::Transform> mIntroduction;
  engine::Ref<engine::Transform> mStartButton;
  engine::Ref<engine::Transform> mOpenvalueText;
  engine::Ref<engine::Transform> mClose;
  engine::Ref<engine::Transform> mMask;
  bool mListSubscribed = false;
  bool mCached = false;
};

// A hero (half-body picture, name and second name) with a number beside it, opened by scripts
// with [none, hero id, number], both read from their text. Children: "Panel/CardBg/heroicon",
// "Panel/CardBg/textpanel/name", "Panel/CardBg/textpanel/subname",
// "Panel/CardBg/textpanel/num", "Panel/CloseBut".
class ChapterRewardShow : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.ChapterRewardShow";
  static constexpr std::string_view kWindowName = "ChapterRewardShow";
  static constexpr int32_t kOpenSound = 10036;

  // Sound 10036, the base, then SetShowInfo(args[1], args[2]); arguments that are missing or no
  // integers leave the popup unfilled (logged).
  void OpenWindow(Values args) override;
  // A hero without a `cards` row shows only the number (logged).
  void SetShowInfo(int32_t cardid, int32_t starnum);
  void CloseSelf(engine::SceneObject* go, Value param);

  UIHelper m_uiHelper;

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
};

// The per-cell component of the strip's stage cells: an index and two operations without
// behaviour of their own.
class StoryChapterUIItem : public engine::Cloneable<StoryChapterUIItem> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.StoryChapterUIItem";
  int32_t m_index = 0;
  void ScrollCellIndex(int32_t index);
  void OnPointerClick();
};

}  // namespace yarv::YarvGame::UI
