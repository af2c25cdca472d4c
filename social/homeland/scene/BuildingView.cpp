/*
 * Binds one grid building to its on-screen model. UI_Init loads the model and fills components and
 * mParticleSystem, which Tint and UI_UpdateState then work on, so it has to run before a tint or
 * state change can show. Positions arrive through UI_CreateBuildingInitPosition, UpdatePosition or
 * OnDrag, meet in DragTo, are snapped to a cell and reach the building through PostDrag, which
 * also recolours the parts. Taps, long presses and progress are not handled here but forwarded to
 * the event bus with the building's UUID. Outside callers can reach the handlers by name through
 * OnObjectMessage.
 */
#include "social/homeland/scene/BuildingView.h"

#include <algorithm>

#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/ImageEffect.h"
#include "engine/Physics.h"
#include "engine/Renderer.h"
#include "frame/EventCenter.h"
#include "social/homeland/scene/Building.h"
#include "social/homeland/scene/BuildingManager.h"
#include "social/homeland/scene/BuildingModeGrid.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(BuildingView);

namespace {

using State = Homeland::BuildingState;

// Without an event bus the notification is dropped silently. The vector is taken by value, so the
// array that Values points at lives until SendNotify returns.
void NotifyBus(EEventKey key, std::vector<Value> values) {
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(key, Values(values.data(), values.size()));
}

// One renderer that is not a particle renderer is enough, so an object carrying both kinds still
// counts as a mesh part.
bool CarriesMesh(engine::SceneObject* obj) {
  for (engine::Renderer* r : obj->GetComponents<engine::Renderer>())
    if (!dynamic_cast<engine::ParticleSystemRenderer*>(r)) return true;
  return false;
}

// Walks depth first with the parent ahead of its children and includes the starting transform
// itself, so a model whose mesh sits on its root is found too.
void CollectMeshParts(engine::Transform* t, std::vector<engine::SceneObject*>& out) {
  if (!t) return;
  if (CarriesMesh(t->Object())) out.push_back(t->Object());
  for (size_t i = 0; i < t->ChildCount(); ++i) CollectMeshParts(t->Child(i), out);
}

// The model is detached and switched off before Destroy, so it is neither under the view nor
// active whenever the destruction takes effect.
void DiscardModel(engine::Transform* model) {
  engine::SceneObject* obj = model->Object();
  model->SetParent(nullptr, false);
  obj->SetActive(false);
  obj->GetEngine().Destroy(obj);
}

}  // namespace

bool BuildingView::CanDrag() const {
  YARV_HOTFIX("BuildingView.CanDrag", this);
  const Building* b = mBuilding.get();
  return b && (b->State() == State::BS_PLACING || b->State() == State::BS_MOVING);
}

// Nothing is stored, because CanDrag derives its answer from the building's state on each call.
void BuildingView::SetCanDrag(bool value) { YARV_HOTFIX_VOID("BuildingView.SetCanDrag", this, value); }

// The cell is handed to the building without a fit check here; only the tint that follows tells
// the player whether the place is allowed.
void BuildingView::PostDrag(GridPosition pos) {
  YARV_HOTFIX_VOID("BuildingView.PostDrag", this, pos);
  Building* b = mBuilding.get();
  if (!b) return;
  if (b->State() == State::BS_MOVING)
    b->SetMovePosition(pos);
  else
    b->SetPosition(pos);
  SetColor(pos);
}

