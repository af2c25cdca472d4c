/*
 * Puts sprites on UI images and keeps count of the bundle references taken for them. The direct
 * and the asynchronous setter each add the path to m_loadedImage once a sprite has arrived, and
 * UnloadImages later gives back one reference per entry, so a path set twice is given back twice.
 * Setting by id, avatars and number drawing all turn their input into a path and go through
 * SetImageByName, so their sprites are recorded in the same list. Number drawing first hides the
 * digits of the previous number, then shows again as many as it needs and clones the template for
 * the rest.
 */
#include "ui/framework/UIHelper.h"

#include <memory>
#include <utility>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Text.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "frame/EngineObjectExtensions.h"
#include "tables/ItemTables.h"
#include "ui/SpriteManager.h"
#include "ui/UIComponents.h"

namespace yarv {

YARV_REGISTER_TYPE(UIHelper);

namespace {

bool Live(const engine::Transform* t) { return t && !t->IsDestroyed(); }

// The transform must be live. SetActive is skipped when the state already matches, so setting an
// image again on a visible object does not trigger another activation.
void Show(engine::Transform* t, bool active) {
  if (t->Object()->ActiveSelf() != active) t->Object()->SetActive(active);
}

// The children of `parent` other than the template (and those named `except`), hidden.
std::vector<engine::Transform*> ReusableDigits(engine::Transform* tpl, engine::Transform* parent,
                                               const std::string& except) {
  std::vector<engine::Transform*> out;
  // The template is hidden even when the parent turns out to be gone, so it is not left on screen
  // as an extra digit.
  if (Live(tpl)) tpl->Object()->SetActive(false);
  if (!Live(parent)) return out;
  // The children are collected before drawing starts, because NextDigit moves each digit to index
  // 0 and would shift the indices under this loop.
  for (size_t i = 0; i < parent->ChildCount(); ++i) {
    engine::Transform* child = parent->Child(i);
    if (child == tpl || (!except.empty() && child->Object()->Name() == except)) continue;
    child->Object()->SetActive(false);
    out.push_back(child);
  }
  return out;
}

// The first reusable object, else a clone of the template under the parent; shown, first.
engine::Transform* NextDigit(std::vector<engine::Transform*>& reusable, engine::Transform* tpl,
                             engine::Transform* parent) {
  engine::Transform* digit = nullptr;
  if (!reusable.empty()) {
    digit = reusable.front();
    reusable.erase(reusable.begin());
  } else {
    // A clone keeps the hidden state given to the template, so the SetActive(true) below is needed
    // for clones as well as for reused digits.
    digit = UIComponents::CopyObject(tpl);
    if (!digit) return nullptr;
    digit->SetParent(parent, false);
  }
  digit->Object()->SetActive(true);
  digit->SetSiblingIndex(0);
  return digit;
}

}  // namespace

// The path is tested before the object, so an empty path with no object returns false without
// logging.
bool UIHelper::SetImageByName(engine::Transform* _obj, const std::string& _url) {
  YARV_HOTFIX("UIHelper.SetImageByName", this, _obj, _url);
  if (_url.empty()) {
    if (Live(_obj)) Show(_obj, false);
    return false;
  }
  if (!Live(_obj)) {
    LogUtils::LogError("image obj is null");
    return false;
  }
  Show(_obj, true);
  auto* image = ComponentExtention::RequireComponent<engine::Image>(_obj);
  auto sprite = SpriteManager::Instance()->LoadResourceSync(_url);
  if (!sprite) return false;
  // Recorded only after the sprite has loaded, so a failed load adds no entry for UnloadImages to
  // give back.
  m_loadedImage.push_back(_url);
  image->SetOverrideSprite(std::move(sprite));
  return true;
}

void UIHelper::SetImageByNameASync(engine::Transform* _obj, const std::string& _url,
                                   std::function<void(bool)> _action) {
  YARV_HOTFIX_VOID("UIHelper.SetImageByNameASync", this, _obj, _url, _action);
  if (_url.empty()) {
    if (Live(_obj)) Show(_obj, false);
    if (_action) _action(false);
    return;
  }
  if (!Live(_obj)) {
    LogUtils::LogError("image obj is null");
    if (_action) _action(false);
    return;
  }
  Show(_obj, true);
  engine::Ref<engine::Image> image(ComponentExtention::RequireComponent<engine::Image>(_obj));
  // The callback holds a raw `this`, which may be freed before the load ends; this weak pointer
  // lets it find out without touching the helper.
  std::weak_ptr<int> life = m_life;
  SpriteManager::Instance()->LoadResourceASync(
      _url, [this, life, image, url = _url, action = std::move(_action)](std::shared_ptr<engine::Sprite> sprite) {
        if (!sprite) {
          if (action) action(false);
          return;
        }
        // Must come before m_loadedImage is used. With the helper gone nobody would record the
        // path, and with the image gone there is nothing to show, so the reference is given back
        // here at once.
        if (image.IsNull() || life.expired()) {
          SpriteManager::Instance()->UnloadResource(url);
          if (action) action(false);
          return;
        }
        m_loadedImage.push_back(url);
        image.get()->SetOverrideSprite(std::move(sprite));
        if (action) action(true);
      });
}

// Recorded paths stay in m_loadedImage; their references are held until UnloadImages.
bool UIHelper::SetImageOverrideSpriteNull(engine::Transform* _obj) {
  YARV_HOTFIX("UIHelper.SetImageOverrideSpriteNull", this, _obj);
  if (!Live(_obj)) {
    LogUtils::LogError("image obj is null");
    return false;
  }
  Show(_obj, true);
  ComponentExtention::RequireComponent<engine::Image>(_obj)->SetOverrideSprite(nullptr);
  return true;
}

void UIHelper::SetImageByID(engine::Transform* _obj, int32_t _id, bool _needSetNativeSize) {
  YARV_HOTFIX_VOID("UIHelper.SetImageByID", this, _obj, _id, _needSetNativeSize);
  // An id without an icon path becomes an empty path, which makes SetImageByName hide the object.
  SetImageByName(_obj, UIComponents::GetImagePathByID(_id).value_or(std::string()));
  if (_needSetNativeSize) UIComponents::SetNativeSize(_obj);
}

bool UIHelper::SetPlayerAvatar(engine::Transform* _obj, int32_t _avatarId) {
  YARV_HOTFIX("UIHelper.SetPlayerAvatar", this, _obj, _avatarId);
  // Ids 0 and -3 both look up row 1, while an unknown id such as a missing 500 does not fall back
  // and ends in false.
  const int32_t id = _avatarId < 1 ? 1 : _avatarId;
  DataBase::avatar::Row row;
  try {
    auto* table = DataBase::avatar::Instance();
    if (table && table->m_cachedDataTable) {
      auto it = table->m_cachedDataTable->find(id);
      if (it != table->m_cachedDataTable->end()) row = it->second;
    }
  } catch (const std::exception& e) {
    LogUtils::LogError(Format("avatar table unavailable: {0}", e.what()));
  }
  // The row is still empty when the table is absent, the id has no row, or the lookup threw; the
  // image is then left untouched.
  if (!row) return false;
  SetImageByName(_obj, row->Resource);
  return true;
}

void UIHelper::SetCustomFont(int32_t _num, engine::Transform* _template, engine::Transform* _parent,
                             const std::string& _url, const std::string& _exceptChildName) {
  YARV_HOTFIX_VOID("UIHelper.SetCustomFont", this, _num, _template, _parent, _url, _exceptChildName);
  SetCustomFontForBig(_num, _template, _parent, _url, false, _exceptChildName);
}

void UIHelper::SetCustomFontForBig(int32_t _num, engine::Transform* _template, engine::Transform* _parent,
                                   const std::string& _url, bool _isbig, const std::string& _exceptChildName) {
  YARV_HOTFIX_VOID("UIHelper.SetCustomFontForBig", this, _num, _template, _parent, _url, _isbig, _exceptChildName);
  std::vector<engine::Transform*> reusable = ReusableDigits(_template, _parent, _exceptChildName);
  // Tested after the old digits are hidden, so a negative number clears the display instead of
  // leaving the previous one.
  if (_num < 0 || !Live(_parent)) return;
  const std::string suffix = _isbig ? "_big" : "";
  int32_t num = _num;
  // Digits come out last first and each goes to index 0, which restores reading order: 305 places
  // 5, then 0 before it, then 3 before both. The test sits at the end so that 0 still gets one
  // pass.
  do {
    engine::Transform* digit = NextDigit(reusable, _template, _parent);
    if (!digit) return;
    SetImageByName(digit, Format("{0}{1}", _url, num % 10) + suffix);
    UIComponents::SetNativeSize(digit);
    num /= 10;
  } while (num >= 1);
}

void UIHelper::SetStageCustomFont(int32_t _num, engine::Transform* _template, engine::Transform* _parent,
                                  const std::string& _url) {
  YARV_HOTFIX_VOID("UIHelper.SetStageCustomFont", this, _num, _template, _parent, _url);
  std::vector<engine::Transform*> reusable = ReusableDigits(_template, _parent, "");
  if (!Live(_parent)) return;
  engine::Transform* digit = NextDigit(reusable, _template, _parent);
  if (!digit) return;
  // The number is not split: with 12 the path is `_url` followed by "12", on a single object.
  // Digits left from an earlier call stay hidden.
  SetImageByName(digit, Format("{0}{1}", _url, _num));
  UIComponents::SetNativeSize(digit);
}

void UIHelper::UnloadImages() {
  YARV_HOTFIX_VOID("UIHelper.UnloadImages", this);
  // The list is emptied before anything is unloaded, so a second call gives back nothing twice.
  std::vector<std::string> paths = std::move(m_loadedImage);
  m_loadedImage.clear();
  for (const std::string& path : paths) SpriteManager::Instance()->UnloadResource(path);
}

}  // namespace yarv
