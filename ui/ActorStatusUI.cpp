#include "ui/ActorStatusUI.h"

#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "engine/Widgets.h"
#include "ui/UIManager.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_COMPONENT(ActorStatusUI);

std::shared_ptr<ActorStatusUI::ShowStructure> ActorStatusUI::SetStatusShow(const std::string& title,
                                                                           const std::string& desc,
                                                                           std::shared_ptr<engine::Sprite> icon,
                                                                           float slideInTime) {
  YARV_HOTFIX("ActorStatusUI.SetStatusShow", this, title, desc, icon, slideInTime);
  return Show("StatusColumn", false, title, desc, std::move(icon), slideInTime);
}

std::shared_ptr<ActorStatusUI::ShowStructure> ActorStatusUI::SetSkillShow(const std::string& title,
                                                                          const std::string& desc,
                                                                          std::shared_ptr<engine::Sprite> icon,
                                                                          float slideInTime) {
  YARV_HOTFIX("ActorStatusUI.SetSkillShow", this, title, desc, icon, slideInTime);
  return Show("SkillColumn", true, title, desc, std::move(icon), slideInTime);
}

void ActorStatusUI::CloseTag(const std::shared_ptr<ShowStructure>& tag) {
  YARV_HOTFIX_VOID("ActorStatusUI.CloseTag", this, tag);
  if (!tag) return;
  if (engine::SceneObject* banner = tag->banner.get()) {
    engine::DOKill(banner->GetTransform());
    banner->GetEngine().Destroy(banner);
  }
  tag->banner = nullptr;
}

void ActorStatusUI::IncreaseRequest(int32_t count) {
  YARV_HOTFIX_VOID("ActorStatusUI.IncreaseRequest", this, count);
  requestCount += count;
  if (requestCount >= 1) return;
  requestCount = 0;
  if (YarvGame::UIManager::Inited()) YarvGame::UIManager::Instance()->Close(this);
}

std::shared_ptr<ActorStatusUI::ShowStructure> ActorStatusUI::Show(const char* column, bool isSkill,
                                                                  const std::string& title, const std::string& desc,
                                                                  std::shared_ptr<engine::Sprite> icon,
                                                                  float slideInTime) {
  YARV_HOTFIX("ActorStatusUI.Show", this, column, isSkill, title, desc, icon, slideInTime);
  engine::Transform* columnTrans = Object() ? Object()->GetTransform()->Find(column) : nullptr;
  engine::Transform* templ = columnTrans ? columnTrans->Find("Template") : nullptr;
  if (!templ) return nullptr;
  engine::SceneObject* banner = Object()->GetEngine().Instantiate(*templ->Object(), columnTrans);
  if (!banner) return nullptr;
  banner->SetName(std::string(isSkill ? "Skill" : "Status") + "Banner");
  banner->SetActive(true);
  engine::Transform* t = banner->GetTransform();
  if (engine::Transform* text = t->Find("Title"))
    if (auto* label = text->Object()->GetComponent<engine::Text>()) label->SetText(title);
  if (engine::Transform* text = t->Find("Desc"))
    if (auto* label = text->Object()->GetComponent<engine::Text>()) label->SetText(desc);
  if (engine::Transform* image = t->Find("Icon"))
    if (auto* img = image->Object()->GetComponent<engine::Image>()) {
      img->sprite = icon;
      img->SetVerticesDirty();
    }

  const engine::Vec3 place = templ->LocalPosition();
  t->SetLocalPosition({place.x - kSlideDistance, place.y, place.z});
  if (slideInTime > 0) engine::DOLocalMoveAxis(t, 0, place.x, slideInTime);
  else t->SetLocalPosition(place);

  auto tag = std::make_shared<ShowStructure>();
  tag->banner = banner;
  tag->title = title;
  tag->desc = desc;
  tag->icon = std::move(icon);
  tag->isSkill = isSkill;
  return tag;
}

}  // namespace yarv
