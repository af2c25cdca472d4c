#pragma once
// The post-render image effects of a camera (shaders by name: engine/Asset.h). Headless nothing is drawn:
// Camera::Render hands each enabled image effect on the camera's object, in component order,
// the rendered image and its destination, and a blit through a material is recorded with a copy
// of the material's inputs at that moment.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"

namespace engine {

struct BlitRecord {
  const RenderTexture* source = nullptr;
  const RenderTexture* destination = nullptr;  // null: the screen
  std::string shader;
  std::map<std::string, float> floats;
  std::map<std::string, std::string> textures;
};

class ImageEffect : public Component {
 public:
  // Called by the camera's Render with the rendered image; the effect draws it into
  // `destination` (null: the screen). The pointers are valid only during the call.
  virtual void OnRenderImage(RenderTexture* source, RenderTexture* destination) = 0;

  // Records a draw of `source` through `material` into `destination`; "_MainTex" names the
  // source texture's name in the record.
  void Blit(RenderTexture* source, RenderTexture* destination, const Material& material);
  const std::vector<BlitRecord>& blits() const { return m_blits; }

 private:
  std::vector<BlitRecord> m_blits;
};

// Flag-only effects: headless they pass the image through and draw nothing; their state is
// what callers switch and tests read.

// Blurs the image along the camera's motion while enabled.
class MotionBlur : public Cloneable<MotionBlur, ImageEffect> {
 public:
  float blurAmount = 0.8f;
  void OnRenderImage(RenderTexture*, RenderTexture*) override {}
};

// Draws outlines around highlighted objects while enabled.
class HighlightingRenderer : public Cloneable<HighlightingRenderer, ImageEffect> {
 public:
  int32_t downsampleFactor = 4;
  int32_t iterations = 2;
  float blurMinSpread = 0.65f;
  float blurSpread = 0.25f;
  float blurIntensity = 0.3f;
  void OnRenderImage(RenderTexture*, RenderTexture*) override {}
};

// Marks its scene object for the camera's HighlightingRenderer. Headless it keeps the outline
// state that would be drawn: on or off, its colour, and whether it is constant (no flashing).
class Highlighter : public Cloneable<Highlighter> {
 public:
  // A constant outline in `c` from now on.
  void ConstantOnImmediate(Color c) {
    m_color = c;
    m_constant = true;
    m_on = true;
  }
  // Removes the outline at once.
  void Off() {
    m_constant = false;
    m_on = false;
  }
  bool IsOn() const { return m_on; }
  bool IsConstant() const { return m_constant; }
  Color OutlineColor() const { return m_color; }

 private:
  Color m_color{1, 1, 1, 1};
  bool m_constant = false;
  bool m_on = false;
};

}  // namespace engine
