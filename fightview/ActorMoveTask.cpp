// The actor move task and its curves.
#include "fightview/ActorTasks.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "assets/CommonEffectManager.h"
#include "assets/TemplateComponents.h"
#include "containers/MathLib.h"
#include "core/HotFix.h"
#include "engine/CurveKeys.h"
#include "engine/Engine.h"
#include "engine/Rotation.h"
#include "engine/TemplateRef.h"
#include "fightview/HeroBattleController.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(ActorMoveTask);

namespace {
constexpr engine::Vec3 kForward{0, 0, 1};

float Distance(engine::Vec3 a, engine::Vec3 b) { return (a - b).Magnitude(); }

// The interpolation parameter of `t` between two times, clamped to [0, 1]. Two equal times give
// 0 before them, 1 after them and not-a-number exactly at them.
float SegmentParameter(float t, float from, float to) {
  if (to == from) {
    if (t < from) return 0;
    if (t > from) return 1;
    return std::numeric_limits<float>::quiet_NaN();
  }
  return std::clamp((t - from) / (to - from), 0.0f, 1.0f);
}
}  // namespace

// ---- ActorMoveTask ----

void ActorMoveTask::Awake() {
  YARV_HOTFIX_VOID("ActorMoveTask.Awake", this);
  ActorAnimationTask::Awake();
  engine::SceneObject* obj = Object();
  if (!obj) return;
  auto* box = obj->GetComponent<engine::Collider>();
  // A collider already on the object keeps its own shape and size here; a box is added only when
  // the build-transparent option wants one and none exists.
  if (!box && m_useBuildTransparent) {
    box = obj->AddComponent<engine::Collider>();
    box->shape = engine::Collider::Shape::Box;
    box->size = ms_baseTriggerSize;
  }
  m_viewCheckCollider = box;
  // The collider, found or added, stays disabled and solid until Enter switches it to a trigger
  // for the duration of the move.
  if (box) {
    box->SetEnabled(false);
    box->isTrigger = false;
  }
}

// Before the move starts, every call works the value out again, so changes to path, speed or time
// take effect; once m_startMove is set the stored value is answered and the duration cannot shift
// mid-move. ByTime and FixedTime use moveTime, other types divide length by speed: a length of 12
// at speed 4 lasts 3.
float ActorMoveTask::lifeTime() {
  YARV_HOTFIX("ActorMoveTask.lifeTime", this);
  if (m_startMove) return m_runTimeLifeTime;
  float life = moveTime;
  if (moveType != MoveType::ByTime && moveType != MoveType::FixedTime) {
    CaculateLength();
    // A zero length or speed is a path without duration.
    life = moveSpeed != 0 ? _approximateLength / moveSpeed : 0;
  }
  m_runTimeLifeTime = life;
  return life;
}

bool ActorMoveTask::Enter() {
  YARV_HOTFIX("ActorMoveTask.Enter", this);
  if (!ActorAnimationTask::Enter()) return false;
  // Must run before m_startMove is set, because from then on lifeTime() just hands back the stored
  // value without measuring.
  m_runTimeLifeTime = lifeTime();
  m_startMove = true;
  _outOfControlTime = outOfControlTime;
  Game::Creature* actor = mainActor();
  // The main actor is moved when it has a scene object; otherwise the task's own object moves, and
  // SetSelfPos has nothing to copy.
  moveTag = actor && actor->Object() ? actor->Object()->GetTransform() : Object()->GetTransform();
  m_runTimePathNodes.reset();
  // The override is written to a copy, so pathNodes keeps its first position for the next run. The
  // mover's position is converted back to node space because nodes pass through
  // GetRelativePosition when they are read.
  if (UseActorCurPosOverrideNode0 && !pathNodes.empty()) {
    m_runTimePathNodes = pathNodes;
    (*m_runTimePathNodes)[0].position = InverseRelativePosition(moveTag->Position());
  }
  const auto& nodes = runTimePathNodes();
  // The mover goes to the first node before SetSelfPos copies its position; in the other order the
  // task's object would stay at the old place until the first execute.
  if (!nodes.empty()) moveTag->SetPosition(GetRelativePosition(nodes.front().position));
  SetSelfPos();
  if (m_useBuildTransparent && m_viewCheckCollider) {
    m_viewCheckCollider->SetEnabled(true);
    m_viewCheckCollider->isTrigger = true;
    // The body is kept in m_body so that Exit can destroy it, and the null check avoids adding a
    // second one.
    if (!m_body) m_body = Object()->AddComponent<engine::Rigidbody>();
  }
  return true;
}

