#pragma once
// The in-race panel of the runner race ("AIParkourFightUI"): both line-ups with their running
// heroes, one progress marker per runner on the course bar, the player's two prop slots, the
// lane, jump and prop buttons, the start count-down, the knock-out, arrival and game-over
// notices, the opponent's prop warnings and the flash-bomb screen. It talks to the runners, the
// releases and the session only through the event bus and reads the road builder's runner list.
//
// Clocks: the count-down waits on game time; the delayed hero change (2 s), the warning blink
// (0.1 s steps) and the second flash-bomb stage run on TimeInvokeManager's unscaled time. Closing
// the panel (unregistering its events) cancels the pending hero changes and blinks: a timer of an
// earlier opening finds its generation gone and does nothing.
//
// The game-over notice acts only on a two-value payload, as the session's failure path sends;
// the race state's own one-value game over is announced by the arrival notice before it.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "net/BattleGame.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/lists/CommonHeroGrid.h"

namespace yarv {

class AIParkourMapBuild;
class ParkerObject;

class AIParkourFightUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "AIParkourFightUI";
  static constexpr float kKnockOutChangeSeconds = 2;
  static constexpr float kStartWaitSeconds = 2.5f;
  static constexpr float kBlinkStepSeconds = 0.1f;
  static constexpr int32_t kBlinkHides = 6;

  struct PlayerActorData {
    static constexpr std::string_view kTypeName = "AIParkourFightUI.PlayerActorData";
    int32_t mCardID = 0;
    int32_t mActorLevel = 0;
  };

  // Layout widgets.
  engine::Ref<engine::SceneObject> turnLeft, turnRight, jump;
  engine::Ref<engine::SceneObject> Prop1, Prop2;
  engine::Ref<engine::RectTransform> _RunwayProgressBarBG;
  engine::Ref<CommonHeroGrid> mMyCurItem;
  engine::Ref<engine::SceneObject> mMyTeamGrid, mMyTeamItem;
  engine::Ref<CommonHeroGrid> mAICurItem;
  engine::Ref<engine::SceneObject> mAITeamGrid, mAITeamItem;
  engine::Ref<engine::Text> mCutDown;
  std::vector<engine::Ref<engine::SceneObject>> _ProgressBarActors;  // [0] the opponent's, [1] the player's
  engine::Ref<engine::SceneObject> myImage, enemyImage;
  std::vector<engine::Ref<engine::SceneObject>> mPropTran;  // the prop icons by slot
  engine::Ref<engine::SceneObject> mFlashBoom1, mFlashBoom2;
  engine::Ref<engine::SceneObject> mDropEffect;
  engine::Ref<engine::SceneObject> mPropWarning1, mPropWarning2;
  engine::Ref<engine::SceneObject> mOut1, mOut2;

  static auto TemplateFields() {
    using P = AIParkourFightUI;
    return std::make_tuple(
        engine::TemplateField("turnLeft", &P::turnLeft), engine::TemplateField("turnRight", &P::turnRight),
        engine::TemplateField("jump", &P::jump), engine::TemplateField("Prop1", &P::Prop1),
        engine::TemplateField("Prop2", &P::Prop2), engine::TemplateField("_RunwayProgressBarBG", &P::_RunwayProgressBarBG),
        engine::TemplateField("mMyCurItem", &P::mMyCurItem), engine::TemplateField("mMyTeamGrid", &P::mMyTeamGrid),
        engine::TemplateField("mMyTeamItem", &P::mMyTeamItem), engine::TemplateField("mAICurItem", &P::mAICurItem),
        engine::TemplateField("mAITeamGrid", &P::mAITeamGrid), engine::TemplateField("mAITeamItem", &P::mAITeamItem),
        engine::TemplateField("mCutDown", &P::mCutDown), engine::TemplateField("_ProgressBarActors", &P::_ProgressBarActors),
        engine::TemplateField("myImage", &P::myImage), engine::TemplateField("enemyImage", &P::enemyImage),
        engine::TemplateField("mPropTran", &P::mPropTran), engine::TemplateField("mFlashBoom1", &P::mFlashBoom1),
        engine::TemplateField("mFlashBoom2", &P::mFlashBoom2), engine::TemplateField("mDropEffect", &P::mDropEffect),
        engine::TemplateField("mPropWarning1", &P::mPropWarning1),
        engine::TemplateField("mPropWarning2", &P::mPropWarning2), engine::TemplateField("mOut1", &P::mOut1),
        engine::TemplateField("mOut2", &P::mOut2));
  }

