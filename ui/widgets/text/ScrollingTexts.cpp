/*
 * Moves, fits and decorates text through five components that do not call one another. The sliding
 * label and the scroll view poll their text every frame and redo the layout when a compared value
 * differs. The broadcast bar is driven by events instead: a line either starts at once or waits in
 * a queue, and the end of one tween sequence starts the next line. The underline is fitted once
 * per call, and the letter spacing is applied whenever the element's mesh is modified.
 */
#include "ui/widgets/text/ScrollingTexts.h"

#include <cmath>
#include <utility>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/TypeRegistry.h"
#include "core/Utf16.h"
#include "engine/CanvasUpdate.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/UIText.h"
#include "ui/UIComponents.h"
#include "ui/framework/EmptyRaycast.h"
#include "ui/widgets/text/TextTags.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_COMPONENT(NewAutoScrollText);
YARV_REGISTER_TYPE(NewScrollText);
YARV_REGISTER_TYPE(NewUnderline);

namespace {
// The child `name` of `parent`, or a new one with a rectangle.
engine::SceneObject* ChildOrNew(engine::Transform* parent, std::string_view name) {
  // An existing child is reused, so the layout can be rebuilt any number of times without piling
  // up objects.
  if (engine::Transform* t = parent->Find(name)) return t->Object();
  engine::SceneObject* obj = parent->Object()->GetEngine().CreateObject(std::string(name));
  obj->GetTransform()->SetParent(parent, false);
  if (!engine::RectTransform::Of(obj)) obj->AddComponent<engine::RectTransform>();
  return obj;
}
}  // namespace

// ---- NewAutoScrollText ----

void NewAutoScrollText::Init() {
  YARV_HOTFIX_VOID("NewAutoScrollText.Init", this);
  BaseNewComponent::Init();
  // OnEnable calls Init every time; the lookup below runs only the first time, while the base Init
  // runs on each call.
  if (isInited) return;
  isInited = true;
  mText = engine::Ref<engine::Text>(Object()->GetComponent<engine::Text>());
  if (mText) mOldStr = mText->text;
}

void NewAutoScrollText::onTextChanged() {
  YARV_HOTFIX_VOID("NewAutoScrollText.onTextChanged", this);
  engine::Text* source = mText.get();
  engine::RectTransform* own = engine::RectTransform::Of(Object());
  if (!source || !own) return;
  // Remembered before the layout, so that OnUpdate does not see the same text as changed again in
  // the next frame.
  mOldStr = source->text;
  engine::Transform* self = GetTransform();

  engine::SceneObject* mask = ChildOrNew(self, "Mask2D");
  engine::Transform* maskTf = mask->GetTransform();
  maskTf->SetLocalPosition({0, 0, 0});
  maskTf->SetLocalScale(engine::Vec3::One());
  maskTf->SetLocalRotation(self->LocalRotation());
  // The mask object must not catch pointer hits meant for what lies behind the label.
  if (auto* g = ComponentExtention::RequireComponent<EmptyRaycast>(mask)) g->raycastTarget = false;
  ComponentExtention::RequireComponent<engine::RectMask2D>(mask);
  engine::RectTransform* box = engine::RectTransform::Of(mask);
  const engine::Rect ownRect = own->GetRect();
  box->SetSizeDelta(ownRect.size());

  // Markup takes no room on screen, so the width is measured on the text without it; otherwise a
  // short label with tags could start to slide.
  const std::string stripped = ToUtf8(UIUtilities::StripMarkup(ToUtf16(source->text)));
  const float sum = source->activeFont().AdvanceWidth(stripped, static_cast<float>(source->fontSize));

  engine::SceneObject* copy = ChildOrNew(maskTf, "Text");
  engine::Transform* copyTf = copy->GetTransform();
  copyTf->SetLocalPosition({0, 0, 0});
  copyTf->SetLocalRotation(maskTf->LocalRotation());
  copyTf->SetLocalScale(engine::Vec3::One());
  engine::Text* copyText = ComponentExtention::RequireComponent<engine::Text>(copy);
  mChildTxt = engine::Ref<engine::Text>(copyText);
  mChildText = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(copy));
  // The copy takes the source's colour either way, so a plain label is not measured again on
  // every frame.
  copyText->SetColor(source->color);
  const float boxWidth = ownRect.width;
  // A text exactly as wide as the box still fits and stays put.
  if (sum > boxWidth) {
    copy->SetActive(true);
    copyText->supportRichText = true;
    copyText->SetText(source->text);
    copyText->SetFont(source->font);
    copyText->SetFontSize(source->fontSize);
    copyText->alignment = engine::TextAnchor::MiddleCenter;
    copyText->SetVerticesDirty();
    mChildText->SetSizeDelta({sum, ownRect.height});
    // Only the sliding copy may be drawn now. The disabled source remains the place where text and
    // colour are set, and OnUpdate keeps reading both from it.
    source->SetEnabled(false);
    mTxtWidth = sum;
    mFatherWidth = boxWidth;
    mNeedEffect = true;
    // Starts just outside the right edge. With a text of 300 in a box of 200 the centre starts at
    // 250, so around a centred origin the text covers 100 to 400 while the box ends at 100.
    mCurXPos = (sum + boxWidth) * 0.5f;
  } else {
    mNeedEffect = false;
    // Undoes the state left by an earlier text that was too wide.
    source->SetEnabled(true);
    copy->SetActive(false);
  }
}

