#pragma once
// The status pop-ups of the fight (window "ActorStatusUI"): labelled tags over the fight, status
// tags in one container and skill tags in another, each copied from its container's inactive
// template. The window stays open while at least one user holds a request on it: the timeline's
// actor-info node for the length of its node, the fight notices for a body-part break.
//
// Template fields (after UIBase's): statusRoot, statusTemplate, statusAutoLayout, skillRoot,
// skillTemplate, skillAutoLayout. A tag's template has the image "icon" and the texts "title"
// and "desc" (each optional). Tags appear at their template's place at once: every tag is handed
// its kind's offset and the caller's entry time, and ComponentTween can slide a transform in
// from an offset, but no tag starts such a move.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Asset.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "ui/framework/UIBase.h"
#include "ui/widgets/lists/LayoutSizeHelpers.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace yarv {

class ActorStatusUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "ActorStatusUI";
  static constexpr std::string_view kWindowName = "ActorStatusUI";
  using SizeFitter = UIUtilities::ClampedLayoutGroupAutoCaculate;

  // The offsets handed to every status and skill tag.
  static inline const engine::Vec3 ms_statusOffset{-500, 0, 0};
  static inline const engine::Vec3 ms_skillOffset{500, 0, 0};

  // One shown tag; the handle stays valid after its tag is gone (its transform then reads null).
  class ShowStructure : public Object {
   public:
    static constexpr std::string_view kTypeName = "ActorStatusUI.ShowStructure";
    // -1 until created; then the next value of a counter shared by every tag, from 0.
    int32_t ID = -1;
    engine::Ref<engine::Transform> rectTrans;
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> dese;
    engine::Ref<engine::Image> icon;
    engine::Vec3 originPos;
    std::shared_ptr<engine::Tween> m_tweenPos;  // nothing fills it

    // A copy of `templ` under `root` (local placement kept), inactive while the fitter (may be
    // null) sizes the container to its active children, then activated; this tag.
    ShowStructure* Create(engine::Transform* root, engine::Transform* templ, SizeFitter* fitter);
    // Texts and icon; no icon disables the icon image. The offset and entry time are the
    // caller's (see the window's comment).
    void Apply(const std::string& titleText, const std::string& desc, std::shared_ptr<engine::Sprite> sprite,
               engine::Vec3 offset, float entryTime);
    // Deactivates, detaches and destroys the tag's object; nothing without one.
    void Destroy();

    // The counter of tag ids (back to 0 between tests).
    static inline int32_t s_nextID = 0;
  };

  engine::Ref<engine::Transform> statusRoot;
  engine::Ref<engine::Transform> statusTemplate;
  engine::Ref<SizeFitter> statusAutoLayout;
  engine::Ref<engine::Transform> skillRoot;
  engine::Ref<engine::Transform> skillTemplate;
  engine::Ref<SizeFitter> skillAutoLayout;

  static auto TemplateFields() {
    using A = ActorStatusUI;
    return std::make_tuple(engine::TemplateField("statusRoot", &A::statusRoot),
                           engine::TemplateField("statusTemplate", &A::statusTemplate),
                           engine::TemplateField("statusAutoLayout", &A::statusAutoLayout),
                           engine::TemplateField("skillRoot", &A::skillRoot),
                           engine::TemplateField("skillTemplate", &A::skillTemplate),
                           engine::TemplateField("skillAutoLayout", &A::skillAutoLayout));
  }

  // A new status (skill) tag; null when that kind's root or template is not set.
  std::shared_ptr<ShowStructure> SetStatusShow(const std::string& title, const std::string& desc,
                                               std::shared_ptr<engine::Sprite> icon, float entryTime);
  std::shared_ptr<ShowStructure> SetSkillShow(const std::string& title, const std::string& desc,
                                              std::shared_ptr<engine::Sprite> icon, float entryTime);
  // Removes every shown entry equal to the tag (destroying it) and every empty entry; the order
  // of the rest is not kept. Null is ignored.
  void CloseTag(const std::shared_ptr<ShowStructure>& tag);
  // Adds `count` to the request count; below 1 it becomes 0 and the window closes.
  void IncreaseRequest(int32_t count);
  // Places the transform at origin + offset and moves it to the origin over `moveTime` of
  // unscaled time, ending exactly there; null for no transform.
  std::shared_ptr<engine::Tween> ComponentTween(engine::Transform* trans, engine::Vec3 origin, engine::Vec3 offset,
                                                float moveTime);

  int32_t m_requestCount = 0;
  std::vector<std::shared_ptr<ShowStructure>> m_showingTags;

 private:
  std::shared_ptr<ShowStructure> Show(engine::Transform* root, engine::Transform* templ, SizeFitter* fitter,
                                      engine::Vec3 offset, const std::string& title, const std::string& desc,
                                      std::shared_ptr<engine::Sprite> icon, float entryTime);
};

}  // namespace yarv
