#pragma once
// The status banners of the fight (window "ActorStatusUI"): banners made from a column's
// template and slid in, one column for status banners and one for skill banners, and a request
// count shared by the nodes that use the window: when it falls below 1 the window closes.
//
// Template children it uses: "StatusColumn" and "SkillColumn", each holding an inactive banner
// template "Template" whose optional children "Title" and "Desc" (texts) and "Icon" (an image)
// receive the banner's values. A banner slides in along x from kSlideDistance to the left of the
// template's place.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "ui/framework/UIBase.h"

namespace yarv {

class ActorStatusUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "ActorStatusUI";
  static constexpr std::string_view kWindowName = "ActorStatusUI";
  static constexpr float kSlideDistance = 300;

  // One banner on screen; the handle stays valid after its banner is gone (its object then
  // reads null).
  class ShowStructure : public Object {
   public:
    static constexpr std::string_view kTypeName = "ActorStatusUI.ShowStructure";
    engine::Ref<engine::SceneObject> banner;
    std::string title;
    std::string desc;
    std::shared_ptr<engine::Sprite> icon;
    bool isSkill = false;
  };

  // A new banner in the status (or skill) column, sliding in over `slideInTime` seconds; null
  // when the column or its template is missing.
  std::shared_ptr<ShowStructure> SetStatusShow(const std::string& title, const std::string& desc,
                                               std::shared_ptr<engine::Sprite> icon, float slideInTime);
  std::shared_ptr<ShowStructure> SetSkillShow(const std::string& title, const std::string& desc,
                                              std::shared_ptr<engine::Sprite> icon, float slideInTime);
  // Removes the handle's banner; null is ignored.
  void CloseTag(const std::shared_ptr<ShowStructure>& tag);
  // Adds `count` to the request count; below 1 it becomes 0 and the window closes.
  void IncreaseRequest(int32_t count);

  int32_t requestCount = 0;

 private:
  std::shared_ptr<ShowStructure> Show(const char* column, bool isSkill, const std::string& title,
                                      const std::string& desc, std::shared_ptr<engine::Sprite> icon,
                                      float slideInTime);
};

}  // namespace yarv