void NewAutoScrollText::OnEnable() {
  YARV_HOTFIX_VOID("NewAutoScrollText.OnEnable", this);
  Init();
  // The text may have changed while no updates ran, so the layout is rebuilt on every enable
  // without comparing.
  onTextChanged();
}

void NewAutoScrollText::OnUpdate() {
  YARV_HOTFIX_VOID("NewAutoScrollText.OnUpdate", this);
  engine::Text* source = mText.get();
  if (!source) return;
  const engine::Text* copy = mChildTxt.get();
  // The copy is missing until the first layout has run, so its colour is compared only when it
  // exists.
  if (source->text != mOldStr || (copy && copy->color != source->color)) onTextChanged();
  if (!mNeedEffect || !mChildText) return;
  // The wrap mirrors the start position: for a text of 300 in a box of 200 the copy has left the
  // box on the left at -250 and re-enters from 250.
  if (mCurXPos < -(mFatherWidth + mTxtWidth) * 0.5f) mCurXPos = (mFatherWidth + mTxtWidth) * 0.5f;
  // Scaled by the frame time, so mSpeed is a distance per second whatever the frame rate.
  mCurXPos -= Object()->GetEngine().Time().deltaTime * mSpeed;
  mChildText->SetAnchoredPosition({mCurXPos, mChildText->AnchoredPosition().y});
}

// ---- NewScrollText ----

void NewScrollText::Init() {
  YARV_HOTFIX_VOID("NewScrollText.Init", this);
  BaseNewComponent::Init();
  if (isInited) return;
  // Set before the children are looked up, so a missing Viewport/Content is logged once and not
  // searched for again. The references then stay empty and OnUpdate does nothing.
  isInited = true;
  scrollRect = engine::Ref<engine::ScrollRect>(ComponentExtention::RequireComponent<engine::ScrollRect>(Object()));
  engine::Transform* content = GetTransform()->Find("Viewport/Content");
  if (!content) {
    LogUtils::LogError(Object()->Name() + ": NewScrollText finds no Viewport/Content");
    return;
  }
  contentTransform = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(content->Object()));
  if (engine::Transform* text = content->Find("Text"))
    textContent = engine::Ref<engine::Text>(text->Object()->GetComponent<engine::Text>());
}

void NewScrollText::SetTextContent(const std::string& content) {
  YARV_HOTFIX_VOID("NewScrollText.SetTextContent", this, content);
  if (textContent) textContent->SetText(WithLineBreaks(content));
}

void NewScrollText::OnUpdate() {
  YARV_HOTFIX_VOID("NewScrollText.OnUpdate", this);
  engine::RectTransform* content = contentTransform.get();
  engine::Text* text = textContent.get();
  if (!content || !text) return;
  engine::RectTransform* textRect = text->rectTransform();
  if (!textRect) return;
  const float height = textRect->GetRect().height;
  // With equal heights the frame ends here, which keeps the forced placement below from running
  // all the time.
  if (content->GetRect().height == height) return;
  content->SetSizeDelta({content->sizeDelta.x, height});
  // The content's children follow it at the canvas update: place them now, so that the text's
  // own place below is not undone then.
  engine::CanvasUpdateRegistry::Of(Object()->GetEngine()).PlacePending();
  const engine::Vec3 p = textRect->Object()->GetTransform()->LocalPosition();
  // Puts the text's origin half its height below the content's: at a height of 400 it sits at
  // -200, so a text with a centred pivot has its top edge at the content's origin.
  textRect->Object()->GetTransform()->SetLocalPosition({p.x, -height * 0.5f, p.z});
}

// ---- NewUnderline ----

