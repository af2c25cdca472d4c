/*
 * Drives one homeland building in the scene: it wraps a shared data record, moves it through its
 * states and tells a view object about each change by named messages. A record normally goes from
 * BS_PLACING through BS_IN_PROGRESS and BS_READY to BS_BUILT, with BS_MOVING as a side step.
 * Routines started under this component count down the build and the periodic output. They read
 * the current record again after each wait, so replacing it affects routines already running.
 * Without a record, getters return neutral values and setters leave the record part out.
 */
#include "social/homeland/scene/Building.h"

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/JavaBridge.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(Building);

namespace {

using Activity = Homeland::BuildingActivity;
using State = Homeland::BuildingState;

// Shape returns a reference, so the empty case needs a vector that outlives the call; a temporary
// would dangle.
const std::vector<Homeland::GridPosition>& NoShape() {
  static const std::vector<Homeland::GridPosition> none;
  return none;
}

}  // namespace

// --- grid object and properties ---

const std::vector<Homeland::GridPosition>& Building::Shape() const {
  YARV_HOTFIX_AS(const std::vector<GridPosition>&, "Building.Shape", this);
  return mData ? mData->GetShape() : NoShape();
}

Homeland::GridPosition Building::Position() const {
  YARV_HOTFIX("Building.Position", this);
  // The cell (-1, -1) stands for "not placed" and is returned both without a record and for a
  // record without a cell.
  return mData && mData->Position() ? *mData->Position() : GridPosition(-1, -1);
}

void Building::SetPosition(GridPosition position) {
  YARV_HOTFIX_VOID("Building.SetPosition", this, position);
  if (mData) mData->SetPosition(position);
  // The move position follows every real placement, so a later move starts from the building's own
  // cell. It is set even when there is no record.
  mMovePosition = position;
}

// Returns a reference to the member, so it follows later record changes; copy the pointer to keep
// hold of the present record.
const Building::Record& Building::Data() const {
  YARV_HOTFIX_AS(const Record&, "Building.Data", this);
  return mData;
}

// Swaps the record only. Routines, activities and the view are left alone; UpdateBuildingData can
// restart them as well.
void Building::SetData(Record data) {
  YARV_HOTFIX_VOID("Building.SetData", this, data);
  mData = std::move(data);
}

std::string Building::UUID() const {
  YARV_HOTFIX_AS(std::string, "Building.UUID", this);
  return mData ? mData->BuildingUUID() : std::string();
}

int32_t Building::BuildingTypeUID() const {
  YARV_HOTFIX("Building.BuildingTypeUID", this);
  return mData ? mData->BuildingTypeUID() : 0;
}

bool Building::IsObstacle() const {
  YARV_HOTFIX("Building.IsObstacle", this);
  return mData && mData->IsObstacle();
}

int32_t Building::BuildingTypeInfo() const {
  YARV_HOTFIX("Building.BuildingTypeInfo", this);
  return mData ? static_cast<int32_t>(mData->BuildingTypeInfo()) : 0;
}

Building::TypeRow Building::BuildingTypeData() const {
  YARV_HOTFIX_AS(TypeRow, "Building.BuildingTypeData", this);
  return mData ? mData->BuildingTypeData() : nullptr;
}

Homeland::BuildingState Building::State() const {
  YARV_HOTFIX("Building.State", this);
  // Before :: the name State means the enum alias, because that lookup ignores functions; on its
  // own inside a member it means this method. That is why variables of this type are declared with
  // the full name Homeland::BuildingState.
  return mData ? mData->State() : State::BS_UnKnown;
}

void Building::SetState(Homeland::BuildingState state) {
  YARV_HOTFIX_VOID("Building.SetState", this, state);
  if (mData) mData->SetState(state);
}

Homeland::GridPosition Building::MovePosition() const {
  YARV_HOTFIX("Building.MovePosition", this);
  return mMovePosition;
}

void Building::SetMovePosition(GridPosition position) {
  YARV_HOTFIX_VOID("Building.SetMovePosition", this, position);
  // Leaves the record's cell untouched, which is what lets ResetPosition put the view back after a
  // move.
  mMovePosition = position;
}

Building::ActivityPtr Building::CurrentActivity() const {
  YARV_HOTFIX_AS(ActivityPtr, "Building.CurrentActivity", this);
  return mData ? mData->CurrentActivity() : nullptr;
}

void Building::SetCurrentActivity(ActivityPtr activity) {
  YARV_HOTFIX_VOID("Building.SetCurrentActivity", this, activity);
  if (mData) mData->SetCurrentActivity(std::move(activity));
}

