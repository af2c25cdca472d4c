/*
 * Turns clocks and settings into what three widgets show. The counter goes from enabling through
 * Play to a per-frame update, which works out a number, splits it into digits and refills a row
 * with one picture item per digit. The frame sequence runs as a routine that starts its own
 * successor, and the follower copies a target's placement in its update. Cloned widgets swap their
 * references through one shared helper.
 */
#include "ui/widgets/animation/DigitsAndFrames.h"

#include <algorithm>
#include <cmath>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "ui/widgets/lists/NewHorizontalList.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(NewAutoNumImg);
YARV_REGISTER_TEMPLATE_FIELDS(NewLoadingSequenceFrame);
YARV_REGISTER_TEMPLATE_FIELDS(NewFollow);

namespace {
template <class T>
void Remap(engine::Ref<T>& ref, const engine::CloneMap& map) {
  // A target missing from the map keeps its old reference, so a copy goes on using an object that
  // was not cloned with it.
  auto it = map.find(ref.get());
  if (it != map.end()) ref = engine::Ref<T>(static_cast<T*>(it->second));
}

NewHorizontalList* RowOf(engine::Transform* list) {
  if (!list) return nullptr;
  auto* row = list->Object()->GetComponent<NewHorizontalList>();
  if (!row) row = list->Object()->AddComponent<NewHorizontalList>();
  row->Init();
  return row;
}
}  // namespace

// ---- NewAutoNumImg ----

void NewAutoNumImg::Init() {
  YARV_HOTFIX_VOID("NewAutoNumImg.Init", this);
  BaseNewComponent::Init();
  // OnEnable calls Init on each enabling; the flag keeps the two lookups to the first one.
  if (isInited) return;
  isInited = true;
  mList = GetTransform()->Find("list");
  mItem = GetTransform()->Find("list/numItem");
}

void NewAutoNumImg::Play(int32_t startNum, int32_t endNum) {
  YARV_HOTFIX_VOID("NewAutoNumImg.Play", this, startNum, endNum);
  mStartNum = startNum;
  mEndNum = endNum;
  // Signed: counting from 100 to 40 gives -60, and the same formula in OnUpdate then counts down.
  mOffset = endNum - startNum;
  mIsStarted = true;
  mStartTime = static_cast<float>(Object()->GetEngine().Time().fixedTime);
}

void NewAutoNumImg::OnEnable() {
  YARV_HOTFIX_VOID("NewAutoNumImg.OnEnable", this);
  Init();
  // Each enabling restarts the count with the Test numbers, so a range given to Play earlier is
  // replaced; call Play after enabling.
  Play(TestStartNum, TestEndNum);
}

void NewAutoNumImg::OnUpdate() {
  YARV_HOTFIX_VOID("NewAutoNumImg.Update", this);
  if (!mIsStarted) return;
  const float t = static_cast<float>(Object()->GetEngine().Time().fixedTime) - mStartTime;
  // The clamp keeps a curve that overshoots from showing numbers outside the range; without a
  // curve the end number shows at once.
  const float p = NumCurve ? std::clamp(NumCurve->Evaluate(t), 0.0f, 1.0f) : 1.0f;
  // Rounds towards positive infinity: at p = 0.31, 10 to 20 shows 14 (ceil 3.1 = 4), while 20 to
  // 10 shows 17 (ceil -3.1 = -3).
  const double step = std::ceil(static_cast<double>(p) * mOffset);
  setNum(static_cast<int32_t>(static_cast<double>(mStartNum) + step));
}

std::vector<int32_t> NewAutoNumImg::getNums(int32_t n) {
  YARV_HOTFIX_AS(std::vector<int32_t>, "NewAutoNumImg.getNums", n);
  std::vector<int32_t> digits;
  if (n < 0) return digits;
  // The body runs before the test, so 0 still yields one digit; 305 yields {5, 0, 3}.
  do {
    digits.push_back(n % 10);
    n /= 10;
  } while (n > 0);
  return digits;
}

