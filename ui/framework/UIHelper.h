#pragma once
// A panel's or widget's image helper: puts sprites loaded by path on the images of its owner's
// objects and remembers every path it set, with repeats, so that the owner gives all their
// bundles back in one call (UnloadImages) when it closes. Also draws numbers made of one
// sprite per digit. Main thread only.
//
// "The image" of an object is its UI image, added when missing unless said otherwise.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "session/AttributeType.h"

namespace engine {
class Transform;
}  // namespace engine

namespace yarv {

// Scripts holding a helper read it as destroyed once it is freed (engine::ScriptLife).
class UIHelper : public engine::ScriptLife {
 public:
  static constexpr std::string_view kTypeName = "UIHelper";

  // The paths set so far, in order, one entry per successful set.
  std::vector<std::string> m_loadedImage;

  // Sets the image's override sprite to the sprite at `_url`, activating the object first; true
  // when it was set (the path recorded). An empty path hides the object (false); no object
  // logs "image obj is null" (false); a path without a sprite leaves the image (false).
  bool SetImageByName(engine::Transform* _obj, const std::string& _url);
  // The same, loading asynchronously: `_action` (may be empty) gets true once the sprite is set.
  // It gets false for an empty path, no object, a template without a sprite, or an object (or
  // this helper) destroyed before the load ended (the bundle is then given back). It is not
  // called at all when the path does not resolve or nothing loads.
  void SetImageByNameASync(engine::Transform* _obj, const std::string& _url, std::function<void(bool)> _action);
  // Activates the object and clears the override sprite of its image; true. No object: logged,
  // false.
  bool SetImageOverrideSpriteNull(engine::Transform* _obj);
  // SetImageByName with the icon path of an item, card or currency id; then, when asked, the
  // object's image (not added) takes its native size.
  void SetImageByID(engine::Transform* _obj, int32_t _id, bool _needSetNativeSize);
  // The avatar of that id (ids below 1 read as 1) from the avatar table: false without a row;
  // otherwise true, also when its sprite could not be set.
  bool SetPlayerAvatar(engine::Transform* _obj, int32_t _avatarId);
  // Shows `_num` in digit sprites `_url` + digit under `_parent`: the children other than the
  // template (and other than those named `_exceptChildName`, when given) are hidden and reused
  // one per digit from the last digit on, each moved to the first place; clones of `_template`
  // (with its listeners) make up the rest. Below 0 nothing is shown; 0 shows one "0".
  void SetCustomFont(int32_t _num, engine::Transform* _template, engine::Transform* _parent, const std::string& _url,
                     const std::string& _exceptChildName);
  // The same; with `_isbig` each path ends in "_big".
  void SetCustomFontForBig(int32_t _num, engine::Transform* _template, engine::Transform* _parent,
                           const std::string& _url, bool _isbig, const std::string& _exceptChildName);
  // One object with the sprite `_url` + the whole number.
  void SetStageCustomFont(int32_t _num, engine::Transform* _template, engine::Transform* _parent,
                          const std::string& _url);
  // Gives back one bundle reference per recorded path, in order, then forgets them. Images keep
  // their sprites.
  void UnloadImages();

  // --- image banks and big textures ---
  // The object's image bank is initialised and shows its sprite `_index`; without a bank:
  // logged, nothing changes.
  void SetImageByIndex(engine::Transform* _obj, int32_t _index);
  // The same with the attribute's number as index.
  void SetImageByIndex(engine::Transform* _obj, AttributeType _index);
  // The object's big texture (added when missing) loads the texture `_name`.
  void LoadBigTexture(engine::Transform* _obj, const std::string& _name);

 private:
  // Outstanding asynchronous sets hold it weakly: a helper gone before they end records nothing.
  std::shared_ptr<int> m_life = std::make_shared<int>(0);

};

}  // namespace yarv