// Can be called again for another building: the old model and both part lists are dropped first. A
// null building therefore just empties the view. If the model fails to load, the lists stay empty,
// the touch box is left as it was and later tints do nothing, though the building stays bound.
void BuildingView::UI_Init(Building* building) {
  YARV_HOTFIX_VOID("BuildingView.UI_Init", this, building);
  mBuilding = building;
  if (engine::Transform* t = GetTransform()) mMyPosition = t->LocalPosition();
  if (engine::Transform* old = mBuildingViewObjTrans.get()) DiscardModel(old);
  mBuildingViewObjTrans = nullptr;
  mParticleSystem.clear();
  components.clear();
  if (!building) return;
  const Homeland::BuildingData::TypeRow row = building->BuildingTypeData();
  const std::string path = "building/" + (row ? row->ModelResource : std::string());
  engine::SceneObject* model = nullptr;
  if (auto* loader = YarvGame::ResourceLoadManager::Instance())
    model = loader->LoadResource(path, true, std::string()).As<engine::SceneObject>().get();
  if (!model) {
    LogUtils::LogErrorFormat("No model template found for building {0} ({1})", building->BuildingTypeUID(), path);
    return;
  }
  model->GetTransform()->SetParent(GetTransform(), false);
  model->GetTransform()->SetLocalPosition(engine::Vec3::Zero());
  mBuildingViewObjTrans = model->GetTransform();

  engine::Collider* box = Object()->GetComponent<engine::Collider>();
  if (!box) box = Object()->AddComponent<engine::Collider>();
  BuildingModeGrid* grid = BuildingModeGrid::Instance();
  box->shape = engine::Collider::Shape::Box;
  // The grid's second axis lies along world z, so GridSize_y scales the z extent while y takes the
  // building's height. With cells of 1 by 1, a 2 by 3 building of height 4 gets the size (2, 4,
  // 3).
  box->size = {grid->gridWidth() * static_cast<float>(row ? row->GridSize_x : 0),
               static_cast<float>(row ? row->BuildingHeight : 0),
               grid->gridHeight() * static_cast<float>(row ? row->GridSize_y : 0)};
  // Half the size as centre puts the box's lowest corner on the object's origin, so the origin is
  // a corner of the footprint and not its middle. The size (2, 4, 3) gives the centre (1, 2, 1.5).
  box->center = box->size * 0.5f;

  std::vector<engine::SceneObject*> parts;
  CollectMeshParts(model->GetTransform(), parts);
  // The stable sort keeps parts with equal names in hierarchy order, so the same model gives the
  // same order on each load.
  std::stable_sort(parts.begin(), parts.end(),
                   [](engine::SceneObject* a, engine::SceneObject* b) { return a->Name() < b->Name(); });
  for (engine::SceneObject* p : parts) components.emplace_back(p);
  if (components.empty()) LogUtils::LogError("Expected building to have at least two parts.");
  for (engine::ParticleSystem* ps : model->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    // Effects start stopped; UI_UpdateState plays them once the building is built.
    ps->Stop();
    mParticleSystem.emplace_back(ps);
  }
}

// Offset on the ground from the object's origin to the middle of the footprint, with y forced to 0
// so that subtracting it never changes the height. Without a collider it is zero.
engine::Vec3 BuildingView::BoxCentre() const {
  YARV_HOTFIX("BuildingView.BoxCentre", this);
  const engine::Collider* box = Object() ? Object()->GetComponent<engine::Collider>() : nullptr;
  return box ? engine::Vec3{box->center.x, 0, box->center.z} : engine::Vec3::Zero();
}

void BuildingView::DragTo(engine::Vec3 position) {
  YARV_HOTFIX_VOID("BuildingView.DragTo", this, position);
  // Stored before SnapToGrid runs, since that call is passed no position.
  mMyPosition = position;
  PostDrag(SnapToGrid());
}

void BuildingView::UI_CreateBuildingInitPosition(engine::Vec3 position) {
  YARV_HOTFIX_VOID("BuildingView.UI_CreateBuildingInitPosition", this, position);
  // Shifts from footprint middle to origin corner: for the 2 by 3 building above, a request at
  // (10, 0, 10) puts the origin at (9, 0, 8.5) before snapping. The manager is notified only after
  // the cell has been recorded.
  DragTo(position - BoxCentre());
  if (BuildingManager* manager = BuildingManager::Instance()) manager->NewBuildingViewInitIsDone(Object());
}

void BuildingView::UpdatePosition() {
  YARV_HOTFIX_VOID("BuildingView.UpdatePosition", this);
  BuildingManager* manager = BuildingManager::Instance();
  if (!manager) return;
  // When the manager has no place position, the building stays where it is.
  if (std::optional<engine::Vec3> at = manager->GetNewestPlacePosition()) DragTo(*at - BoxCentre());
}

// The position is already the wanted origin, because InputControl adds the grip offset before
// sending it, so BoxCentre is not subtracted here as it is in UpdatePosition. Messages that arrive
// while the building is neither being placed nor moved are ignored.
void BuildingView::OnDrag(engine::Vec3 position) {
  YARV_HOTFIX_VOID("BuildingView.OnDrag", this, position);
  if (!CanDrag() || !IsActiveAndEnabled()) return;
  DragTo(position);
}

// With show set, hidden parts are switched on; with show false their active state is left alone,
// so this method never hides a part. Parts destroyed since UI_Init are skipped.
void BuildingView::Tint(engine::Color color, bool show) {
  YARV_HOTFIX_VOID("BuildingView.Tint", this, color, show);
  for (auto& ref : components) {
    engine::SceneObject* part = ref.get();
    if (!part) continue;
    if (show) part->SetActive(true);
    for (engine::Renderer* r : part->GetComponents<engine::Renderer>())
      if (auto m = r->GetMaterial()) m->SetColor("_Color", color);
  }
}

