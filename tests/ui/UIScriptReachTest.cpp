// The names the UI framework and the widgets give scripts, checked against the bridge's registry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScriptReach.h"

namespace yarv::testing {
namespace {

// The panel base, its listeners, the word filter and the window manager.
TEST(UIScriptReachTest, PanelBaseAndWindowManager) {
  // Every entry is a dotted path, either a bare name such as UIBase or UILayer, or an owner with
  // one member, such as UIBase.Depth. Owners are interleaved: UIManager.Close sits between
  // UIBase.BgEffectOffset and UIBase.CloseWindow, so search the whole list before adding a name.
  // UIManager and ClickListener appear here only through their members, while UIBase also has an
  // entry of its own. Letter case separates entries too, since UILayer and UIBase.uiLayer are two
  // different names and each needs its own string.
  const std::vector<std::string> names = {
      "UIBase.BeforeOpenWindowSetState", "UIBase.BgEffectOffset", "UIManager.Close", "UIBase.CloseWindow",
      "UIBase.Depth", "UIBase.DestroyWindow", "UIBase.DisposeLua", "UIManager.GetAsync",
      "UIManager.GetExistsUI", "UIBase.GetUIClassName", "UIBase.ID", "UIBase.InitUI", "UIBase.LoadChildUI",
      "UIBase.OnReconnect", "UIBase.OpenWindow", "UIBase.Refresh", "UIBase.ScriptFileName",
      "UIBase.SetDefaultFont", "UIBase.SetGraphicRaycasterEnable", "UIManager.SetUIParam",
      "UIBase.StopAnimation", "UIBase", "UILayer", "UIState", "UIBase.doAnimeInit", "UIBase.doUIEffect",
      "UIBase.isFullScreenUI", "UIBase.isRetainBgEffect", "UIBase.needAlwaysInMemery", "UIBase.needBgEffect",
      "UIBase.needTopTitle", "UIBase.needUpperBgEffect", "UIBase.nextID", "UIBase.titleIconPath",
      "UIBase.titleTextId", "UIBase.tweener", "UIBase.uiLayer", "UIBase.uiState", "UIBase.RootType",
      "ClickListener.Events", "ClickListener.mClickAudioType", "SensitiveWordsManager",
      "DataBase.senticaswords", "UIManager.GetLuaModule", "UIManager.RepeatableUIRegister",
      "UIManager.uiRootTrans", "UIManager.IsTopOnLayer"};
  // The expected value is an empty vector, so one returned name is enough to fail: a result
  // holding just "UIBase.Depth" has size 1 against size 0. Comparing whole vectors, rather than
  // testing for emptiness, makes GoogleTest print the returned strings in the failure message,
  // which tells the maintainer which names to look at. EXPECT_EQ does not abort the test body,
  // although nothing follows it here.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

// The class-level widget helpers and the survey marker kinds.
TEST(UIScriptReachTest, WidgetHelpers) {
  // Keep a comma after each literal but the last. C++ joins adjacent string literals, so
  // "UIComponents.ShowMask" followed directly by "UIComponents.ShowModel" would still compile, but
  // as the single entry "UIComponents.ShowMaskUIComponents.ShowModel", and neither real name would
  // be looked up. The survey kinds use three-part paths, one entry per value: Avatar, EventPoint1
  // to EventPoint7 and Fog, nine in all. There is no range form, so another event point would need
  // its own line.
  const std::vector<std::string> names = {
      "UIComponents", "UIComponents.JumpToUIByEnum", "UIComponents.SetLoopListItem", "UIComponents.AddChat",
      "UIComponents.AddSystemInfo", "EnumCenter.SurveyAvatarItemType.Avatar",
      "UIComponents.ClearBuildingInfoItemComponent", "UIComponents.CombineGuildAvatar",
      "EnumCenter.SurveyAvatarItemType.EventPoint1", "EnumCenter.SurveyAvatarItemType.EventPoint2",
      "EnumCenter.SurveyAvatarItemType.EventPoint3", "EnumCenter.SurveyAvatarItemType.EventPoint4",
      "EnumCenter.SurveyAvatarItemType.EventPoint5", "EnumCenter.SurveyAvatarItemType.EventPoint6",
      "EnumCenter.SurveyAvatarItemType.EventPoint7", "EnumCenter.SurveyAvatarItemType.Fog",
      "UIComponents.GetSurveyPointGlobalPos", "UIComponents.InitBuildingInfoItemComponent",
      "UIComponents.PressToBattle", "UIComponents.PressUseEXP", "UIComponents.RecombineGuildAvatar",
      "UIComponents.RefreshMainUIBottomWidth", "UIComponents.SetCardDrawDelayShow",
      "UIComponents.SetCardDrawRotation", "UIComponents.SetCardDrawScrollSelectControl",
      "UIComponents.SetCardHp", "UIComponents.SetCardPower", "UIComponents.SetColliderEnable",
      "UIComponents.SetEndlessTowerChangeLevelMesh", "UIComponents.SetEndlessTowerModelClick",
      "UIComponents.SetEndlessTowerSlideBG", "UIComponents.SetGorunCardDrawQTEControl",
      "UIComponents.SetGorunNewPower", "UIComponents.SetGorunOldPower", "UIComponents.SetGuildLineupScroll",
      "UIComponents.SetNewPower", "UIComponents.SetOldPower", "UIComponents.SetSurveyEventPointItem",
      "UIComponents.SetSurveyFogItem", "UIComponents.SetSurveyPointItem",
      "UIComponents.SetSurveyScreenEventUIState", "UIComponents.SetSurveySimulationClick",
      "UIComponents.SetSurveySplineWalker", "UIComponents.SetSurveyStrongholdItem",
      "UIComponents.SurveyAvatarItemShowOrHide", "UIComponents.SurveyEventItemShowOrHide",
      "UIComponents.SurveyPointModelShowOrHide", "UIComponents.AddDelaCreateItem",
      "UIComponents.AddParticleMaskToObj", "UIComponents.AddUnderline", "UIComponents.ChangeItemEquipModel",
      "UIComponents.ChangeSkeletonGraphic", "UIComponents.CopyPosition", "UIComponents.ExchangePosition",
      "UIComponents.GetDelaCreateItem", "UIComponents.GetDistance", "UIComponents.GetTranComponent",
      "UIComponents.InitImageBank", "UIComponents.IsConerIn", "UIComponents.LoadModel",
      "UIComponents.LoadNetAssetBudlesUI", "UIComponents.LoadSpineToChild", "UIComponents.SetCarouselImage",
      "UIComponents.SetFollow", "UIComponents.SetGameObjectComponent", "UIComponents.SetHellowMaskTarget",
      "UIComponents.SetImageNumber", "UIComponents.SetLocalPositon", "UIComponents.SetParticleSystemScale",
      "UIComponents.SetRawImageByIndex", "UIComponents.SetRenderEnableState",
      "UIComponents.SetRendererSortingOrderSortValue", "UIComponents.ShowItemEquipModel",
      "UIComponents.ShowMask", "UIComponents.ShowModel", "UIComponents.SwitchSceneCamera",
      "UIComponents.WorldPointToScreePoint", "UIComponents.mainCamera", "UIComponents.playParticleEffect"};
  // The names are built in a local variable because the preprocessor does not treat braces as
  // grouping. Writing a braced list of two or more names directly inside EXPECT_EQ would split it
  // at its commas into extra macro arguments and fail to compile. The empty braces on the right
  // contain no comma, so they can stay inline. Anyone who replaces them with a list of expected
  // names must wrap that expression in parentheses or move it to a variable first.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

// The list family, delayed creation, layout helpers, the loop grid and its pool, feature cells.
TEST(UIScriptReachTest, Lists) {
  // Several list widgets repeat the same member names, and each owner is spelled out separately.
  // All twelve members listed for NewAutoSelectVerticalList are also listed for NewVerticalList,
  // which adds AddChild1, DelayTimePerChild, NeedCurveEffect and impactList. NewLightChoosingList
  // shares eleven and adds ChoosingScale. A rename of RemoveItem, for example, therefore touches
  // three entries if all three widgets change. Prefixes differ as well: many names start with
  // YarvGame.UI, the clamped layout group with UIUtilities, and LoopListGrid or UIItemPool with no
  // namespace at all.
  const std::vector<std::string> names = {
      "YarvGame.UI.NewVerticalList.AddChild", "YarvGame.UI.NewVerticalList.AddChild1",
      "YarvGame.UI.NewVerticalList.AddChildWithoutCreat", "YarvGame.UI.NewVerticalList.Clear",
      "YarvGame.UI.NewVerticalList.DelayTimePerChild", "YarvGame.UI.NewVerticalList.DoEffect",
      "YarvGame.UI.NewVerticalList.DoEffect1", "YarvGame.UI.NewVerticalList.DoEffect2",
      "YarvGame.UI.NewVerticalList.Init", "YarvGame.UI.NewVerticalList.NeedCurveEffect",
      "YarvGame.UI.NewVerticalList.RemoveFirstWhenOverMax", "YarvGame.UI.NewVerticalList.RemoveItem",
      "YarvGame.UI.NewVerticalList.ResetRect", "YarvGame.UI.NewVerticalList.SetIndex",
      "YarvGame.UI.NewVerticalList.impactList", "YarvGame.UI.NewVerticalList.setAsLast",
      "YarvGame.UI.NewHorizontalList.AddChild", "YarvGame.UI.NewHorizontalList.Clear",
      "YarvGame.UI.NewHorizontalList.DoEffect", "YarvGame.UI.NewHorizontalList.Init",
      "YarvGame.UI.NewHorizontalGridView", "YarvGame.UI.NewHorizontalList", "YarvGame.UI.NewVerticalGridView",
      "YarvGame.UI.NewHorizontalList.SetIndex", "YarvGame.UI.NewHorizontalGridView.StartEffect",
      "YarvGame.UI.NewVerticalGridView.getHight", "YarvGame.UI.NewHorizontalGridView.getWidth",
      "YarvGame.UI.NewHorizontalLoopList.AddChild", "YarvGame.UI.NewVertivalLoopList.CorrectForce",
      "YarvGame.UI.NewVertivalLoopList.Init", "YarvGame.UI.NewVertivalLoopList.Resistance",
      "YarvGame.UI.NewChildsGroup.AddChildItem", "YarvGame.UI.NewChildsGroup.ClearChilds",
      "YarvGame.UI.NewChildsGroup", "YarvGame.UI.NewDelayCreateItem",
      "YarvGame.UI.NewDelayCreateItem.StartAddItemToChild", "YarvGame.UI.NewDelayCreateItem.StartCreateItem",
      "YarvGame.UI.NewChildsGroup.resetRectY", "YarvGame.UI.NewChildsGroup.Init",
      "YarvGame.UI.NewDelayActiveList.Init", "YarvGame.UI.NewDelayCreateItem.Init",
      "YarvGame.UI.NewListDelayCurve.GetDelayTime", "UIUtilities.ClampedLayoutGroupAutoCaculate.DoUpdate",
      "YarvGame.UI.NewAutoTextHight.Init", "YarvGame.UI.NewSetLayoutElementHeightOrWidth",
      "UIUtilities.ClampedLayoutGroupAutoCaculate.layoutType",
      "YarvGame.UI.NewSetLayoutElementHeightOrWidth.mHeigh",
      "YarvGame.UI.NewSetLayoutElementHeightOrWidth.mSetRectTrans",
      "YarvGame.UI.NewSetLayoutElementHeightOrWidth.mWidth",
      "UIUtilities.ClampedLayoutGroupAutoCaculate.mainScroll", "BaseLoopListItem",
      "LoopListGrid.ClearItemList", "LoopListGrid.Data", "LoopListGrid.Destroy", "LoopListInit.Init",
      "LoopListGrid.InitSetToggle", "LoopListGrid", "LoopListInit", "LoopListItem",
      "YarvGame.UI.NewNeedNormalSelectItem", "LoopListGrid.OnDragScrollRect", "LoopListGrid.OnItemClick",
      "LoopListGrid.RefreshView", "LoopListGrid.SelectItem", "LoopListGrid.SetItemRender",
      "LoopListGrid.SetToggle", "LoopListInit.Show", "UIItemPool", "LoopListGrid.mAutoSelectFirst",
      "LoopListItem.mIndex", "LoopListItem.mType", "UIItemPool.AddItemToLoopList", "UIItemPool.DestroyItem",
      "UIItemPool.DestroySpecifyItem", "UIItemPool.GetItemLoopList", "UIItemPool.GetItemLoopListCount",
      "UIItemPool.HideItemLoopList", "UIItemPool.HideItemLoopList_Lua", "UIItemPool.ShowItemLoopList",
      "UIItemPool.ShowItemLoopList_Lua", "YarvGame.UI.NewLightChoosingList.AddChild",
      "YarvGame.UI.NewLightChoosingList.AddChild1", "YarvGame.UI.NewLightChoosingList.AddChildWithoutCreat",
      "YarvGame.UI.NewLightChoosingList.ChoosingScale", "YarvGame.UI.NewLightChoosingList.Clear",
      "YarvGame.UI.NewLightChoosingList.Init", "YarvGame.UI.NewLightChoosingList", "YarvGame.UI.NewLightList",
      "YarvGame.UI.NewLightChoosingList.RemoveFirstWhenOverMax", "YarvGame.UI.NewLightChoosingList.RemoveItem",
      "YarvGame.UI.NewLightChoosingList.ResetRect", "YarvGame.UI.NewLightChoosingList.SetIndex",
      "YarvGame.UI.NewLightList.Vertical", "YarvGame.UI.NewLightChoosingList.impactList",
      "YarvGame.UI.NewLightChoosingList.setAsLast", "YarvGame.UI.NewLightList.setIndex",
      "YarvGame.UI.NewLightList.testItem", "YarvGame.UI.NewLightListItem.SetData",
      "YarvGame.UI.NewAutoSelectVerticalList.AddChild",
      "YarvGame.UI.NewAutoSelectVerticalList.AddChildWithoutCreat",
      "YarvGame.UI.NewAutoSelectVerticalList.Clear", "YarvGame.UI.NewAutoSelectVerticalList.DoEffect",
      "YarvGame.UI.NewAutoSelectVerticalList.DoEffect1", "YarvGame.UI.NewAutoSelectVerticalList.DoEffect2",
      "YarvGame.UI.NewAutoSelectVerticalList.Init", "YarvGame.UI.NewAutoSelectVerticalList",
      "YarvGame.UI.NewAutoSelectVerticalList.RemoveFirstWhenOverMax",
      "YarvGame.UI.NewAutoSelectVerticalList.RemoveItem", "YarvGame.UI.NewAutoSelectVerticalList.ResetRect",
      "YarvGame.UI.NewAutoSelectVerticalList.SetIndex", "YarvGame.UI.NewAutoSelectVerticalList.setAsLast",
      "UIElementsArray", "UIStoryChapterCell.UpdatePosition", "UIStoryChapterScrollView.curGroupID",
      "UIStoryChapterScrollView.scrollPositionController", "UIElementsArray.uielementforlua",
      "UIStoryChapterCell.UpdateContent"};
  // This list is long enough for output limits to matter. GoogleTest prints only the first 32
  // elements of a container and then an ellipsis, so if a large group of names came back at once,
  // the message would show just the start of it. The comparison itself still covers the full
  // result. After fixing the names that were printed, run the test again, because more may appear
  // behind them.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

// The guild line-up wheel, circle choosers and scrolls, scroll select, scroll helpers, fade and sync, the spinning wheel.
TEST(UIScriptReachTest, ChoosersAndWheels) {
  // Widgets and their UIComponents helpers are listed side by side, so a change to one often
  // concerns both: CircleChoosing.PushChild and CircleChoosing.ClearChild are members of the
  // widget, while AddCircleChoosingChild and ClearCircleChoosingChild belong to UIComponents.
  // Spellings are data and must be kept letter for letter. StarCircleChoosingEffect has no second
  // t, StartCircleScrollEffect has one, and mTargtItems and mTagetControllerTrans shorten the same
  // word differently. Tidying a spelling here alone would ask for a different name.
  // NewScrollViewController, NewScrollGuideArrow and NewScrollbarValueChange carry no YarvGame.UI
  // prefix, unlike NewScrollSelect.
  const std::vector<std::string> names = {
      "YarvGame.UI.NewGuildLineupScroll.CallBackItemInfo", "YarvGame.UI.NewGuildConflictScrollRect",
      "YarvGame.UI.NewGuildLineupScroll.OnBeginDrag", "YarvGame.UI.NewGuildLineupScroll.OnDrag",
      "YarvGame.UI.NewGuildLineupScroll.OnEndDrag", "YarvGame.UI.NewGuildLineupScroll.OnPointerDown",
      "YarvGame.UI.NewGuildLineupScroll.OnPointerUp", "YarvGame.UI.NewGuildLineupScroll.mBeginPos",
      "YarvGame.UI.NewGuildLineupScroll.mDis", "YarvGame.UI.NewGuildConflictScrollRect.mFingerType",
      "YarvGame.UI.NewGuildLineupScroll.mInit", "YarvGame.UI.NewGuildLineupScroll.mIsDrag",
      "YarvGame.UI.NewGuildLineupScroll.mItemDic", "YarvGame.UI.NewGuildLineupScroll.mLerpSpeed",
      "YarvGame.UI.NewGuildLineupScroll.mLocalScale", "YarvGame.UI.NewGuildLineupScroll.mOrignPos",
      "YarvGame.UI.NewGuildConflictScrollRect.mScrollRect",
      "YarvGame.UI.NewGuildLineupScroll.mSelectScrollList", "YarvGame.UI.NewGuildLineupScroll.mSelectableList",
      "YarvGame.UI.NewGuildLineupScroll.mSelectedIndex", "YarvGame.UI.NewGuildLineupScroll.mSpacing",
      "UIComponents.AddCircleChoosingChild", "UIComponents.AddCircleChoosingVerticalChild",
      "YarvGame.UI.CircleChoosing", "YarvGame.UI.CircleChoosingItem", "YarvGame.UI.CircleChoosingVertical",
      "YarvGame.UI.CircleChoosing.ClearChild", "UIComponents.ClearCircleChoosingChild",
      "UIComponents.ClearCircleChoosingVerticalChild", "UIComponents.DoCircleChoosingSelf",
      "YarvGame.UI.CircleChoosing.DoSelf", "YarvGame.UI.CircleChoosing.Grids",
      "YarvGame.UI.CircleChoosing.Init", "YarvGame.UI.CircleChoosing.OnBeginDrag",
      "YarvGame.UI.CircleChoosing.OnDrag", "YarvGame.UI.CircleChoosing.OnEndDrag",
      "YarvGame.UI.CircleChoosingVertical.OnMove", "YarvGame.UI.CircleChoosingItem.Param",
      "YarvGame.UI.CircleChoosing.PushChild", "YarvGame.UI.CircleChoosingVertical.SetReset",
      "UIComponents.StarCircleChoosingEffect", "UIComponents.StarCircleChoosingVerticalEffect",
      "YarvGame.UI.CircleChoosing.StarEffect", "UIComponents", "YarvGame.UI.CircleChoosing.ColorSensitive",
      "YarvGame.UI.CircleChoosing.FirstIndex", "YarvGame.UI.CircleChoosing.FixedYPoints",
      "YarvGame.UI.CircleChoosing.Force", "YarvGame.UI.CircleChoosing.GridMax",
      "YarvGame.UI.CircleChoosing.GridMin", "YarvGame.UI.CircleChoosing.GridSize",
      "YarvGame.UI.CircleChoosing.MaxView", "YarvGame.UI.CircleChoosing.ScaleSensitive",
      "YarvGame.UI.CircleChoosing.Sensitive", "YarvGame.UI.NewCircleScroll.AddChild",
      "UIComponents.AddCircleScrollChild", "YarvGame.UI.NewCircleRadianScroll.ChildSize",
      "YarvGame.UI.NewCircleScroll.ClearChilds", "UIComponents.ClearCircleScrollChilds",
      "YarvGame.UI.NewCircleScroll.Init", "YarvGame.UI.NewCircleLayoutController.InitLayout",
      "YarvGame.UI.NewCircleLayoutController", "YarvGame.UI.NewCircleRadianScroll",
      "YarvGame.UI.NewCircleScroll", "YarvGame.UI.NewCircleRadianScroll.PerAngle",
      "YarvGame.UI.NewCircleRadianScroll.PlaneAngle", "YarvGame.UI.NewCircleScroll.PresetChilds",
      "UIComponents.SetCircleScrollIndex", "YarvGame.UI.NewCircleScroll.SetIndex",
      "YarvGame.UI.NewCircleRadianScroll.Space", "UIComponents.StartCircleScrollEffect",
      "YarvGame.UI.NewCircleLayoutController.UpdateCircleLayout", "YarvGame.UI.NewCircleRadianScroll.Vertical",
      "YarvGame.UI.NewCircleLayoutController.mCircleRadius",
      "YarvGame.UI.NewCircleLayoutController.mPointNumAtCircle",
      "YarvGame.UI.NewCircleLayoutController.mTagetControllerTrans",
      "YarvGame.UI.NewCircleScroll.CorrectSpeed", "YarvGame.UI.NewCircleScroll.MaxAlpha",
      "YarvGame.UI.NewCircleScroll.MaxScale", "YarvGame.UI.NewCircleScroll.MinAlpha",
      "YarvGame.UI.NewCircleScroll.MinScale", "YarvGame.UI.NewCircleScroll.Radian",
      "YarvGame.UI.NewCircleScroll.Radius", "YarvGame.UI.NewCircleScroll.Sensitive",
      "YarvGame.UI.NewCircleScroll.SpacedWithRadian", "YarvGame.UI.NewScrollSelect.CheckBoundaryPos",
      "YarvGame.UI.NewScrollSelect.Init", "YarvGame.UI.NewScrollSelect.InitData",
      "YarvGame.UI.NewScrollSelect.Left", "YarvGame.UI.NewScrollSelect", "YarvGame.UI.NewScrollSelectItem",
      "YarvGame.UI.NewScrollSelect.OnBeginDrag", "YarvGame.UI.NewScrollSelect.OnDrag",
      "YarvGame.UI.NewScrollSelect.OnEndDrag", "YarvGame.UI.NewSeepScrollDraEvent.OnFingerSlidingDir",
      "YarvGame.UI.NewScrollSelect.Right", "YarvGame.UI.NewScrollSelect.SetIndex",
      "YarvGame.UI.NewScrollSelectItem.mIndex", "YarvGame.UI.NewScrollSelect.mIsLerp",
      "YarvGame.UI.NewScrollSelectItem.mItem", "YarvGame.UI.NewScrollSelect.mLocalScale",
      "YarvGame.UI.NewScrollSelect.mMoveSpeed", "YarvGame.UI.NewScrollSelect.mSpacing",
      "YarvGame.UI.NewScrollSelect.CallBackItem", "YarvGame.UI.NewScrollSelect.CallBackItemInfo",
      "YarvGame.UI.NewScrollSelect.mIsDrag", "YarvGame.UI.ScrollPositionGroup.CalaAllElementPosition",
      "YarvGame.UI.ScrollPositionGroup.CalaOneElementPosition", "NewScrollGuideArrow",
      "NewScrollViewController", "NewScrollbarValueChange", "NewScrollViewController.OnEndDrag",
      "YarvGame.UI.ScrollPositionGroup.OnPositionChange", "YarvGame.UI.ScrollPositionElement",
      "YarvGame.UI.ScrollPositionGroup", "NewScrollViewController.SetEndDragEvent",
      "YarvGame.UI.ScrollPositionElement.mGroup", "YarvGame.UI.ScrollPositionGroup.viewport",
      "NewScrollViewController.Init", "YarvGame.UI.ScrollPositionGroup.Register", "YarvGame.UI.NewItemAlpha",
      "YarvGame.UI.NewItemSynTransInfo", "YarvGame.UI.NewItemSynTransInfo.mSynItems",
      "YarvGame.UI.NewItemSynTransInfo.mSynPoss", "YarvGame.UI.NewItemSynTransInfo.mSynRotations",
      "YarvGame.UI.NewItemSynTransInfo.mSynScales", "YarvGame.UI.NewItemSynTransInfo.mTargtItems",
      "YarvGame.UI.NewItemAlpha.PlayAlpha", "YarvGame.UI.NewItemAlpha.mGroup",
      "YarvGame.UI.NewItemAlpha.mHideLesTime", "YarvGame.UI.NewItemAlpha.mHideWaitTime",
      "YarvGame.UI.NewItemAlpha.mShowAddTime", "YarvGame.UI.NewItemAlpha.mShowWaitTime",
      "YarvGame.UI.AutoRoundCircle", "YarvGame.UI.AutoRoundCircle.Reset",
      "YarvGame.UI.AutoRoundCircle.SetCurShow", "YarvGame.UI.AutoRoundCircle._type",
      "YarvGame.UI.AutoRoundCircle.delayTime", "YarvGame.UI.AutoRoundCircle.endItemID",
      "YarvGame.UI.AutoRoundCircle.isEnd", "YarvGame.UI.AutoRoundCircle.isMoving",
      "YarvGame.UI.AutoRoundCircle.isSend", "YarvGame.UI.AutoRoundCircle.m_MoveDirection",
      "YarvGame.UI.AutoRoundCircle.m_StepTime", "YarvGame.UI.AutoRoundCircle.stepLenth"};
  // Nothing is shared between the tests: each builds its own list, and there is no fixture or
  // set-up order to respect. This one can be run alone with
  // --gtest_filter=UIScriptReachTest.ChoosersAndWheels. The separation also means that a name
  // listed twice is checked twice. The bare UIComponents entry stands both here and in
  // WidgetHelpers, so if that name came back as unbound, both tests would fail for the same single
  // cause.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

// The carousel, paging widgets, drag-and-drop and drag-out.
TEST(UIScriptReachTest, PagingAndDrag) {
  // The owners in this list have no namespace prefix: NewCarouselImage, NewCenterOnChild,
  // NewChangePage, NewArrowPage and UIComponents are written as they stand, although other widgets
  // starting with New sit under YarvGame.UI. Adding the prefix for consistency would produce
  // different paths. Near-identical members are separate entries as well, so GetCurPage,
  // GetCurrentPageIndex and currentPage on NewCenterOnChild each need their own. The drag helpers
  // come partly in pairs, such as AddNewDragItem with ClearNewDragItem, and a change to one half
  // should prompt a look at the other.
  const std::vector<std::string> names = {
      "NewCarouselImage.AddChild", "NewCarouselImage.AxisType", "NewCarouselImage.CalcCorrectDeltaPos",
      "NewCarouselImage.CalculateOffset", "NewCarouselImage.ContentIsLongerThanRect",
      "NewCarouselImage.EnsureListCanAdjust", "NewCarouselImage.GetBoundaryState", "NewCarouselImage.GetChild",
      "NewCarouselImage.Init", "NewCarouselImage.InitData", "NewCarouselImage.LoopCell",
      "NewCarouselImage.LoopDirType", "NewCarouselImage.MMoveAxisType", "NewCarouselImage.MoveToIndex",
      "NewCarouselImage", "NewCarouselImage.OnAwake", "NewCarouselImage.OnBeginDrag",
      "NewCarouselImage.OnChangeIndex", "NewCarouselImage.OnDrag", "NewCarouselImage.OnEndDrag",
      "NewCarouselImage.OnInitializePotentialDrag", "NewCarouselImage.SetContentPosition",
      "NewCarouselImage.TweenToCorrect", "NewCarouselImage.contentCheckCache",
      "NewCarouselImage.currTimeDelta", "NewCarouselImage.header", "NewCarouselImage.resizeChildren",
      "NewCarouselImage.viewRectTran", "NewCenterOnChild.ChangeAlpha", "NewCenterOnChild.GetCurPage",
      "NewCenterOnChild.GetCurrentPageIndex", "NewChangePage.Init", "NewArrowPage.InitData", "NewArrowPage",
      "NewCenterOnChild", "NewChangePage", "NewCenterOnChild.OnBeginDrag", "NewArrowPage.OnCallBackMoveEnd",
      "NewArrowPage.OnSetScrollbarValue", "NewCenterOnChild.SetCanShop",
      "NewCenterOnChild.SetCurrentPageIndex", "UIComponents.SetScrollBarAutoMove", "UIComponents.ShowNextItem",
      "UIComponents.ShowSpecialItem", "NewCenterOnChild.ToLeft", "NewChangePage.beginDrag",
      "NewChangePage.onDrag", "NewChangePage.setNextMethod", "NewChangePage.setPreMethod",
      "NewChangePage.toNext", "NewChangePage.toPre", "NewCenterOnChild.Grid", "NewCenterOnChild.currentPage",
      "NewCenterOnChild.isDrag", "NewCenterOnChild.isInit", "NewCenterOnChild.items",
      "NewCenterOnChild.lastPage", "NewCenterOnChild.pageArray", "NewCenterOnChild.pageCount",
      "NewCenterOnChild.scale", "NewCenterOnChild.scrollRect", "NewCenterOnChild.scrollSpeed",
      "NewCenterOnChild.showNum", "NewCenterOnChild.targetPagePosition", "UIComponents.InitPageArray",
      "UIComponents.SetArrowPage", "UIComponents.SetChangePage", "UIComponents.AddDragChangeGroupItem",
      "UIComponents.ClearNewDragItem", "UIComponents.ClearNewSimpleDragItem", "UIComponents.AddNewDragItem",
      "UIComponents.AddNewSimpleDragItem", "UIComponents.SetDragChangeGroup",
      "UIComponents.AddListItemDragTarget", "UIComponents.ClearListItemDragTarget",
      "UIComponents.SetListItemDrag"};
  // UIComponents is checked here only through members, for instance SetArrowPage and
  // SetListItemDrag; its bare entry is in WidgetHelpers and ChoosersAndWheels. Its helpers are
  // thus spread over three tests according to the widget they serve, and SetCarouselImage is in
  // WidgetHelpers although the members of NewCarouselImage are listed above. When a helper is
  // renamed or removed, search the whole file for it and not just the test whose title seems to
  // fit.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

// Toggles, input and trigger widgets, effects, banner, mesh widgets, localized text.
TEST(UIScriptReachTest, ControlsEffectsAndText) {
  // Three path styles meet here: YarvGame.UI for NewToggleItem and NewDropDown, UIUtilities for
  // MultiLanguageText, and no prefix for the rest. An owner's own entry and its member entries are
  // independent strings. NewDropDown has just the bare name, NewToggleItem just the members Init
  // and setChildGray, and EventTriggerOveride both the bare name and eight members from onClick to
  // onUpdateSelect. When adding a widget, list the owner and each member that scripts use, since
  // one entry does not spell out the others.
  const std::vector<std::string> names = {
      "YarvGame.UI.NewToggleItem.Init", "YarvGame.UI.NewToggleItem.setChildGray", "EventTriggerOveride",
      "YarvGame.UI.NewDropDown", "EventTriggerOveride.onClick", "EventTriggerOveride.onDown",
      "EventTriggerOveride.onEnter", "EventTriggerOveride.onExit", "EventTriggerOveride.onPress",
      "EventTriggerOveride.onSelect", "EventTriggerOveride.onUp", "EventTriggerOveride.onUpdateSelect",
      "DynamicEffect.BindEffect", "DynamicEffect", "NewScale3DParticleSystem.InitParticlySystem",
      "DynamicEffect.LoadEffectToChild", "NewScale3DParticleSystem", "DynamicEffect.PlayEffect",
      "NewScale3DParticleSystem.ScaleParticleSystem", "NewScale3DParticleSystem.SetParticleSystem",
      "Billboard.AddElement", "Billboard", "Billboard.ClearData", "Billboard.GetDataValue",
      "Billboard.OnToLeft", "Billboard.OnToRight", "Billboard.SetOnClickCallBack",
      "NewQuadranglePanel.IsRaycastLocationValid", "NewQuadranglePanel",
      "NewQuadranglePanel.isPointInQuadrangle", "NewQuadranglePanel.pointInTriangle",
      "NewQuadranglePanel.setUV", "UIUtilities.MultiLanguageText.Changed",
      "UIUtilities.MultiLanguageText.Clear", "UIUtilities.MultiLanguageText.EndPlay",
      "UIUtilities.MultiLanguageText.IsPlaying", "UIUtilities.MultiLanguageText",
      "UIUtilities.MultiLanguageText.text"};
  // This is a check of names and not of behaviour. The test body creates no widget and calls none
  // of the listed functions; it hands over strings and compares the answer. A name can therefore
  // pass here while the function behind it takes the wrong arguments or does the wrong thing, so a
  // change to what a widget does needs a test of its own elsewhere.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

// The digit text, the flip-book, the effect pool and the script cell.
TEST(UIScriptReachTest, CellsAndFlipBook) {
  // The shortest list, with nine entries. ScrollCellIndex and Static_ScrollCellIndex on LuaUIItem
  // are two separate names, and the prefix is part of the second one, so removing either entry
  // would drop a check that the other does not replace. EffectPool and ImageSequenceAnimation are
  // listed both bare and through members, while LuaUIItem and ImageNumTextHelper appear through
  // members alone.
  const std::vector<std::string> names = {
      "EffectPool.Pool", "ImageSequenceAnimation.ignoreTimeScale", "ImageSequenceAnimation.sprites",
      "ImageSequenceAnimation.timeInterval", "LuaUIItem.ScrollCellIndex", "LuaUIItem.Static_ScrollCellIndex",
      "ImageNumTextHelper.DrawNow", "ImageSequenceAnimation", "EffectPool"};
  // This comparison is the only assertion in the test. GoogleTest passes a test body that asserts
  // nothing, so a list copied into a new test without a line like this one would compile, run and
  // pass with no name checked. When a further group of names gets its own test, carry over both
  // steps: build the list, then compare the result with an empty vector.
  EXPECT_EQ(UnboundScriptNames(names), std::vector<std::string>{});
}

}  // namespace
}  // namespace yarv::testing
