/*
 * Builds on-screen tags by copying a template, fills in their texts and icon, and takes them down
 * again. The status and skill entry points differ only in the container, template, fitter and
 * offset they pass to one shared routine, which creates the tag, lists it and then fills it. The
 * list and the caller share ownership of a tag, and closing it through the window both destroys
 * its object and drops the list's share. A separate request count decides when the window itself
 * closes.
 */
#include "ui/ActorStatusUI.h"

#include <algorithm>
#include <utility>

#include "core/HotFix.h"
#include "core/StaticReset.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TYPE(ActorStatusUI);
// The initializer runs for its side effects during static initialization; the bool only gives it a
// variable to hang on.
[[maybe_unused]] static const bool kActorStatusUIFields = [] {
  engine::RegisterTemplateFields<ActorStatusUI>(std::string(TypeRegistry::FullNameOf<ActorStatusUI>()), "UIBase");
  RegisterStaticReset([] { ActorStatusUI::ShowStructure::s_nextID = 0; });
  return true;
}();

namespace {
// A null root or a path that Find can't resolve gives null, so Apply tests each part before using
// it.
template <class T>
T* Below(engine::Transform* root, std::string_view path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  return t ? t->Object()->GetComponent<T>() : nullptr;
}
}  // namespace

ActorStatusUI::ShowStructure* ActorStatusUI::ShowStructure::Create(engine::Transform* root, engine::Transform* templ,
                                                                   SizeFitter* fitter) {
  YARV_HOTFIX_AS(ShowStructure*, "ActorStatusUI.ShowStructure.Create", this);
  engine::SceneObject* copy = templ->Object()->GetEngine().Instantiate(*templ->Object());
  // Switched off before it joins the container, so the fitter runs with the copy already parented
  // but still inactive.
  copy->SetActive(false);
  engine::Transform* t = copy->GetTransform();
  t->SetParent(root, false);
  rectTrans = t;
  icon = Below<engine::Image>(t, "icon");
  title = Below<engine::Text>(t, "title");
  dese = Below<engine::Text>(t, "desc");
  // Post-increment: after a reset the first tag gets 0 and the next 1. Closing a tag does not give
  // its number back.
  ID = s_nextID++;
  if (fitter) fitter->DoUpdate();
  // Read after parenting and fitting, so any shift the fitter makes is included.
  originPos = t->LocalPosition();
  copy->SetActive(true);
  return this;
}

void ActorStatusUI::ShowStructure::Apply(const std::string& titleText, const std::string& desc,
                                         std::shared_ptr<engine::Sprite> sprite, engine::Vec3 offset, float entryTime) {
  YARV_HOTFIX_VOID("ActorStatusUI.ShowStructure.Apply", this, titleText, desc, sprite, entryTime);
  (void)offset;
  (void)entryTime;
  if (title) title->SetText(titleText);
  if (dese) dese->SetText(desc);
  if (icon) {
    icon->SetSprite(sprite);
    // Only a null sprite touches the enabled flag; otherwise the image keeps the state it already
    // has.
    if (!sprite) icon->SetEnabled(false);
  }
}

void ActorStatusUI::ShowStructure::Destroy() {
  YARV_HOTFIX_VOID("ActorStatusUI.ShowStructure.Destroy", this);
  engine::Transform* t = rectTrans.get();
  // Makes a repeated call harmless: the reference is cleared at the end, and it also reads null
  // once the object is gone.
  if (!t) return;
  engine::SceneObject* obj = t->Object();
  // Tweens on the transform are stopped first, so none moves it during the teardown.
  engine::DOKill(t);
  obj->SetActive(false);
  // Detached before destruction, so the container stops counting it as a child whenever the engine
  // actually frees it.
  t->SetParent(nullptr, false);
  obj->GetEngine().Destroy(obj);
  rectTrans = nullptr;
}

