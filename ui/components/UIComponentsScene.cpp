// Geometry on UI objects, models and skeletal art in panels, particles, masks, the scene camera,
// effect sorting and the thin widget facades.
#include <charconv>
#include <cstdint>
#include <string>
#include <system_error>
#include <vector>

#include "assets/RendererSortingOrder.h"
#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/EventSystem.h"
#include "engine/LayerMask.h"
#include "engine/ParticleSystem.h"
#include "engine/SceneObject.h"
#include "engine/SkeletonGraphic.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EngineObjectExtensions.h"
#include "session/TimeInvokeManager.h"
#include "tables/HeroTables.h"
#include "ui/SceneHelperSlots.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "ui/framework/AutoMask.h"
#include "ui/widgets/animation/DigitsAndFrames.h"
#include "ui/widgets/lists/NewDelayWidgets.h"
#include "ui/widgets/paging/NewCarouselImage.h"
#include "ui/widgets/visuals/DynamicEffect.h"
#include "ui/widgets/visuals/HoleMaskAndDigits.h"
#include "ui/widgets/visuals/ImageBanks.h"
#include "ui/widgets/visuals/NewImageBank.h"

namespace yarv {

// Moves, loads and adjusts scene objects for UI panels, mostly through small static helpers that
// do nothing when their transform is missing or destroyed. Helpers that need a widget get it
// through Ensure and then set it up. Conversions between world and screen share UiCamera, which
// may be null. The slots object is created on first use and shared by all callers; until its
// sceneCamera slot is filled, SwitchSceneCamera has no effect and mainCamera finds no new camera.
SceneHelperSlots& SceneHelperSlots::Get() {
  static SceneHelperSlots slots;
  return slots;
}

namespace {
// Joined directly to the model name, so the trailing slash is part of the path; the same holds for
// kSpineFolder.
constexpr const char* kModelFolder = "actors/";
constexpr const char* kModelState = "stand";
constexpr const char* kModelLayer = "Character";
constexpr const char* kSpineFolder = "spineChatactor/";

// Also requires an object, because callers go on to use t->Object() without testing it.
bool Alive(const engine::Transform* t) { return t && !t->IsDestroyed() && t->Object(); }

// Call only after Alive has accepted the transform, since trans is dereferenced here without a
// check.
template <class T>
T* Ensure(engine::Transform* trans) {
  return ComponentExtention::RequireComponent<T>(trans->Object());
}

// The UI camera, null without the window manager (then UI world x, y are screen pixels).
const engine::Camera* UiCamera() {
  // Both flags are tested before Instance(), so the manager is not touched before it exists or
  // after it is gone.
  if (!UIManager::Inited() || UIManager::Destroyed()) return nullptr;
  return UIManager::Instance()->uiCamera.get();
}

// The layer is written to each object separately, so the recursion is what carries it to the
// children.
void SetLayerTree(engine::Transform* t, int layer) {
  t->Object()->SetLayer(layer);
  for (size_t i = 0; i < t->ChildCount(); ++i) SetLayerTree(t->Child(i), layer);
}

// The first two numbers of "x,y"; false (logged) when there are fewer than two.
bool ReadPair(const std::string& text, const char* column, int32_t cardId, float& first, float& second) {
  const std::vector<std::string> pieces = UIComponents::SplitString(text, ",");
  float values[2] = {0, 0};
  bool ok = pieces.size() >= 2;
  // Stops at the first piece that fails. Pieces after the second are ignored, so "1,2,3" reads as
  // 1 and 2.
  for (size_t i = 0; ok && i < 2; ++i) {
    const std::string& p = pieces[i];
    const char* begin = p.data();
    const char* last = p.data() + p.size();
    while (begin < last && *begin == ' ') ++begin;
    while (last > begin && last[-1] == ' ') --last;
    auto [end, ec] = InvariantFromChars(begin, last, values[i]);
    // The first test refuses a blank piece, as in "3, ", and the last one refuses a tail, as in
    // "12px".
    ok = begin < last && ec == std::errc() && end == last;
  }
  if (!ok) {
    LogUtils::LogError("UIComponents",
                       std::string("LoadSpineToChild: card ") + std::to_string(cardId) + " " + column +
                           " is not two numbers: " + text);
    return false;
  }
  // The outputs are written only when both numbers are good; on failure the caller's values stay
  // as they were.
  first = values[0];
  second = values[1];
  return true;
}

// The slot is called afresh each time, so a changed scene camera is picked up; null means the slot
// is empty or has no camera to give.
engine::Component* SceneCameraComponent() {
  const auto& slot = SceneHelperSlots::Get().sceneCamera;
  return slot ? slot() : nullptr;
}
}  // namespace

// Each rectangle is laid around its transform's screen point, and the two are then tested for
// overlap. Missing transforms or rects count as not overlapping.
bool UIComponents::IsConerIn(engine::Transform* trans1, engine::Transform* trans2) {
  YARV_HOTFIX("UIComponents.IsConerIn", trans1, trans2);
  if (!Alive(trans1) || !Alive(trans2)) return false;
  engine::RectTransform* r1 = engine::RectTransform::Of(trans1->Object());
  engine::RectTransform* r2 = engine::RectTransform::Of(trans2->Object());
  if (!r1 || !r2) return false;
  const engine::Camera* camera = UiCamera();
  const engine::Vec2 s1 = engine::RectTransformUtility::WorldToScreenPoint(camera, trans1->Position());
  const engine::Vec2 s2 = engine::RectTransformUtility::WorldToScreenPoint(camera, trans2->Position());
  const engine::Rect a = r1->GetRect();
  const engine::Rect b = r2->GetRect();
  const float left1 = s1.x + a.x, right1 = left1 + a.width, bottom1 = s1.y + a.y, top1 = bottom1 + a.height;
  const float left2 = s2.x + b.x, right2 = left2 + b.width, bottom2 = s2.y + b.y, top2 = bottom2 + b.height;
  // Two rectangles are apart only if one lies fully beyond the other on some side. The comparisons
  // are strict, so touching edges count as overlap: spans 0 to 10 and 10 to 20 meet at 10.
  return !(left1 > right2 || right1 < left2 || bottom1 > top2 || top1 < bottom2);
}

// Returns the squared distance in x and y: a gap of 3 and 4 gives 25, so compare it with squared
// limits. Transforms under different parents give 0, the same as two at one spot.
float UIComponents::GetDistance(engine::Transform* trans1, engine::Transform* trans2) {
  YARV_HOTFIX("UIComponents.GetDistance", trans1, trans2);
  if (!Alive(trans1) || !Alive(trans2) || trans1->Parent() != trans2->Parent()) return 0;
  const engine::Vec3 a = trans1->Position();
  const engine::Vec3 b = trans2->Position();
  return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Swaps parents and local positions. Both become last siblings in turn, so under a shared parent
// trans2 ends up last with trans1 just before it.
void UIComponents::ExchangePosition(engine::Transform* trans1, engine::Transform* trans2) {
  YARV_HOTFIX_VOID("UIComponents.ExchangePosition", trans1, trans2);
  if (!Alive(trans1) || !Alive(trans2)) return;
  engine::Transform* parent1 = trans1->Parent();
  engine::Transform* parent2 = trans2->Parent();
  // Both parents and both positions are read before the first move, because the moves below
  // overwrite them.
  const engine::Vec3 pos1 = trans1->LocalPosition();
  const engine::Vec3 pos2 = trans2->LocalPosition();
  trans1->SetParent(parent2, false);
  trans1->SetAsLastSibling();
  trans1->SetLocalPosition(pos2);
  trans2->SetParent(parent1, false);
  trans2->SetAsLastSibling();
  trans2->SetLocalPosition(pos1);
}

// Goes from world to screen and from there into the root's local space, using the same camera for
// both steps so that they agree. A root without a rect gives the zero vector, which is also a
// valid result.
engine::Vec3 UIComponents::WorldPointToScreePoint(engine::Transform* root, const engine::Vec3& v) {
  YARV_HOTFIX("UIComponents.WorldPointToScreePoint", root, v);
  engine::RectTransform* rect = Alive(root) ? engine::RectTransform::Of(root->Object()) : nullptr;
  if (!rect) return {0, 0, 0};
  const engine::Camera* camera = UiCamera();
  const engine::Vec2 screen = engine::RectTransformUtility::WorldToScreenPoint(camera, v);
  engine::Vec2 local{0, 0};
  (void)engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, camera, local);
  return {local.x, local.y, 0};
}

// Copies the world position, so the two transforms may have different parents.
void UIComponents::CopyPosition(engine::Transform* trans1, engine::Transform* trans2) {
  YARV_HOTFIX_VOID("UIComponents.CopyPosition", trans1, trans2);
  if (Alive(trans1) && Alive(trans2)) trans1->SetPosition(trans2->Position());
}

// Only self is checked; the target is stored as given, even when it is null.
void UIComponents::SetFollow(engine::Transform* self, engine::Transform* target) {
  YARV_HOTFIX_VOID("UIComponents.SetFollow", self, target);
  if (!Alive(self)) return;
  Ensure<YarvGame::UI::NewFollow>(self)->Target = engine::Ref<engine::Transform>(target);
}

// With isAddOrReduce the vector is an offset, and negative parts reduce: (1,2,0) plus (5,-2,0)
// gives (6,0,0). Without it the position becomes (5,-2,0).
void UIComponents::SetLocalPositon(engine::Transform* trans, float x, float y, float z, bool isAddOrReduce) {
  YARV_HOTFIX_VOID("UIComponents.SetLocalPositon", trans, x, y, z, isAddOrReduce);
  if (!Alive(trans)) return;
  const engine::Vec3 v{x, y, z};
  trans->SetLocalPosition(isAddOrReduce ? trans->LocalPosition() + v : v);
}

void UIComponents::LoadModel(engine::Transform* parent, const std::string& path) {
  YARV_HOTFIX_VOID("UIComponents.LoadModel", parent, path);
  auto model = YarvGame::ResourceLoadManager::Instance()->LoadResource(kModelFolder + path, true, "")
                   .As<engine::SceneObject>();
  if (!model) return;
  // The break limits this to the first animator found; written as a loop, it needs no separate
  // test for a model without one.
  for (engine::Animator* animator : model->GetComponentsInChildren<engine::Animator>(true)) {
    animator->Play(kModelState);
    break;
  }
  engine::Transform* t = model->GetTransform();
  // A missing or destroyed parent does not stop the load; the model is then placed without a
  // parent.
  t->SetParent(Alive(parent) ? parent : nullptr, false);
  // A negative number means the layer name is unknown, and the model then keeps the layers it was
  // loaded with.
  if (const int layer = engine::LayerMask::NameToLayer(kModelLayer); layer >= 0) SetLayerTree(t, layer);
}

// Shows one card's art under the parent and treats the existing children as a cache: art that is
// already there is switched on again, and only new art is loaded. Null means that nothing was
// shown.
engine::Transform* UIComponents::LoadSpineToChild(engine::Transform* parent, int32_t cardId) {
  YARV_HOTFIX("UIComponents.LoadSpineToChild", parent, cardId);
  if (!Alive(parent)) return nullptr;
  auto* cards = DataBase::cards::Instance();
  auto row = cards ? cards->GetData(cardId) : nullptr;
  if (!row) {
    TestLog("LoadSpineToChild: no card " + std::to_string(cardId));
    return nullptr;
  }
  if (row->Character2D.empty()) {
    // A card without art hides the parent itself, not just its children.
    parent->Object()->SetActive(false);
    TestLog("LoadSpineToChild: no skeletal art for card " + std::to_string(cardId));
    return nullptr;
  }
  engine::Transform* match = nullptr;
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    engine::Transform* child = parent->Child(i);
    // Art is recognised by an object name equal to Character2D. Other children are hidden instead
    // of destroyed, so a later call for their card can reuse them.
    if (child->Object()->Name() == row->Character2D)
      match = child;
    else
      child->Object()->SetActive(false);
  }
  if (match) {
    match->Object()->SetActive(true);
    return match;
  }
  auto art = YarvGame::ResourceLoadManager::Instance()->LoadResource(kSpineFolder + row->Character2D, true, "")
                 .As<engine::SceneObject>();
  // The other children are already hidden at this point, so a failed load leaves the parent
  // without visible art.
  if (!art) {
    TestLog("LoadSpineToChild: cannot load " + row->Character2D);
    return nullptr;
  }
  engine::Transform* t = art->GetTransform();
  t->SetParent(parent, false);
  art->SetLayer(parent->Object()->Layer());
  // The same pair serves position and then scale. An empty or unreadable column leaves the loaded
  // value in place, and a zoom of "1.2,1.2" sets the scale to (1.2, 1.2, 1).
  float x = 0, y = 0;
  if (!row->Coordinate2D.empty() && ReadPair(row->Coordinate2D, "Coordinate2D", cardId, x, y))
    t->SetLocalPosition({x, y, 0});
  if (!row->Character2DZoom.empty() && ReadPair(row->Character2DZoom, "Character2DZoom", cardId, x, y))
    t->SetLocalScale({x, y, 1});
  art->SetActive(true);
  return t;
}