TaskState ActorMoveTask::InternalExecute(float deltaTime) {
  YARV_HOTFIX("ActorMoveTask.InternalExecute", this, deltaTime);
  UpdateAnimator(deltaTime);
  _outOfControlTime -= deltaTime;
  // When the countdown reaches zero the path is frozen at its present place, once per run because
  // m_noControlCurve is then set. With outOfControlTime 1 and steps of 0.25 this happens on the
  // fourth call; with 0 it happens on the first.
  if (_outOfControlTime <= 0 && !m_noControlCurve) InitNoControlCurveInfo();
  engine::Transform* mover = moveTag.get();
  if (!mover) return taskState();
  const engine::Vec3 oldPos = mover->Position();
  engine::Vec3 newPos = oldPos;
  if (pathWalkType == PathWalkType::Stright) {
    newPos = EvaluatePosByNode(ElapsedTime());
  } else if (pathWalkType == PathWalkType::Curve) {
    // The frozen curve was built from converted positions, so converting its result again would
    // apply the reference twice. Before the freeze the conversion is done on each step, so the
    // path follows its reference.
    newPos = m_noControlCurve ? m_noControlCurve->Evaluate(ElapsedTime())
                              : GetRelativePosition(animationCurveData.Evaluate(ElapsedTime()));
  }
  if (MathLib::IsInValid(newPos)) SetPosAndView(oldPos, newPos);
  SetSelfPos();
  return taskState();
}

void ActorMoveTask::Exit() {
  YARV_HOTFIX_VOID("ActorMoveTask.Exit", this);
  ActorAnimationTask::Exit();
  // Lets lifeTime() measure again. The frozen curve and nodes below must go too: InternalExecute
  // freezes only when there is no curve, so a leftover one would steer the next run along the old
  // path.
  m_startMove = false;
  set_Target(engine::AnyRef());
  m_noControlCurve.reset();
  m_noControlPathNodes.reset();
  m_runTimePathNodes.reset();
  if (m_viewCheckCollider) m_viewCheckCollider->SetEnabled(false);
  if (engine::Rigidbody* body = m_body.get()) engine::Engine::Current().DestroyImmediate(body);
  // Cleared so that the next Enter adds a new body.
  m_body = nullptr;
}

bool ActorMoveTask::useBuildTransparent() const {
  YARV_HOTFIX("ActorMoveTask.useBuildTransparent", this);
  return m_useBuildTransparent;
}

void ActorMoveTask::set_useBuildTransparent(bool value) {
  YARV_HOTFIX_VOID("ActorMoveTask.set_useBuildTransparent", this, value);
  m_useBuildTransparent = value;
  // Switching the option off changes just the flag: a collider already added stays on the object,
  // and Enter leaves it disabled because it tests the flag as well.
  if (!value || !Object()) return;
  auto* box = Object()->GetComponent<engine::Collider>();
  if (!box) {
    box = Object()->AddComponent<engine::Collider>();
    box->shape = engine::Collider::Shape::Box;
    box->SetEnabled(false);
  }
  // Sets the size on a collider the object already had too, where Awake leaves such a collider's
  // size alone.
  box->size = ms_baseTriggerSize;
  m_viewCheckCollider = box;
}

ActorMoveTask::TangentMode ActorMoveTask::getAnimaMode() const {
  YARV_HOTFIX("ActorMoveTask.getAnimaMode", this);
  return pathWalkType == PathWalkType::Curve ? TangentMode::Auto : TangentMode::Flat;
}

// The result refers to a member, not a copy. Enter and Exit reset the run-time nodes, so do not
// hold the reference across them.
const std::vector<TimeLineKeyFrame>& ActorMoveTask::runTimePathNodes() const {
  YARV_HOTFIX_AS(const std::vector<TimeLineKeyFrame>&, "ActorMoveTask.runTimePathNodes", this);
  return m_runTimePathNodes ? *m_runTimePathNodes : pathNodes;
}

