#pragma once
// The item tips window's component (on "ItemInfoUI", and on the partner tip, which only uses
// mRewardItem). A fill writes the tips panel "Tips" for one kind of content (an item, card or
// attribute; a role type; an out-of-battle state of a survival hero; a survival equipment piece
// with remove and replace; a usable survival item with use), remembers the pressed cell as
// mRewardItem and places "Tips" beside it.
//
// Placement runs every frame (SetMaskPos): while the mask's rectangle differs from the tips
// panel's, or a fill has not been shown yet, the panel is placed beside the pressed cell and
// shown, the mask takes its rectangle and the panel is drawn last; once they agree the window
// turns opaque and takes touches. Until its first placement the window is transparent and lets
// touches through.
//
// A reused window shows nothing of an earlier fill: every fill first resets the children that
// only other fills set (avatar frame, quality effect, fragment mark, preview button, "Desc1",
// the title's colour and gradient, the count value), and the survival fills the three buttons.
//
// What the window reads of or asks from the survival-training mode goes through
// UIComponents::SurvivalItemTipsSlot(); its notices go on the event bus. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"

namespace yarv {

class UIHelper;

class ItemInfo : public engine::Cloneable<ItemInfo> {
 public:
  static constexpr std::string_view kTypeName = "ItemInfo";
  static constexpr std::string_view kWindowName = "ItemInfoUI";
  static constexpr std::string_view kSurvivalBagName = "SurTrainingBagUI";
  static constexpr std::string_view kHeroShowName = "NewHeroShowUI";

  // The last fill: its operation name and its int arguments in call order.
  struct Shown {
    std::string kind;
    std::vector<int32_t> args;
  };

  // The children, found once by Init (tips-panel paths relative to "Tips").
  engine::Ref<engine::Transform> myTrangsform;
  engine::Ref<engine::Transform> tips;
  engine::Ref<engine::Transform> mask;
  engine::Ref<engine::Transform> titleTex;
  engine::Ref<engine::Transform> numTrans;
  engine::Ref<engine::Transform> numTex;
  engine::Ref<engine::Transform> btnPreviewDebris;
  engine::Ref<engine::Transform> descTex;
  engine::Ref<engine::Transform> di;
  engine::Ref<engine::Transform> colorLine;
  engine::Ref<engine::Transform> kuang;
  engine::Ref<engine::Transform> qua;
  engine::Ref<engine::Transform> icon;
  engine::Ref<engine::Transform> eff;
  engine::Ref<engine::Transform> suipian;
  engine::Ref<engine::Transform> descTex2;
  engine::Ref<engine::Transform> line2;
  engine::Ref<engine::Transform> btns;

  engine::Ref<engine::Transform> mRewardItem;
  // The rectangles compared every frame; set in the template, else those of "Mask" and "Tips".
  engine::Ref<engine::RectTransform> mMask;
  engine::Ref<engine::RectTransform> mTips;
  bool isInit = false;
  Shown shown;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mMask", &ItemInfo::mMask),
                           engine::TemplateField("mTips", &ItemInfo::mTips));
  }

  ItemInfo() = default;
  // A copy finds its own children and rectangles again (Init), so nothing of the original's tree
  // is shared.
  ItemInfo(const ItemInfo& other) : Cloneable(other) {}

  void OnCreate() override;
  void OnUpdate() override;

  // Once: finds the children, hides "Tips/linetwo", "Tips/Btns" and the preview button, and
  // makes the window transparent and transparent to touches.
  void Init();
  // One placement step, as every frame runs.
  void ShowPanel();
  void SetMaskPos();
  // With a live pressed cell: the tips panel beside it, "Tips" and "Mask" shown. Nothing else.
  void SetTipsPos();

  // An item, card or attribute (`value` is not used: the count is what the player owns).
  void SetItemPush(engine::Transform* trans, int32_t type, int32_t value, UIHelper* uiHelper);
  // A hero role type 1 to 3; another type shows empty texts.
  void SetRoleTypePushInfo(engine::Transform* trans, int32_t type, UIHelper* uiHelper);
  // A survival equipment piece in slot `pos`, with remove and replace.
  void SetStEquipPush(engine::Transform* trans, int32_t type, int32_t pos, UIHelper* uiHelper);
  // A usable survival bag item in row `index`, with use.
  void SetStItemUseablePush(engine::Transform* trans, int32_t type, int32_t index, UIHelper* uiHelper);
  // An out-of-battle state of a survival hero.
  void SetOutBattleStatePushInfo(engine::Transform* trans, int32_t _targetCardIndex, int32_t _StateID,
                                 UIHelper* uiHelper);

  // True once a placement has shown the panel since Init.
  [[nodiscard]] bool Placed() const { return m_placed; }

 private:
  void Record(engine::Transform* trans, std::string kind, std::vector<int32_t> args);
  // The children only some fills set, back to their neutral state.
  void ResetLooks();
  // The three survival buttons hidden and without clicks.
  void ResetButtons();
  // The "Close" object and the buttons close the window.
  void WireClose();
  void ShowButtonRow();

  bool m_placed = false;
  // A fill waits for the placement step to show it.
  bool m_pendingShow = false;
};

}  // namespace yarv