void UIComponents::ChangeSkeletonGraphic(engine::Transform* trans, const std::string& animation) {
  YARV_HOTFIX_VOID("UIComponents.ChangeSkeletonGraphic", trans, animation);
  auto* graphic = Alive(trans) ? trans->Object()->GetComponent<engine::SkeletonGraphic>() : nullptr;
  if (!graphic) return;
  // The animation name must be set before Initialize, which rebuilds the graphic and starts from
  // that name.
  graphic->startingAnimation = animation;
  graphic->Initialize(true);
}

// Plays the first particle system found and hides the whole object after that system's duration,
// so longer effects beside it are cut off then.
void UIComponents::playParticleEffect(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.playParticleEffect", trans);
  if (!Alive(trans)) return;
  const std::vector<engine::ParticleSystem*> systems =
      trans->Object()->GetComponentsInChildren<engine::ParticleSystem>(false);
  if (systems.empty()) return;
  engine::ParticleSystem* system = systems.front();
  trans->Object()->SetActive(true);
  system->Object()->SetActive(true);
  system->Play(true);
  auto* timer = YarvGame::TimeInvokeManager::Instance();
  // Without the timer the effect still plays, but nothing hides the object afterwards.
  if (!timer) {
    LogUtils::LogError("UIComponents", "playParticleEffect: no TimeInvokeManager");
    return;
  }
  // The object may be destroyed before the timer fires, so the callback holds a Ref and tests it.
  engine::Ref<engine::Transform> target(trans);
  timer->RegInvokeEvent(YarvGame::TimeInvokeManager::TimeInvokeEvent::CallBackNoData::Lambda([target] {
                          if (engine::Transform* t = target.get()) t->Object()->SetActive(false);
                        }),
                        system->duration);
}

