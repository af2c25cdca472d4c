#pragma once
// A banner of web pictures shown one at a time in the SmartImage at "view/RawImage", with a row
// of dots (copies of the hidden NewImageBank "PointPanel/point", sprite 1 for the current
// element, 0 for the others). It moves to the next element every AutoChangeSecond seconds of
// the fixed unscaled step and on a horizontal swipe longer than mDragXDistance pixels (a swipe
// to the left shows the next one), wrapping around at both ends when loopDrag. A click on the
// picture reports the current key. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "engine/Asset.h"
#include "engine/Event.h"
#include "engine/EventSystem.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "frame/GameModule.h"
#include "ui/widgets/visuals/NewImageBank.h"
#include "ui/widgets/visuals/SmartImage.h"

namespace yarv {

class Billboard : public GameMonoBehaviour,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler {
 public:
  static constexpr std::string_view kTypeName = "Billboard";
  using CallBack = engine::Delegate<int32_t>;

  struct Data {
    int32_t key = 0;
    Value data;
    std::string url;
    engine::Ref<NewImageBank> img;  // the element's dot
  };

  float AutoChangeSecond = 5;
  bool loopDrag = true;
  float mDragXDistance = 100;
  float mElapsedSecond = 0;
  CallBack mCallBack;
  std::vector<Data> mDataList;
  int32_t mCurrentSelectKey = 0;
  engine::Ref<SmartImage> mMainImage;
  engine::Ref<NewImageBank> mPointImgTemplete;
  engine::Vec2 mBeginDragPos;

  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("AutoChangeSecond", &Billboard::AutoChangeSecond),
                           engine::JsonField("loopDrag", &Billboard::loopDrag));
  }

  // Appends an element and returns its key: one more than the largest key present, 0 for an
  // empty banner.
  int32_t AddElement(Value data, const std::string& imgurl, std::shared_ptr<engine::Texture2D> img);
  int32_t AddElement(Value data, const std::string& imgurl);
  // The data of the element with the key, or nothing.
  Value GetDataValue(int32_t key) const;
  void SetOnClickCallBack(CallBack callBack);
  // Removes every element and its dot; the next key is 0 again.
  void ClearData();
  void OnToRight();
  void OnToLeft();
  void Refresh();
  void OnClick();

  void OnBeginDrag(const engine::PointerEventData& data) override;
  void OnDrag(const engine::PointerEventData& data) override;
  void OnEndDrag(const engine::PointerEventData& data) override;

 protected:
  void OnCreate() override;
  void OnUpdate() override;

 private:
  int32_t Append(Value data, const std::string& imgurl, const std::shared_ptr<engine::Texture2D>* img);
  void Move(int32_t step);
};

}  // namespace yarv
