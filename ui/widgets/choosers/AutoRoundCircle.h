#pragma once
// A wheel of items, turned about its local z axis by a tween sequence: planned whole turns, then
// a final approach that stops it with item endItemID in place. A script requests a spin by
// setting isEnd false; EEventKey::OnAutoCircleEnd is posted once the wheel is at rest. Main
// thread only, in the frame callback and the tween callbacks.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Math.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

class AutoRoundCircle : public engine::Cloneable<AutoRoundCircle, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.AutoRoundCircle";

  float delayTime = 0;
  int32_t endItemID = 1;
  bool isEnd = true;
  bool isMoving = false;
  int32_t m_MoveDirection = -1;
  // x: whole turns, y: seconds. All but the last two entries are turns; the last two time the
  // final approach. One entry: the final approach alone, over its seconds; none: the wheel
  // rests at once on endItemID.
  std::vector<engine::Vec2> m_StepTime;
  int32_t stepLenth = 60;  // degrees between neighbouring items
  bool isSend = false;     // true only while the end event is posted
  engine::Ease _type = engine::Ease::Flash;

  AutoRoundCircle() = default;
  AutoRoundCircle(const AutoRoundCircle& other);

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("delayTime", &AutoRoundCircle::delayTime),
                           engine::TemplateField("endItemID", &AutoRoundCircle::endItemID),
                           engine::TemplateField("m_MoveDirection", &AutoRoundCircle::m_MoveDirection),
                           engine::TemplateField("m_StepTime", &AutoRoundCircle::m_StepTime),
                           engine::TemplateField("stepLenth", &AutoRoundCircle::stepLenth),
                           engine::TemplateField("_type", &AutoRoundCircle::_type));
  }

  void Reset();
  // Item id at once (rotation 0, 0, -id x stepLenth); a negative id is ignored.
  void SetCurShow(int32_t id);

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void Spin();
  void Finish();
  std::shared_ptr<engine::Sequence> m_sequence;
};

}  // namespace yarv::YarvGame::UI