Building::ActivityPtr Building::AutoActivity() const {
  YARV_HOTFIX_AS(ActivityPtr, "Building.AutoActivity", this);
  return mData ? mData->AutoActivity() : nullptr;
}

void Building::SetAutoActivity(ActivityPtr activity) {
  YARV_HOTFIX_VOID("Building.SetAutoActivity", this, activity);
  if (mData) mData->SetAutoActivity(std::move(activity));
}

Building::ActivityPtr Building::CompletedActivity() const {
  YARV_HOTFIX_AS(ActivityPtr, "Building.CompletedActivity", this);
  return mData ? mData->CompletedActivity() : nullptr;
}

void Building::SetCompletedActivity(ActivityPtr activity) {
  YARV_HOTFIX_VOID("Building.SetCompletedActivity", this, activity);
  if (mData) mData->SetCompletedActivity(std::move(activity));
}

int32_t Building::StoredResourcesTimesNum() const {
  YARV_HOTFIX("Building.StoredResourcesTimesNum", this);
  return mData ? mData->StoredResourcesTimesNum() : 0;
}

void Building::SetStoredResourcesTimesNum(int32_t count) {
  YARV_HOTFIX_VOID("Building.SetStoredResourcesTimesNum", this, count);
  if (mData) mData->SetStoredResourcesTimesNum(count);
}

bool Building::IsActivityInProgress() const {
  YARV_HOTFIX("Building.IsActivityInProgress", this);
  // A finished activity that is still held counts as in progress too, until Acknowledge or
  // ClearActivities removes it.
  return CurrentActivity() || CompletedActivity();
}

bool Building::IsNeedOutputReward() const {
  YARV_HOTFIX("Building.IsNeedOutputReward", this);
  const TypeRow row = BuildingTypeData();
  // Three things are needed for output: a type row, a non-empty Output and a positive
  // MaxOutputNumber. The methods below rely on this test for a non-null row.
  return row && !row->Output.empty() && row->MaxOutputNumber > 0;
}

bool Building::IsStoreFull() const {
  YARV_HOTFIX("Building.IsStoreFull", this);
  return IsNeedOutputReward() && StoredResourcesTimesNum() >= BuildingTypeData()->MaxOutputNumber;
}

bool Building::IsShowOutputState() const {
  YARV_HOTFIX("Building.IsShowOutputState", this);
  // The division is on integers: with a MaxOutputNumber of 5 the output state shows from 2 stored
  // rounds on, while IsStoreFull waits for 5.
  return IsNeedOutputReward() && StoredResourcesTimesNum() >= BuildingTypeData()->MaxOutputNumber / 2;
}

bool Building::IsCurCanSpeedUpProduce() const {
  YARV_HOTFIX("Building.IsCurCanSpeedUpProduce", this);
  // mData can be used without a check here because IsNeedOutputReward is false when there is no
  // record.
  return IsNeedOutputReward() && !mData->IsCurSpeedUpState();
}

// --- operations ---

void Building::Send(const std::string& method, const std::any& value) {
  YARV_HOTFIX_VOID("Building.Send", this, method);
  // Messages are dropped while there is no view, so view has to be assigned before the first
  // message that matters. A std::any must be read back as exactly the type put in, so changing an
  // argument's type here means changing its receiver.
  if (engine::SceneObject* target = view.get()) engine::SendMessage(*target, method, value);
}

void Building::StartRoutine(engine::Routine routine) {
  YARV_HOTFIX_VOID("Building.StartRoutine", this);
  // Routines are filed under this component, which lets StopRoutines end all of them at once, a
  // pending DoInit included. Without a scene object the routine is not started.
  if (Object()) Object()->GetEngine().Routines().Start(this, std::move(routine));
}

void Building::StopRoutines() {
  YARV_HOTFIX_VOID("Building.StopRoutines", this);
  if (Object()) Object()->GetEngine().Routines().StopAll(this);
}

void Building::ClearActivities() {
  YARV_HOTFIX_VOID("Building.ClearActivities", this);
  SetCurrentActivity(nullptr);
  SetAutoActivity(nullptr);
  SetCompletedActivity(nullptr);
}

void Building::Init(const TypeRow& row, engine::Vec3 groundPosition) {
  YARV_HOTFIX_VOID("Building.Init_Placing", this, row, groundPosition);
  DoInitByDataTemplate(row);
  // The view gets a ground position and the record no cell, so Position still returns (-1, -1)
  // until the building is given one.
  Send("UI_CreateBuildingInitPosition", std::any(groundPosition));
}

