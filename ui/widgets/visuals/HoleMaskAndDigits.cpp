/*
 * Builds a mask mesh with a rectangular hole, and draws numbers from digit sprites. For the mask,
 * SetTarget measures the target once and stores two corners, and the later mesh build reads those
 * corners instead of measuring again. For the digits, SetText only marks the helper dirty; the
 * late update or a direct DrawNow hides the old digit images and takes them again one by one. Both
 * halves therefore separate the change of state from the drawing.
 */
#include "ui/widgets/visuals/HoleMaskAndDigits.h"

#include <string_view>

#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "engine/Camera.h"
#include "engine/Engine.h"
#include "engine/HierarchyQueries.h"
#include "engine/SceneObject.h"
#include "ui/widgets/visuals/NewImageBank.h"

namespace yarv {

YARV_REGISTER_TYPE(HollowOutMask);
YARV_REGISTER_TYPE(ImageNumTextHelper);

namespace {

// The text as a whole 32-bit integer (blanks around and a sign allowed), else 0.
int32_t ParseOrZero(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  int32_t value = 0;
  auto [end, ec] = InvariantFromCharsSigned(text.data(), text.data() + text.size(), value);
  // Both tests are needed: "12a" parses as 12 but stops before the "a", so the end test turns it
  // into 0, while a number too large for 32 bits fails through ec.
  return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

void HollowOutMask::OnCreate() {
  YARV_HOTFIX_VOID("HollowOutMask.OnCreate", this);
  Cloneable::OnCreate();
  // DoRefreshView measures in this transform's space. A SetTarget that ran before creation would
  // find it empty and store no hole.
  _cacheTrans = engine::Ref<engine::Transform>(GetTransform());
}

void HollowOutMask::SetTarget(engine::RectTransform* target) {
  YARV_HOTFIX_VOID("HollowOutMask.SetTarget", this, target);
  _target = engine::Ref<engine::RectTransform>(target);
  // The previous refresh cleared the flag, so without setting it again the call below would return
  // at once.
  _canRefresh = true;
  DoRefreshView();
}

void HollowOutMask::RefreshView() {
  YARV_HOTFIX_VOID("HollowOutMask.RefreshView", this);
  DoRefreshView();
}

void HollowOutMask::DoRefreshView() {
  YARV_HOTFIX_VOID("HollowOutMask._RefreshView", this);
  if (!_canRefresh) return;
  _canRefresh = false;
  engine::RectTransform* target = _target.get();
  engine::Transform* self = _cacheTrans.get();
  engine::Transform* targetTrans = target ? target->GetTransform() : nullptr;
  if (!targetTrans || !self) {
    StoreCorners({}, {});
    // StoreCorners returns early when the corners are zero already, so the graphic is marked here
    // as well.
    SetAllDirty();
    return;
  }
  const auto bounds = engine::CalculateRelativeRectTransformBounds(*self, *targetTrans);
  StoreCorners(bounds.min, bounds.max);
}

void HollowOutMask::StoreCorners(engine::Vec3 min, engine::Vec3 max) {
  YARV_HOTFIX_VOID("HollowOutMask._SetTarget", this, min, max);
  // The comparison covers z too, so a change of depth alone also rebuilds the mesh, although the
  // vertices use only x and y.
  if (min == _targetMin && max == _targetMax) return;
  _targetMin = min;
  _targetMax = max;
  SetAllDirty();
}

bool HollowOutMask::IsRaycastLocationValid(engine::Vec2 screenPoint, engine::Camera* eventCamera) const {
  YARV_HOTFIX_AS(bool, "HollowOutMask.IsRaycastLocationValid", this, screenPoint, eventCamera);
  return true;
}

void HollowOutMask::OnPopulateMesh(engine::VertexHelper& vh) {
  YARV_HOTFIX_VOID("HollowOutMask.OnPopulateMesh", this, &vh);
  const engine::Vec3 zero;
  // Zero corners stand for "no hole", so a target whose bounds collapse onto the mask's origin is
  // drawn as a plain image too.
  if (_targetMin == zero && _targetMax == zero) {
    Image::OnPopulateMesh(vh);
    return;
  }
  vh.Clear();
  engine::UIVertex vert;
  vert.color = Color32Value();
  const engine::RectTransform* rect = rectTransform();
  const engine::Rect r = rect ? rect->GetRect() : engine::Rect{};
  const engine::Vec2 pivot = rect ? rect->pivot : engine::Vec2{0.5f, 0.5f};
  const float w = r.width, h = r.height;
  // Edges in local space, where the pivot is the origin: a width of 200 with pivot.x 0.25 gives
  // left -50 and right 150.
  const float left = -pivot.x * w, right = (1 - pivot.x) * w;
  const float top = (1 - pivot.y) * h, bottom = -pivot.y * h;
  // A target gone since the refresh keeps its hole, with the texture offsets of a zero size.
  const engine::RectTransform* target = _target.get();
  const engine::Vec2 size = target ? target->sizeDelta : engine::Vec2{};
  // Half the target's share of the mask's size, with a zero width or height kept out of the
  // division. A target 100 wide in a mask 400 wide gives u = 0.125, so the hole's texture x runs
  // from 0.375 to 0.625.
  const float u = w != 0 ? 0.5f * size.x / w : 0;
  const float v = h != 0 ? 0.5f * size.y / h : 0;
  auto add = [&](float x, float y, float tu, float tv) {
    vert.position = {x, y, 0};
    vert.uv0 = {tu, tv};
    vh.AddVert(vert);
  };
  // Vertices 0 to 3 are the outer corners from the top left by way of the top right, and 4 to 7
  // the hole's corners in the same order. The index table below relies on outer corner i facing
  // hole corner i + 4.
  add(left, top, 0, 0);
  add(right, top, 1, 0);
  add(right, bottom, 1, 1);
  add(left, bottom, 0, 1);
  add(_targetMin.x, _targetMax.y, 0.5f - u, 0.5f - v);
  add(_targetMax.x, _targetMax.y, 0.5f + u, 0.5f - v);
  add(_targetMax.x, _targetMin.y, 0.5f + u, 0.5f + v);
  add(_targetMin.x, _targetMin.y, 0.5f - u, 0.5f + v);
  // Each pair of triangles fills one side of the frame: top, right, bottom, left. No triangle
  // joins hole corners alone, which is what leaves the hole unpainted.
  static constexpr int32_t kFrame[8][3] = {{4, 0, 1}, {4, 1, 5}, {5, 1, 2}, {5, 2, 6},
                                           {6, 2, 3}, {6, 3, 7}, {7, 3, 0}, {7, 0, 4}};
  for (const auto& t : kFrame) (void)vh.AddTriangle(t[0], t[1], t[2]);
}

// Several texts set before the next drawing pass cost one redraw, which shows the last of them.
void ImageNumTextHelper::SetText(const std::string& value) {
  YARV_HOTFIX_VOID("ImageNumTextHelper.SetText", this, value);
  if (value.empty()) {
    if (m_Text.empty()) return;
    m_Text.clear();
    m_Dirty = true;
    return;
  }
  if (value == m_Text) return;
  m_Text = value;
  if (value.find('-') != std::string::npos) LogUtils::LogError("逮到了!!");
  m_Dirty = true;
}

NewImageBank* ImageNumTextHelper::newImageBank() {
  YARV_HOTFIX_AS(NewImageBank*, "ImageNumTextHelper.newImageBank", this);
  // A failed lookup stores nothing, so a bank added to the object later is still found by the next
  // call.
  if (!m_NewImageBank && Object()) m_NewImageBank = engine::Ref<NewImageBank>(Object()->GetComponent<NewImageBank>());
  return m_NewImageBank.get();
}

engine::Image* ImageNumTextHelper::TakeImage() {
  for (const auto& ref : m_NumList) {
    engine::Image* image = ref.get();
    // Inactive means free. Activating the image here keeps the next digit of the same pass from
    // taking it again. After "123", the text "45" reuses the first two images and leaves the third
    // hidden.
    if (image && !image->Object()->ActiveSelf()) {
      image->Object()->SetActive(true);
      return image;
    }
  }
  engine::SceneObject* digit = Object()->GetEngine().CreateObject("imagenum");
  digit->SetLayer(Object()->Layer());
  auto* rect = digit->AddComponent<engine::RectTransform>();
  digit->GetTransform()->SetParent(Object()->GetTransform(), false);
  auto* image = digit->AddComponent<engine::Image>();
  image->raycastTarget = false;
  digit->GetTransform()->SetLocalScale({1, 1, 1});
  rect->SetAnchoredPosition3D({0, 0, 0});
  m_NumList.emplace_back(image);
  return image;
}

void ImageNumTextHelper::DrawNow() {
  YARV_HOTFIX_VOID("ImageNumTextHelper.DrawNow", this);
  if (!m_Dirty || !Object()) return;
  // Cleared before drawing, so a digit that fails below is not tried again until the helper is
  // next marked dirty.
  m_Dirty = false;
  ++m_redraws;
  for (const auto& ref : m_NumList)
    if (engine::Image* image = ref.get(); image && image->Object()->ActiveSelf()) image->Object()->SetActive(false);
  // Parsing an empty text would give 0 and draw a zero, so the pass ends here with every digit
  // hidden.
  if (m_Text.empty()) return;
  // Printing the parsed value normalises the text: "007" draws a single 7, and "-5" yields a "-"
  // that is logged and skipped before the 5.
  const std::string digits = std::to_string(ParseOrZero(m_Text));
  NewImageBank* bank = newImageBank();
  for (char c : digits) {
    if (c < '0' || c > '9') {
      LogUtils::LogError(std::string("ImageNumTextHelper_Error:") + c);
      continue;
    }
    const size_t d = static_cast<size_t>(c - '0');
    // A skipped digit takes no image, so the others move up: with sprites for 0 to 4 only, 352
    // shows as 32.
    if (!bank || d >= bank->Sprites.size()) {
      LogUtils::LogError("ImageNumTextHelper: the object's NewImageBank has no sprite for digit " + std::string(1, c));
      continue;
    }
    engine::Image* image = TakeImage();
    image->SetSprite(bank->Sprites[d]);
    image->SetNativeSize();
  }
}

void ImageNumTextHelper::OnLateUpdate() {
  YARV_HOTFIX_VOID("ImageNumTextHelper.OnLateUpdate", this);
  DrawNow();
}

void ImageNumTextHelper::OnDestroyed() {
  YARV_HOTFIX_VOID("ImageNumTextHelper.OnDestroyed", this);
  m_NumList.clear();
}

}  // namespace yarv
