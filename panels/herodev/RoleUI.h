#pragma once
// The hero detail screen (window "RoleUI"): one hero of the sorted roster in a left column
// (portrait, names, badges, level and power digits, stars, stage numeral, a compact card) with
// two arrows that wrap around the roster, and four tabs on the right, each a RoleUITab component
// on its own child, switched by the toggle row's on and off callbacks. A tab object is shown and
// filled only when its toggle turns on. The screen owns the hero every tab shows (kept in the
// shared record), forwards the panel calls to the tabs, keeps the tab red dots current, and after
// EEventKey::OnCardRefresh refreshes the tabs, refills the shown one, redraws the left column
// 0.75 s later on unscaled time and has the hero cells redraw the hero.
//
// Inputs come from the panel parameters: "RoleUI" (one hero; emptied by every opening) and
// "RoleUIJumpIndex" (the tab; read, never cleared, so a later opening without a hero jumps there
// again). With no hero at all the screen opens with an empty left column and tabs that do
// nothing. The shown hero and tab survive a close and reopen of the same instance.
//
// Tabs are called in the order breakthrough, level-up, skill, star-up (refreshSelf: level-up,
// star-up, breakthrough, skill); a tab child without a RoleUITab is skipped. Main thread only.
//
// RoleAttribute fills one attribute line ("icon", "num", "name") from the script tables
// "global", "Attributes", "AttributesDesc", "AttributesName" and wires its press-and-hold tip.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "frame/GameModule.h"
#include "heroes/Card.h"
#include "heroes/ClientRoleSyatemManeger.h"
#include "session/Reward.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

class RoleUI;
class RoleUILevelUp;
class RoleUIStartUpEffect;
class RoleUITab;

// The record through which the screen and its tabs share state. Created with the screen and
// kept for its life; the tabs hold it shared.
struct RoleUIShareData {
  static constexpr std::string_view kTypeName = "RoleUI.ShareData";
  std::shared_ptr<Card> mCurCard;                // null while the player owns no hero
  engine::Ref<engine::Transform> mAttributeTips;  // "logicNode/right/tips"
  engine::Ref<RoleUI> mRoleUI;
  engine::Ref<RoleUITab> mRoleUIStage;  // breakthrough
  engine::Ref<RoleUILevelUp> mRoleUILevelUp;
  engine::Ref<RoleUITab> mRoleUISkill;
  engine::Ref<RoleUITab> mRoleUIStarUp;
  engine::Ref<RoleUIStartUpEffect> mRoleUIStartUpEffect;  // on "logicNode/UpgradeStar"
};

// What every tab offers the screen. The defaults do nothing. A tab that registered its events
// unregisters them when it is destroyed.
class RoleUITab : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "RoleUITab";

  RoleUITab() = default;
  // A copy shares nothing with the original: no record, no registration.
  RoleUITab(const RoleUITab& other) : GameMonoBehaviour(other) {}

  // Once, when the screen is created: keeps the record and finds the tab's children.
  virtual void CacheCompnents(std::shared_ptr<RoleUIShareData> data);
  virtual void OpenWindow();
  virtual void RegisterEvent();
  virtual void UnRegisterEvent();
  virtual void CloseWindow();
  // The server has refreshed a hero (the arguments of EEventKey::OnCardRefresh).
  virtual void refreshSelf(Values value);
  virtual void OnChangeHeroShow(std::shared_ptr<Card> card);
  // The tab's fill (SetLevelUpInfo, SetStageInfo, SetSkillInfo, SetStarInfo).
  virtual void Fill(bool isChangeRole);

  [[nodiscard]] const std::shared_ptr<RoleUIShareData>& ShareData() const { return mShareData; }

 protected:
  void OnDestroyed() override;
  std::shared_ptr<RoleUIShareData> mShareData;
  bool m_registered = false;
};

class RoleUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "RoleUI";
  static constexpr std::string_view kWindowName = "RoleUI";
  static constexpr std::string_view kJumpIndexParam = "RoleUIJumpIndex";
  static constexpr std::string_view kNoCard = "No Card!";
  static constexpr std::string_view kBindResultName = "BindingSuccessedUI";
  static constexpr std::string_view kBindSelectName = "GorunInheritSelectUI";
  static constexpr std::string_view kPropsGetName = "PropsGetUI";
  // Seconds of unscaled time between a server refresh and the left column's redraw.
  static constexpr float kLeftRefreshDelay = 0.75f;
  // Portrait and shadow positions of a hero without RUIpostion.
  static constexpr engine::Vec2 kDefaultPortrait{-68, 94};
  static constexpr engine::Vec2 kDefaultShadow{-68, 163};
  // The path of the empty slot of the bound giant box.
  static constexpr std::string_view kEmptySlotImage = "ui/Common/kongkuang";
  // Tab objects and toggles by CardPanelType 0 to 3.
  static constexpr std::array<std::string_view, 4> kTabPaths{"logicNode/right/levelup", "logicNode/right/breach",
                                                           "logicNode/right/skill", "logicNode/right/star"};
  static constexpr std::array<std::string_view, 4> kRedDotPaths{
      "logicNode/right/toggleGroup/toggleLevelUp/RedDot", "logicNode/right/toggleGroup/toggleStage/RedDot",
      "logicNode/right/toggleGroup/toggleSkill/RedDot", "logicNode/right/toggleGroup/toggleStar/RedDot"};

  using ShareData = RoleUIShareData;
  using CardList = std::vector<std::shared_ptr<Card>>;
  using PanelType = ClientRoleSyatemManeger::CardPanelType;

  // The roster shortcut: the owned heroes sorted with Default become the calculator's sorted
  // roster, the first one goes under "RoleUI" and the screen opens. Without a hero: the toast
  // "No Card!", nothing opens. True when the screen was asked to open.
  static bool OpenWithRoster();

  void OpenWindow(Values args) override;
  void CloseWindow() override;
  void Refresh() override;

  void ChangePanel(engine::Transform* toggle, Value index);
  void HidePanel(engine::Transform* toggle, Value index);
  void UpdatePanel(bool isChangeRole);
  void SetLeftHeroInfo();
  void SetLeftDownRoleInfo();
  void SetFunctionOpen();
  void CheckRedDot();
  // Fills the bound giant box (the screen itself never calls it; scripts may).
  void SetBindInfo();
  void ToLeftRole(engine::SceneObject* go, Value param);
  void ToRightRole(engine::SceneObject* go, Value param);

  // Bus handlers.
  void OnChangeHeroShow(Values values);
  void refreshSelf(Values values);
  void GorunInheritSelectToGorunInherit(Values values);
  void onTeamSlotInfoGot(Values values);
  // The level-up click of the template: does nothing.
  void LevelUp(engine::SceneObject* go, Value param);

  // The finish callback the material cells of the tabs get: the cell's "Icon" opens "PropsGetUI"
  // with [empty, type, value, owned count now].
  static void DefaultSetRewardsCallBack(engine::Transform* item, const Reward& reward);

  // Portrait and shadow placement of a RUIpostion text: (x, y, scale) each; none for a text that
  // is not six numbers (an empty text gives the defaults).
  struct Placement {
    engine::Vec2 portrait;
    float portraitScale = 1;
    engine::Vec2 shadow;
    float shadowScale = 1;
  };
  [[nodiscard]] static std::optional<Placement> PlacementOf(const std::string& ruiPosition);

  [[nodiscard]] const std::shared_ptr<ShareData>& GetShareData() const { return mShareData; }
  [[nodiscard]] PanelType CurPanelType() const { return mCurCardPanelType; }
  [[nodiscard]] const CardList& CardListAtOpening() const { return mCardList; }
  [[nodiscard]] UIHelper& Helper() { return m_uiHelper; }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void Build();
  // The tabs in the panel-call order (breakthrough, level-up, skill, star-up), live ones only.
  std::vector<RoleUITab*> TabsInOrder() const;
  RoleUITab* TabOf(int32_t index) const;
  void FillTab(int32_t index, bool isChangeRole);
  void SendArrow(int step);
  void ShowHero(std::shared_ptr<Card> card);
  engine::Transform* At(std::string_view path) const;

  std::shared_ptr<ShareData> mShareData = std::make_shared<ShareData>();
  UIHelper m_uiHelper;
  CardList mCardList;
  PanelType mCurCardPanelType = PanelType::None;
  bool m_built = false;
  bool m_registered = false;
  engine::Ref<engine::Transform> mToggleGroup;
  std::array<engine::Ref<engine::Transform>, 4> mTabObjects;
};

// One attribute line and its press tip, for the level-up, star-up and binding screens.
class RoleAttribute {
 public:
  static constexpr std::string_view kTypeName = "RoleAttribute";
  // Hold time of the tip.
  static constexpr float kTipHold = 0.05f;

  // What a line's press shows.
  struct AttributeLabel {
    UIHelper* uiHelper = nullptr;
    engine::Ref<engine::Transform> tips;
    std::string key, icon, value, name, desc;
  };

  // Fills `line` ("icon" = "skillIcons/" + Attributes[key], "num" = value, "name" =
  // AttributesName[key]; `name` is the caller's label and not shown) and makes a hold show `tips`
  // with the icon, value and AttributesDesc[key] until release. A refill replaces the line's
  // tip. A missing table or key leaves that part empty and logs which. `uiHelper` must outlive
  // the line.
  static void SetAttributeItem(engine::Transform* tips, UIHelper* uiHelper, engine::Transform* line,
                               const std::string& key, const std::string& value, const std::string& name);
  static void ShowTips(const AttributeLabel& label);
  static void HideTips(const AttributeLabel& label);
};

}  // namespace yarv
