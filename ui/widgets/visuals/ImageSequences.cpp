/*
 * Plays a list of sprites on an image at a fixed interval, sets the wrap mode of a clip animation,
 * and holds an effect icon given as a sprite or a path. In the sequence, OnStart takes the image
 * and the starting time, OnUpdate decides when a step is due, and ChangeNextSprite moves the index
 * and shows the result.
 */
#include "ui/widgets/visuals/ImageSequences.h"

#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "engine/ClipAnimation.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(ImageSequenceAnimation);
YARV_REGISTER_TEMPLATE_FIELDS(UGUIAnimationControler);
YARV_REGISTER_TEMPLATE_FIELDS(EffectImage);

// mTime is compared with this value, so both have to come from the same clock.
float ImageSequenceAnimation::Now() const {
  const engine::Clock& clock = Object()->GetEngine().Time();
  return static_cast<float>(ignoreTimeScale ? clock.unscaledTime : clock.time);
}

void ImageSequenceAnimation::Show(const std::shared_ptr<engine::Sprite>& sprite) {
  engine::Image* image = img.get();
  if (!image) return;
  // An empty entry in the list acts as a blank frame: the image is disabled until the next real
  // sprite enables it again.
  if (!sprite) {
    image->SetEnabled(false);
    return;
  }
  image->SetEnabled(true);
  image->SetOverrideSprite(sprite);
}

void ImageSequenceAnimation::OnStart() {
  YARV_HOTFIX_VOID("ImageSequenceAnimation.OnStart", this);
  mTime = Now();
  img = engine::Ref<engine::Image>(Object()->GetComponent<engine::Image>());
  curIndex = 0;
  if (!sprites.empty()) Show(sprites[0]);
  else if (img) img->SetEnabled(false);
}

void ImageSequenceAnimation::OnUpdate() {
  YARV_HOTFIX_VOID("ImageSequenceAnimation.OnUpdate", this);
  if (Now() - timeInterval > mTime) {
    // Adding the interval instead of taking the current time carries the remainder over: with 0.1
    // s, a step at 1.13 from 1.0 sets 1.1, so the next is due after 1.2. A long frame is caught up
    // by one sprite per update.
    mTime += timeInterval;
    ChangeNextSprite();
  }
}

void ImageSequenceAnimation::ChangeNextSprite() {
  YARV_HOTFIX_VOID("ImageSequenceAnimation.ChangeNextSprite", this);
  if (sprites.empty()) return;
  ++curIndex;
  if (curIndex < 0 || static_cast<size_t>(curIndex) >= sprites.size()) curIndex = 0;
  Show(sprites[static_cast<size_t>(curIndex)]);
}

void UGUIAnimationControler::OnStart() {
  YARV_HOTFIX_VOID("UGUIAnimationControler.OnStart", this);
  if (auto* animation = Object()->GetComponent<engine::Animation>()) animation->wrapMode = mode;
}

void EffectImage::Set(std::shared_ptr<engine::Sprite> sprite) {
  YARV_HOTFIX_VOID("EffectImage.Set", this, sprite);
  spr = std::move(sprite);
  // The path set earlier stays stored; isSprite records which form was set last.
  isSprite = true;
}

void EffectImage::Set(const std::string& path) {
  YARV_HOTFIX_VOID("EffectImage.Set_Path", this, path);
  effectPath = path;
  isSprite = false;
}

std::shared_ptr<engine::Sprite> EffectImage::ToSprite() const {
  YARV_HOTFIX_AS(std::shared_ptr<engine::Sprite>, "EffectImage.ToSprite", this);
  // Returns the stored sprite even when a path was set after it, so isSprite has to be consulted
  // first.
  return spr;
}

}  // namespace yarv