void NewAutoNumImg::setNum(int32_t n) {
  YARV_HOTFIX_VOID("NewAutoNumImg.setNum", this, n);
  NewHorizontalList* row = RowOf(mList.get());
  if (!row) return;
  row->Clear();
  engine::Transform* item = mItem.get();
  if (!item) return;
  if (n < 0 && !m_loggedNegative) {
    m_loggedNegative = true;
    LogUtils::LogError("NewAutoNumImg " + Object()->Name() + ": no digit pictures for " + std::to_string(n));
  }
  item->Object()->SetActive(true);
  const std::vector<int32_t> digits = getNums(n);
  // Walks backwards because getNums puts the units first: {5, 0, 3} is added as 3, 0, 5.
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    row->AddChild(item,
                  NewLayoutElement::SetDataCall::Lambda([this](engine::Transform* t, Value v) {
                    setNumItem(t, v.Get<int32_t>().value_or(0));
                  }),
                  Value(*it));
  }
  item->Object()->SetActive(false);
}

void NewAutoNumImg::setNumItem(engine::Transform* item, int32_t digit) {
  YARV_HOTFIX_VOID("NewAutoNumImg.setNumItem", this, item, digit);
  // The digit is the index into Numbers; one without a picture leaves the item's sprite as it was.
  if (!item || digit < 0 || static_cast<size_t>(digit) >= Numbers.size()) return;
  if (auto* img = item->Object()->GetComponent<engine::Image>()) img->SetSprite(Numbers[static_cast<size_t>(digit)]);
}

// ---- NewLoadingSequenceFrame ----

void NewLoadingSequenceFrame::OnEnable() {
  YARV_HOTFIX_VOID("NewLoadingSequenceFrame.OnEnable", this);
  for (const auto& frame : mListImage)
    if (engine::Image* img = frame.get()) img->Object()->SetActive(false);
  if (mListImage.empty()) return;
  Object()->GetEngine().Routines().Start(this, Cycle());
}

engine::Routine NewLoadingSequenceFrame::Cycle() {
  const size_t n = mListImage.size();
  // The inner loop advances k, so the outer body runs twice: k is 0, then n, then 2n. The second
  // pass lights nothing new and serves as the hold; 4 frames take 8 waits, 1.2 s. An empty list
  // would never advance k, which is why OnEnable returns before starting the routine.
  for (size_t k = 0; k <= n;) {
    for (size_t i = 0; i < n; ++i) {
      co_yield engine::WaitForSeconds{kStep};
      if (i < mListImage.size())
        if (engine::Image* img = mListImage[i].get()) img->Object()->SetActive(true);
      ++k;
    }
  }
  // Darkens the frames and starts a fresh routine, after which this one ends.
  OnEnable();
}

void NewLoadingSequenceFrame::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewLoadingSequenceFrame.RemapReferences", this);
  for (auto& frame : mListImage) Remap(frame, map);
}

// ---- NewFollow ----

void NewFollow::OnUpdate() {
  YARV_HOTFIX_VOID("NewFollow.Update", this);
  engine::Transform* target = Target.get();
  if (!target) return;
  engine::Transform* self = GetTransform();
  self->SetPosition(target->Position());
  engine::RectTransform* own = engine::RectTransform::Of(Object());
  engine::RectTransform* other = engine::RectTransform::Of(target->Object());
  if (own && other) own->SetSizeDelta(other->sizeDelta);
  self->SetLocalScale(target->LocalScale());
}

void NewFollow::OnDisable() {
  YARV_HOTFIX_VOID("NewFollow.OnDisable", this);
  // Enabling again follows nothing until Target is set anew.
  Target = nullptr;
}

void NewFollow::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("NewFollow.RemapReferences", this);
  Remap(Target, map);
}

}  // namespace yarv::YarvGame::UI
