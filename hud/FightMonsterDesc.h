#pragma once
// The description panel of one fight unit: name, life, power and pool fills, skills and passive
// states with the selected one's description, tags, and current states with stack counts. The
// main fight panel keeps one for the locked enemy (FightMonsterDesc) and one for a long-pressed
// hero (FightHeroDesc). The enemy panel takes the boss layout in the giant challenge.
//
// Lists are rebuilt from inactive item templates on every attach. The life refill of
// UpdateData and the re-measure of the top area run on real time.

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>

#include "core/Value.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/GameModule.h"
#include "hud/ActorDataOfUI.h"
#include "hud/FightStateUI.h"
#include "session/TimeInvokeManager.h"

namespace yarv {
class ActorData;
}

namespace yarv::YarvGame::UI {

class FightMonsterDesc : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightMonsterDesc";
  enum class DescType : int32_t { MonsterDesc = 0, HeroDesc = 1 };
  // The state the boss views leave out.
  static constexpr int32_t kHiddenBossState = 20101;
  static constexpr float druation = 0.35f;

  engine::Ref<engine::Transform> close;
  engine::Ref<engine::Transform> bossnodeclose;
  engine::Ref<engine::Text> monsterName;
  engine::Ref<engine::Text> monsterDesc;
  engine::Ref<engine::Image> imgLife;
  engine::Ref<engine::Image> imgPower;
  engine::Ref<engine::Image> imgPowerPool;
  engine::Ref<engine::Transform> powerMaxEffect;
  engine::Ref<engine::Transform> stateGrid;
  engine::Ref<FightStateUI> stateTemplete;
  engine::Ref<engine::Transform> skillGroupView, skillGroupContent, skillTemplate;
  engine::Ref<engine::Text> skillDesc;
  engine::Ref<engine::Transform> bossskillGroupView, bossskillGroupContent, bossskillTemplate;
  engine::Ref<engine::Text> bossskillDesc;
  engine::Ref<engine::Transform> tagGroupView, tagGroupContent, tagTemplate;
  engine::Ref<engine::Transform> buffGroupView, buffGroupContent, buffTemplate;
  engine::Ref<engine::Text> buffDesc;
  engine::Ref<engine::Transform> bossbuffGroupView, bossbuffGroupContent, bossbuffTemplate;
  engine::Ref<engine::Text> bossbuffDesc;
  engine::Ref<engine::Transform> top, boss, bossnode, bossnodebutton;
  engine::Ref<engine::Image> imgBoss, lvBossDi, hongBossDi, lvhp, honghp;
  engine::Ref<engine::Text> lifeNum;
  engine::Ref<engine::Transform> powerParent;
  // Not driven by the panel; kept for the panel's scripts.
  engine::Ref<engine::RectTransform> lifeInfo;

  static auto TemplateFields() {
    using P = FightMonsterDesc;
    return std::make_tuple(
        engine::TemplateField("close", &P::close), engine::TemplateField("bossnodeclose", &P::bossnodeclose),
        engine::TemplateField("monsterName", &P::monsterName), engine::TemplateField("monsterDesc", &P::monsterDesc),
        engine::TemplateField("imgLife", &P::imgLife), engine::TemplateField("imgPower", &P::imgPower),
        engine::TemplateField("imgPowerPool", &P::imgPowerPool), engine::TemplateField("powerMaxEffect", &P::powerMaxEffect),
        engine::TemplateField("stateGrid", &P::stateGrid), engine::TemplateField("stateTemplete", &P::stateTemplete),
        engine::TemplateField("skillGroupView", &P::skillGroupView),
        engine::TemplateField("skillGroupContent", &P::skillGroupContent),
        engine::TemplateField("skillTemplate", &P::skillTemplate), engine::TemplateField("skillDesc", &P::skillDesc),
        engine::TemplateField("bossskillGroupView", &P::bossskillGroupView),
        engine::TemplateField("bossskillGroupContent", &P::bossskillGroupContent),
        engine::TemplateField("bossskillTemplate", &P::bossskillTemplate),
        engine::TemplateField("bossskillDesc", &P::bossskillDesc), engine::TemplateField("tagGroupView", &P::tagGroupView),
        engine::TemplateField("tagGroupContent", &P::tagGroupContent), engine::TemplateField("tagTemplate", &P::tagTemplate),
        engine::TemplateField("buffGroupView", &P::buffGroupView), engine::TemplateField("buffGroupContent", &P::buffGroupContent),
        engine::TemplateField("buffTemplate", &P::buffTemplate), engine::TemplateField("buffDesc", &P::buffDesc),
        engine::TemplateField("bossbuffGroupView", &P::bossbuffGroupView),
        engine::TemplateField("bossbuffGroupContent", &P::bossbuffGroupContent),
        engine::TemplateField("bossbuffTemplate", &P::bossbuffTemplate), engine::TemplateField("bossbuffDesc", &P::bossbuffDesc),
        engine::TemplateField("top", &P::top), engine::TemplateField("boss", &P::boss), engine::TemplateField("bossnode", &P::bossnode),
        engine::TemplateField("bossnodebutton", &P::bossnodebutton), engine::TemplateField("imgBoss", &P::imgBoss),
        engine::TemplateField("lvBossDi", &P::lvBossDi), engine::TemplateField("hongBossDi", &P::hongBossDi),
        engine::TemplateField("lvhp", &P::lvhp), engine::TemplateField("honghp", &P::honghp),
        engine::TemplateField("lifeNum", &P::lifeNum), engine::TemplateField("powerParent", &P::powerParent),
        engine::TemplateField("lifeInfo", &P::lifeInfo));
  }

  bool m_init = false;
  std::shared_ptr<ActorDataOfUI> unit;

  [[nodiscard]] virtual DescType GetDescType() const;
  // Shows the record (a null record is ignored).
  void Attach(std::shared_ptr<ActorDataOfUI> record);
  // Name and power skill of an actor record only.
  void AttachActorData(const ActorData& actor);
  void SetPower(int32_t power);
  void SetPowerPool(int32_t pool);
  // The challenge giant lost a life bar: the two bar colours trade places.
  void ChangeLifeImg();
  // The life fill drops to 0 and refills to Life / MaxLife in druation s of real time.
  void UpdateData();
  void OpenBossNode(engine::SceneObject* obj = nullptr, Value param = Value());
  void CloseBossNode(engine::SceneObject* obj = nullptr, Value param = Value());
  void OnCloseClicked(engine::SceneObject* obj = nullptr, Value param = Value());

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  void Init();
  // The enemy panel in the giant challenge.
  [[nodiscard]] bool BossLayout() const;
  void SetDesc(const ActorDataOfUI& record);
  void SetHp(const ActorDataOfUI& record);
  void SetBossHp(const ActorDataOfUI& record);
  void UpdateSkill();
  void UpdateTag();
  void UpdateStates();
  void UpdateBossStates();
  void InitBossSkillNode();
  void OnResetCsf();
  void OnGetHurt(Values values);
  void DoShake();
  TimeInvokeManager::TimeInvokeEvent::CallBackNoData ResetCsfCall();
  void HideBossBars();

  bool m_registered = false;
};

class FightHeroDesc : public FightMonsterDesc {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightHeroDesc";
  [[nodiscard]] DescType GetDescType() const override;
};

}  // namespace yarv::YarvGame::UI
