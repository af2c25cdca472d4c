#pragma once
// The in-fight dialogue panel (window "DialogUI"): ordinary lines that slide in from the side,
// splash lines that drop in from the top with a shake, the cut-scene narration box and the skill
// cut-in of a hero or a giant.
//
// Each queue (ordinary, splash) shows one line at a time: slide in over 0.2 s, the voice, hold
// for the line's duration, slide back over 0.1 s, all on real time; the splash shake (0.5 s) and
// the cut-in's 3 s run on game time. A line that has ended leaves its queue at the next start.
// Closing the panel drops every queued and showing line and puts the boxes back.
//
// The boxes are template fields; each has a "HeadIcon" image and a "Description" text, and the
// first box filled that has a "ShakePoint" gives the rectangle the splash shake moves. The
// cut-in root has the children "UI_JiNengshifang" (hero) and "UI_JiNengshifang_Gorun" (giant).

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "containers/Dictionary.h"
#include "core/Value.h"
#include "engine/Animation.h"
#include "engine/Asset.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "frame/Scheduler.h"
#include "frame/GameModule.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace engine {
class Image;
class Random;
class Text;
}  // namespace engine

namespace yarv {

class DialogUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "DialogUI";
  static constexpr std::string_view kWindowName = "DialogUI";
  static constexpr float kSkillEffectTime = 3;
  static constexpr float kSlideInTime = 0.2f;
  static constexpr float kSlideOutTime = 0.1f;
  static constexpr float kShakeTime = 0.5f;
  static constexpr float kShakeStrength = 5;
  static constexpr int kShakeVibrato = 10;
  static constexpr float kShakeRandomness = 90;
  static constexpr int32_t arduID = 1001;
  static constexpr std::string_view kSplashMask = "texture/frame1";

  enum class DialogType : int32_t { DialogOne = 1, SplashDialog = 3, CutSceneDialog = 4 };
  enum class DialogAction : int32_t { Idle = 0, SlideIn = 1, SlideOut = 2, Holding = 3, End = 4 };
  // Which queue a type's lines wait on.
  enum class DialogQueue : int32_t { OneLine = 0, Splash = 1 };

  struct DialogInfo {
    DialogType type = DialogType::DialogOne;
    std::shared_ptr<engine::Sprite> image;
    std::shared_ptr<engine::Sprite> alphaMask;
    std::string description;
    float duration = 0;
    std::string vocal;
    DialogAction action = DialogAction::Idle;
    bool special = false;
  };
  using LinePtr = std::shared_ptr<DialogInfo>;

  // The elements of one box.
  struct DialogComp {
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;
  };