void ActorMoveTask::SetPosAndView(engine::Vec3 oldPos, engine::Vec3 newPos) {
  YARV_HOTFIX_VOID("ActorMoveTask.SetPosAndView", this, oldPos, newPos);
  engine::Transform* mover = moveTag.get();
  if (!mover) return;
  // Turning comes before moving: the look direction runs from the mover's current position to the
  // new one, and after SetPosition there would be no direction left. The inequality tests skip a
  // step that goes nowhere for the same reason.
  switch (directionType) {
    case DirectionType::Follow_Rotate:
      FollowRotate();
      break;
    case DirectionType::FollowPath_3D:
      if (newPos != mover->Position()) engine::Rotation::LookAt(mover, newPos);
      break;
    case DirectionType::FollowPath_2D: {
      // Keeping the mover's own height makes it turn about the vertical without tilting on slopes.
      // A purely vertical step leaves the rotation unchanged.
      const engine::Vec3 level{newPos.x, mover->Position().y, newPos.z};
      if (level != mover->Position()) engine::Rotation::LookAt(mover, level);
      break;
    }
    case DirectionType::None:
      break;
  }
  mover->SetPosition(newPos);
}

void ActorMoveTask::OnTriggerEnter(engine::Collider* other) {
  YARV_HOTFIX_VOID("ActorMoveTask.OnTriggerEnter", this, other);
  // Contacts that arrive after the task has ended are ignored, so a finished move hides no more
  // buildings.
  if (taskState() == TaskState::End || !other) return;
  if (!InternalModule::InterHelper::IsBuilding(engine::Ref<engine::Collider>(other))) return;
  CommonEffect::CommonEffectManager::Instance()->SetInvisiableBuilding(other->Object(), buildingHideTime);
}

void ActorMoveTask::SetSelfPos() {
  YARV_HOTFIX_VOID("ActorMoveTask.SetSelfPos", this);
  engine::Transform* mover = moveTag.get();
  if (!mover || !Object()) return;
  engine::Transform* self = Object()->GetTransform();
  if (mover == self) return;
  self->SetPosition(mover->Position());
  // Built from the forward direction alone, so the task's object faces the way the mover does but
  // does not take over its roll.
  self->SetRotation(engine::Quat::LookRotation(mover->Rotation() * kForward));
}

void ActorMoveTask::FollowRotate() {
  YARV_HOTFIX_VOID("ActorMoveTask.FollowRotate", this);
  engine::Transform* mover = moveTag.get();
  if (!mover) return;
  // The index comes from animationCurveData even when the frozen nodes are used; this works
  // because freezing copies the nodes in order. With nodes at times 0, 2 and 4 and 3 elapsed, i is
  // 2 and p is (3 - 2) / 2 = 0.5. After the last node i stays 2 and p is clamped to 1, which holds
  // the last rotation.
  const int i = animationCurveData.GetNextIndexViaTime(ElapsedTime());
  const bool frozen = m_noControlPathNodes.has_value();
  const auto& nodes = frozen ? *m_noControlPathNodes : runTimePathNodes();
  // Index 0 means the first key is still ahead or there is just one, so there is no pair to blend
  // and the rotation stays. The upper test covers a curve with more keys than the node list.
  if (i <= 0 || i >= static_cast<int>(nodes.size())) return;
  const TimeLineKeyFrame& a = nodes[static_cast<size_t>(i - 1)];
  const TimeLineKeyFrame& b = nodes[static_cast<size_t>(i)];
  // Two nodes at one time: the later one's rotation.
  const float span = b.timePoint - a.timePoint;
  const float p = span > 0 ? std::clamp((ElapsedTime() - a.timePoint) / span, 0.0f, 1.0f) : 1.0f;
  engine::Quat q = engine::Rotation::Slerp(engine::Quat::Euler(a.rotation), engine::Quat::Euler(b.rotation), p);
  // Frozen rotations were already converted by InitNoControlCurveInfo; the others are converted
  // after blending.
  if (!frozen) q = engine::Quat::Euler(GetRelativeEuler(q.EulerAngles()));
  mover->SetRotation(q);
}

