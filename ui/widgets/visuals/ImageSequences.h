#pragma once
// Small picture components: a flip-book over a sprite list, the wrap mode of the object's legacy
// animation set at start, and a picture slot that holds either a sprite or an effect. Main
// thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Animation.h"
#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"

namespace yarv {

// Shows sprites[0], then every timeInterval seconds the next sprite, looping; an empty entry
// disables the image until the next one. A late frame catches up one step per frame.
class ImageSequenceAnimation : public engine::Cloneable<ImageSequenceAnimation> {
 public:
  static constexpr std::string_view kTypeName = "ImageSequenceAnimation";

  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  float timeInterval = 0.5f;
  // Real time since start-up instead of game time.
  bool ignoreTimeScale = false;
  float mTime = 0;
  int32_t curIndex = 0;
  engine::Ref<engine::Image> img;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("sprites", &ImageSequenceAnimation::sprites),
                           engine::TemplateField("timeInterval", &ImageSequenceAnimation::timeInterval),
                           engine::TemplateField("ignoreTimeScale", &ImageSequenceAnimation::ignoreTimeScale));
  }

  void ChangeNextSprite();

 protected:
  void OnStart() override;
  void OnUpdate() override;

 private:
  float Now() const;
  void Show(const std::shared_ptr<engine::Sprite>& sprite);
};

// At start, the legacy animation on the same object takes `mode` as its wrap mode.
class UGUIAnimationControler : public engine::Cloneable<UGUIAnimationControler> {
 public:
  static constexpr std::string_view kTypeName = "UGUIAnimationControler";

  engine::WrapMode mode = engine::WrapMode::Loop;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mode", &UGUIAnimationControler::mode));
  }

 protected:
  void OnStart() override;
};

// One picture slot: the sprite `spr` when isSprite, else the effect (its path, and the template's
// effect object).
class EffectImage : public engine::Cloneable<EffectImage> {
 public:
  static constexpr std::string_view kTypeName = "EffectImage";

  std::shared_ptr<engine::Sprite> spr;
  std::string effectPath;
  engine::Ref<engine::Transform> effect;
  bool isSprite = false;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("spr", &EffectImage::spr),
                           engine::TemplateField("effectPath", &EffectImage::effectPath),
                           engine::TemplateField("effect", &EffectImage::effect),
                           engine::TemplateField("isSprite", &EffectImage::isSprite));
  }

  void Set(std::shared_ptr<engine::Sprite> sprite);
  void Set(const std::string& path);
  // The conversion to a sprite: spr.
  std::shared_ptr<engine::Sprite> ToSprite() const;
};

}  // namespace yarv
