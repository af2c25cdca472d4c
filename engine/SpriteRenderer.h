#pragma once
// A renderer that draws one sprite. Headless it keeps the sprite and the renderer state; sprite
// bundles store each interface sprite as a template holding one of these.
//
// Template component "engine.SpriteRenderer": "sprite" is an asset reference
// {"bundle": ..., "asset": ...}, "sortingOrder" an integer.

#include <memory>

#include "engine/Asset.h"
#include "engine/ObjectTemplate.h"
#include "engine/Renderer.h"

namespace engine {

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderer> {
 public:
  std::shared_ptr<Sprite> sprite;  // may be null

  // The sprite of the template root's sprite renderer, read from the template's data without
  // building it: null when the root has none, its sprite is unset, or names an asset that no
  // open bundle holds.
  static std::shared_ptr<Sprite> OfTemplate(const ObjectTemplate& objectTemplate);
};

}  // namespace engine