void BuildingView::SetColor(GridPosition cell) {
  YARV_HOTFIX_VOID("BuildingView.SetColor", this, cell);
  const Building* b = mBuilding.get();
  // The test for b comes first, so a view without a building never asks the grid and gets the
  // invalid colour.
  const bool fits = b && BuildingModeGrid::Instance()->CanObjectBePlacedAtPosition(b, cell);
  Tint(fits ? kValidColor : kInvalidColor, false);
}

// Brings effects, colour and listeners in line with the building's state. States without a case,
// such as BS_PLACING, keep their present look, which for placing comes from SetColor.
void BuildingView::UI_UpdateState() {
  YARV_HOTFIX_VOID("BuildingView.UI_UpdateState", this);
  Building* b = mBuilding.get();
  if (!b) return;
  auto particles = [this](bool play) {
    for (auto& ref : mParticleSystem)
      if (engine::ParticleSystem* ps = ref.get()) play ? ps->Play() : ps->Stop();
  };
  switch (b->State()) {
    case State::BS_IN_PROGRESS:
      particles(false);
      Tint({1, 1, 1, 0.5f}, true);
      // The second value tells the listener which way the change goes: true when construction
      // starts, false in the BS_READY case.
      NotifyBus(EEventKey::CS2LE_StartOrFinishBuildState, {Value(b->UUID()), Value(true)});
      break;
    case State::BS_READY:
      particles(false);
      Tint({1, 1, 1, 1}, true);
      NotifyBus(EEventKey::CS2LE_StartOrFinishBuildState, {Value(b->UUID()), Value(false)});
      break;
    case State::BS_BUILT:
      particles(true);
      Tint({1, 1, 1, 1}, true);
      break;
    case State::BS_MOVING:
      particles(false);
      // Starts out in the valid colour; the next PostDrag replaces it with the result of the fit
      // test.
      Tint(kValidColor, true);
      break;
    default:
      break;
  }
}

void BuildingView::UI_UpdateProgress(const std::any& activity) {
  YARV_HOTFIX_VOID("BuildingView.UI_UpdateProgress", this);
  const Building* b = mBuilding.get();
  // The pointer form of any_cast gives null for an empty or differently typed value instead of
  // throwing, so a wrong payload ends in the return below.
  const auto* act = std::any_cast<Homeland::ActivityPtr>(&activity);
  if (!b || !act || !*act || (*act)->Type != Homeland::BuildingActivity::ActivityType::ATT_Build) return;
  NotifyBus(EEventKey::CS2CSE_UpdateBuildProgressInfo, {Value(b->UUID()), Value((*act)->RamainTimeStamp())});
}

void BuildingView::UI_UpdateWarehouse() {
  YARV_HOTFIX_VOID("BuildingView.UI_UpdateWarehouse", this);
  if (const Building* b = mBuilding.get())
    NotifyBus(EEventKey::CS2CSE_UpdateWarehouseInfo,
          {Value(b->UUID()), Value(b->IsShowOutputState()), Value(b->StoredResourcesTimesNum())});
}

// Sent whether or not the store is full; the second value carries the answer, so a listener can
// also clear its sign.
void BuildingView::UI_StoreFull() {
  YARV_HOTFIX_VOID("BuildingView.UI_StoreFull", this);
  if (const Building* b = mBuilding.get())
    NotifyBus(EEventKey::CS2CSE_WarehouseIsFullState,
          {Value(b->UUID()), Value(b->IsStoreFull()), Value(b->StoredResourcesTimesNum())});
}

// Only built and in-progress buildings answer a tap. Obstacles and the other states, BS_READY
// among them, send nothing.
void BuildingView::OnClick() {
  YARV_HOTFIX_VOID("BuildingView.OnClick", this);
  const Building* b = mBuilding.get();
  if (!b || b->IsObstacle()) return;
  if (b->State() == State::BS_BUILT)
    NotifyBus(EEventKey::CS2CSE_HomelandBuildingClick, {Value(b->UUID()), Value(b->IsCurCanSpeedUpProduce())});
  else if (b->State() == State::BS_IN_PROGRESS)
    NotifyBus(EEventKey::CS2CSE_BuildingInProgressClick, {Value(b->UUID())});
}

