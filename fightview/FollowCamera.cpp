/*
 * Places and steers the two camera points of a giant. Create makes both points, loads the chase
 * values for the size through GetLuaConfigParam and puts the anchor straight on the spot
 * CalcPosition returns. After that, ScriptUpdate asks CalcPosition for the wanted spot anew, lets
 * CircleLerp move the anchor part of the way and then aims it. The script rows sit in statics
 * shared by all cameras until the static reset empties them.
 */
#include "fightview/FollowCamera.h"

#include <optional>
#include <string>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "fightview/ViewMath.h"
#include "frame/XLuaManager.h"

namespace yarv {

YARV_REGISTER_TYPE(FollowCamera);

using engine::Quat;
using engine::Vec3;

namespace {
[[maybe_unused]] const bool kFollowCameraResetRegistered = [] {
  RegisterStaticReset([] {
    // Both caches go together: rows left in configs would still be used after the table they came
    // from was replaced.
    FollowCamera::configs.clear();
    FollowCamera::_sglobalconfig = {};
  });
  return true;
}();
}  // namespace

std::string_view EGorunSizeName(EGorunSize size) {
  switch (size) {
    case EGorunSize::TS_HumanSize: return "TS_HumanSize";
    case EGorunSize::TS_5M: return "TS_5M";
    case EGorunSize::TS_10M: return "TS_10M";
    case EGorunSize::TS_15M: return "TS_15M";
    case EGorunSize::TS_60M: return "TS_60M";
    case EGorunSize::TS_Wood: return "TS_Wood";
    case EGorunSize::TS_Count: return "TS_Count";
  }
  return {};
}

FollowCamera* FollowCamera::Create(engine::SceneObject* giant, EGorunSize size) {
  YARV_HOTFIX("FollowCamera.Create", giant, static_cast<int32_t>(size));
  if (!giant) return nullptr;
  engine::Engine& e = giant->GetEngine();
  e.CreateObject("FollowCameraPos")->GetTransform()->SetParent(giant->GetTransform(), false);
  auto* cam = giant->AddComponent<FollowCamera>();
  cam->m_gameObject = engine::Ref<engine::SceneObject>(giant);
  engine::Transform* anchor = e.CreateObject("Anchor")->GetTransform();
  cam->m_anchor = engine::Ref<engine::Transform>(anchor);
  anchor->SetRotation(Quat::Euler(size == EGorunSize::TS_5M ? Vec3{5.5f, 180, 0} : Vec3{5, 180, 0}));
  // Must run before CalcPosition, which uses the distance and height loaded here. Without a row
  // the defaults 15 and 8 stay, so a giant at the origin with forward +z and up +y starts its
  // anchor at (0, 8, -15).
  GetLuaConfigParam(size, cam);
  anchor->SetPosition(cam->CalcPosition());
  engine::Transform* dead = e.CreateObject("DeadCameraAnchor")->GetTransform();
  dead->SetParent(giant->GetTransform(), false);
  cam->m_deadCameraAnchor = engine::Ref<engine::Transform>(dead);
  // The match is exact: a model with anything added to its name gets the shared pose below.
  if (giant->Name() == "Gorun_L_O_03" || giant->Name() == "Gorun_L_O_01") {
    dead->SetLocalPosition({658, 1686, -222});
    dead->SetLocalRotation(Quat::Euler({47, -66, 4.2f}));
  } else {
    dead->SetLocalPosition({8, 18, 8});
    dead->SetLocalRotation(Quat::Euler({50, 225, 0}));
  }
  return cam;
}

void FollowCamera::GetLuaConfigParam(EGorunSize size, FollowCamera* camera) {
  YARV_HOTFIX_VOID("FollowCamera.GetLuaConfigParam", static_cast<int32_t>(size), camera);
  if (!camera) return;
  engine::lua::Table row;
  if (auto it = configs.find(size); it != configs.end() && it->second.IsValid()) {
    row = it->second;
  } else {
    // A failed lookup leaves _sglobalconfig invalid, so the next call tries the script table
    // again.
    if (!_sglobalconfig.IsValid()) {
      XLuaManager* lua = XLuaManager::Current();
      engine::lua::Table global = lua ? lua->GetLuaTable("global", false) : engine::lua::Table{};
      if (global.IsValid()) _sglobalconfig = global.TryGet<engine::lua::Table>("fightfollowcamera").value_or(engine::lua::Table{});
      if (!_sglobalconfig.IsValid()) {
        LogUtils::LogError("lua global.fightfollowcamera table is null");
        return;
      }
    }
    const std::string name(EGorunSizeName(size));
    row = _sglobalconfig.TryGet<engine::lua::Table>(name).value_or(engine::lua::Table{});
    if (!row.IsValid()) {
      LogUtils::LogErrorFormat("lua global.fightfollowcamera [{0}] table is null", name);
      return;
    }
    configs[size] = row;
  }
  const auto see = row.TryGet<Vec3>(1);
  const auto dist = row.TryGet<float>(2), height = row.TryGet<float>(3), speed = row.TryGet<float>(4);
  // All four columns are checked before a field is written, so a camera never runs on half a row.
  if (!see || !dist || !height || !speed) {
    LogUtils::LogErrorFormat("lua global.fightfollowcamera [{0}] needs a vector and three numbers",
                             std::string(EGorunSizeName(size)));
    return;
  }
  camera->seeOffset = *see;
  camera->backdistance = *dist;
  camera->backheight = *height;
  camera->cameraSpeed = *speed;
}

Vec3 FollowCamera::CalcPosition() {
  YARV_HOTFIX("FollowCamera.CalcPosition", this);
  const engine::Transform* g = CachedTransform();
  return g->Position() - ViewMath::Forward(g) * backdistance + ViewMath::Up(g) * backheight;
}

void FollowCamera::ScriptUpdate() {
  YARV_HOTFIX_VOID("FollowCamera.ScriptUpdate", this);
  engine::SceneObject* giant = m_gameObject.get();
  engine::Transform* anchor = m_anchor.get();
  if (!giant || !anchor) return;
  const Vec3 centre = giant->GetTransform()->Position();
  anchor->SetPosition(CircleLerp(anchor->Position(), CalcPosition(), centre, cameraSpeed,
                                 giant->GetEngine().Time().deltaTime));
  // Aimed after the move, so the view fits the new position. seeOffset is added in world axes and
  // does not turn with the giant.
  ViewMath::LookAt(anchor, centre + seeOffset);
}

Vec3 FollowCamera::CircleLerp(Vec3 start, Vec3 end, Vec3 centre, float speed, float dt) {
  YARV_HOTFIX("FollowCamera.CircleLerp", this, start, end, centre, speed, dt);
  const float t = speed * dt;
  // A fraction above 1 would overshoot; at speed 8 that means frames longer than 0.125 s.
  if (nomove || t > 1) return end;
  // The radius comes from end, not start, so a changed distance shows at once while angle and
  // height are eased.
  const float r = ViewMath::Distance(end, centre);
  const Vec3 a = ViewMath::Normalized({start.x - centre.x, 0, start.z - centre.z});
  const Vec3 b = ViewMath::Normalized({end.x - centre.x, 0, end.z - centre.z});
  // Blending from identity takes roughly the fraction t of the turn. The remaining angle is
  // measured anew each step, so the anchor slows down as it nears its place.
  const Quat step = ViewMath::Nlerp(Quat::Identity(), ViewMath::FromToRotation(a, b), t);
  const Vec3 p = centre + ViewMath::Normalized(step * a) * r;
  return {p.x, start.y + (end.y - start.y) * t, p.z};
}

void FollowCamera::OnDestroyed() {
  YARV_HOTFIX_VOID("FollowCamera.OnDestroy", this);
  // MonsterEx::Create relies on this too when it replaces the camera of a giant that stays alive.
  if (engine::Transform* anchor = m_anchor.get()) anchor->Object()->GetEngine().Destroy(anchor->Object());
  m_anchor = {};
}

}  // namespace yarv