  // State.
  std::string _PlayerUUID;
  std::shared_ptr<BattleGame::ParkourPlayerBattleData> mBattleInfo;
  std::vector<PlayerActorData> mMyActorData, mEnemyActorData;
  std::vector<int32_t> _actorCards;  // not read
  int32_t _curBattleCardIndex = 0;   // not read
  std::array<bool, 2> mPropHave{};   // not read
  bool mCanOperate = true;           // not read
  float _ParkourViewRunwayBGLenght = 0;
  float _ParkourRunwayMaxLenght = 0;
  int32_t curMyIndex = 0, curEnemyIndex = 0;
  engine::Ref<AIParkourMapBuild> aiParkourMapBuild;
  std::array<std::string, 5> mProp{"ui/Common/danqijiasu", "ui/Common/zhadan", "ui/Common/hudun",
                                   "ui/Common/shanguangdan", "ui/Common/buzhuoqi"};
  UIHelper m_uiHelper;
  int32_t warningIndex = 0;

  // The course length in world units of a road order: the entries up to and including the
  // first 999 (all when none), less one, times the piece length.
  [[nodiscard]] static float CourseLength(const std::vector<int32_t>& roads);

  void OpenWindow(Values args) override;
  void CloseWindow() override;
  void InitPlayerInfo(const std::shared_ptr<BattleGame::ParkourPlayerBattleData>& battleInfo);
  // The first record of mBattleInfo with that uuid / the first with another; null for none.
  [[nodiscard]] const BattleGame::ParkourPlayerBattleData::BattleInfo* GetMyBattleInfo(const std::string& uuid) const;
  [[nodiscard]] const BattleGame::ParkourPlayerBattleData::BattleInfo* GetAIBattleInfo(const std::string& uuid) const;
  void InitProp();
  void UpdateCombatActor(bool isMy, int32_t index);
  void RefreshParkourProgressBar(engine::SceneObject* marker, float distance);
  // Routines across frames; run them with Routines().Start on the panel.
  engine::Routine SetGo(float wait);
  engine::Routine CountDown(float wait, int32_t type, int32_t startTime);
  void HideParkourDrop();
  void ShowFlashBoom2();

  // Buttons.
  void OnJumpClick(const std::string& direction);
  void OnPropClick(int32_t slot);

  // Event-bus handlers.
  void OnChangeActor(Values values);
  void OnAIParkourGetProp(Values values);
  void OnAIParkourArriveEnd(Values values);
  void OnAIParkourStartCountDown(Values values);
  void OnAIParkourUsePropSuccess(Values values);
  void OnAIParkourGameover(Values values);
  void OnAIParkourShowFlashBoom(Values values);
  void OnAIParkourPropWarning(Values values);
  void OnAIParkourShowBegin(Values values);
  void OnAIParkourEnemyEnter(Values values);
  void OnAIParkourDrop(Values values);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnUpdate() override;
  void RegisterEvent() override;
  void UnRegisterEvent() override;

 private:
  void OnAIParkourKnockOut(ParkerObject* runner);
  // The delayed hero change of a knocked-out runner of that side; `runner` is null when the race
  // state has already replaced (destroyed) it.
  void ChangeActor(bool ai, ParkerObject* runner);
  void BlinkStep(int32_t generation, bool hideStep);
  void ScheduleBlink(int32_t generation, bool hideStep);
  void PlayNotice(const std::string& effect, float despawn);
  [[nodiscard]] engine::Vec3 NoticePosition() const;
  [[nodiscard]] static bool RaceOver();

  void BindWidgets();
  bool m_bound = false;
  // Bumped when the events are unregistered: pending timers of an older generation do nothing.
  int32_t m_generation = 0;
};

}  // namespace yarv
