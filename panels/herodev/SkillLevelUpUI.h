#pragma once
// The skill level-up panel (window "SkillLevelUpUI", opened with [empty, skill id, hero template
// id]): the hero's skills at positions 1, 5 and 6 of its skill list as three toggles (a -1 at 6
// hides that cell; a skill behind skillunlock is greyed and answers "unLock"), the chosen skill's
// header, a progress bar with the experience the chosen materials would give (walking across
// levels up to "MAX" with a preview of the level reached), and the bag's consumables and
// materials as cells. A tap adds one piece, a hold adds 1, 1, 5, 5, 10, 10, 30, ... per 0.5 s
// repeat; the cell's "choose" overlay takes pieces back the same way. Pieces are keyed by bag
// index (two stacks of one template are two entries) and capped at the stack size; adding stops
// once the choice passes what the highest level needs. The level-up button sends
// EEventKey::UpgradeSkill [hero Index, skill id, choice, position]; the reply
// (EEventKey::OnSkillUpgrade) moves the panel, the hero's skill list and the toggle map onto the
// new skill id at the same position.
//
// A Need that is not above 0, or a LevelUpAfter chain that comes back to an id it has seen, ends
// the walk and the full test there (logged with table, row and skill id): the skill counts as at
// its highest reachable level. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "heroes/Card.h"
#include "heroes/Item.h"
#include "net/messages/records.pb.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

class SkillLevelUpUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "SkillLevelUpUI";
  static constexpr std::string_view kWindowName = "SkillLevelUpUI";
  static constexpr std::string_view kLocked = "unLock";
  static constexpr std::string_view kMax = "MAX";
  // The skill list positions of the three toggles.
  static constexpr std::array<int32_t, 3> kPositions{1, 5, 6};
  static constexpr float kRepeat = 0.5f;
  static constexpr int32_t kNothingChosenText = 118;
  static constexpr int32_t kSuccessText = 140;

  using ItemPtr = std::shared_ptr<Item>;
  using Repair = gorun::protobuf::Repair;

  void OpenWindow(Values args) override;
  void CloseWindow() override;
  void Close(engine::SceneObject* go, Value param);
  void LevelUp(engine::SceneObject* go, Value param);

  void ShowSkillInfo();
  void InsSkillList();
  void InsMaterialList();
  void SetMaterialItem(engine::Transform* cell, const ItemPtr& item);
  // Arms a cell (adding) or its overlay (removing) for press and hold; the hold state restarts.
  void SetPressToAddItem(engine::Transform* cell, const ItemPtr& item);
  void ClickToAdd(engine::SceneObject* go, Value param);
  void OnSelectMaterial(engine::Transform* cell, const ItemPtr& item);
  // One piece more or less of the item; the pieces of it chosen afterwards.
  int32_t ChangeRepair(bool add, const ItemPtr& item);
  void ShowProgress(int32_t baseExp, bool add);
  [[nodiscard]] bool IsProgressFull();
  // Need summed along the chain from the shown skill; a broken chain stops the sum there.
  [[nodiscard]] int32_t GetCurSkillTotalNeedExp();
  [[nodiscard]] bool isUnlock(int32_t skillId);
  void OnSelectSkill(engine::Transform* cell, Value param);
  void OnUnSelectSkill(engine::Transform* cell, Value param);
  void OnSkillUpgrade(Values values);

  [[nodiscard]] int32_t CurSkillID() const { return mCurSkillID; }
  [[nodiscard]] int32_t CurIndex() const { return mCurIndex; }
  [[nodiscard]] bool CanLevelUp() const { return mCanLevelUp; }
  [[nodiscard]] const std::vector<Repair>& Choice() const { return mRepair; }
  [[nodiscard]] const std::map<int32_t, int32_t>& ToggleIndex() const { return mToggleIndex; }

 protected:
  void OnCreate() override;
  void OnDestroyed() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  struct Hold {
    engine::Ref<engine::Transform> cell;  // the material cell
    ItemPtr item;
    bool remove = false;
    float totalTime = 0;
    int32_t perUseNum = 1;
  };
  std::shared_ptr<Card> Hero() const;
  int32_t SkillExp() const;
  int32_t ChosenExp() const;
  void Arm(engine::Transform* target, engine::Transform* cell, const ItemPtr& item, bool remove);
  void OnHoldDown(engine::Transform* target, Value param);
  void OnHoldUp(engine::Transform* target, Value param);
  void RemoveOne(engine::Transform* cell, const ItemPtr& item);
  void OnChooseClick(engine::SceneObject* go, Value param);
  void SetBars(float value, bool add);
  engine::Transform* At(std::string_view path) const;

  engine::Ref<engine::Transform> mBGClose, mClose, mLeftContnet, mLeftItem, mRightSkillIcon, mRightSkillEffect,
      mRightSkillName, mRightSkillLevel, mRightSkillNextLevelNode, mRightSkillNextLevel, mRightSkillLevelUpBtn,
      mRightSkillDes, mRightProgress, mRightProgressValue, mRightScrollbar, mRightList, mRightContent, mRightItem;
  int32_t mCurSkillID = 0;
  int32_t mCurCardID = 0;
  std::map<int32_t, int32_t> mToggleIndex;
  std::vector<Repair> mRepair;
  bool mCanLevelUp = false;
  int32_t mCurIndex = 0;
  UIHelper m_uiHelper;
  // Press state by armed object.
  std::map<const engine::Transform*, Hold> mHolds;
  bool m_registered = false;
};

}  // namespace yarv
