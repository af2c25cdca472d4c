/*
 * Runs three independent pieces of the tower screen that share no state. One shifts a background
 * picture's texture offset as a list scrolls; one turns a tap into a ray and reports the list item
 * found above the collider it hits; one draws a number by giving child slots the meshes of its
 * digits. The first two are bound by InitData, where the first successful call wins. The third
 * needs Init before its first number, because Init collects the slots that the meshes go into.
 */
#include "ui/widgets/modes/EndlessTowerWidgets.h"

#include <cmath>
#include <limits>
#include <memory>

#include "assets/ResourceLoadManager.h"
#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "engine/Asset.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/Mesh.h"
#include "engine/SceneObject.h"
#include "engine/ScrollRect.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Widgets.h"
#include "ui/widgets/lists/LoopListInit.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(NewEndlessTowerSlideBG);
YARV_REGISTER_TEMPLATE_FIELDS(NewEndlessTowerModelClick);
YARV_REGISTER_TEMPLATE_FIELDS(NewEndlessTowerChangeLevelMesh);

// ---- NewEndlessTowerSlideBG ----

void NewEndlessTowerSlideBG::InitData(engine::Transform* scrollRectTrans, engine::Transform* gridTrans, float bgWidth) {
  YARV_HOTFIX_VOID("NewEndlessTowerSlideBG.InitData", this, scrollRectTrans, gridTrans, bgWidth);
  // A second binding would add the scroll listener again and move the start x that the offsets are
  // measured from.
  if (mIsInit) return;
  // The width is a divisor in OnScrollChangeValue. Written as a negated comparison, the test
  // refuses NaN as well as 0 and less. mIsInit is still false at this point, so a later call with
  // usable arguments can bind.
  if (!gridTrans || gridTrans->IsDestroyed() || !(bgWidth > 0)) {
    LogUtils::LogError(Format("NewEndlessTowerSlideBG: no grid or a width of {0}", bgWidth));
    return;
  }
  mIsInit = true;
  mScrollRect = engine::Ref<engine::Transform>(scrollRectTrans);
  mGrid = engine::Ref<engine::Transform>(gridTrans);
  mBgWidth = bgWidth;
  // The zero point of the scroll: the grid has to stand at its resting place when this runs.
  mBeginX = gridTrans->LocalPosition().x;
  auto* picture = Object()->GetComponent<engine::RawImage>();
  mBgMaerial = engine::Ref<engine::RawImage>(picture);
  if (picture) {
    // The default material (none) is shared by every graphic: the picture gets one of its own.
    if (!picture->material) picture->material = std::make_shared<engine::Material>();
    picture->material->textureOffsets[kMainTex] = {0, 0};
  }
  if (scrollRectTrans && !scrollRectTrans->IsDestroyed())
    if (auto* scroll = scrollRectTrans->Object()->GetComponent<engine::ScrollRect>())
      scroll->onValueChanged.AddListener(engine::Delegate<engine::Vec2>::Bind<&NewEndlessTowerSlideBG::OnScrollChangeValue>(this));
}

void NewEndlessTowerSlideBG::OnStart() {
  YARV_HOTFIX_VOID("NewEndlessTowerSlideBG.OnStart", this);
  BaseNewComponent::OnStart();
  // A template without a grid is bound by its script instead.
  if (mIsInit || !mGrid) return;
  InitData(mScrollRect.get(), mGrid.get(), mBgWidth);
}

void NewEndlessTowerSlideBG::OnScrollChangeValue(engine::Vec2 v) {
  YARV_HOTFIX_VOID("NewEndlessTowerSlideBG.OnScrollChangeValue", this, v);
  // At either end, and while the list is pulled past it, the picture keeps the last offset it was
  // given.
  if (IsDestroyed() || !(v.x > 0 && v.x < 1)) return;
  engine::RawImage* picture = mBgMaerial.get();
  engine::Transform* grid = mGrid.get();
  if (!picture || !picture->material || !grid) return;
  // With a start x of 0, a width of 1080 and a ratio of 1, a grid at x -540 gives -(-540 / 1080) =
  // 0.5, half a texture.
  picture->material->textureOffsets[kMainTex] = {-((grid->LocalPosition().x - mBeginX) / mBgWidth * mSpeedRatio), 0};
}

// ---- NewEndlessTowerModelClick ----

void NewEndlessTowerModelClick::Init() {
  YARV_HOTFIX_VOID("NewEndlessTowerModelClick.Init", this);
  BaseNewComponent::Init();
}

void NewEndlessTowerModelClick::InitData(OnClickCallBack callBack) {
  YARV_HOTFIX_VOID("NewEndlessTowerModelClick.InitData", this, callBack);
  // Later calls are ignored together with their callback.
  if (mIsinit) return;
  mIsinit = true;
  mEndlessTowerCamera = engine::Ref<engine::Camera>(Object()->GetComponent<engine::Camera>());
  OnItemCallBack.Clear();
  if (callBack) OnItemCallBack.Add(callBack);
}

void NewEndlessTowerModelClick::OnUpdate() {
  YARV_HOTFIX_VOID("NewEndlessTowerModelClick.OnUpdate", this);
  BaseNewComponent::OnUpdate();
  const engine::Input& input = Object()->GetEngine().Inputs();
  // The press is handled before the release, so when both fall into one frame they compare as
  // distance 0 and count as a tap.
  if (input.GetButtonDown(0)) mDownPos = input.PointerPosition();
  if (input.GetButtonUp(0)) {
    mUpPos = input.PointerPosition();
    OnSendCurClickItemInfo();
  }
}