void UIComponents::SetParticleSystemScale(engine::Transform* trans, float scale) {
  YARV_HOTFIX_VOID("UIComponents.SetParticleSystemScale", trans, scale);
  if (!Alive(trans)) return;
  auto* widget = Ensure<NewScaleParticleSystem>(trans);
  // An unchanged scale skips the rescaling. ScaleParticleSystem takes no argument, so mScale has
  // to be stored before it is called.
  if (widget->mScale == scale) return;
  widget->mScale = scale;
  widget->ScaleParticleSystem();
}

void UIComponents::SetHellowMaskTarget(engine::Transform* maskTrans, engine::Transform* target) {
  YARV_HOTFIX_VOID("UIComponents.SetHellowMaskTarget", maskTrans, target);
  if (!Alive(maskTrans)) return;
  // A missing target is still passed on as null, so the mask does not keep an earlier target.
  engine::RectTransform* rect = Alive(target) ? engine::RectTransform::Of(target->Object()) : nullptr;
  Ensure<HollowOutMask>(maskTrans)->SetTarget(rect);
}

// The camera found is cached in the shared state. When the cached reference is empty, the slot is
// asked again, so a failed search is repeated on the next call.
engine::Camera* UIComponents::mainCamera() {
  YARV_HOTFIX("UIComponents.mainCamera");
  auto& cached = State()._mainCamera;
  if (engine::Camera* camera = cached.get()) return camera;
  engine::Component* scene = SceneCameraComponent();
  engine::Camera* camera = scene && scene->Object() ? scene->Object()->GetComponent<engine::Camera>() : nullptr;
  cached = engine::Ref<engine::Camera>(camera);
  return camera;
}

