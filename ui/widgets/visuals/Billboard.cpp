/*
 * Keeps a list of keyed elements and the key of the one on show, and drives one picture and a row
 * of dots from them. Both AddElement overloads end in Append, while the timer and the swipe go
 * through OnToRight or OnToLeft to Move, which picks the next key and lets Refresh update picture
 * and dots. The elapsed time is shared: moves, clicks and ClearData set it back to zero, so the
 * automatic change waits a full interval after each of them.
 */
#include "ui/widgets/visuals/Billboard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(Billboard);

// A child that is not found leaves its reference empty. The other methods test these references
// before use, so a banner without dots or without a picture still keeps its data and keys.
void Billboard::OnCreate() {
  YARV_HOTFIX_VOID("Billboard.OnCreate", this);
  mDataList.clear();
  engine::Transform* self = CachedTransform();
  if (!self) return;
  if (engine::Transform* point = self->Find("PointPanel/point")) {
    mPointImgTemplete = engine::Ref<NewImageBank>(point->Object()->GetComponent<NewImageBank>());
    // The template stays hidden because it only serves as the source of copies; Append switches
    // each copy on.
    point->Object()->SetActive(false);
  }
  if (engine::Transform* main = self->Find("view/RawImage")) {
    mMainImage = engine::Ref<SmartImage>(main->Object()->GetComponent<SmartImage>());
    // The listener holds a Ref instead of the raw pointer and checks it on each click, so a click
    // that arrives after the banner is gone does nothing.
    UIComponents::SetClick(
        main, UIComponents::ClickCall::Lambda([self = engine::Ref<Billboard>(this)](engine::SceneObject*, Value) {
          if (Billboard* b = self.get()) b->OnClick();
        }),
        Value());
  }
}

void Billboard::OnUpdate() {
  YARV_HOTFIX_VOID("Billboard.OnUpdate", this);
  if (mDataList.empty() || !Object()) return;
  mElapsedSecond += Object()->GetEngine().Time().FixedUnscaledDeltaTime();
  if (mElapsedSecond > AutoChangeSecond) OnToRight();
}

int32_t Billboard::AddElement(Value data, const std::string& imgurl, std::shared_ptr<engine::Texture2D> img) {
  YARV_HOTFIX("Billboard.AddElement", this, data, imgurl, img);
  // Passing the address keeps "called with a texture" apart from "called without one": even a null
  // texture selects the two-argument ReadyImage in Append.
  return Append(std::move(data), imgurl, &img);
}

int32_t Billboard::AddElement(Value data, const std::string& imgurl) {
  YARV_HOTFIX("Billboard.AddElement", this, data, imgurl);
  return Append(std::move(data), imgurl, nullptr);
}

int32_t Billboard::Append(Value data, const std::string& imgurl, const std::shared_ptr<engine::Texture2D>* img) {
  YARV_HOTFIX("Billboard.Append", this, data, imgurl);
  int32_t key = 0;
  for (const Data& d : mDataList) key = std::max(key, d.key + 1);
  Data element{key, std::move(data), imgurl, {}};
  if (NewImageBank* templ = mPointImgTemplete.get()) {
    engine::Transform* t = templ->GetTransform();
    if (engine::Transform* copy = UIComponents::CopyObjectToChild(t->Parent(), t)) {
      copy->Object()->SetActive(true);
      element.img = engine::Ref<NewImageBank>(copy->Object()->GetComponent<NewImageBank>());
    }
  }
  // The element is copied into the list, not moved, because its dot is still used below.
  mDataList.push_back(element);
  if (SmartImage* main = mMainImage.get()) {
    if (img)
      main->ReadyImage(imgurl, *img);
    else
      main->ReadyImage(imgurl);
  }
  if (NewImageBank* dot = element.img.get()) {
    dot->Init();
    dot->SetImageByIndex(key == mCurrentSelectKey ? 1 : 0);
  }
  // Only the first element is loaded into view here; later ones wait until Refresh selects them.
  if (mDataList.size() == 1)
    if (SmartImage* main = mMainImage.get()) main->LoadImage(imgurl);
  return key;
}

