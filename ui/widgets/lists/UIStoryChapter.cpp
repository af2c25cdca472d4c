/*
 * Fills and places the cells of a scrolling strip of stages. UpdateData hands the stages to the
 * base view and their count to a scroll controller, whose position callback leads back into the
 * view's UpdatePosition. Each cell turns the position it is given into a place, a scale and a
 * turn. A cell that lands on a new place calls one process-wide slot, which the open panel fills.
 * UpdateContent has to run before UpdatePosition, since it finds the viewport and the "select"
 * child that the latter reads.
 */
#include "ui/widgets/lists/UIStoryChapter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Widgets.h"
#include "frame/ScreenAdapter.h"
#include "ui/UIComponents.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

YARV_REGISTER_TYPE(UIStoryChapterCell);
YARV_REGISTER_TEMPLATE_FIELDS(UIStoryChapterScrollView);

// The slot is built on the first call, so code that fills it during static initialisation finds it
// ready whatever the order of the source files.
std::function<void()>& StoryChapterPanelSlot::HideStartControls() {
  static std::function<void()> slot;
  return slot;
}

namespace {

engine::Transform* ChildAt(engine::Transform* t, const char* path) { return t ? t->Find(path) : nullptr; }

// The grey material on every image under root (root included), the alpha-split variant for
// sprites with a separate alpha texture; or the images' own look back.
void ShowGrey(engine::Transform* root, bool grey) {
  if (!root) return;
  if (!grey) {
    UIComponents::RecorverImageFromGray(root);
    return;
  }
  UIComponents::PreloadGray();
  const auto gray = UIComponents::GrayMaterial();
  const auto grayEtc = UIComponents::GrayEtcMaterial();
  for (engine::Image* img : root->Object()->GetComponentsInChildren<engine::Image>(true)) {
    const engine::Sprite* s = img->overrideSprite ? img->overrideSprite.get() : img->sprite.get();
    const auto& material = s && !s->alphaTexture.empty() ? grayEtc : gray;
    // Without a loaded material the image keeps its present look.
    if (!material) continue;
    img->material = material;
    img->SetVerticesDirty();
  }
}

void HideStartControls() {
  auto& slot = StoryChapterPanelSlot::HideStartControls();
  if (slot) {
    slot();
    return;
  }
  // One flag for all cells: a moving strip comes here again and again, and the log gets a single
  // line.
  static bool logged = false;
  if (!logged) LogUtils::LogError("UIStoryChapterCell: no story chapter panel slot; start controls left");
  logged = true;
}

}  // namespace

void UIStoryChapterCell::UpdateContent(const UIStoryChapterData& itemData) {
  YARV_HOTFIX_VOID("UIStoryChapterCell.UpdateContent", this, itemData.index);
  PositionedScrollCell::UpdateContent(itemData);
  engine::Transform* self = GetTransform();
  engine::Transform* parent = self->Parent();
  // With no parent, or a parent without a RectTransform, the reference stays empty and
  // UpdatePosition works with a width of 0.
  _viewport = engine::Ref<engine::RectTransform>(parent ? parent->Object()->GetComponent<engine::RectTransform>() : nullptr);
  engine::Transform* stageimage = ChildAt(self, "stageimage");
  engine::Transform* stagename = ChildAt(self, "stagename/text");
  engine::Transform* done = ChildAt(self, "done");
  selectloge = engine::Ref<engine::Transform>(ChildAt(self, "select"));
  if (stagename) UIComponents::SetUIText(stagename, "Stage - " + std::to_string(itemData.index + 1));
  if (stageimage) {
    if (itemData.curstageinfo) {
      UIHelper helper;
      (void)helper.SetImageByName(stageimage, itemData.curstageinfo->DungeonIcon);
      helper.UnloadImages();
    }
    // Both outcomes are applied, not just the grey one, because a cell that was grey for one stage
    // may later be given a playable one.
    ShowGrey(stageimage, !(itemData.canplay || itemData.done));
  }
  if (done) done->Object()->SetActive(itemData.done);
  mindex = itemData.index;
}

