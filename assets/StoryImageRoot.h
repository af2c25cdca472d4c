#pragma once
// The story slide show of the update window: pictures "{folder}/{index}" of the built-in
// resources with one caption each from "{folder}/story" (one caption a line, "|" a line break
// inside it), changed every 5 s of game time or by a click on the picture, through a fade to
// black and back.
//
// The widgets are the children "Image" (the picture) and "Text" (the caption, optional) of the
// component's object. Init runs when the component is first enabled, once the whole template
// tree is there. A missing picture widget, caption text or picture logs one error naming it and
// is left out.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"
#include "frame/GameModule.h"

namespace yarv::YarvDownLoader::StoryImageRoot {

class StoryImageRoot : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "YarvDownLoader.StoryImageRoot.StoryImageRoot";
  static constexpr float kChangeTime = 5.0f;  // seconds between changes
  static constexpr float kFadeTime = 0.3f;    // each fade
  static constexpr float kSwapDelay = 0.5f;   // from the start of a change to the new picture
  static constexpr engine::Color kBlack{0, 0, 0, 1};
  static constexpr engine::Color kWhite{1, 1, 1, 1};

  std::string m_imagesPath = "UpdateImages";  // serialized
  engine::Ref<engine::Image> m_image;
  engine::Ref<engine::Text> m_text;
  int32_t m_index = 0;
  int32_t m_maxIndex = 8;  // until the captions are read
  bool m_init = false;
  bool m_changeImage = false;  // a transition runs
  std::vector<std::string> m_storyStr;
  float m_timer = 0;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("m_imagesPath", &StoryImageRoot::m_imagesPath));
  }

  // Finds the widgets, reads the captions, shows the current picture and caption and listens
  // for clicks on the picture; once.
  void Init();
  // Moves on to the next picture (after the last, the first) through a transition; ignored
  // while one runs.
  void ChangeStoryImage();

 protected:
  void OnEnable() override;
  void OnLateUpdate() override;
  void OnDestroyed() override;

 private:
  engine::Routine ChangeImage();
  void ShowImage();
  void ShowText();

  engine::Routine m_transition;
  engine::Ref<engine::PointerClickListener> m_clickListener;
  engine::UIEvent<const engine::PointerEventData&>::Listener m_onClick;
};

}  // namespace yarv::YarvDownLoader::StoryImageRoot