// Switches the component supplied by the slot, not the camera cached by mainCamera.
void UIComponents::SwitchSceneCamera(bool on) {
  YARV_HOTFIX_VOID("UIComponents.SwitchSceneCamera", on);
  if (engine::Component* scene = SceneCameraComponent()) scene->SetEnabled(on);
}

void UIComponents::SetRendererSortingOrderSortValue(engine::Transform* trans, int32_t targetSort) {
  YARV_HOTFIX_VOID("UIComponents.SetRendererSortingOrderSortValue", trans, targetSort);
  if (!Alive(trans)) return;
  auto* sorting = Ensure<RendererSortingOrder>(trans);
  sorting->orderPlus = targetSort;
  // OnEnable is called by hand so that the component runs its enable step with the new orderPlus
  // at once.
  sorting->OnEnable();
}

void UIComponents::SetRenderEnableState(engine::Transform* parent, bool isEnable) {
  YARV_HOTFIX_VOID("UIComponents.SetRenderEnableState", parent, isEnable);
  if (!Alive(parent)) return;
  // Passing true includes inactive children, so hidden parts are switched too. Objects without the
  // component are left alone.
  for (RendererSortingOrder* s : parent->Object()->GetComponentsInChildren<RendererSortingOrder>(true))
    s->SetEnabled(isEnable);
}