// Walks straight lines between nodes. With nodes at times 1, 3 and 5, time 4 gives from 1, to 2
// and parameter 0.5, the midpoint of the last segment. At time 0 both indices are 0 and the
// parameter is 0, giving the first position; at time 6 both are 2, giving the last.
engine::Vec3 ActorMoveTask::EvaluatePosByNode(float elapsedTime) {
  YARV_HOTFIX("ActorMoveTask.EvaluatePosByNode", this, elapsedTime);
  const bool frozen = m_noControlPathNodes && !m_noControlPathNodes->empty();
  const auto& nodes = frozen ? *m_noControlPathNodes : runTimePathNodes();
  if (nodes.empty()) {
    // Without nodes the mover's own position is answered, so the step leaves it in place.
    if (moveTag) return moveTag->Position();
    return Object() ? Object()->GetTransform()->Position() : engine::Vec3{};
  }
  int from = -1;
  // Stops at the first node that lies later, so the nodes must be in ascending time order; one out
  // of order would hide those behind it.
  for (size_t i = 0; i < nodes.size() && nodes[i].timePoint <= elapsedTime; ++i) from = static_cast<int>(i);
  int to = 0;
  if (from < 0) {
    from = 0;
  } else {
    to = std::min(from + 1, static_cast<int>(nodes.size()) - 1);
  }
  const TimeLineKeyFrame& a = nodes[static_cast<size_t>(from)];
  const TimeLineKeyFrame& b = nodes[static_cast<size_t>(to)];
  const float p = SegmentParameter(elapsedTime, a.timePoint, b.timePoint);
  const engine::Vec3 pos = a.position + (b.position - a.position) * p;
  return frozen ? pos : GetRelativePosition(pos);
}

// Copies the nodes with position and rotation converted as the reference stands now. From here on
// the move no longer depends on that reference: straight walking and FollowRotate read the frozen
// nodes, curve walking reads the curve built from them.
void ActorMoveTask::InitNoControlCurveInfo() {
  YARV_HOTFIX_VOID("ActorMoveTask.InitNoControlCurveInfo", this);
  m_noControlCurve = std::make_shared<AnimationCurveData>();
  std::vector<TimeLineKeyFrame> frozen;
  for (const TimeLineKeyFrame& node : runTimePathNodes()) {
    TimeLineKeyFrame f = TimeLineKeyFrame::Copy(node);
    f.position = GetRelativePosition(node.position);
    f.rotation = GetRelativeEuler(node.rotation);
    frozen.push_back(f);
  }
  m_noControlPathNodes = std::move(frozen);
  // PushDatas copies the values into keys and keeps no pointer to the node list.
  m_noControlCurve->PushDatas(&*m_noControlPathNodes, getAnimaMode());
}

void ActorMoveTask::CaculateLength() {
  YARV_HOTFIX_VOID("ActorMoveTask.CaculateLength", this);
  _approximateLength = 0;
  if (pathWalkType == PathWalkType::Stright) {
    for (size_t i = 1; i < pathNodes.size(); ++i)
      _approximateLength += Distance(pathNodes[i - 1].position, pathNodes[i].position);
  } else if (pathWalkType == PathWalkType::Curve) {
    const int n = static_cast<int>(pathNodes.size());
    // The curve's length is the sum of short chords, so it comes out at or slightly below the true
    // length. The sample count grows with the path: 4 nodes give 4 * 4 + 200 = 216 chords.
    const int samples = n * n + 200;
    const float end = animationCurveData.lifeTime();
    engine::Vec3 last = animationCurveData.Evaluate(0);
    for (int i = 1; i <= samples; ++i) {
      const engine::Vec3 p = animationCurveData.Evaluate(end * static_cast<float>(i) / static_cast<float>(samples));
      _approximateLength += Distance(last, p);
      last = p;
    }
  }
  // A path without length gets an inverse of 0 instead of a division by zero.
  m_approximateLengthInv = _approximateLength > 0 ? 1.0f / _approximateLength : 0;
}

void ActorMoveTask::ApplyToAnimationCurve() {
  YARV_HOTFIX_VOID("ActorMoveTask.ApplyToAnimationCurve", this);
  animationCurveData.PushDatas(&pathNodes, getAnimaMode());
}

