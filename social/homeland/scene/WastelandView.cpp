/*
 * Reacts to messages sent to its scene object: OnObjectMessage maps four names to calls, and
 * OnMessage feeds the text form into the same mapping. OnViewInit has to come first, because
 * without a wasteland OnClick sends nothing and DisplayChoiceState loads no model. The normal and
 * the choice model both hang under this object, and showing one switches the other off.
 */
#include "social/homeland/scene/WastelandView.h"

#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/ImageEffect.h"
#include "engine/Physics.h"
#include "frame/EventCenter.h"
#include "social/homeland/scene/BuildingModeGrid.h"
#include "social/homeland/scene/Wasteland.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(WastelandView);

namespace {

// Answers null both without a loader and when no scene object comes back, so callers have one
// result to check.
engine::SceneObject* LoadModel(const std::string& resource) {
  auto* loader = YarvGame::ResourceLoadManager::Instance();
  if (!loader) return nullptr;
  return loader->LoadResource("building/" + resource, true, std::string()).As<engine::SceneObject>().get();
}

}  // namespace

void WastelandView::OnViewInit(Wasteland* wasteland) {
  YARV_HOTFIX_VOID("WastelandView.OnViewInit", this, wasteland);
  mWasteland = wasteland;
  if (!wasteland) return;
  SetPosition(wasteland->Position());
  // A repeated message moves the object again but stops here once a model is present, so model and
  // box are not set up twice. After a failed load the handle is still empty, and the next message
  // tries again.
  if (mWastelandViewTrans.get()) return;
  engine::SceneObject* model = LoadModel(wasteland->ViewResourceName());
  if (!model) {
    LogUtils::LogErrorFormat("No model found for wasteland {0} (building/{1})", wasteland->WastelandName(),
                             wasteland->ViewResourceName());
    return;
  }
  model->GetTransform()->SetParent(GetTransform(), false);
  model->GetTransform()->SetLocalPosition(engine::Vec3::Zero());
  mWastelandViewTrans = model->GetTransform();
  // A collider already on the object is reused and turned into a box.
  engine::Collider* box = Object()->GetComponent<engine::Collider>();
  if (!box) box = Object()->AddComponent<engine::Collider>();
  BuildingModeGrid* grid = BuildingModeGrid::Instance();
  box->shape = engine::Collider::Shape::Box;
  // With cells 2 wide and 2 deep, a wasteland of 3 by 4 cells gets a box of 6 x 100 x 8.
  box->size = {grid->gridWidth() * static_cast<float>(wasteland->Shape_x()), 100.0f,
               grid->gridHeight() * static_cast<float>(wasteland->Shape_y())};
  // Half the size puts the box's low corner on the object's origin, so it extends over the cells
  // toward positive x and z. A 6 x 100 x 8 box is centred at (3, 50, 4).
  box->center = box->size * 0.5f;
}

// Moves the view only; the cell stored in the Wasteland is not changed.
void WastelandView::SetPosition(Homeland::GridPosition pos) {
  YARV_HOTFIX_VOID("WastelandView.SetPosition", this, pos);
  const engine::Vec3 p = BuildingModeGrid::Instance()->GridPositionToWorldPosition(pos);
  if (engine::Transform* t = GetTransform()) t->SetLocalPosition({p.x, 0, p.z});
}

void WastelandView::OnClick() {
  YARV_HOTFIX_VOID("WastelandView.OnClick", this);
  const Wasteland* w = mWasteland.get();
  if (!w) return;
  // Listeners read these by index: the name first, then this scene object as a pointer.
  std::vector<Value> values{Value(w->WastelandName()), Value::Pointer(Object())};
  if (EventCenter* bus = EventCenter::Instance())
    bus->SendNotify(EEventKey::CS2CSE_WastelandClick, Values(values.data(), values.size()));
}

void WastelandView::DisplayChoiceState(engine::Color color) {
  YARV_HOTFIX_VOID("WastelandView.DisplayChoiceState", this, color);
  const Wasteland* w = mWasteland.get();
  // Loads only while no choice model is shown, so a second call with another colour just changes
  // the outline.
  if (!mChoiceStateObj.get() && w) {
    if (engine::SceneObject* choice = LoadModel(w->ViewResourceName())) {
      choice->GetTransform()->SetParent(GetTransform(), false);
      choice->GetTransform()->SetLocalPosition(engine::Vec3::Zero());
      mChoiceStateObj = choice;
      // Hidden only after the choice model has loaded; a failed load leaves the normal model in
      // view.
      if (engine::Transform* normal = mWastelandViewTrans.get()) normal->Object()->SetActive(false);
    } else {
      LogUtils::LogErrorFormat("No choice model found for wasteland {0}; only the outline shows", w->WastelandName());
    }
  }
  engine::Highlighter* h = Object()->GetComponent<engine::Highlighter>();
  if (!h) h = Object()->AddComponent<engine::Highlighter>();
  h->ConstantOnImmediate(color);
}

void WastelandView::HideChoiceState() {
  YARV_HOTFIX_VOID("WastelandView.HideChoiceState", this);
  if (engine::SceneObject* choice = mChoiceStateObj.get()) {
    // Detached and switched off first, so it is unseen and out of the hierarchy whenever Destroy
    // takes effect.
    choice->GetTransform()->SetParent(nullptr, false);
    choice->SetActive(false);
    choice->GetEngine().Destroy(choice);
    mChoiceStateObj = nullptr;
    if (engine::Transform* normal = mWastelandViewTrans.get()) normal->Object()->SetActive(true);
  }
  // Outside the branch above, because the outline is also lit when no choice model could be
  // loaded.
  if (engine::Highlighter* h = Object()->GetComponent<engine::Highlighter>()) h->Off();
}

engine::Transform* WastelandView::WastelandViewTrans() const {
  YARV_HOTFIX("WastelandView.WastelandViewTrans", this);
  return mWastelandViewTrans.get();
}

engine::SceneObject* WastelandView::ChoiceStateObj() const {
  YARV_HOTFIX("WastelandView.ChoiceStateObj", this);
  return mChoiceStateObj.get();
}

bool WastelandView::OnMessage(const std::string& method, const std::string& text) {
  YARV_HOTFIX_AS(bool, "WastelandView.OnMessage", this, method, text);
  // The text is dropped and an empty value passed on, so only OnClick and HideChoiceState act this
  // way. The other two names find no matching value and do nothing, yet still answer true.
  return OnObjectMessage(method, std::any());
}

bool WastelandView::OnObjectMessage(const std::string& method, const std::any& value) {
  YARV_HOTFIX_AS(bool, "WastelandView.OnObjectMessage", this, method, &value);
  if (method == "OnViewInit") {
    if (auto* w = std::any_cast<Wasteland*>(&value)) OnViewInit(*w);
  } else if (method == "OnClick") {
    OnClick();
  } else if (method == "DisplayChoiceState") {
    if (auto* c = std::any_cast<engine::Color>(&value)) DisplayChoiceState(*c);
  } else if (method == "HideChoiceState") {
    HideChoiceState();
  } else {
    return false;
  }
  return true;
}

}  // namespace yarv