// Only asks for a move through the bus and leaves the building's state untouched. A building
// showing its output refuses the request.
void BuildingView::OnEntryExtendedPressState() {
  YARV_HOTFIX_VOID("BuildingView.OnEntryExtendedPressState", this);
  const Building* b = mBuilding.get();
  if (!IsActiveAndEnabled() || !b || b->State() != State::BS_BUILT || b->IsShowOutputState()) return;
  NotifyBus(EEventKey::CS2CSE_HomelandStartMoveBuilding, {Value(b->UUID())});
}

void BuildingView::DisplayChoiceState(engine::Color color) {
  YARV_HOTFIX_VOID("BuildingView.DisplayChoiceState", this, color);
  engine::Highlighter* h = Object()->GetComponent<engine::Highlighter>();
  // The highlighter is added on first use and then kept; HideChoiceState merely switches it off
  // and never adds one.
  if (!h) h = Object()->AddComponent<engine::Highlighter>();
  h->ConstantOnImmediate(color);
}

void BuildingView::HideChoiceState() {
  YARV_HOTFIX_VOID("BuildingView.HideChoiceState", this);
  if (engine::Highlighter* h = Object()->GetComponent<engine::Highlighter>()) h->Off();
}

Building* BuildingView::GetBuilding() const {
  YARV_HOTFIX("BuildingView.GetBuilding", this);
  return mBuilding.get();
}

// Dead references are left out, so the result can be shorter than the stored list and an index
// need not mean the same part in two calls.
std::vector<engine::SceneObject*> BuildingView::Components() const {
  YARV_HOTFIX_AS(std::vector<engine::SceneObject*>, "BuildingView.Components", this);
  std::vector<engine::SceneObject*> out;
  for (const auto& ref : components)
    if (engine::SceneObject* p = ref.get()) out.push_back(p);
  return out;
}

std::vector<engine::ParticleSystem*> BuildingView::ParticleSystems() const {
  YARV_HOTFIX_AS(std::vector<engine::ParticleSystem*>, "BuildingView.ParticleSystems", this);
  std::vector<engine::ParticleSystem*> out;
  for (const auto& ref : mParticleSystem)
    if (engine::ParticleSystem* p = ref.get()) out.push_back(p);
  return out;
}

engine::Transform* BuildingView::BuildingViewObjTrans() const {
  YARV_HOTFIX("BuildingView.BuildingViewObjTrans", this);
  return mBuildingViewObjTrans.get();
}

// The text is not passed on. Handlers that need a payload receive an empty std::any, so their
// message is reported as handled but does nothing.
bool BuildingView::OnMessage(const std::string& method, const std::string& text) {
  YARV_HOTFIX_AS(bool, "BuildingView.OnMessage", this, method, text);
  return OnObjectMessage(method, std::any());
}

// Returns true for each known name, even when the payload has the wrong type and the handler was
// not run. any_cast needs the exact type: UI_Init takes a Building*, and a const Building* would
// not match.
bool BuildingView::OnObjectMessage(const std::string& method, const std::any& value) {
  YARV_HOTFIX_AS(bool, "BuildingView.OnObjectMessage", this, method, &value);
  if (method == "UI_Init") {
    if (auto* b = std::any_cast<Building*>(&value)) UI_Init(*b);
  } else if (method == "UI_CreateBuildingInitPosition") {
    if (auto* p = std::any_cast<engine::Vec3>(&value)) UI_CreateBuildingInitPosition(*p);
  } else if (method == "SetPosition") {
    if (auto* p = std::any_cast<GridPosition>(&value)) SetPosition(*p);
  } else if (method == "OnDrag") {
    if (auto* p = std::any_cast<engine::Vec3>(&value)) OnDrag(*p);
  } else if (method == "UI_UpdateState") {
    UI_UpdateState();
  } else if (method == "UI_UpdateProgress") {
    UI_UpdateProgress(value);
  } else if (method == "UI_UpdateWarehouse") {
    UI_UpdateWarehouse();
  } else if (method == "UI_StoreFull") {
    UI_StoreFull();
  } else if (method == "OnClick") {
    OnClick();
  } else if (method == "OnEntryExtendedPressState") {
    OnEntryExtendedPressState();
  } else if (method == "DisplayChoiceState") {
    if (auto* c = std::any_cast<engine::Color>(&value)) DisplayChoiceState(*c);
  } else if (method == "HideChoiceState") {
    HideChoiceState();
  } else if (method != "UI_StartActivity" && method != "UI_Upgrade" && method != "UI_AcknowledgeActivity") {
    // Reached only by unknown names; the three names tested just above are accepted without
    // action.
    return false;
  }
  return true;
}

}  // namespace yarv