// Gives the nodes times that fit the move type, then rebuilds the curve from them. For straight
// nodes at x = 0, 3 and 10, ByTime with moveTime 5 gives a unit speed of 2 and times 0, 1.5 and 5;
// a speed-based move with moveSpeed 2 arrives at the same times. FixedTime keeps the nodes' own
// times.
void ActorMoveTask::CaculateRelativeAnimationCurve() {
  YARV_HOTFIX_VOID("ActorMoveTask.CaculateRelativeAnimationCurve", this);
  // CaculateLength samples the curve in Curve mode, so the curve has to be filled from the nodes
  // first.
  ApplyToAnimationCurve();
  CaculateLength();
  // Spreads the keys evenly over 0 to 1, so that each segment has its own interval to sample
  // below, whatever spacing the nodes' times had. These times are temporary; the last line of the
  // method replaces them.
  if (moveType != MoveType::FixedTime) animationCurveData.LinearNormalizedTime(getAnimaMode());
  std::vector<float> measure;
  if (pathWalkType == PathWalkType::Curve) {
    const int count = animationCurveData.Count();
    // measure[k] is the curve length from the first key to key k. The leading 0 is what
    // measure.back() starts from in the loop.
    if (count > 0) measure.push_back(0);
    for (int k = 1; k < count; ++k) {
      const engine::Vec3 p0 = *animationCurveData.GetValue(k - 1), p1 = *animationCurveData.GetValue(k);
      const float t0 = *animationCurveData.GetTime(k - 1), t1 = *animationCurveData.GetTime(k);
      const engine::Vec3 d = p0 - p1;
      // The number of chords grows with the squared distance between the keys, from 1 to 50: a
      // distance of 0.5 gives 0.25 / 0.1 = 2.5, cut to 2, and a distance of 3 would give 90, held
      // at 50.
      const int m = static_cast<int>(std::clamp(engine::Vec3::Dot(d, d) / 0.1f, 1.0f, 50.0f));
      float length = 0;
      engine::Vec3 last = p0;
      for (int j = 1; j <= m; ++j) {
        const engine::Vec3 p = animationCurveData.Evaluate(t0 + static_cast<float>(j) * (t1 - t0) / static_cast<float>(m));
        length += Distance(last, p);
        last = p;
      }
      measure.push_back(measure.back() + length);
    }
  }
  const bool straight = pathWalkType == PathWalkType::Stright;
  const size_t measureCount = straight ? pathNodes.size() : measure.size();
  auto between = [&](size_t a, size_t b) {
    return straight ? Distance(pathNodes[a].position, pathNodes[b].position) : std::fabs(measure[b] - measure[a]);
  };
  if (measureCount > 0 && moveType != MoveType::FixedTime) {
    const int last = static_cast<int>(measureCount) - 1;
    if (moveType == MoveType::ByTime) {
      SetTimeLinePointInfo(pathNodes, 0, 0);
      SetTimeLinePointInfo(pathNodes, static_cast<int>(pathNodes.size()) - 1, moveTime);
      const float unitSpeed = moveTime != 0 ? _approximateLength / moveTime : 0;
      float sum = 0;
      // Only inner nodes are summed; the ends were set to exactly 0 and moveTime, so rounding in
      // the sum cannot shift the arrival. With moveTime 0 the unit speed is 0 and the inner nodes
      // get time 0.
      for (int i = 1; i < last; ++i) {
        sum += unitSpeed != 0 ? between(static_cast<size_t>(i - 1), static_cast<size_t>(i)) / unitSpeed : 0;
        SetTimeLinePointInfo(pathNodes, i, sum);
      }
    } else {
      SetTimeLinePointInfo(pathNodes, 0, 0);
      SetTimeLinePointInfo(pathNodes, last, moveSpeed != 0 ? _approximateLength / moveSpeed : 0);
      for (int i = 1; i < last; ++i) {
        // Builds on the time just written for the node before, so the loop must run upwards from
        // node 1.
        const float prev = GetTimeLinePointInfo(pathNodes, i - 1);
        const float step = moveSpeed != 0 ? between(static_cast<size_t>(i - 1), static_cast<size_t>(i)) / moveSpeed : 0;
        SetTimeLinePointInfo(pathNodes, i, prev + step);
      }
    }
  }
  // Without this the curve would keep the normalised times, or the old ones, while the nodes carry
  // the new.
  ApplyToAnimationCurve();
}