void UIStoryChapterCell::UpdatePosition(float position) {
  YARV_HOTFIX_VOID("UIStoryChapterCell.UpdatePosition", this, position);
  PositionedScrollCell::UpdatePosition(position);
  const float p = position;
  const engine::RectTransform* viewport = _viewport.get();
  const float w = viewport ? viewport->GetRect().width : 0;
  const float k = std::min(ScreenAdapter::CameraRectWidthRate(), ScreenAdapter::CameraRectHeightRate());
  // The distance from the middle drives depth, size and turn. At p = 0.5 it is 0: depth 0, scale
  // k, no turn. At p = 1 it is 0.5: depth 187.5, scale 0.75 k, turn 101.25 degrees; p = 0 gives
  // the same with the turn reversed.
  const float off = std::fabs(p - 0.5f);
  engine::Transform* self = GetTransform();
  const engine::Vec3 at{w * p, 0, off * kDepth};
  if (auto* rect = Object()->GetComponent<engine::RectTransform>()) rect->SetAnchoredPosition3D(at);
  const float s = k * (1 - 0.5f * off);
  self->SetLocalScale({s, s, 1});
  self->SetLocalRotation(engine::Quat::Euler({0, kTurn * (p - 0.5f), 0}));
  // An update that leaves the cell where it was does not touch the start controls.
  if (!(at == tempposition)) {
    tempposition = at;
    HideStartControls();
  }
  if (engine::Transform* select = selectloge.get()) select->Object()->SetActive(false);
}

void UIStoryChapterScrollView::OnCreate() {
  YARV_HOTFIX_VOID("UIStoryChapterScrollView.OnCreate", this);
  // A controller already set is kept; the one on the own object is only a fallback.
  if (!scrollPositionController)
    scrollPositionController =
        engine::Ref<engine::ScrollPositionController>(Object()->GetComponent<engine::ScrollPositionController>());
  Follow();
}

void UIStoryChapterScrollView::OnEnable() {
  YARV_HOTFIX_VOID("UIStoryChapterScrollView.OnEnable", this);
  Follow();
}

void UIStoryChapterScrollView::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("UIStoryChapterScrollView.RemapReferences", this);
  Cloneable::RemapReferences(map);
  if (auto it = map.find(m_copiedController.get()); it != map.end())
    scrollPositionController = static_cast<engine::ScrollPositionController*>(it->second);
  // Dropped once used, so the copy does not hold on to the original's controller.
  m_copiedController = nullptr;
  Follow();
}

void UIStoryChapterScrollView::Follow() {
  YARV_HOTFIX_VOID("UIStoryChapterScrollView.Follow", this);
  engine::ScrollPositionController* c = scrollPositionController.get();
  // Makes repeated calls harmless: OnCreate, OnEnable and RemapReferences can each call this
  // without registering twice on the same controller.
  if (!c || c == m_followed.get()) return;
  m_followed = scrollPositionController;
  // The callback stays with the controller and may be called after the view is gone, so it holds a
  // checked reference instead of a bare this.
  engine::Ref<UIStoryChapterScrollView> self(this);
  c->OnUpdatePosition([self](float p) {
    if (UIStoryChapterScrollView* view = self.get()) view->UpdatePosition(p);
  });
}

void UIStoryChapterScrollView::UpdateData(std::vector<UIStoryChapterData> data) {
  YARV_HOTFIX_VOID("UIStoryChapterScrollView.UpdateData", this);
  // Counted before the move below, after which the vector's size can no longer be relied on.
  const auto count = static_cast<int32_t>(data.size());
  UpdateContents(std::move(data));
  if (engine::ScrollPositionController* c = scrollPositionController.get()) c->SetDataCount(count);
}

}  // namespace yarv