void NewUnderline::CreateLink(engine::Transform* trans, VoidDelegate onClickBtn, Value param) {
  YARV_HOTFIX_VOID("NewUnderline.CreateLink", this, trans, param);
  if (!trans || trans->IsDestroyed()) return;
  engine::Text* text = ComponentExtention::RequireComponent<engine::Text>(trans->Object());
  if (!text) return;
  engine::Text* line = nullptr;
  engine::Transform* own = GetTransform();
  for (size_t i = 0; i < own->ChildCount() && !line; ++i) {
    engine::Transform* child = own->Child(i);
    if (child->Object()->Name() == "Underline")
      line = ComponentExtention::RequireComponent<engine::Text>(child->Object());
  }
  if (!line) {
    // Copying the whole object gives the underline the same font and size as the text, which is
    // what makes the two widths below comparable.
    engine::SceneObject* copy = Object()->GetEngine().Instantiate(*trans->Object());
    copy->SetName("Underline");
    // The copy of this object must not draw underlines of its own.
    if (auto* again = copy->GetComponent<NewUnderline>()) Object()->GetEngine().DestroyImmediate(again);
    line = ComponentExtention::RequireComponent<engine::Text>(copy);
  }
  engine::SceneObject* lineObj = line->Object();
  lineObj->GetTransform()->SetParent(trans, false);
  lineObj->GetTransform()->SetLocalScale(engine::Vec3::One());
  if (engine::RectTransform* r = engine::RectTransform::Of(lineObj)) {
    // Anchors at opposite corners with zero offsets stretch the line over the whole rectangle of
    // trans, so it also follows later changes of size.
    r->SetAnchorMin({0, 0});
    r->SetAnchorMax({1, 1});
    r->SetAnchoredPosition({0, 0});
    r->SetOffsetMin({0, 0});
    r->SetOffsetMax({0, 0});
  }
  // A single underscore is set first because its width is the unit the text's width is divided by.
  line->SetText("_");
  const float u = line->GetPreferredSize(engine::Axis::Horizontal);
  const float t = text->GetPreferredSize(engine::Axis::Horizontal);
  // Rounded to the nearest whole number, halves to the even one.
  const double n = u > 0 ? std::nearbyint(static_cast<double>(t) / u) : 1;
  // With a text of 130 and an underscore of 12 the ratio 10.83 rounds to 11 underscores. At 1 or
  // less, or when the underscore has no width, the single one already set remains.
  if (n > 1) {
    // The limit is checked before the cast, so a very large or infinite ratio never reaches the
    // conversion to an integer.
    const size_t count = n < 100000 ? static_cast<size_t>(n) : 100000;
    line->SetText(std::string(count, '_'));
  }
  if (!onClickBtn) {
    // A line without a callback must not take pointer hits.
    line->raycastTarget = false;
  } else {
    UIComponents::SetClickAfterClearClick(trans, onClickBtn, std::move(param));
    line->raycastTarget = true;
  }
}

}  // namespace yarv::YarvGame::UI

