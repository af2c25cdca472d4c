#pragma once
// A UI mask that also clips the particle systems and meshes below it to its rectangle, so that
// effects on the cells of a scrolling list stay inside the list's viewport. The clipping shader
// "Particles/Mask" takes the world rectangle as "_Area" = (left, bottom, right, top) and the
// tint as "_Tint Color".
//
// The clipping is applied on start, by Init and whenever the rectangle's size changes. Each
// particle renderer gets its own copy of its material once (named with "(Clone)"), reused by
// later refreshes; mesh renderers use their own material instance. Systems added later are
// clipped at the next refresh. Main thread only.

#include <memory>
#include <string_view>

#include "engine/Asset.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/UI.h"
#include "engine/Widgets.h"

namespace yarv::YarvGame::UI {

class ParticleMask : public engine::Cloneable<ParticleMask, engine::Mask> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.ParticleMask";
  static constexpr std::string_view mShaderPath = "Particles/Mask";
  static constexpr std::string_view kAreaProperty = "_Area";
  static constexpr std::string_view kTintProperty = "_Tint Color";
  static constexpr std::string_view kMainTexture = "_MainTex";

  ParticleMask() = default;
  ParticleMask(const ParticleMask& other) : Cloneable(other) {}

  // Applies the clipping now.
  void Init();
  // The world rectangle (left, bottom, right, top) of the last clipping.
  [[nodiscard]] engine::Vec4 Area() const { return m_area; }

 protected:
  void OnStart() override;
  void OnDestroyed() override;

 private:
  void Apply();
  void OnSizeChanged(engine::RectTransform* rect);

  std::shared_ptr<engine::Shader> mMaskShader;
  engine::Ref<engine::RectTransform> mRectTrans;
  engine::Delegate<engine::RectTransform*> m_sizeHandler;
  engine::Vec4 m_area{};
};

}  // namespace yarv::YarvGame::UI

namespace yarv {
using YarvGame::UI::ParticleMask;
}  // namespace yarv