float ActorMoveTask::GetTimeLinePointInfo(const std::vector<TimeLineKeyFrame>& list, int index) {
  YARV_HOTFIX("ActorMoveTask.GetTimeLinePointInfo", this, &list, index);
  // An index outside the list answers the task's duration; before the move starts that call can
  // also measure the path again and overwrite _approximateLength.
  if (index < 0 || index >= static_cast<int>(list.size())) return lifeTime();
  return list[static_cast<size_t>(index)].timePoint;
}

void ActorMoveTask::SetTimeLinePointInfo(std::vector<TimeLineKeyFrame>& list, int index, float time) {
  YARV_HOTFIX_VOID("ActorMoveTask.SetTimeLinePointInfo", &list, index, time);
  // An index outside the list writes nothing, so the -1 that size() - 1 gives for an empty list
  // does no harm.
  if (index < 0 || index >= static_cast<int>(list.size())) return;
  list[static_cast<size_t>(index)].timePoint = time;
}

float ActorMoveTask::approximateLength() const {
  YARV_HOTFIX("ActorMoveTask.approximateLength", this);
  return _approximateLength;
}

// ---- ActorMoveTask::AnimationCurveData ----

ActorMoveTask::AnimationCurveData::AnimationCurveData() { NewData(); }

void ActorMoveTask::AnimationCurveData::NewData() {
  YARV_HOTFIX_VOID("AnimationCurveData.NewData", this);
  curveX = curveY = curveZ = engine::AnimationCurve();
}

int ActorMoveTask::AnimationCurveData::Count() const {
  YARV_HOTFIX("AnimationCurveData.Count", this);
  // The shortest curve decides, so an index below Count() is valid in x, y and z alike.
  return std::min({curveX.length(), curveY.length(), curveZ.length()});
}

int ActorMoveTask::AnimationCurveData::GetKeyFrameCount(const engine::AnimationCurve* curve) {
  YARV_HOTFIX("AnimationCurveData.GetKeyFrameCount", curve);
  return curve ? curve->length() : 0;
}

std::optional<engine::Vec3> ActorMoveTask::AnimationCurveData::GetValue(int index) const {
  YARV_HOTFIX_AS(std::optional<engine::Vec3>, "AnimationCurveData.GetValue", this, index);
  if (index < 0 || index >= Count()) return std::nullopt;
  const auto i = static_cast<size_t>(index);
  return engine::Vec3{curveX.keys()[i].value, curveY.keys()[i].value, curveZ.keys()[i].value};
}

std::optional<float> ActorMoveTask::AnimationCurveData::GetTime(int index) const {
  YARV_HOTFIX_AS(std::optional<float>, "AnimationCurveData.GetTime", this, index);
  if (index < 0 || index >= Count()) return std::nullopt;
  // Reading x is enough, since AddNewKey gives the three curves the same time.
  return curveX.keys()[static_cast<size_t>(index)].time;
}

float ActorMoveTask::AnimationCurveData::lifeTime() const {
  YARV_HOTFIX("AnimationCurveData.lifeTime", this);
  const int count = Count();
  if (count < 1) return 0;
  const auto i = static_cast<size_t>(count - 1);
  return std::max({curveX.keys()[i].time, curveY.keys()[i].time, curveZ.keys()[i].time});
}

engine::Vec3 ActorMoveTask::AnimationCurveData::Evaluate(float time) const {
  YARV_HOTFIX("AnimationCurveData.Evaluate", this, time);
  return {curveX.Evaluate(time), curveY.Evaluate(time), curveZ.Evaluate(time)};
}

engine::Vec3 ActorMoveTask::AnimationCurveData::Evaluate(float time, int& index) const {
  YARV_HOTFIX("AnimationCurveData.Evaluate_Index", this, time, &index);
  index = GetNextIndexViaTime(time);
  return Evaluate(time);
}

// Finds the first key strictly later than the time. With keys at 0, 1 and 3, time 1 gives 2 and
// time -1 gives 0; time 5 has no later key and gives the last index, 2. An empty curve gives -1,
// which FollowRotate rejects.
int ActorMoveTask::AnimationCurveData::GetNextIndexViaTime(float time) const {
  YARV_HOTFIX("AnimationCurveData.GetNextIndexViaTime", this, time);
  const int count = Count();
  for (int i = 0; i < count; ++i)
    if (curveX.keys()[static_cast<size_t>(i)].time > time) return i;
  return count - 1;
}