std::shared_ptr<ActorStatusUI::ShowStructure> ActorStatusUI::SetStatusShow(const std::string& title,
                                                                           const std::string& desc,
                                                                           std::shared_ptr<engine::Sprite> icon,
                                                                           float entryTime) {
  YARV_HOTFIX("ActorStatusUI.SetStatusShow", this, title, desc, icon, entryTime);
  return Show(statusRoot.get(), statusTemplate.get(), statusAutoLayout.get(), ms_statusOffset, title, desc,
              std::move(icon), entryTime);
}

std::shared_ptr<ActorStatusUI::ShowStructure> ActorStatusUI::SetSkillShow(const std::string& title,
                                                                          const std::string& desc,
                                                                          std::shared_ptr<engine::Sprite> icon,
                                                                          float entryTime) {
  YARV_HOTFIX("ActorStatusUI.SetSkillShow", this, title, desc, icon, entryTime);
  return Show(skillRoot.get(), skillTemplate.get(), skillAutoLayout.get(), ms_skillOffset, title, desc, std::move(icon),
              entryTime);
}

std::shared_ptr<ActorStatusUI::ShowStructure> ActorStatusUI::Show(engine::Transform* root, engine::Transform* templ,
                                                                  SizeFitter* fitter, engine::Vec3 offset,
                                                                  const std::string& title, const std::string& desc,
                                                                  std::shared_ptr<engine::Sprite> icon,
                                                                  float entryTime) {
  YARV_HOTFIX("ActorStatusUI.Show", this, title, desc, icon, entryTime);
  // Checked before anything is made, so a refused call leaves the list and the id counter as they
  // were. The fitter may be null, since Create tests it.
  if (!root || !templ) return nullptr;
  auto tag = std::make_shared<ShowStructure>();
  tag->Create(root, templ, fitter);
  m_showingTags.push_back(tag);
  tag->Apply(title, desc, std::move(icon), offset, entryTime);
  return tag;
}

void ActorStatusUI::CloseTag(const std::shared_ptr<ShowStructure>& tag) {
  YARV_HOTFIX_VOID("ActorStatusUI.CloseTag", this, tag);
  if (!tag) return;
  // The index stays put after a removal because the last entry has just moved into that slot and
  // must be checked too. Closing A in [A, B, C] gives [C, B], and C is examined next at index 0.
  // If the match is the last entry, it is simply popped.
  for (size_t i = 0; i < m_showingTags.size();) {
    auto& entry = m_showingTags[i];
    if (!entry || entry == tag) {
      if (entry) entry->Destroy();
      entry = std::move(m_showingTags.back());
      m_showingTags.pop_back();
    } else {
      ++i;
    }
  }
}

void ActorStatusUI::IncreaseRequest(int32_t count) {
  YARV_HOTFIX_VOID("ActorStatusUI.IncreaseRequest", this, count);
  // A negative count releases requests: from 2, adding -1 leaves 1 and the window stays open;
  // another -1 reaches 0 and closes it.
  m_requestCount += count;
  if (m_requestCount >= 1) return;
  // Clamped so that surplus releases don't carry over: 1 plus -3 is stored as 0, and the next +1
  // counts in full.
  m_requestCount = 0;
  if (YarvGame::UIManager::Inited()) YarvGame::UIManager::Instance()->Close(this);
}

std::shared_ptr<engine::Tween> ActorStatusUI::ComponentTween(engine::Transform* trans, engine::Vec3 origin,
                                                             engine::Vec3 offset, float moveTime) {
  YARV_HOTFIX("ActorStatusUI.ComponentTween", this, origin, offset, moveTime);
  if (!trans) return nullptr;
  // The jump comes before the tween is made, so the move starts from the shifted place: origin x
  // 20 with offset x -500 starts at -480 and ends at 20.
  trans->SetLocalPosition(origin + offset);
  auto tween = engine::DOLocalMove(trans, origin, moveTime);
  // The callback holds this reference rather than the raw pointer, because the transform may be
  // destroyed before the tween completes; the test inside then skips the final placement.
  engine::Ref<engine::Transform> ref(trans);
  tween->SetUpdate(true).OnComplete([ref, origin] {
    if (ref) ref->SetLocalPosition(origin);
  });
  return tween;
}

}  // namespace yarv
