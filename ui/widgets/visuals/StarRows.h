#pragma once
// Star rows: the sound of a star icon that an animation fades in.
//
// NewStarsMusic plays sound 10045 once per showing, in the first frame in which its image's
// alpha is above 0.9; disabling it arms it again. Main thread only.

#include <string_view>

#include "engine/Object.h"
#include "engine/Widgets.h"

namespace yarv::YarvGame::UI {

class NewStarsMusic : public engine::Cloneable<NewStarsMusic> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewStarsMusic";
  static constexpr int32_t kSound = 10045;
  static constexpr float kAudibleAlpha = 0.9f;

  engine::Ref<engine::Image> image;
  bool play = false;

  NewStarsMusic() = default;
  NewStarsMusic(const NewStarsMusic& other) : Cloneable(other) {}

 protected:
  // Takes the own image and hides it (alpha 0, colour kept).
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
};

}  // namespace yarv::YarvGame::UI
