#pragma once
// The big portrait of a hero or giant (GorunInheritUIBigicon), shared by the binding panel and the
// binding success popup, and the popup itself (window "BindingSuccessedUI"): the pair of a new
// binding side by side, each as a portrait and a small head. It is opened with [left card index,
// tab]: the left card is the owned hero of that index with the giant whose partner index names
// it, else the owned giant of that index with such a hero. A pair found in neither direction is
// logged and the popup closes. On EEventKey::OnCardRefresh a portrait showing the refreshed card
// is redrawn; the heads keep their first drawing. A tap on "bg" closes it. Main thread only.
//
// Portrait children: "subname", "name", "ssr", "mask/hero", "quality", "quality0", "lv",
// "lv/item", "power", "power/item", "stars", "subType", "bg", "fp". Popup children: "heroItem",
// "heroItem2" (portraits), "mainpanel/pairs/left", "mainpanel/pairs/right" (heads with
// "qualityDi", "quality", "quality1", "quality1/type", "quality1/lv", "quality1/lv/item",
// "headicon", "ssr"), "bg".

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Value.h"
#include "engine/Object.h"
#include "frame/GameModule.h"
#include "heroes/Card.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

// Helpers of the binding screens' card slots.
namespace binding {
// A card whose id written in decimal begins with "1" is a hero; any other is a giant.
[[nodiscard]] bool IsHeroId(int32_t id);
// The quality word ("baise" ... "chengse") and badge ("N" ... "SSR") of a Qualifications value;
// empty outside 1 to 4.
[[nodiscard]] std::string QualityWord(int32_t q);
[[nodiscard]] std::string SsrWord(int32_t q);
// The frame sprite of the qualitycolor set "card" for a quality; empty without a row.
[[nodiscard]] std::string CardFrame(int32_t q);
// Fills a head slot ("qualityDi", "quality", "quality1", "quality1/type", "quality1/lv" with
// "item", `iconChild`, "ssr") from the card and its cards row; false (logged) without a row.
bool FillHead(engine::Transform* slot, const Card& card, UIHelper& helper, std::string_view iconChild);
}  // namespace binding

class GorunInheritUIBigicon : public engine::Cloneable<GorunInheritUIBigicon, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "GorunInheritUIBigicon";
  static constexpr std::array<std::string_view, 4> qualityArray{"baise", "lanse", "zise", "chengse"};
  static constexpr std::array<std::string_view, 4> ssrArray{"N", "R", "SR", "SSR"};

  bool m_init = false;
  int32_t cacheId = -1;

  GorunInheritUIBigicon() = default;
  GorunInheritUIBigicon(const GorunInheritUIBigicon& other) : Cloneable(other) {}

  // Finds the widgets once.
  void Init();
  // Shows the card of that id (its cards row, the owned card's level, power and stars); an id
  // without a cards row is logged and changes nothing.
  void SetHero(int32_t id);
  // SetHero only when the id is the one shown.
  void RefreshWhenSameCard(int32_t id);

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  engine::Transform* W(std::string_view path) const;
  UIHelper m_uiHelper;
};

class BindingSuccessedUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "BindingSuccessedUI";
  static constexpr std::string_view kWindowName = "BindingSuccessedUI";

  void OpenWindow(Values args) override;
  void CloseWindow() override;
  // Fills the left or the right side.
  void SetShowInfo(bool isLeft);
  void CloseSelf(engine::SceneObject* go, Value param);
  void onRfreshCard(Values values);

  [[nodiscard]] const std::shared_ptr<Card>& LeftCard() const { return m_leftcard; }
  [[nodiscard]] const std::shared_ptr<Card>& RightCard() const { return m_rightcard; }
  // The portrait component of a side (added to "heroItem" or "heroItem2" when missing); null
  // without that child.
  GorunInheritUIBigicon* Portrait(bool left);

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  std::shared_ptr<Card> m_leftcard = std::make_shared<Card>();
  std::shared_ptr<Card> m_rightcard = std::make_shared<Card>();
  engine::Ref<GorunInheritUIBigicon> mheroItem1, mheroItem2;
  engine::Ref<engine::Transform> m_heroItem1Obj, m_heroItem2Obj, m_leftcardhead, m_rightcardheda, closeBut;
  UIHelper m_uiHelper;
  bool m_registered = false;
};

}  // namespace yarv