void NewEndlessTowerModelClick::OnSendCurClickItemInfo() {
  YARV_HOTFIX_VOID("NewEndlessTowerModelClick.OnSendCurClickItemInfo", this);
  const engine::Vec2 d = mDownPos - mUpPos;
  // A move of (0.3, 0.3) is about 0.42 long and still a tap; (0.4, 0.4) is about 0.57 and is not.
  if (!(std::sqrt(d.x * d.x + d.y * d.y) < kTapDistance)) return;
  engine::Camera* camera = mEndlessTowerCamera.get();
  if (!camera) return;
  const engine::Vec2 pointer = Object()->GetEngine().Inputs().PointerPosition();
  const engine::Ray ray = camera->ScreenPointToRay({pointer.x, pointer.y, 0});
  const auto hit = engine::Physics::Raycast(ray.origin, ray.direction, std::numeric_limits<float>::infinity(),
                                            engine::Physics::kDefaultRaycastLayers);
  engine::Collider* collider = hit ? hit->collider.get() : nullptr;
  if (!collider) return;
  engine::Transform* third = collider->GetTransform();
  // Three steps up from the collider. If the hierarchy ends sooner, third becomes null, no item is
  // found and the tap is dropped without a report.
  for (int i = 0; i < 3 && third; ++i) third = third->Parent();
  LoopListItem* item = third ? third->Object()->GetComponent<LoopListItem>() : nullptr;
  if (!item && third && third->Parent()) item = third->Parent()->Object()->GetComponent<LoopListItem>();
  if (!item) return;
  // The text is a temporary that the event passes on by reference, so a listener that wants to
  // keep it has to copy it.
  OnItemCallBack.Invoke(item->mIndex, std::string(EnumTraits<EnumCenter::LoopListType>::ToText(item->mType)));
}

// ---- NewEndlessTowerChangeLevelMesh ----

void NewEndlessTowerChangeLevelMesh::Init() {
  YARV_HOTFIX_VOID("NewEndlessTowerChangeLevelMesh.Init", this);
  BaseNewComponent::Init();
  if (mIsInit) return;
  mIsInit = true;
  engine::Transform* self = GetTransform();
  // A child without a mesh filter still takes an entry, an empty one, so that entry i always
  // belongs to child i.
  for (size_t i = 0; i < self->ChildCount(); ++i)
    mMeshFilters.emplace_back(self->Child(i)->Object()->GetComponent<engine::MeshFilter>());
}

// Visibility follows the live children, while the meshes go through the list that Init collected.
// Before Init the slots are switched on and off, but SetLevelMesh stops at its range check.
void NewEndlessTowerChangeLevelMesh::SetMeshToMeshFilter(int32_t level) {
  YARV_HOTFIX_VOID("NewEndlessTowerChangeLevelMesh.SetMeshToMeshFilter", this, level);
  const std::string digits = std::to_string(level);
  engine::Transform* self = GetTransform();
  const size_t slots = self->ChildCount();
  // One slot for one-digit floors, then one per digit from child 1 on.
  if (const size_t needed = digits.size() == 1 ? 1 : digits.size() + 1; needed > slots)
    LogUtils::LogError(Format("NewEndlessTowerChangeLevelMesh: floor {0} needs {1} digit slots, {2} has {3}", level,
                              needed, self->Object()->Name(), slots));
  if (digits.size() == 1) {
    for (size_t i = 0; i < slots; ++i) self->Child(i)->Object()->SetActive(i == 0);
    if (slots > 0) SetLevelMesh(0, digits[0]);
    return;
  }
  // Floor 12 with four children hides child 0, shows '1' on child 1 and '2' on child 2, and hides
  // child 3, which may still carry a digit of a longer number.
  for (size_t i = 0; i < slots; ++i) {
    const bool shown = i >= 1 && i - 1 < digits.size();
    self->Child(i)->Object()->SetActive(shown);
    if (shown) SetLevelMesh(static_cast<int32_t>(i), digits[i - 1]);
  }
}

// Loads the digit's object only to take its mesh: the slot is pointed at the same sharedMesh and
// the object is destroyed again. An empty slot or an object without a mesh filter changes nothing,
// but the loaded object is still removed.
void NewEndlessTowerChangeLevelMesh::SetLevelMesh(int32_t index, char digit) {
  YARV_HOTFIX_VOID("NewEndlessTowerChangeLevelMesh.SetLevelMesh", this, index, digit);
  if (index < 0 || static_cast<size_t>(index) >= mMeshFilters.size()) return;
  auto* loader = ResourceLoadManager::Instance();
  const std::string path = std::string(mLevelPath) + "/" + digit;
  engine::SceneObject* go = loader ? loader->LoadResource(path, true, "").As<engine::SceneObject>().get() : nullptr;
  if (!go) {
    LogUtils::LogError("NewEndlessTowerChangeLevelMesh.SetLevelMesh_go==null ");
    return;
  }
  auto* from = go->GetComponent<engine::MeshFilter>();
  if (engine::MeshFilter* slot = mMeshFilters[static_cast<size_t>(index)].get(); slot && from)
    slot->sharedMesh = from->sharedMesh;
  go->SetActive(false);
  // Removed at once, so a floor of several digits does not leave one loaded model per digit in the
  // scene.
  go->GetEngine().DestroyImmediate(go);
}

}  // namespace yarv::YarvGame::UI