  // Template fields: the boxes and the cut-in root.
  engine::Ref<engine::Transform> dialogOne;
  engine::Ref<engine::Transform> dialogTwo;  // for scripts; the panel never fills it
  engine::Ref<engine::Transform> splashDialog;
  engine::Ref<engine::Transform> splashDialog2;  // lines marked special
  engine::Ref<engine::Transform> narrationDialog;
  engine::Ref<engine::Transform> splashEffectDialog;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("dialogOne", &DialogUI::dialogOne),
                           engine::TemplateField("dialogTwo", &DialogUI::dialogTwo),
                           engine::TemplateField("splashDialog", &DialogUI::splashDialog),
                           engine::TemplateField("splashDialog2", &DialogUI::splashDialog2),
                           engine::TemplateField("narrationDialog", &DialogUI::narrationDialog),
                           engine::TemplateField("splashEffectDialog", &DialogUI::splashEffectDialog));
  }

  // Runtime state.
  float uiHeight = 100;
  std::shared_ptr<engine::Tween> tweenerOne;
  std::shared_ptr<engine::Tween> tweenerSplash;
  std::shared_ptr<engine::Tween> tweenerShake;
  Container::Dictionary<int32_t, DialogComp> m_componentInfo;
  std::deque<LinePtr> m_dialogOne;
  std::deque<LinePtr> m_dialogSplash;
  engine::Ref<engine::RectTransform> shakePoint;
  bool m_cutSceneMode = false;
  int32_t m_cutSceneModeCount = 0;
  UIHelper m_uiHelper;
  Scheduler::Timer _SkillEffectTimer;
  // The generator of the table lines' draws; the engine's shared one when null.
  engine::Random* random = nullptr;
  // The last cut-in's card and skill.
  int32_t skillCardId = 0;
  int32_t skillId = 0;

  DialogUI() = default;
  ~DialogUI() override;

  // Splash lines join the splash queue, ordinary lines the ordinary queue, other types are
  // dropped; the panel's object is activated in every case, then TryTweenDialog.
  void SetDialogInfo(DialogType type, std::shared_ptr<engine::Sprite> image, const std::string& description,
                     float duration, const std::string& vocal, std::shared_ptr<engine::Sprite> imageMask,
                     bool special);
  // Starts the next line of each queue whose box is idle.
  void TryTweenDialog();
  // A line of the dialogshow table at (ids[0], ids[1]), drawn by its probability, variant 1 or 2.
  void ShowDialogWithDataBase(const std::vector<int32_t>& ids);
  // Outside cut-scene mode: a special splash line with the card's SpecialIcon and the skill name.
  void OnCastSkill(int32_t actorID, int32_t skillID);
  // Stops the splash line at once, puts both splash boxes at rest and empties the splash queue.
  void HideSplashPanel();
  // Nested: on while more true than false calls have come; the narration box shows meanwhile.
  void SetCutSceneMode(bool active);
  void SetCutSceneDialogInfo(const std::string& text, std::shared_ptr<engine::Sprite> image);
  // The hero's (or the giant's) cut-in for the skill, 3 s of game time; a new one restarts it.
  void ShowSkillEffect(int32_t cardID, int32_t skillID, bool isHero);
  void OnAttackEvent(Values args);
  void OnNotifyParkourQTE(Values args);

  // The line the queue's box shows, none when it is idle.
  [[nodiscard]] const DialogInfo* CurrentDialog(DialogQueue queue) const;
  // Lines waiting behind the shown one.
  [[nodiscard]] int32_t QueuedCount(DialogQueue queue) const;
  static DialogQueue QueueOf(DialogType type);

  void CloseWindow() override;

 protected:
  void OnCreate() override;
  void OnEnable() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  struct Showing {
    LinePtr line;
    engine::Ref<engine::Transform> box;
    engine::Vec3 origin;
  };
  LinePtr TakeHead(std::deque<LinePtr>& queue);
  void RunLine(DialogType type, const LinePtr& line, engine::Transform* box, engine::Vec3 offset);
  void LineStage(DialogType type, int stage);
  void FillBox(DialogType type, const DialogInfo* line, engine::Transform* box);
  // The box's elements, found on the type's first use.
  DialogComp Comp(DialogType type, engine::Transform* box);
  void PutSplashAtRest();
  void EndSkillEffect(bool releaseImages);
  void RegisterEvents(bool add);
  void PlayVoice(const std::string& path, bool byAssetInfo);
  Showing& Slot(DialogType type) { return type == DialogType::SplashDialog ? m_showSplash : m_showOne; }
  std::shared_ptr<engine::Tween>& Tweener(DialogType type) {
    return type == DialogType::SplashDialog ? tweenerSplash : tweenerOne;
  }

  Showing m_showOne, m_showSplash;
  static constexpr int32_t kSecondBoxKey = 100;
  engine::Vec3 m_shakeOrigin;
  bool m_eventsRegistered = false;
  bool m_splashRested = false;
};

// One animation curve set in the template; GetValue(t) is its value at time t.
class CurveData : public engine::Cloneable<CurveData, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "CurveData";

  engine::AnimationCurve curve;

  CurveData() = default;
  CurveData(const CurveData& other) : Cloneable(other), curve(other.curve) {}

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("curve", &CurveData::curve)); }

  [[nodiscard]] float GetValue(float t) const;
};

}  // namespace yarv
