/*
 * Samples a cubic curve between two nodes into a point list and walks the object along it, one
 * point per physics step. Init fills the list, StartMove raises the flag that OnFixedUpdate
 * checks, and reaching the last point hides the object and triggers the effect. The walk index
 * survives both Init and StartMove, so a second flight needs Reset first.
 */
#include "ui/widgets/animation/BezierLine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(BezierLine);

namespace {
engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float t) { return a + (b - a) * t; }
}  // namespace

void BezierLine::OnCreate() {
  YARV_HOTFIX_VOID("BezierLine.OnCreate", this);
  if (mFromPos) OldPos = mFromPos->Position();
}

void BezierLine::Init() {
  YARV_HOTFIX_VOID("BezierLine.Init", this);
  mPoints.clear();
  if (!mFromPos || !mToPos) return;
  const engine::Vec3 f = mFromPos->Position();
  const engine::Vec3 t = mToPos->Position();
  const float minX = std::min(f.x, t.x);
  const float dx = std::fabs(f.x - t.x);
  // The inner points step left of the smaller x by two thirds and one third of the horizontal
  // distance. From (300, 300) to (0, 0) they are (-200, 200) and (-100, 100).
  mMidPos1 = {minX - 2 * dx / 3, t.y + 2 * (f.y - t.y) / 3, f.z};
  mMidPos2 = {minX - dx / 3, t.y + (f.y - t.y) / 3, f.z};
  for (int32_t i = 0; i < mPointNumber; ++i) {
    // With the default 50 points u runs from 0 to 0.98.
    const float u = static_cast<float>(i) / kDivisor;
    const engine::Vec3 a = Lerp(f, mMidPos1, u), b = Lerp(mMidPos1, mMidPos2, u), c = Lerp(mMidPos2, t, u);
    mPoints.push_back(Lerp(Lerp(a, b, u), Lerp(b, c, u), u));
  }
}

void BezierLine::StartMove() {
  YARV_HOTFIX_VOID("BezierLine.StartMove", this);
  mCanMove = true;
}

void BezierLine::OnFixedUpdate() {
  YARV_HOTFIX_VOID("BezierLine.OnFixedUpdate", this);
  if (!mCanMove) return;
  if (mPointIndex < 0 || static_cast<size_t>(mPointIndex) >= mPoints.size()) {
    // No curve (StartMove before Init): nothing moves.
    mCanMove = false;
    return;
  }
  // The walk begins at point 1, since point 0 is the start node's own position.
  GetTransform()->SetPosition(mPoints[static_cast<size_t>(mPointIndex)]);
  ++mPointIndex;
  if (static_cast<size_t>(mPointIndex) == mPoints.size()) {
    mCanMove = false;
    Object()->SetActive(false);
    ShowEff();
  }
}

void BezierLine::ShowEff() {
  YARV_HOTFIX_VOID("BezierLine.ShowEff", this);
  if (!mFromPos || !mToPos) return;
  engine::Transform* parent = mFromPos->Parent();
  if (!parent) return;
  const std::string& name = parent->Object()->Name();
  const char* eff = name == "prop1" ? "eff1" : name == "prop2" ? "eff2" : name == "prop3" ? "eff3" : nullptr;
  if (!eff) return;
  if (engine::Transform* target = mToPos->Find(eff)) {
    target->Object()->SetActive(true);
    UIComponents::playParticleEffect(target);
  }
}

void BezierLine::Reset() {
  YARV_HOTFIX_VOID("BezierLine.Reset", this);
  if (mFromPos) mFromPos->SetPosition(OldPos);
  mCanMove = false;
  mPointIndex = 1;
}

// A copied component still refers to the nodes of its source; those cloned along with it are
// swapped for their copies, and nodes outside the clone stay as they were.
void BezierLine::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("BezierLine.RemapReferences", this);
  if (auto it = map.find(mFromPos.get()); it != map.end()) mFromPos = static_cast<engine::Transform*>(it->second);
  if (auto it = map.find(mToPos.get()); it != map.end()) mToPos = static_cast<engine::Transform*>(it->second);
}

}  // namespace yarv
