#pragma once
// Turns the text of its own object grey and back. Init (once per widget) remembers the text's
// colour and, when the object has a Gradient, the gradient's two colours; grey is 808080 for a
// plain text and DCDCDC over 808080 for a gradient; leaving grey restores what Init remembered.
// Main thread only.

#include <string_view>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UIVertex.h"
#include "engine/Widgets.h"
#include "ui/framework/EmptyRaycast.h"
#include "ui/framework/WidgetBases.h"

namespace yarv {

class NewTextColorToGray : public engine::Cloneable<NewTextColorToGray, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "NewTextColorToGray";
  static constexpr std::string_view mGrayHex = "808080FF";
  static constexpr std::string_view mBrightGrayHex = "DCDCDCFF";

  engine::Ref<engine::Text> mText;
  engine::Color mDefaultColor{1, 1, 1, 1};
  engine::Color mGrayColor{1, 1, 1, 1};
  engine::Color mBrightGrayColor{1, 1, 1, 1};
  engine::Ref<Gradient> mGradient;
  engine::Color32 mGradientTopColor{255, 255, 255, 255};
  engine::Color32 mGradientBottomColor{0, 0, 0, 255};
  bool mInit = false;

  NewTextColorToGray() = default;
  NewTextColorToGray(const NewTextColorToGray& other) : Cloneable(other) {}

  // Once per widget: takes the object's text (added when missing) and remembers its colours.
  void Init() override;
  // Grey, or the colours remembered by Init. Call Init first.
  void SetColorToGray(bool isGray);
};

}  // namespace yarv