namespace yarv {

YARV_REGISTER_TEMPLATE_FIELDS(LoopText);
YARV_REGISTER_TEMPLATE_COMPONENT(TextSpacing);

// ---- LoopText ----

namespace {
// Points a reference at the clone's counterpart of its target. A target that is not in the map,
// such as an object outside the cloned tree, is kept. The cast relies on the map pairing objects
// of the same type.
template <class T>
void Remap(engine::Ref<T>& ref, const engine::CloneMap& map) {
  if (auto it = map.find(ref.get()); it != map.end()) ref = static_cast<T*>(it->second);
}
}  // namespace

// Without this step a cloned bar would go on using the parts of the one it was cloned from. A new
// object reference in this component needs a line here too.
void LoopText::RemapReferences(const engine::CloneMap& map) {
  Remap(mWidthTrans, map);
  Remap(mMessageTrans, map);
  Remap(mText, map);
  Remap(obj, map);
}

void LoopText::OnCreate() {
  // The handler is kept in a member because OnDestroyed has to unregister the same one.
  m_handler = EventCenter::EventHandler::Bind<&LoopText::OnHorseMsg>(this);
  EventCenter::Instance()->Register(EEventKey::OnHorseMsg, m_handler);
}

void LoopText::OnDestroyed() {
  if (EventCenter::Inited()) EventCenter::Instance()->UnRegister(EEventKey::OnHorseMsg, m_handler);
  // The running sequence is stopped before the reference is dropped, so that it does not go on
  // moving the line.
  if (m_sequence) m_sequence->Kill();
  m_sequence.reset();
}

void LoopText::OnHorseMsg(Values values) {
  // A broadcast carries the text first and the loop count second. Too few values or a wrong type
  // leave an empty optional, and the message is logged and dropped below.
  std::optional<std::string> line = values.size() >= 2 ? values[0].Get<std::string>() : std::nullopt;
  std::optional<int32_t> loops = values.size() >= 2 ? ValueCast<int32_t>(values[1]) : std::nullopt;
  if (!line || !loops) {
    LogUtils::LogError("LoopText: a broadcast line needs a text and a loop count");
    return;
  }
  if (obj) obj->SetActive(true);
  Begin({*loops, std::move(*line)});
}

void LoopText::Begin(MessageInfo info) {
  // One line runs at a time. Later ones wait in order of arrival until the completion callback in
  // Play takes them.
  if (mRun) {
    mMessageQueue.push_back(std::move(info));
    return;
  }
  if (!mText || !mMessageTrans || !mWidthTrans) {
    LogUtils::LogError("LoopText needs its bar, line and text");
    return;
  }
  mRun = true;
  mText->SetText(info.LoopDesc);
  // Measured after the text is set, since Play derives both the duration and the end position from
  // this width.
  mTextWidth = mText->GetPreferredSize(engine::Axis::Horizontal);
  // The previous line ended far to the left, so the start position has to be restored before the
  // tween is made.
  mMessageTrans->SetAnchoredPosition({0, 0});
  Play(info);
}

void LoopText::Play(const MessageInfo& info) {
  const float bar = mWidthTrans->GetRect().width;
  // mNormalSpeed is used as a time: it is the whole duration for a line narrower than the bar, and
  // each unit beyond the bar adds mDuration. A line of 600 in a bar of 400 takes mNormalSpeed +
  // 200 * mDuration.
  const float duration = mTextWidth < bar ? mNormalSpeed : mNormalSpeed + (mTextWidth - bar) * mDuration;
  auto& runner = engine::TweenRunner::Of(Object()->GetEngine());
  // Axis 0 is x. For a line of 600 in a bar of 400 the target is -(600 + 200) = -800.
  auto move = engine::DOLocalMoveAxis(mMessageTrans->Object()->GetTransform(), 0, -(mTextWidth + bar * 0.5f), duration);
  if (!move) return;
  move->SetEase(mTweenType);
  m_sequence = runner.MakeSequence();
  m_sequence->Append(move);
  // Every loop starts again from the first position, and the completion callback runs after the
  // last one.
  m_sequence->SetLoops(info.LoopNum, engine::LoopType::Restart);
  // The callback holds a reference that can be tested instead of the bare this, because the
  // component may be destroyed before the sequence completes.
  engine::Ref<LoopText> self(this);
  m_sequence->OnComplete([self] {
    LoopText* me = self.get();
    if (!me) return;
    // Must be cleared before Begin is called, or Begin would put the next line back into the
    // queue.
    me->mRun = false;
    // The finished sequence is released before Begin, because Play stores the next one in the same
    // member.
    me->m_sequence.reset();
    // The bar is hidden only when nothing is waiting, so it stays visible between queued lines.
    if (me->mMessageQueue.empty()) {
      if (me->obj) me->obj->SetActive(false);
      return;
    }
    MessageInfo next = std::move(me->mMessageQueue.front());
    me->mMessageQueue.pop_front();
    me->Begin(std::move(next));
  });
}

// ---- TextSpacing ----

void TextSpacing::ModifyMesh(engine::VertexHelper& vh) {
  if (!IsActiveAndEnabled() || vh.currentVertCount() == 0) return;
  const std::vector<int32_t>& indices = vh.Indices();
  const int32_t count = vh.currentIndexCount();
  // Six indices make one character, and the first character does not move, so anything shorter has
  // nothing to shift.
  if (count < 7) return;
  std::vector<engine::UIVertex>& verts = vh.MutableVertices();
  const int32_t vertCount = vh.currentVertCount();
  // Entries 0, 1, 2 and 4 of each character's six name its four quad vertices.
  static constexpr int32_t kCorner[6] = {0, 1, 2, -1, 3, -1};
  for (int32_t i = 6; i < count; ++i) {
    const int32_t k = i / 6, corner = kCorner[i % 6];
    // The two skipped entries repeat corners that were already handled; moving them again would
    // apply the shift twice.
    if (corner < 0) continue;
    // The source vertex comes from the index list and the target from the character's number.
    // Entry 10 belongs to character 1 and corner 3, so it writes vertex 7.
    const int32_t from = indices[static_cast<size_t>(i)], to = 4 * k + corner;
    if (from < 0 || from >= vertCount || to >= vertCount) continue;
    // The shift grows with the character's number: at a spacing of 2 the second character moves by
    // 2 and the third by 4, which widens each gap equally.
    const float x = verts[static_cast<size_t>(from)].position.x + static_cast<float>(k) * _textSpacing;
    verts[static_cast<size_t>(to)].position.x = x;
  }
}

}  // namespace yarv
