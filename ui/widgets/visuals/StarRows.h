#pragma once
// Star rows: a rating drawn in tiers on a fixed row of star icons, and the sound of a star icon
// that an animation fades in.
//
// NewStars takes its children as the stars, except a last child named "level", which is the
// tier badge. Each tier refills the row from the left with upgraded sprites; stars past the end
// of the row are not shown. The row keeps the sprites of its last rating until the next one or
// until it is destroyed.
//
// NewStarsMusic plays sound 10045 once per showing, in the first frame in which its image's
// alpha is above 0.9; disabling it arms it again. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/Widgets.h"
#include "ui/framework/UIHelper.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

class NewStars : public engine::Cloneable<NewStars, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewStars";
  static constexpr std::string_view kLevelName = "level";

  std::vector<engine::Ref<engine::Transform>> mStarList;
  engine::Ref<engine::Transform> mLevel;
  int32_t loopStarsNum = 0;
  int32_t mCurIndex = 0;
  std::unique_ptr<UIHelper> m_uiHelper;
  int32_t testNum = 0;

  static constexpr auto JsonFields() { return std::make_tuple(engine::JsonField("testNum", &NewStars::testNum)); }

  NewStars() = default;
  NewStars(const NewStars& other) : Cloneable(other), testNum(other.testNum) {}

  // Once per widget: creates the helper and collects the stars and the badge.
  void Init() override;
  void SetLoopNum(int32_t loopNum);
  // Tiers of loopStarsNum stars with the badge "stars/level b", "a" or "s". 0 hides every star
  // and leaves the badge.
  void SetStarNum(int32_t num);
  void SetEquipStarNum(int32_t num);
  // Fixed tiers of 5, no badge.
  void SetCardStarNum(int32_t num);
  void SetNum();

 protected:
  void OnEnable() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  // Gives back the last rating's sprites and hides the stars; false for 0 (nothing to draw).
  bool Begin(int32_t num);
  // Shows the next `count` stars with the sprite of `kind` (0..2) from `sprites`.
  void Fill(int32_t count, const std::string_view* sprites, int32_t kind);
  void SetBadge(int32_t tier);
  // Draws `num` stars in rows of `tier`: the first row with sprite kind topKinds[0]; past a row,
  // the overflow with topKinds[1] or [2] over the rest of the row in the kind below; the badge
  // of the reached row when `badge` is set.
  void FillTiers(int32_t num, int32_t tier, const std::string_view* sprites, const int32_t* topKinds, bool badge);
};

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
