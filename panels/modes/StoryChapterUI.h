#pragma once
// The story chapter panel, in the least form its strip needs: the open instance and the start
// controls that the strip hides while it moves. Main thread only.

#include <string_view>

#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace yarv {

class StoryChapterUI : public engine::Cloneable<StoryChapterUI> {
 public:
  static constexpr std::string_view kTypeName = "StoryChapterUI";

  engine::Ref<engine::SceneObject> openvalue;
  engine::Ref<engine::SceneObject> mStartBut;

  // The open panel: the last one enabled and not disabled since; null when none.
  static StoryChapterUI* GetInstance();
  // Deactivates openvalue and mStartBut (each when set).
  void HideStartControls();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace yarv
