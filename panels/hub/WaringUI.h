#pragma once
// The warning fly-by (window "WaringUI"): seven copies of the template's warning picture, 1.5 s
// of scaled time apart, each starting beyond the screen's right edge at a random height and
// moving three screen widths to the left over a random duration, then destroyed. The picture
// itself stays hidden. Positions and durations come from the engine's generator. Main thread
// only.

#include <cstdint>
#include <string_view>
#include <tuple>

#include "core/Value.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "ui/framework/UIBase.h"

namespace yarv {

class WaringUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "WaringUI";
  static constexpr int32_t kCopies = 7;
  static constexpr float kInterval = 1.5f;
  static constexpr float kMinX = 400, kMaxX = 600;
  static constexpr float kHeightShare = 3.5f;
  static constexpr float kMinSeconds = 3.9f, kMaxSeconds = 8.8f;
  static constexpr float kTravelWidths = 3;

  // The warning picture; set on the template.
  engine::Ref<engine::Image> waringImg;

  static auto TemplateFields() { return std::make_tuple(engine::TemplateField("waringImg", &WaringUI::waringImg)); }

  // The arguments are ignored: the base gets an empty list; the picture is hidden and the
  // copies start.
  void OpenWindow(Values args) override;
  // Seven times: a copy at x in [W + 400, W + 600], y in [-H / 3.5, H / 3.5] with a duration in
  // [3.9, 8.8] s (bounds included), then 1.5 s of scaled time.
  engine::Routine RandomShowUI();
  // A shown clone of the picture under its parent at `position`, moved 3 W to the left over
  // `duration`, destroyed at the end of the move; null without a picture.
  engine::Transform* CreateCopy(engine::Vec3 position, float duration);
};

}  // namespace yarv
