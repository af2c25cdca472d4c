#pragma once
// A number shown with digit pictures and counted along a curve, a looping frame sequence, and
// an element that follows another one's placement.
//
// Clocks: NewAutoNumImg reads the fixed-step clock and rebuilds its row every frame while
// started; NewLoadingSequenceFrame steps every 0.15 s of scaled time; NewFollow copies its
// target every frame. Main thread only.

#include <cstdint>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/Animation.h"
#include "engine/Asset.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

// The row "list" carries a horizontal list whose children are copies of "list/numItem"; the
// count shows mStartNum + ceil(curve(t) x mOffset) and keeps showing it after the curve ends.
// Zero shows one "0" digit; a negative number, which has no pictures, shows an empty row and
// is logged once per widget.
class NewAutoNumImg : public engine::Cloneable<NewAutoNumImg, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewAutoNumImg";

  std::shared_ptr<engine::AnimationCurve> NumCurve;
  std::vector<std::shared_ptr<engine::Sprite>> Numbers;
  int32_t TestStartNum = 0;
  int32_t TestEndNum = 0;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("NumCurve", &NewAutoNumImg::NumCurve),
                           engine::TemplateField("Numbers", &NewAutoNumImg::Numbers),
                           engine::TemplateField("TestStartNum", &NewAutoNumImg::TestStartNum),
                           engine::TemplateField("TestEndNum", &NewAutoNumImg::TestEndNum));
  }
  engine::Ref<engine::Transform> mList;
  engine::Ref<engine::Transform> mItem;
  float mStartTime = 0;
  int32_t mStartNum = 0;
  int32_t mEndNum = 0;
  int32_t mOffset = 0;
  bool mIsStarted = false;

  NewAutoNumImg() = default;
  NewAutoNumImg(const NewAutoNumImg& other)
      : Cloneable(other), NumCurve(other.NumCurve), Numbers(other.Numbers), TestStartNum(other.TestStartNum),
        TestEndNum(other.TestEndNum) {}

  void Init() override;
  void Play(int32_t startNum, int32_t endNum);
  // Rebuilds the row for n.
  void setNum(int32_t n);
  // The decimal digits of a non-negative n, least significant first ({0} for 0).
  static std::vector<int32_t> getNums(int32_t n);

 protected:
  void OnEnable() override;
  void OnUpdate() override;

 private:
  void setNumItem(engine::Transform* item, int32_t digit);
  bool m_loggedNegative = false;
};

// Frames light up one by one every 0.15 s of scaled time, stay lit for as many steps again,
// then all go dark and the cycle restarts. Without frames nothing runs.
class NewLoadingSequenceFrame : public engine::Cloneable<NewLoadingSequenceFrame, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewLoadingSequenceFrame";
  static constexpr float kStep = 0.15f;

  std::vector<engine::Ref<engine::Image>> mListImage;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mListImage", &NewLoadingSequenceFrame::mListImage));
  }

  NewLoadingSequenceFrame() = default;
  NewLoadingSequenceFrame(const NewLoadingSequenceFrame& other) : Cloneable(other), mListImage(other.mListImage) {}

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnEnable() override;

 private:
  engine::Routine Cycle();
};

// Keeps its world position, rectangle size and local scale equal to Target's every frame;
// disabling drops the target.
class NewFollow : public engine::Cloneable<NewFollow> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewFollow";

  engine::Ref<engine::Transform> Target;

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("Target", &NewFollow::Target));
  }

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnUpdate() override;
  void OnDisable() override;
};

}  // namespace yarv::YarvGame::UI