void ActorMoveTask::AnimationCurveData::PushDatas(const std::vector<TimeLineKeyFrame>* nodes,
                                                  std::optional<TangentMode> mode) {
  YARV_HOTFIX_VOID("AnimationCurveData.PushDatas", this, nodes);
  currentMode = mode;
  // The old keys go before the null test, so a null list leaves an empty curve rather than the
  // previous path.
  NewData();
  if (!nodes) return;
  for (const TimeLineKeyFrame& n : *nodes) AddNewKey(n.position.x, n.position.y, n.position.z, n.timePoint, mode);
}

void ActorMoveTask::AnimationCurveData::AddNewKey(float x, float y, float z, float time,
                                                  std::optional<TangentMode> mode) {
  YARV_HOTFIX_VOID("AnimationCurveData.AddNewKey", this, x, y, z, time);
  AddNewKeyFrame(curveX, x, time, mode);
  AddNewKeyFrame(curveY, y, time, mode);
  AddNewKeyFrame(curveZ, z, time, mode);
}

void ActorMoveTask::AnimationCurveData::AddNewKeyFrame(engine::AnimationCurve& curve, float value, float time,
                                                       std::optional<TangentMode> mode) {
  YARV_HOTFIX_VOID("AnimationCurveData.AddNewKeyFrame", &curve, value, time);
  // A missing mode is treated like any mode other than Flat and gets a smooth key.
  if (mode && *mode == TangentMode::Flat) {
    engine::CurveKeys::AddFlatKey(curve, time, value);
  } else {
    engine::CurveKeys::AddSmoothKey(curve, time, value);
  }
}

void ActorMoveTask::AnimationCurveData::LinearNormalizedTime(std::optional<TangentMode> mode) {
  YARV_HOTFIX_VOID("AnimationCurveData.LinearNormalizedTime", this);
  // The values are copied out first because NewData below empties the curves. The new times depend
  // on order alone: 5 keys land at 0, 0.25, 0.5, 0.75 and 1.
  const std::vector<engine::Vec3> values = allDatas();
  const int count = static_cast<int>(values.size());
  currentMode = mode;
  NewData();
  for (int i = 0; i < count; ++i) {
    // A single key stays at time 0.
    const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.0f;
    const engine::Vec3& v = values[static_cast<size_t>(i)];
    AddNewKey(v.x, v.y, v.z, t, mode);
  }
}

std::vector<engine::Vec3> ActorMoveTask::AnimationCurveData::allDatas() const {
  YARV_HOTFIX_AS(std::vector<engine::Vec3>, "AnimationCurveData.allDatas", this);
  std::vector<engine::Vec3> out;
  const int count = Count();
  out.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) out.push_back(*GetValue(i));
  return out;
}

void ActorMoveTask::AnimationCurveData::RemoveRange(engine::AnimationCurve* curve, int fromIndex, int count) {
  YARV_HOTFIX_VOID("AnimationCurveData.RemoveRange", curve, fromIndex, count);
  if (curve) engine::CurveKeys::RemoveRange(*curve, fromIndex, count);
}

void ActorMoveTask::AnimationCurveData::RemoveFrom(int fromIndex) {
  YARV_HOTFIX_VOID("AnimationCurveData.RemoveFrom", this, fromIndex);
  // The count passed is an upper bound, not the exact number left: with 5 keys and fromIndex 2 it
  // asks for 5 where 3 remain.
  for (engine::AnimationCurve* c : {&curveX, &curveY, &curveZ}) RemoveRange(c, fromIndex, c->length());
}

std::shared_ptr<ActorMoveTask::AnimationCurveData> ActorMoveTask::AnimationCurveData::Copy(
    const AnimationCurveData* from) {
  YARV_HOTFIX_AS(std::shared_ptr<AnimationCurveData>, "AnimationCurveData.Copy", from);
  if (!from) return nullptr;
  auto out = std::make_shared<AnimationCurveData>();
  out->currentMode = from->currentMode;
  // Keys are added again from their values and times, so tangents follow from currentMode and are
  // not taken over from the source's keys.
  for (int i = 0; i < from->Count(); ++i) {
    const engine::Vec3 v = *from->GetValue(i);
    out->AddNewKey(v.x, v.y, v.z, *from->GetTime(i), from->currentMode);
  }
  return out;
}

}  // namespace yarv
