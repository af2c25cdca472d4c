// The grey look of widget trees: the shared grey materials, greying and restoring.
#include <map>
#include <memory>
#include <string>

#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Asset.h"
#include "engine/Controls.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/Singleton.h"
#include "core/Text.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/widgets/controls/ToggleWidgets.h"
#include "ui/widgets/visuals/TextColorToGray.h"

namespace yarv {
namespace {
constexpr const char* kGrayBundle = "base";
constexpr const char* kGray = "UIGray";
constexpr const char* kGrayEtc = "UIGrayEtc";
constexpr const char* kAlphaTex = "_AlphaTex";

// The clones are shared by all greyed images, and IsGray recognises them by pointer. Replacing one
// while images still wear it would leave those images unrecognised at restore.
struct GrayState {
  std::shared_ptr<engine::Material> gray;
  std::shared_ptr<engine::Material> grayEtc;
  // One clone of grayEtc per alpha texture name.
  std::map<std::string, std::shared_ptr<engine::Material>> grayEtcByAlpha;
};
GrayState& Gray() { return detail::ResettableState<GrayState>(); }

// A clone of the bundle's material; null (logged) when it is missing.
std::shared_ptr<engine::Material> LoadGray(const char* name) {
  auto m = YarvGame::ResourceLoadManager::Instance()->LoadResource<engine::Material>(kGrayBundle, name, false);
  if (!m) {
    LogUtils::LogError("UIComponents", Format("No material {0} in bundle {1}", name, kGrayBundle));
    return nullptr;
  }
  return std::static_pointer_cast<engine::Material>(m->Clone());
}

// Compares object identity, not content. The null check must come first: with the materials not
// loaded, a null material would otherwise equal the null gray and count as grey.
bool IsGray(const std::shared_ptr<engine::Material>& m) {
  if (!m) return false;
  const GrayState& s = Gray();
  if (m == s.gray || m == s.grayEtc) return true;
  for (const auto& [alpha, etc] : s.grayEtcByAlpha)
    if (m == etc) return true;
  return false;
}

// The override sprite wins over the plain one when both are set. A sprite with a separate alpha
// texture needs the clone bound to that texture; the others share the single plain grey material.
void GrayImage(engine::Image* img) {
  const std::shared_ptr<engine::Sprite>& sprite = img->overrideSprite ? img->overrideSprite : img->sprite;
  if (sprite && !sprite->alphaTexture.empty())
    img->SetMaterial(UIComponents::GrayEtcMaterialFor(sprite->alphaTexture));
  else
    img->SetMaterial(Gray().gray);
}
}  // namespace

void UIComponents::PreloadGray() {
  YARV_HOTFIX_VOID("UIComponents.PreloadGray");
  auto& s = Gray();
  // Each material is loaded only while it is still null, so repeated calls cost little and a
  // failed load is tried again on the next call.
  if (!s.gray) s.gray = LoadGray(kGray);
  if (!s.grayEtc) s.grayEtc = LoadGray(kGrayEtc);
}

bool UIComponents::GrayLoaded() {
  YARV_HOTFIX("UIComponents.GrayLoaded");
  return Gray().gray && Gray().grayEtc;
}

std::shared_ptr<engine::Material> UIComponents::GrayMaterial() {
  YARV_HOTFIX("UIComponents.GrayMaterial");
  return Gray().gray;
}

std::shared_ptr<engine::Material> UIComponents::GrayEtcMaterial() {
  YARV_HOTFIX("UIComponents.GrayEtcMaterial");
  return Gray().grayEtc;
}

// Loads nothing itself: before PreloadGray has succeeded it returns null and leaves the cache
// untouched. Afterwards images with the same alpha texture name get the same clone.
std::shared_ptr<engine::Material> UIComponents::GrayEtcMaterialFor(const std::string& alphaTexture) {
  YARV_HOTFIX("UIComponents.GrayEtcMaterialFor", alphaTexture);
  auto& s = Gray();
  if (!s.grayEtc) return nullptr;
  // The lookup inserts a null entry for a new name, and the reference lets the block below fill
  // that entry in place.
  auto& m = s.grayEtcByAlpha[alphaTexture];
  if (!m) {
    m = std::static_pointer_cast<engine::Material>(s.grayEtc->Clone());
    m->textures[kAlphaTex] = alphaTexture;
  }
  return m;
}

// Images and texts are greyed even on inactive children, so they are already grey when shown
// later. Listeners and toggles are switched on active objects only, and _needRaycast true enables
// them rather than leaving them as they were.
void UIComponents::ImageToGray(engine::Transform* _root, bool _needRaycast) {
  YARV_HOTFIX_VOID("UIComponents.ImageToGray", _root, _needRaycast);
  if (!_root || !_root->Object()) return;
  PreloadGray();
  engine::SceneObject* obj = _root->Object();
  for (engine::Image* img : obj->GetComponentsInChildren<engine::Image>(true)) GrayImage(img);
  for (engine::Text* text : obj->GetComponentsInChildren<engine::Text>(true)) {
    auto* gray = ComponentExtention::RequireComponent<NewTextColorToGray>(text->Object());
    gray->Init();
    gray->SetColorToGray(true);
  }
  for (ClickListener* l : obj->GetComponentsInChildren<ClickListener>(false)) l->SetEnabled(_needRaycast);
  for (engine::Toggle* t : obj->GetComponentsInChildren<engine::Toggle>(false)) t->SetEnabled(_needRaycast);
}

void UIComponents::RecorverImageFromGray(engine::Transform* root) {
  YARV_HOTFIX_VOID("UIComponents.RecorverImageFromGray", root);
  if (!root || !root->Object()) return;
  engine::SceneObject* obj = root->Object();
  // Only images wearing one of the shared clones are reset, so an image with a material of its own
  // keeps it.
  for (engine::Image* img : obj->GetComponentsInChildren<engine::Image>(true))
    if (IsGray(img->material)) img->SetMaterial(nullptr);
  for (engine::Text* text : obj->GetComponentsInChildren<engine::Text>(true)) {
    // A plain lookup is enough here: a text without the component was not greyed by ImageToGray
    // and needs none added.
    if (auto* gray = text->Object()->GetComponent<NewTextColorToGray>()) {
      gray->Init();
      gray->SetColorToGray(false);
    }
  }
  // Inactive children are searched too, because a child may have been hidden after its listener
  // was disabled.
  for (ClickListener* l : obj->GetComponentsInChildren<ClickListener>(true))
    if (!l->Enabled()) l->SetEnabled(true);
  for (engine::Toggle* t : obj->GetComponentsInChildren<engine::Toggle>(true))
    if (!t->Enabled()) t->SetEnabled(true);
}

// Tests direct children only, and a child without an Image on itself is skipped with its whole
// subtree. A matching child is greyed with all its descendants and its clicks are turned off.
void UIComponents::GrayAllChild(engine::Transform* trans) {
  YARV_HOTFIX_VOID("UIComponents.GrayAllChild", trans);
  if (!trans || !trans->Object()) return;
  // The children are gathered as Refs before the first is greyed, so the loop does not depend on
  // the child list staying the same.
  std::vector<engine::Ref<engine::Transform>> children;
  for (size_t i = 0; i < trans->ChildCount(); ++i) children.emplace_back(trans->Child(i));
  for (const auto& child : children)
    if (child && child->Object()->GetComponent<engine::Image>()) ImageToGray(child.get(), false);
}

void UIComponents::SetToogleGrayEffect(engine::Transform* toggle, bool needGray) {
  YARV_HOTFIX_VOID("UIComponents.SetToogleGrayEffect", toggle, needGray);
  if (!toggle || !toggle->Object()) return;
  // Init comes before the toggle list is read. Only the NeedGray flag of the items changes here;
  // no material is touched.
  auto* group = ComponentExtention::RequireComponent<YarvGame::UI::NewToggleGroup>(toggle->Object());
  group->Init();
  for (const auto& item : group->m_childsTogglesList)
    if (item) item->NeedGray = needGray;
}

}  // namespace yarv