void UIComponents::ShowMask() {
  YARV_HOTFIX_VOID("UIComponents.ShowMask");
  UIBase* panel = (UIManager::Inited() && !UIManager::Destroyed())
                      ? UIManager::Instance()->Get(std::string(AutoMask::kPanelName), true)
                      : nullptr;
  // The cast gives null both for a missing panel and for one of another type, so a single log line
  // covers both.
  if (auto* mask = dynamic_cast<AutoMask*>(panel)) {
    mask->DoEffect();
    return;
  }
  LogUtils::Log("UIComponents", "ShowMask: no AutoMask panel");
}

void UIComponents::SetRawImageByIndex(engine::Transform* trans, int32_t index) {
  YARV_HOTFIX_VOID("UIComponents.SetRawImageByIndex", trans, index);
  // The bank is looked up and not added, so it has to be on the object already. A destroyed
  // transform ends in the same error.
  auto* bank = Alive(trans) ? trans->Object()->GetComponent<NewTexture2DBank>() : nullptr;
  if (!bank) {
    LogUtils::LogError("can not find NewTexture2DBank in this transform");
    return;
  }
  bank->Init();
  bank->SetRwaImageByIndex(index);
}

void UIComponents::InitImageBank(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.InitImageBank", trans);
  if (Alive(trans)) Ensure<NewImageBank>(trans)->Init();
}

void UIComponents::SetImageNumber(engine::Transform* tran, int32_t num) {
  YARV_HOTFIX_VOID("UIComponents.SetImageNumber", tran, num);
  if (Alive(tran)) Ensure<ImageNumTextHelper>(tran)->SetText(std::to_string(num));
}

void UIComponents::SetCarouselImage(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.SetCarouselImage", trans);
  if (!Alive(trans)) return;
  // The object is made active before the carousel is set up, and Init comes before InitData.
  trans->Object()->SetActive(true);
  auto* carousel = Ensure<NewCarouselImage>(trans);
  carousel->Init();
  carousel->InitData();
}

// Differs from AddDelaCreateItem only in the final call, StartCreateItem instead of
// StartAddItemToChild. Both use the same widget on trans, and item and grid are passed on
// unchecked.
void UIComponents::GetDelaCreateItem(engine::Transform* trans, int32_t needCount, engine::Transform* item,
                                     engine::Transform* grid, DelayCreateCall startCreateCallBack,
                                     DelayCreateCall endCreateCallBack) {
  YARV_HOTFIX_VOID("UIComponents.GetDelaCreateItem", trans, needCount, item, grid, startCreateCallBack,
                   endCreateCallBack);
  if (!Alive(trans)) return;
  auto* widget = Ensure<YarvGame::UI::NewDelayCreateItem>(trans);
  widget->Init();
  widget->StartCreateItem(needCount, item, grid, startCreateCallBack, endCreateCallBack);
}

void UIComponents::AddDelaCreateItem(engine::Transform* trans, int32_t needCount, engine::Transform* item,
                                     engine::Transform* grid, DelayCreateCall startCreateCallBack,
                                     DelayCreateCall endCreateCallBack) {
  YARV_HOTFIX_VOID("UIComponents.AddDelaCreateItem", trans, needCount, item, grid, startCreateCallBack,
                   endCreateCallBack);
  if (!Alive(trans)) return;
  auto* widget = Ensure<YarvGame::UI::NewDelayCreateItem>(trans);
  widget->Init();
  widget->StartAddItemToChild(needCount, item, grid, startCreateCallBack, endCreateCallBack);
}

// "Button" is the only name handled; other names are ignored without a log entry. A button is
// looked up, not added.
void UIComponents::SetGameObjectComponent(engine::Transform* obj, const std::string& componentName, bool enabled) {
  YARV_HOTFIX_VOID("UIComponents.SetGameObjectComponent", obj, componentName, enabled);
  if (componentName != "Button" || !Alive(obj)) return;
  if (auto* button = obj->Object()->GetComponent<engine::Button>()) button->SetEnabled(enabled);
}

// Returns null with a warning when there is no text, so the result must be checked before use.
engine::Text* UIComponents::GetTranComponent(engine::Transform* obj) {
  YARV_HOTFIX("UIComponents.GetTranComponent", obj);
  engine::Text* text = Alive(obj) ? obj->Object()->GetComponent<engine::Text>() : nullptr;
  if (!text) LogUtils::LogWarning("UIComponents", "GetTranComponent: no text");
  return text;
}

}  // namespace yarv