void Building::Init(const TypeRow& row, GridPosition position) {
  YARV_HOTFIX_VOID("Building.Init_Cell", this, row, position);
  DoInitByDataTemplate(row);
  // Has to follow DoInitByDataTemplate, which creates the record; before it, the cell would reach
  // only the move position or an older record.
  SetPosition(position);
  Send("SetPosition", std::any(Position()));
}

void Building::Init(Record data) {
  YARV_HOTFIX_VOID("Building.Init", this, data);
  // The record is taken over by the routine's first step, not by this call itself.
  StartRoutine(DoInit(std::move(data)));
}

void Building::DoInitByDataTemplate(const TypeRow& row) {
  YARV_HOTFIX_VOID("Building.DoInitByDataTemplate", this, row);
  // The order matters: SetState and ClearActivities act on the record, so it is made first, and
  // view is set before UI_Init because Send drops messages without it.
  mData = std::make_shared<Homeland::BuildingData>(row);
  SetState(State::BS_PLACING);
  ClearActivities();
  view = CachedGameObject();
  Send("UI_Init", std::any(this));
}

void Building::UpdateBuildingData(Record dataInfo, bool redetectBuildingState) {
  YARV_HOTFIX_VOID("Building.UpdateBuildingData", this, dataInfo, redetectBuildingState);
  mData = std::move(dataInfo);
  // Without redetection the running routines carry on with the new record. A build countdown
  // already running keeps its old end time, since that was read when its activity was made.
  if (!redetectBuildingState) return;
  // The old routines are stopped first; otherwise a second build or output loop would run beside
  // them.
  StopRoutines();
  ClearActivities();
  StartActivityOfState();
}

void Building::UpgradeBuildingOrCancle(Record data) {
  YARV_HOTFIX_VOID("Building.UpgradeBuildingOrCancle", this, data);
  StopRoutines();
  // Clears the activities of the old record; the new one only comes in with Init below.
  ClearActivities();
  Send("UI_Upgrade");
  Init(std::move(data));
}

void Building::Place() {
  YARV_HOTFIX_VOID("Building.Place", this);
  // The state is set before the routine starts, because BuildActivitySteps ends early in any state
  // other than BS_IN_PROGRESS.
  SetState(State::BS_IN_PROGRESS);
  StartRoutine(BuildActivity());
}

void Building::Acknowledge() {
  YARV_HOTFIX_VOID("Building.Acknowledge", this);
  Send("UI_AcknowledgeActivity");
  SetState(State::BS_BUILT);
  Send("UI_UpdateState");
  StartAutomaticActivity();
  // Clearing the current activity also ends a build countdown that is still waiting: on its next
  // wake it finds none and stops without calling CompleteBuild, so the state stays BS_BUILT.
  SetCurrentActivity(nullptr);
  SetCompletedActivity(nullptr);
}

void Building::SpeedUp() { YARV_HOTFIX_VOID("Building.SpeedUp", this); }

void Building::Collect() { YARV_HOTFIX_VOID("Building.Collect", this); }

void Building::ResetPosition() {
  YARV_HOTFIX_VOID("Building.ResetPosition", this);
  // Sends the cell held in the record, which SetMovePosition never changes.
  Send("SetPosition", std::any(Position()));
}

void Building::StartMoving() {
  YARV_HOTFIX_VOID("Building.StartMoving", this);
  SetState(State::BS_MOVING);
  Send("UI_UpdateState");
}

void Building::FinishMoving() {
  YARV_HOTFIX_VOID("Building.FinishMoving", this);
  // Sets BS_BUILT whatever the state was before the move started.
  SetState(State::BS_BUILT);
  Send("UI_UpdateState");
}

void Building::CompleteBuild() {
  YARV_HOTFIX_VOID("Building.CompleteBuild", this);
  SetState(State::BS_READY);
  Send("UI_UpdateState");
}

void Building::StartAutomaticActivity() {
  YARV_HOTFIX_VOID("Building.StartAutomaticActivity", this);
  const TypeRow row = BuildingTypeData();
  if (!row || row->MaxOutputNumber <= 0) return;
  // The interval is a divisor in AutomaticActivitySteps, so zero must not get through. A type with
  // no MaxOutputNumber is a normal case and returns above without a log entry.
  if (row->OutputInterval <= 0) {
    LogUtils::LogErrorFormat("Building type {0} has an OutputInterval of {1}; no output routine", row->ID,
                             row->OutputInterval);
    return;
  }
  StartRoutine(AutomaticActivity());
}

