#pragma once
// The drag of the survival main window's map: the map layers (mBgTrans) follow the pointer, but
// an axis stops where the map's edge would come into the screen. A drag's begin and end are
// announced on EEventKey::OnSetBgMovingState (true, then false) so that the window ignores map
// clicks meanwhile. The window calls CheckBGPos after it moves the map itself.
//
// Limits, with w and h the component's own rectangle, s its scale and W x H the screen in UI
// units: |s w / 2 - W / 2| / s across and |s h / 2 - H / 2| / s up. Set up when first enabled
// (the screen size and the scale read then, the layers placed). Main thread only.

#include <string_view>
#include <vector>

#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/UI.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

class STFullScreenDrag : public engine::Cloneable<STFullScreenDrag, BaseNewComponent>,
                         public engine::IBeginDragHandler,
                         public engine::IDragHandler,
                         public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.STFullScreenDrag";

  std::vector<engine::Ref<engine::RectTransform>> mBgTrans;
  engine::Vec2 CurrentPos;
  float ScreenWidth = 1334;
  float ScreenHeight = 750;
  float _scale = 1;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mBgTrans", &STFullScreenDrag::mBgTrans));
  }

  STFullScreenDrag() = default;
  STFullScreenDrag(const STFullScreenDrag& other)
      : Cloneable(other), mBgTrans(other.mBgTrans), CurrentPos(other.CurrentPos) {}

  // Every layer's anchored position := CurrentPos.
  void SetBGPos();
  // CurrentPos := the own anchored position with each axis clamped to its limit; then SetBGPos.
  void CheckBGPos();
  void OnBeginDrag(const engine::PointerEventData& data) override;
  // The own anchored position plus the pointer's delta; an axis past its limit keeps its value.
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;
  // The limits (x, y) as above.
  [[nodiscard]] engine::Vec2 Limits() const;
  // Reads the screen size and scale and places the layers; the first enable does it.
  void SetUp();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnEnable() override;

 private:
  engine::Vec2 Anchored() const;
  bool m_setUp = false;
};

}  // namespace yarv::YarvGame::UI