Value Billboard::GetDataValue(int32_t key) const {
  YARV_HOTFIX("Billboard.GetDataValue", this, key);
  for (const Data& d : mDataList)
    if (d.key == key) return d.data;
  return Value();
}

void Billboard::SetOnClickCallBack(CallBack callBack) {
  YARV_HOTFIX_VOID("Billboard.SetOnClickCallBack", this, callBack);
  mCallBack = std::move(callBack);
}

void Billboard::ClearData() {
  YARV_HOTFIX_VOID("Billboard.ClearData", this);
  if (NewImageBank* templ = mPointImgTemplete.get())
    if (engine::Transform* parent = templ->GetTransform()->Parent()) UIComponents::ClearNoActiveChildElmentByTransform(parent);
  mDataList.clear();
  // Has to go back to 0 together with the list: the next Append hands out key 0, and its dot is
  // lit only if that equals the current key.
  mCurrentSelectKey = 0;
  mElapsedSecond = 0;
}

void Billboard::Move(int32_t step) {
  YARV_HOTFIX_VOID("Billboard.Move", this, step);
  // Reset before the early returns, so a banner with fewer than two elements, or one stopped at
  // its end, also starts a new wait instead of asking again on every update.
  mElapsedSecond = 0;
  if (mDataList.size() < 2) return;
  int32_t at = -1;
  for (size_t i = 0; i < mDataList.size(); ++i)
    if (mDataList[i].key == mCurrentSelectKey) at = static_cast<int32_t>(i);
  const auto count = static_cast<int32_t>(mDataList.size());
  int32_t next = at + step;
  // With three elements, a step of 1 from index 2 gives 3 and wraps to 0, and a step of -1 from
  // index 0 gives -1 and wraps to 2. Without loopDrag the timer stops at the last element too,
  // since it uses the same path.
  if (next >= count || next < 0) {
    if (!loopDrag) return;
    next = next < 0 ? count - 1 : 0;
  }
  mCurrentSelectKey = mDataList[static_cast<size_t>(next)].key;
  Refresh();
}

void Billboard::OnToRight() {
  YARV_HOTFIX_VOID("Billboard.OnToRight", this);
  Move(1);
}

void Billboard::OnToLeft() {
  YARV_HOTFIX_VOID("Billboard.OnToLeft", this);
  Move(-1);
}

void Billboard::Refresh() {
  YARV_HOTFIX_VOID("Billboard.Refresh", this);
  const auto it = std::find_if(mDataList.begin(), mDataList.end(), [this](const Data& d) { return d.key == mCurrentSelectKey; });
  if (it == mDataList.end()) return;
  if (SmartImage* main = mMainImage.get()) main->LoadImage(it->url);
  // Every dot is set, not just the new one, which also turns off the dot of the element shown
  // before.
  for (const Data& d : mDataList)
    if (NewImageBank* dot = d.img.get()) dot->SetImageByIndex(d.key == mCurrentSelectKey ? 1 : 0);
}

void Billboard::OnClick() {
  YARV_HOTFIX_VOID("Billboard.OnClick", this);
  mElapsedSecond = 0;
  if (mCallBack) mCallBack(mCurrentSelectKey);
}

void Billboard::OnBeginDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("Billboard.OnBeginDrag", this, data.position);
  mBeginDragPos = data.position;
}

void Billboard::OnDrag(const engine::PointerEventData& /*data*/) { YARV_HOTFIX_VOID("Billboard.OnDrag", this); }

void Billboard::OnEndDrag(const engine::PointerEventData& data) {
  YARV_HOTFIX_VOID("Billboard.OnEndDrag", this, data.position);
  const float dx = data.position.x - mBeginDragPos.x;
  // Only the horizontal distance counts, and it must exceed the limit. With the default 100, a
  // drag from x 400 to 250 gives -150 and shows the next element; exactly 100 changes nothing.
  if (std::fabs(dx) <= mDragXDistance) return;
  if (dx < 0)
    OnToRight();
  else
    OnToLeft();
}

}  // namespace yarv
