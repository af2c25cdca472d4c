// Script exposure of the choosers and wheels that panel scripts call. Script functions given as
// callbacks become delegates whose identity is the script function.
#include <vector>

#include "frame/LuaValue.h"
#include "ui/framework/ScriptPointerEvent.h"
#include "ui/widgets/choosers/CircleChoosing.h"
#include "ui/widgets/choosers/CircleScroll.h"
#include "ui/widgets/choosers/AutoRoundCircle.h"
#include "ui/widgets/choosers/NewGuildLineupScroll.h"
#include "ui/widgets/choosers/ScrollSelect.h"

namespace yarv::YarvGame::UI {
namespace {

using ui::CallPointerHandler;

// A chooser's ring entry as scripts read it (a copy).
struct ChooserGrid {
  // Refers to the entry's own transform, so a script that moves it acts on the object in the ring,
  // although the record around it is a copy.
  engine::Ref<engine::RectTransform> trans;
  // Assigning this in the script's record changes that record alone; the chooser's entry keeps its
  // own param.
  Value param;
  static constexpr auto kLuaFields = engine::lua::Fields(ENGINE_LUA_FIELD(ChooserGrid, trans),
                                                         ENGINE_LUA_FIELD(ChooserGrid, param));
};

// Serves both choosers, whose entry types may differ as long as each has trans and param. Every
// read of the property builds a new vector, so a script that loops over the ring does better to
// read it once and keep the result. The records follow the order of Grids, and an empty ring gives
// an empty vector. A list kept across PushChild or ClearChild does not follow the change and has
// to be read again.
template <class C>
std::vector<ChooserGrid> ChooserGrids(const C& chooser) {
  std::vector<ChooserGrid> out;
  out.reserve(chooser.Grids.size());
  // The braces fill ChooserGrid by position, so its members must stay in the order trans, param.
  for (const auto& g : chooser.Grids) out.push_back({g.trans, g.param});
  return out;
}

// The constructor of this constant hands over the function that binds the classes, so no call from
// elsewhere names it. Everything here has internal linkage; if the unit is ever put in a static
// library, the linker must be told to keep it, or the script names may silently be absent.
const engine::lua::Registration kChoosersExposed([] {
  // The quoted names are what scripts use, while the member pointers are checked by the compiler.
  // Renaming a C++ member therefore fails to build here, but changing a string only shows when a
  // script looks it up. Each pointer must also name exactly one function: a second overload of a
  // bound method makes the expression ambiguous and needs a cast. Grids goes through ChooserGrids
  // with a getter alone, so the ring is altered through PushChild and ClearChild instead of by
  // assignment.
  lua::Class<CircleChoosing>("YarvGame.UI.CircleChoosing")
      .Method<&CircleChoosing::Init>("Init")
      .Method<&CircleChoosing::PushChild>("PushChild")
      .Method<&CircleChoosing::StarEffect>("StarEffect")
      .Method<&CircleChoosing::ClearChild>("ClearChild")
      .Method<&CircleChoosing::DoSelf>("DoSelf")
      .Field<&CircleChoosing::Sensitive>("Sensitive")
      .Field<&CircleChoosing::ColorSensitive>("ColorSensitive")
      .Field<&CircleChoosing::ScaleSensitive>("ScaleSensitive")
      .Field<&CircleChoosing::FirstIndex>("FirstIndex")
      .Field<&CircleChoosing::Force>("Force")
      .Field<&CircleChoosing::MaxView>("MaxView")
      .Field<&CircleChoosing::GridSize>("GridSize")
      .Field<&CircleChoosing::GridMax>("GridMax")
      .Field<&CircleChoosing::GridMin>("GridMin")
      .Field<&CircleChoosing::FixedYPoints>("FixedYPoints")
      .Property<&ChooserGrids<CircleChoosing>>("Grids")
      .Method<&CallPointerHandler<CircleChoosing, &CircleChoosing::OnBeginDrag>>("OnBeginDrag")
      .Method<&CallPointerHandler<CircleChoosing, &CircleChoosing::OnDrag>>("OnDrag")
      .Method<&CallPointerHandler<CircleChoosing, &CircleChoosing::OnEndDrag>>("OnEndDrag");
  // Close to the binding above but not interchangeable with it: SetReset and the OnMove event
  // exist for scripts only here, DoSelf and FixedYPoints only there. A script written for both
  // choosers has to keep to the shared names. The Grids getter is a separate instance of the same
  // template, so a change to ChooserGrid reaches both classes.
  lua::Class<CircleChoosingVertical>("YarvGame.UI.CircleChoosingVertical")
      .Method<&CircleChoosingVertical::Init>("Init")
      .Method<&CircleChoosingVertical::SetReset>("SetReset")
      .Method<&CircleChoosingVertical::PushChild>("PushChild")
      .Method<&CircleChoosingVertical::StarEffect>("StarEffect")
      .Method<&CircleChoosingVertical::ClearChild>("ClearChild")
      .Field<&CircleChoosingVertical::Sensitive>("Sensitive")
      .Field<&CircleChoosingVertical::ColorSensitive>("ColorSensitive")
      .Field<&CircleChoosingVertical::ScaleSensitive>("ScaleSensitive")
      .Field<&CircleChoosingVertical::FirstIndex>("FirstIndex")
      .Field<&CircleChoosingVertical::Force>("Force")
      .Field<&CircleChoosingVertical::MaxView>("MaxView")
      .Field<&CircleChoosingVertical::GridSize>("GridSize")
      .Field<&CircleChoosingVertical::GridMax>("GridMax")
      .Field<&CircleChoosingVertical::GridMin>("GridMin")
      .Property<&ChooserGrids<CircleChoosingVertical>>("Grids")
      .Event<&CircleChoosingVertical::OnMove>("OnMove")
      .Method<&CallPointerHandler<CircleChoosingVertical, &CircleChoosingVertical::OnBeginDrag>>("OnBeginDrag")
      .Method<&CallPointerHandler<CircleChoosingVertical, &CircleChoosingVertical::OnDrag>>("OnDrag")
      .Method<&CallPointerHandler<CircleChoosingVertical, &CircleChoosingVertical::OnEndDrag>>("OnEndDrag");
  // Param is the one member scripts reach on this type.
  lua::Class<CircleChoosingItem>("YarvGame.UI.CircleChoosingItem").Field<&CircleChoosingItem::Param>("Param");
  // Unlike the choosers above, this class exposes neither its children nor its drag handlers;
  // scripts fill it, empty it and select by index through the methods, and tune it through the
  // fields.
  lua::Class<NewCircleScroll>("YarvGame.UI.NewCircleScroll")
      .Method<&NewCircleScroll::Init>("Init")
      .Method<&NewCircleScroll::AddChild>("AddChild")
      .Method<&NewCircleScroll::ClearChilds>("ClearChilds")
      .Method<&NewCircleScroll::PresetChilds>("PresetChilds")
      .Method<&NewCircleScroll::SetIndex>("SetIndex")
      .Field<&NewCircleScroll::Radius>("Radius")
      .Field<&NewCircleScroll::MaxScale>("MaxScale")
      .Field<&NewCircleScroll::MinScale>("MinScale")
      .Field<&NewCircleScroll::MaxAlpha>("MaxAlpha")
      .Field<&NewCircleScroll::MinAlpha>("MinAlpha")
      .Field<&NewCircleScroll::Sensitive>("Sensitive")
      .Field<&NewCircleScroll::CorrectSpeed>("CorrectSpeed")
      .Field<&NewCircleScroll::SpacedWithRadian>("SpacedWithRadian")
      .Field<&NewCircleScroll::Radian>("Radian");
  // Init is the only method bound, so a script cannot add or remove children through this class;
  // the rest is settings.
  lua::Class<NewCircleRadianScroll>("YarvGame.UI.NewCircleRadianScroll")
      .Method<&NewCircleRadianScroll::Init>("Init")
      .Field<&NewCircleRadianScroll::Radius>("Radius")
      .Field<&NewCircleRadianScroll::PlaneAngle>("PlaneAngle")
      .Field<&NewCircleRadianScroll::PerAngle>("PerAngle")
      .Field<&NewCircleRadianScroll::Space>("Space")
      .Field<&NewCircleRadianScroll::CorrectSpeed>("CorrectSpeed")
      .Field<&NewCircleRadianScroll::Vertical>("Vertical")
      .Field<&NewCircleRadianScroll::ChildSize>("ChildSize");
  // InitLayout and Init are two separate members under two script names, so neither can stand in
  // for the other in a script.
  lua::Class<NewCircleLayoutController>("YarvGame.UI.NewCircleLayoutController")
      .Method<&NewCircleLayoutController::InitLayout>("InitLayout")
      .Method<&NewCircleLayoutController::Init>("Init")
      .Method<&NewCircleLayoutController::UpdateCircleLayout>("UpdateCircleLayout")
      .Field<&NewCircleLayoutController::mCircleRadius>("mCircleRadius")
      .Field<&NewCircleLayoutController::mPointNumAtCircle>("mPointNumAtCircle")
      .Field<&NewCircleLayoutController::mTagetControllerTrans>("mTagetControllerTrans");
  // The two callbacks are bound with Event, not Field, so they follow the delegate rule at the top
  // of the file. The drag handlers go through CallPointerHandler, which is given both the class
  // and the handler; a copied line must have both changed, or the name would lead to another
  // class's handler.
  lua::Class<NewScrollSelect>("YarvGame.UI.NewScrollSelect")
      .Method<&NewScrollSelect::Init>("Init")
      .Method<&NewScrollSelect::SetIndex>("SetIndex")
      .Method<&NewScrollSelect::InitData>("InitData")
      .Method<&NewScrollSelect::Left>("Left")
      .Method<&NewScrollSelect::Right>("Right")
      .Method<&NewScrollSelect::CheckBoundaryPos>("CheckBoundaryPos")
      .Field<&NewScrollSelect::mSpacing>("mSpacing")
      .Field<&NewScrollSelect::mIsDrag>("mIsDrag")
      .Field<&NewScrollSelect::mIsLerp>("mIsLerp")
      .Field<&NewScrollSelect::mLocalScale>("mLocalScale")
      .Field<&NewScrollSelect::mMoveSpeed>("mMoveSpeed")
      .Event<&NewScrollSelect::CallBackItem>("CallBackItem")
      .Event<&NewScrollSelect::CallBackItemInfo>("CallBackItemInfo")
      .Method<&CallPointerHandler<NewScrollSelect, &NewScrollSelect::OnBeginDrag>>("OnBeginDrag")
      .Method<&CallPointerHandler<NewScrollSelect, &NewScrollSelect::OnDrag>>("OnDrag")
      .Method<&CallPointerHandler<NewScrollSelect, &NewScrollSelect::OnEndDrag>>("OnEndDrag");
  // mNewScrollSelect is bound as a field, so scripts can reach the linked selector from here and
  // use the members bound for it above.
  lua::Class<NewSeepScrollDraEvent>("YarvGame.UI.NewSeepScrollDraEvent")
      .Method<&NewSeepScrollDraEvent::OnFingerSlidingDir>("OnFingerSlidingDir")
      .Field<&NewSeepScrollDraEvent::mNewScrollSelect>("mNewScrollSelect")
      .Field<&NewSeepScrollDraEvent::mFingerType>("mFingerType");
  // Fields only: scripts read and write the entry's data, and its behaviour stays with the C++
  // side.
  lua::Class<NewScrollSelectItem>("YarvGame.UI.NewScrollSelectItem")
      .Field<&NewScrollSelectItem::mItem>("mItem")
      .Field<&NewScrollSelectItem::mIndex>("mIndex");
  // Spin and Finish are private and not bound, so a script starts the wheel by clearing isEnd, and
  // the next OnUpdate picks that up. The target and timing fields must be set by then: an
  // endItemID changed from 2 to 4 during a spin still stops at 2. Scripts should leave isMoving
  // alone, since clearing it while isEnd is false makes OnUpdate build another sequence. Reset
  // writes the three flags and does not turn the wheel; SetCurShow does that.
  lua::Class<AutoRoundCircle>("YarvGame.UI.AutoRoundCircle")
      .Method<&AutoRoundCircle::Reset>("Reset")
      .Method<&AutoRoundCircle::SetCurShow>("SetCurShow")
      .Field<&AutoRoundCircle::delayTime>("delayTime")
      .Field<&AutoRoundCircle::endItemID>("endItemID")
      .Field<&AutoRoundCircle::isEnd>("isEnd")
      .Field<&AutoRoundCircle::m_MoveDirection>("m_MoveDirection")
      .Field<&AutoRoundCircle::stepLenth>("stepLenth")
      .Field<&AutoRoundCircle::isSend>("isSend")
      .Field<&AutoRoundCircle::_type>("_type")
      .Field<&AutoRoundCircle::isMoving>("isMoving")
      .Field<&AutoRoundCircle::m_StepTime>("m_StepTime");
  // The lists and the dictionary are bound straight as fields, with no converting getter like
  // ChooserGrids, so their element types must themselves be types the script layer can carry.
  // Besides the three drag handlers, pointer down and up are bound too, so a script that forwards
  // touches to this scroll has five handlers to pass on.
  lua::Class<NewGuildLineupScroll>("YarvGame.UI.NewGuildLineupScroll")
      .Method<&NewGuildLineupScroll::InitData>("InitData")
      .Method<&NewGuildLineupScroll::SendMessage>("SendMessage")
      .Method<&NewGuildLineupScroll::RefreshItemPos>("RefreshItemPos")
      .Method<&NewGuildLineupScroll::SetScrollEnable>("SetScrollEnable")
      .Method<&NewGuildLineupScroll::VectorAngle>("VectorAngle")
      .Field<&NewGuildLineupScroll::mSpacing>("mSpacing")
      .Field<&NewGuildLineupScroll::mLerpSpeed>("mLerpSpeed")
      .Field<&NewGuildLineupScroll::mDis>("mDis")
      .Field<&NewGuildLineupScroll::mLocalScale>("mLocalScale")
      .Field<&NewGuildLineupScroll::mSelectedIndex>("mSelectedIndex")
      .Field<&NewGuildLineupScroll::mIsDrag>("mIsDrag")
      .Field<&NewGuildLineupScroll::mIsLerp>("mIsLerp")
      .Field<&NewGuildLineupScroll::mInit>("mInit")
      .Field<&NewGuildLineupScroll::mSelectableList>("mSelectableList")
      .Field<&NewGuildLineupScroll::mSelectScrollList>("mSelectScrollList")
      .Field<&NewGuildLineupScroll::mItemDic>("mItemDic")
      .Field<&NewGuildLineupScroll::mOrignPos>("mOrignPos")
      .Field<&NewGuildLineupScroll::mBeginPos>("mBeginPos")
      .Event<&NewGuildLineupScroll::CallBackItemInfo>("CallBackItemInfo")
      .Method<&CallPointerHandler<NewGuildLineupScroll, &NewGuildLineupScroll::OnBeginDrag>>("OnBeginDrag")
      .Method<&CallPointerHandler<NewGuildLineupScroll, &NewGuildLineupScroll::OnDrag>>("OnDrag")
      .Method<&CallPointerHandler<NewGuildLineupScroll, &NewGuildLineupScroll::OnEndDrag>>("OnEndDrag")
      .Method<&CallPointerHandler<NewGuildLineupScroll, &NewGuildLineupScroll::OnPointerDown>>("OnPointerDown")
      .Method<&CallPointerHandler<NewGuildLineupScroll, &NewGuildLineupScroll::OnPointerUp>>("OnPointerUp");
  // Has the same shape as NewSeepScrollDraEvent, with a linked scroll, a finger type and
  // OnFingerSlidingDir, but here the drag handlers are bound as well, so scripts can forward drags
  // to it.
  lua::Class<NewGuildConflictScrollRect>("YarvGame.UI.NewGuildConflictScrollRect")
      .Method<&NewGuildConflictScrollRect::OnFingerSlidingDir>("OnFingerSlidingDir")
      .Field<&NewGuildConflictScrollRect::mScrollRect>("mScrollRect")
      .Field<&NewGuildConflictScrollRect::mFingerType>("mFingerType")
      .Method<&CallPointerHandler<NewGuildConflictScrollRect, &NewGuildConflictScrollRect::OnBeginDrag>>("OnBeginDrag")
      .Method<&CallPointerHandler<NewGuildConflictScrollRect, &NewGuildConflictScrollRect::OnDrag>>("OnDrag")
      .Method<&CallPointerHandler<NewGuildConflictScrollRect, &NewGuildConflictScrollRect::OnEndDrag>>("OnEndDrag");
});

}  // namespace
}  // namespace yarv::YarvGame::UI