void Building::StartActivityOfState() {
  YARV_HOTFIX_VOID("Building.StartActivityOfState", this);
  const Homeland::BuildingState state = State();
  // A ready building takes this path too: the routine only refreshes the view and ends. In the
  // other states output starts unless the building is an obstacle; with no record the missing type
  // row stops it.
  if (state == State::BS_IN_PROGRESS || state == State::BS_READY)
    StartRoutine(BuildActivity());
  else if (!IsObstacle())
    StartAutomaticActivity();
}

// --- routines ---

engine::Routine Building::DoInit(Record data) {
  YARV_HOTFIX_AS(engine::Routine, "Building.DoInit", this, data);
  // A function containing co_yield may not use a plain return, so the steps are a separate
  // coroutine and this ordinary function hands back its routine. BuildActivity and
  // AutomaticActivity are split the same way.
  return DoInitSteps(std::move(data));
}

engine::Routine Building::BuildActivity() {
  YARV_HOTFIX_AS(engine::Routine, "Building.BuildActivity", this);
  return BuildActivitySteps();
}

engine::Routine Building::AutomaticActivity() {
  YARV_HOTFIX_AS(engine::Routine, "Building.AutomaticActivity", this);
  return AutomaticActivitySteps();
}

// The record is taken by value so that it lives in the coroutine frame across the waits; a
// reference could dangle.
engine::Routine Building::DoInitSteps(Record data) {
  mData = std::move(data);
  co_yield engine::Wait();
  view = CachedGameObject();
  Send("UI_Init", std::any(this));
  Send("SetPosition", std::any(Position()));
  Send("UI_UpdateState");
  co_yield engine::Wait();
  StartActivityOfState();
}

engine::Routine Building::BuildActivitySteps() {
  co_yield engine::Wait();
  Send("UI_UpdateState");
  if (State() != State::BS_IN_PROGRESS) {
    SetCurrentActivity(nullptr);
    co_return;
  }
  const TypeRow row = BuildingTypeData();
  auto activity = std::make_shared<Activity>(Activity::ActivityType::ATT_Build, row ? row->BuildTime : 0,
                                             mData ? mData->CompleteTime() : 0);
  SetCurrentActivity(activity);
  Send("UI_StartActivity", std::any(activity));
  while (true) {
    ActivityPtr current = CurrentActivity();
    // A missing activity means something else ended the build, for example Acknowledge or
    // ClearActivities. Progress is checked once a second, so completion can be noticed up to about
    // a second late.
    if (!current || current->PercentageComplete() >= 1.0f) break;
    Send("UI_UpdateProgress", std::any(current));
    co_yield engine::WaitForSeconds{1.0f};
  }
  // Only a countdown that ran to its end still has its activity here, so only that case moves on
  // to BS_READY.
  if (CurrentActivity()) {
    SetCurrentActivity(nullptr);
    CompleteBuild();
  }
}

engine::Routine Building::AutomaticActivitySteps() {
  if (!IsNeedOutputReward()) co_return;
  while (true) {
    if (mData) mData->UpdateOutputInfo();
    Send("UI_UpdateWarehouse");
    // A full store ends the loop, and nothing here restarts it; StartAutomaticActivity has to be
    // called again for output to go on.
    if (IsStoreFull()) {
      SetAutoActivity(nullptr);
      Send("UI_StoreFull");
      co_return;
    }
    const TypeRow row = BuildingTypeData();
    const int32_t interval = row ? row->OutputInterval : 0;
    // Checked again on each round because the record, and with it the type row, can be replaced
    // during a wait.
    if (interval <= 0) co_return;
    const int64_t now = HomelandNow();
    const int64_t elapsed = now - (mData ? mData->LastGainTime() : 0);
    // Waits for the next whole interval since the last gain. With an interval of 600 and 1500
    // seconds elapsed, 1500 % 600 is 300, so 300 remain; at exactly 1200 the wait is a full 600,
    // never zero.
    const int64_t remaining = interval - (elapsed % interval);
    SetAutoActivity(std::make_shared<Activity>(Activity::ActivityType::ATT_AutoMatic, interval,
                                               static_cast<int32_t>(now + remaining)));
    co_yield engine::WaitForSeconds{static_cast<float>(remaining)};
  }
}

}  // namespace yarv
