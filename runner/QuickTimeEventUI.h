#pragma once
// The quick-time panel of the runner stretches ("QuickTimeEventUI"): one widget template per kind
// (QTE.h) and the four grade pop-ups. A checkpoint asks it for the widget of its kind through the
// slot QTETrigger::CreateQTEClick(), which this file fills; the panel starts the widget, tells
// the tutorial (cache "IsQTEResult" false, trigger ParkourQTE with the kind), applies a pending
// tutorial instruction, forwards pause and resume to the latest widget, and shows each grade:
// a copy of the grade's pop-up rises to (0, 25, 0) in 0.4 s and goes, NotifyParkourQTE carries
// the grade, and the fight record keeps it for the star conditions.
//
// Tutorial instructions (GuideQTEStatus [key, grade]; the first one is kept until used):
// "ParkourQTEOnceClick_Time" forces the next once-click widget's grade, "ParkourQTESlide_" +
// direction name the next slide asking for that direction, "ParkourQTE" replaces the grade
// shown and recorded for the next event (the checkpoint keeps the widget's own grade: a
// tutorial-only path). Any shown grade clears a pending instruction.
//
// Kinds 1, 3 and 4 use their template in place (a second event of a kind reuses the widget with
// fresh time and grade); kind 2 copies its template for each event, and the copy's first widget
// (a QTE_MultipleClick) answers it and is destroyed when done.

#include <cstdint>
#include <optional>
#include <string_view>
#include <tuple>

#include "core/Value.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TemplateFields.h"
#include "fightview/QuickTimeEventDefine.h"
#include "runner/QTE.h"
#include "runner/QTETrigger.h"
#include "ui/framework/UIBase.h"

namespace yarv {

class QuickTimeEventUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "QuickTimeEventUI";
  static constexpr float kPopupSeconds = 0.4f;
  static constexpr float kPopupHeight = 25;

  // The kind 2 template's object; its first widget is a QTE_MultipleClick.
  engine::Ref<QTE> clickDistanceEventTemplte;
  engine::Ref<QTE_OnceClick> clickTimeEventTemplte;
  engine::Ref<QTE_TimeLimitClick> timeLimitClickTemplte;
  engine::Ref<QTE_FingerSlide> fingerSlideTemplte;
  engine::Ref<engine::SceneObject> perfect, great, good, faild;
  engine::Ref<QTE> _CurQTE;
  std::optional<QuickTimeEventDefine::QTEGuideStatusInfo> _QTEGuideStatusInfo;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("clickDistanceEventTemplte", &QuickTimeEventUI::clickDistanceEventTemplte),
                           engine::TemplateField("clickTimeEventTemplte", &QuickTimeEventUI::clickTimeEventTemplte),
                           engine::TemplateField("timeLimitClickTemplte", &QuickTimeEventUI::timeLimitClickTemplte),
                           engine::TemplateField("fingerSlideTemplte", &QuickTimeEventUI::fingerSlideTemplte),
                           engine::TemplateField("perfect", &QuickTimeEventUI::perfect),
                           engine::TemplateField("great", &QuickTimeEventUI::great),
                           engine::TemplateField("good", &QuickTimeEventUI::good),
                           engine::TemplateField("faild", &QuickTimeEventUI::faild));
  }

  // Fills QTETrigger::CreateQTEClick() with this panel's CreateQTEClick (done when the program
  // loads; tests that empty the slot call it again).
  static void FillWidgetSlot();

  // Opens without arguments, hides the templates and pop-ups and listens to GuideQTEStatus,
  // PauseGame and ContinueGame.
  void OpenWindow(Values args) override;
  void CloseWindow() override;
  // [key, grade] texts; ignored while one is pending or when the grade is not an integer.
  void OnGuideQTEStatus(Values values);
  // The started widget of the checkpoint's kind, or null for a kind outside 1 to 4.
  QTE* CreateQTEClick(QTETrigger* data, float duration, float perfectTime);
  // Shows and records a grade (see the header comment); a grade outside 0 to 3 is only recorded.
  void PlayEventResultEffect(int32_t result);
  void onPauseGame(Values values);
  void onContinueGame(Values values);
  void PlayOnceClickEvent();
  engine::Routine test();
  void RemapReferences(const engine::CloneMap& map) override;

 private:
  // A widget of kinds 1 and 4: the instruction whose key is `key` forces its grade.
  QTE* ShowWithGuide(QTE* widget, const std::string& key);
  engine::SceneObject* PopupOf(int32_t grade) const;
};

}  // namespace yarv
