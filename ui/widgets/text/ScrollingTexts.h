#pragma once
// Text helpers that panels put on text elements: the marquee of a one-line label, the scroll
// view that grows with its text, the announcement bar of broadcast lines, wider letter spacing
// and an underline of '_' characters. Main thread only.

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>

#include "core/Value.h"
#include "engine/Json.h"
#include "engine/Object.h"
#include "engine/ScrollRect.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "ui/framework/WidgetBases.h"

namespace yarv::YarvGame::UI {

// A marquee for a one-line label: when the text (markup not counted) is wider than the label's
// rectangle, the label hides and a copy "Mask2D/Text", clipped to the rectangle, scrolls from
// right to left at mSpeed units a second of scaled time, endlessly. The text and colour are
// compared every frame; only a change measures again (nothing is allocated per frame while
// they stay).
class NewAutoScrollText : public engine::Cloneable<NewAutoScrollText, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewAutoScrollText";

  engine::Ref<engine::Text> mText;
  std::string mOldStr;
  engine::Ref<engine::Text> mChildTxt;
  engine::Ref<engine::RectTransform> mChildText;
  bool mNeedEffect = false;
  float mFatherWidth = -1;
  float mTxtWidth = -1;
  float mCurXPos = 0;
  float mSpeed = 50;

  NewAutoScrollText() = default;
  NewAutoScrollText(const NewAutoScrollText& other) : Cloneable(other), mSpeed(other.mSpeed) {}

  static constexpr auto JsonFields() { return std::make_tuple(engine::JsonField("mSpeed", &NewAutoScrollText::mSpeed)); }

  // Once: the text element of its object is the source.
  void Init() override;
  // Measures the source and switches between plain and scrolling display.
  void onTextChanged();

 protected:
  void OnEnable() override;
  void OnUpdate() override;
};

// A scroll view whose content ("Viewport/Content") grows to the height of its text
// ("Viewport/Content/Text").
class NewScrollText : public engine::Cloneable<NewScrollText, BaseNewComponent> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewScrollText";

  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::RectTransform> contentTransform;
  engine::Ref<engine::Text> textContent;

  NewScrollText() = default;
  NewScrollText(const NewScrollText& other) : Cloneable(other) {}

  void Init() override;
  // Writes the text (backslash-n pairs become line breaks); nothing before Init found it.
  void SetTextContent(const std::string& content);

 protected:
  void OnUpdate() override;
};

// Draws '_' characters under a text, as many as cover its width, and can make the text
// clickable.
class NewUnderline : public engine::Cloneable<NewUnderline> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.NewUnderline";
  using VoidDelegate = engine::Delegate<engine::SceneObject*, Value>;

  // trans: the text's object. Without a callback the underline takes no pointer hits; with one
  // the text's click listener runs only it (with param) and the underline passes its hits on.
  void CreateLink(engine::Transform* trans, VoidDelegate onClickBtn, Value param);
};

}  // namespace yarv::YarvGame::UI

namespace yarv {

// The announcement bar: broadcast lines (EEventKey::OnHorseMsg: line, loop count) cross the bar
// one after the other, each LoopNum times; the bar's object shows while lines play. A line that
// fits crosses in mNormalSpeed seconds, a wider one mDuration seconds more per unit of excess.
class LoopText : public engine::Cloneable<LoopText> {
 public:
  static constexpr std::string_view kTypeName = "LoopText";

  struct MessageInfo {
    int32_t LoopNum = 1;
    std::string LoopDesc;
  };

  engine::Ref<engine::RectTransform> mWidthTrans;
  engine::Ref<engine::RectTransform> mMessageTrans;
  engine::Ref<engine::Text> mText;
  engine::Ref<engine::SceneObject> obj;
  engine::Ease mTweenType = engine::Ease::Linear;
  float mNormalSpeed = 8;
  float mDuration = 0.02f;
  bool mRun = false;
  float mTextWidth = 0;
  std::deque<MessageInfo> mMessageQueue;

  LoopText() = default;
  // A copy keeps the template's settings (references remapped into the copy), plays nothing
  // and listens from its own creation.
  LoopText(const LoopText& other)
      : Cloneable(other),
        mWidthTrans(other.mWidthTrans),
        mMessageTrans(other.mMessageTrans),
        mText(other.mText),
        obj(other.obj),
        mTweenType(other.mTweenType),
        mNormalSpeed(other.mNormalSpeed),
        mDuration(other.mDuration) {}

  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("mWidthTrans", &LoopText::mWidthTrans),
                           engine::TemplateField("mMessageTrans", &LoopText::mMessageTrans),
                           engine::TemplateField("mText", &LoopText::mText), engine::TemplateField("obj", &LoopText::obj),
                           engine::TemplateField("mTweenType", &LoopText::mTweenType));
  }

  void OnHorseMsg(Values values);
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void Begin(MessageInfo info);
  void Play(const MessageInfo& info);
  EventCenter::EventHandler m_handler;
  std::shared_ptr<engine::Sequence> m_sequence;
};

// Widens the letter spacing of the text on its object: character k moves right by
// k × _textSpacing (the first stays). Reads the mesh as quads of four vertices, six
// triangle-list entries a character.
class TextSpacing : public engine::Cloneable<TextSpacing, engine::BaseMeshEffect> {
 public:
  static constexpr std::string_view kTypeName = "TextSpacing";

  float _textSpacing = 1;

  static constexpr auto JsonFields() { return std::make_tuple(engine::JsonField("_textSpacing", &TextSpacing::_textSpacing)); }

  void ModifyMesh(engine::VertexHelper& vh) override;
};

}  // namespace yarv
