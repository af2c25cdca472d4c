/*
 * Builds a row of three teammate items from one template and routes state changes to them by
 * player uuid. FightUIPlayerInfo::Attach has to come before SetTargetPlayerState, since it fills
 * the dictionary used for the lookup; an unknown uuid is ignored. Inside an item, ShowChatHintInfo
 * sets the text, the bubble life and the count-down, and OnFixedUpdate then adds up steps into
 * one-second ticks that run both down. The other two classes stand apart: one polls a giant's
 * skill count-down on each update, the other paints a body part when it is handed a record.
 */
#include "hud/FightUIPlayerInfo.h"

#include <charconv>

#include "assets/TemplateComponents.h"
#include "core/HotFix.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/RichTextEscape.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "hud/FightGiantInfosPanel.h"
#include "hud/HudRefs.h"

namespace yarv::YarvGame::UI {

YARV_REGISTER_TEMPLATE_FIELDS(FightUIPlayerInfoItem);
YARV_REGISTER_TEMPLATE_FIELDS(FightUIPlayerInfo);
YARV_REGISTER_TEMPLATE_FIELDS(FightUISkillCountDown);
YARV_REGISTER_TEMPLATE_FIELDS(FightUIGorunInfo);

using Hint = FightUIPlayerInfoItem::ChatHintType;

// ---- FightUIPlayerInfoItem ----

FightUIPlayerInfoItem::FightUIPlayerInfoItem(const FightUIPlayerInfoItem& other)
    : Cloneable(other), mAvatarIconTrans(other.mAvatarIconTrans), mCountDownText(other.mCountDownText),
      mChatHintPanelObj(other.mChatHintPanelObj), mChatHintText(other.mChatHintText),
      mDisconnectHintObj(other.mDisconnectHintObj) {}

void FightUIPlayerInfoItem::OnCreate() {
  YARV_HOTFIX_VOID("FightUIPlayerInfoItem.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  // The copy constructor leaves the helper out, so each created item gets its own and unloads
  // images through that one alone.
  m_uiHelper = std::make_shared<UIHelper>();
}

void FightUIPlayerInfoItem::OnDestroyed() {
  YARV_HOTFIX_VOID("FightUIPlayerInfoItem.OnDestroyed", this);
  if (m_uiHelper) m_uiHelper->UnloadImages();
}

void FightUIPlayerInfoItem::Attach(const std::string& playeruuid, const std::string& playername, int32_t avatarid) {
  YARV_HOTFIX_VOID("FightUIPlayerInfoItem.Attach", this, playeruuid, playername, avatarid);
  // An item can be attached again, so the former player's images are released before the new
  // avatar is set.
  if (m_uiHelper) m_uiHelper->UnloadImages();
  _PlayerUUID = playeruuid;
  _PlayerName = playername;
  _PlayerAvatarID = avatarid;
  // Ids below 1 fall back to avatar 1, while _PlayerAvatarID keeps the value as it was given.
  if (mAvatarIconTrans && m_uiHelper) (void)m_uiHelper->SetPlayerAvatar(mAvatarIconTrans.get(), avatarid < 1 ? 1 : avatarid);
  SetAttackCountDown(-1);
  hud::Show(mChatHintPanelObj.get(), false);
  hud::Show(mDisconnectHintObj.get(), false);
  _ChatHintPanelDisplayLife = 0;
  _ChatHintType = Hint::CHT_Unkown;
  SetSelfDisplayState(true);
}

void FightUIPlayerInfoItem::SetSelfDisplayState(bool state) {
  YARV_HOTFIX_VOID("FightUIPlayerInfoItem.SetSelfDisplayState", this, state);
  Object()->SetActive(state);
}

void FightUIPlayerInfoItem::ShowChatHintInfo(ChatHintType hintType, const std::string& chatContent) {
  YARV_HOTFIX_VOID("FightUIPlayerInfoItem.ShowChatHintInfo", this, hintType, chatContent);
  _ChatHintType = hintType;
  // Restarts the current second, so the new hint does not lose part of its first tick to time left
  // over from the last one.
  if (hintType != Hint::CHT_Unkown) _AccumilatedTime = 0;
  switch (hintType) {
    case Hint::CHT_Unkown:
      _ChatHintPanelDisplayLife = 0;
      SetAttackCountDown(-1);
      hud::Show(mChatHintPanelObj.get(), false);
      return;
    case Hint::CHT_Attaching:
      SetChatHintContent(Format("Attacking,please wait for <color=red>{0} S</color>.", ATTACHROUNDTIME));
      // The count-down outlasts the bubble: the bubble closes on the third tick while the number
      // runs on from 30.
      SetAttackCountDown(ATTACHROUNDTIME);
      _ChatHintPanelDisplayLife = kHintLife;
      break;
    case Hint::CHT_Disconnect:
      SetChatHintContent("Disconnect...Sorry!");
      // _ChatHintType already holds CHT_Disconnect here, so stopping the count-down does not reset
      // the type and the bubble life keeps ticking.
      SetAttackCountDown(-1);
      _ChatHintPanelDisplayLife = kHintLife;
      hud::Show(mDisconnectHintObj.get(), true);
      break;
    case Hint::CHT_Connect:
      SetChatHintContent(" Hello,I login again!");
      _ChatHintPanelDisplayLife = kHintLife;
      hud::Show(mDisconnectHintObj.get(), false);
      break;
    case Hint::CHT_Team:
      SetChatHintContent(EscapeRichText(chatContent, RichTextKeep::Colour));
      _ChatHintPanelDisplayLife = kHintLife;
      hud::Show(mDisconnectHintObj.get(), false);
      break;
    default:
      break;
  }
  hud::Show(mChatHintPanelObj.get(), true);
}

void FightUIPlayerInfoItem::SetChatHintContent(const std::string& content) {
  YARV_HOTFIX_VOID("FightUIPlayerInfoItem.SetChatHintContent", this, content);
  if (mChatHintText) mChatHintText->SetText(Format("<size=26>{0}:</size>\n{1}", EscapeRichText(_PlayerName), content));
}

// A negative value means that no count-down runs: the text is blanked and TickWaitForSecond stops
// counting. Zero is still a running count-down and shows as 0S.
void FightUIPlayerInfoItem::SetAttackCountDown(int32_t countDownTime) {
  YARV_HOTFIX_VOID("FightUIPlayerInfoItem.SetAttackCountDown", this, countDownTime);
  _AttachingStateCountDown = countDownTime;
  if (!mCountDownText) return;
  if (countDownTime < 0) {
    mCountDownText->SetText("");
    // The end of the count-down ends the attack hint too, and with CHT_Unkown OnFixedUpdate stops
    // ticking. Other hint types stay, because their bubble life may still have to run down.
    if (_ChatHintType == Hint::CHT_Attaching) _ChatHintType = Hint::CHT_Unkown;
  } else {
    mCountDownText->SetText(Format("{0}S", countDownTime));
  }
}

void FightUIPlayerInfoItem::TickWaitForSecond() {
  YARV_HOTFIX_VOID("FightUIPlayerInfoItem.TickWaitForSecond", this);
  // The test for a life above 0 comes before the decrement, so the bubble is hidden once, on the
  // step from 1 to 0, and the life never goes negative.
  if (_ChatHintPanelDisplayLife > 0 && --_ChatHintPanelDisplayLife == 0) hud::Show(mChatHintPanelObj.get(), false);
  // The count passes through 0 to -1: a start of 30 shows 29S after one tick, 0S after thirty, and
  // is blanked by the thirty-first.
  if (_AttachingStateCountDown >= 0) SetAttackCountDown(_AttachingStateCountDown - 1);
}

void FightUIPlayerInfoItem::OnFixedUpdate() {
  YARV_HOTFIX_VOID("FightUIPlayerInfoItem.OnFixedUpdate", this);
  if (_ChatHintType == Hint::CHT_Unkown) return;
  _AccumilatedTime += Object()->GetEngine().Time().FixedUnscaledDeltaTime();
  if (_AccumilatedTime >= 1) {
    // Subtracting 1 instead of clearing keeps the remainder, so 1.01 carries 0.01 into the next
    // second and the ticks do not drift.
    _AccumilatedTime -= 1;
    TickWaitForSecond();
  }
}

// Covers the same five references that the copy constructor copies; a new template reference has
// to be added in both places.
void FightUIPlayerInfoItem::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("FightUIPlayerInfoItem.RemapReferences", this);
  hud::Remap(mAvatarIconTrans, map);
  hud::Remap(mCountDownText, map);
  hud::Remap(mChatHintPanelObj, map);
  hud::Remap(mChatHintText, map);
  hud::Remap(mDisconnectHintObj, map);
}

// ---- FightUIPlayerInfo ----

FightUIPlayerInfo::FightUIPlayerInfo(const FightUIPlayerInfo& other)
    : Cloneable(other), playerInfoItemPos(other.playerInfoItemPos),
      FightUIPlayerInfoItemTemplate(other.FightUIPlayerInfoItemTemplate) {}

void FightUIPlayerInfo::OnCreate() {
  YARV_HOTFIX_VOID("FightUIPlayerInfo.OnCreate", this);
  GameMonoBehaviour::OnCreate();
  BuildRow();
}

void FightUIPlayerInfo::OnStart() {
  YARV_HOTFIX_VOID("FightUIPlayerInfo.OnStart", this);
  BuildRow();
}

void FightUIPlayerInfo::BuildRow() {
  YARV_HOTFIX_VOID("FightUIPlayerInfo.BuildRow", this);
  // Called from OnCreate and again from OnStart. A missing template leaves m_built false, so the
  // later call can still build the row; once built, further calls do nothing.
  if (m_built || !FightUIPlayerInfoItemTemplate) return;
  m_built = true;
  engine::SceneObject* tmpl = FightUIPlayerInfoItemTemplate.get();
  // The template itself serves as item 0 and keeps its own place; only items 1 and 2 are copies,
  // named after the template with 1 or 2 added and placed at x 5.2 and 344.
  m_FightUIPlayerInfoItems[0] = tmpl->GetComponent<FightUIPlayerInfoItem>();
  for (size_t i = 0; i + 1 < kItems; ++i) {
    engine::SceneObject* copy = tmpl->GetEngine().Instantiate(*tmpl, tmpl->GetTransform()->Parent());
    copy->SetActive(true);
    copy->SetName(Format("{0}{1}", tmpl->Name(), static_cast<int32_t>(i + 1)));
    copy->GetTransform()->SetLocalScale({1, 1, 1});
    copy->GetTransform()->SetLocalPosition({playerInfoItemPos[i + 1], 7, 0});
    m_FightUIPlayerInfoItems[i + 1] = copy->GetComponent<FightUIPlayerInfoItem>();
  }
  // All three items stay hidden until Attach gives them a player.
  ClearData();
}

void FightUIPlayerInfo::ClearData() {
  YARV_HOTFIX_VOID("FightUIPlayerInfo.ClearData", this);
  for (const auto& item : m_FightUIPlayerInfoItems)
    if (item) item->SetSelfDisplayState(false);
  mPlayerDict.clear();
}

void FightUIPlayerInfo::Attach(int32_t posIndex, const std::string& playeruuid, const std::string& playername,
                               int32_t avatarid) {
  YARV_HOTFIX_VOID("FightUIPlayerInfo.Attach", this, posIndex, playeruuid, playername, avatarid);
  if (posIndex < 0 || posIndex >= static_cast<int32_t>(kItems)) {
    LogUtils::LogError(Format("Team pos {0} is error!", posIndex));
    return;
  }
  FightUIPlayerInfoItem* item = m_FightUIPlayerInfoItems[static_cast<size_t>(posIndex)].get();
  if (!item) return;
  // The dictionary points at the row's items and does not own them. Entries are removed only by
  // ClearData.
  mPlayerDict[playeruuid] = item;
  item->Attach(playeruuid, playername, avatarid);
}

void FightUIPlayerInfo::SetTargetPlayerState(const std::string& uuid, int32_t statecode, const std::string& str) {
  YARV_HOTFIX_VOID("FightUIPlayerInfo.SetTargetPlayerState", this, uuid, statecode, str);
  // The code uses the enum's own numbers: 0 attack, 1 disconnect, 2 connect, 3 chat line, and -1
  // to clear the hint.
  ImplementShowPlayerState(uuid, static_cast<Hint>(statecode), str);
}

void FightUIPlayerInfo::ImplementShowPlayerState(const std::string& uuid, Hint hintType, const std::string& str) {
  YARV_HOTFIX_VOID("FightUIPlayerInfo.ImplementShowPlayerState", this, uuid, hintType, str);
  auto it = mPlayerDict.find(uuid);
  if (it != mPlayerDict.end() && it->second) it->second->ShowChatHintInfo(hintType, str);
}

// The items and the dictionary are not copied and m_built starts false in a clone, so it builds
// its own row and needs only the template remapped.
void FightUIPlayerInfo::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("FightUIPlayerInfo.RemapReferences", this);
  hud::Remap(FightUIPlayerInfoItemTemplate, map);
}

// ---- FightUISkillCountDown ----

void FightUISkillCountDown::OnUpdate() {
  YARV_HOTFIX_VOID("FightUISkillCountDown.OnUpdate", this);
  if (!text || !giantInfoPanel) return;
  engine::Transform* parent = GetTransform()->Parent();
  if (!parent) return;
  const std::string& name = parent->Object()->Name();
  int32_t index = 0;
  auto [p, ec] = InvariantFromChars(name.data(), name.data() + name.size(), index);
  // The whole name has to be a number: "3" is used, "3a" is not. Otherwise the text is left as it
  // is.
  if (ec != std::errc() || p != name.data() + name.size()) return;
  const int32_t left = giantInfoPanel->GetUunitSkillCountDown(index);
  // Below 1 there is nothing to wait for, so the number is switched off until a later update finds
  // a count again.
  if (left < 1) {
    text->SetEnabled(false);
    return;
  }
  text->SetEnabled(true);
  text->SetText(std::to_string(left));
}

void FightUISkillCountDown::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("FightUISkillCountDown.RemapReferences", this);
  hud::Remap(text, map);
  hud::Remap(giantInfoPanel, map);
}

// ---- FightUIGorunInfo ----

void FightUIGorunInfo::SetGorunPartInfo(std::shared_ptr<ActorDataOfUI> data) {
  YARV_HOTFIX_VOID("FightUIGorunInfo.SetGorunPartInfo", this, data);
  unit = std::move(data);
  // A null record is stored but leaves the display unchanged.
  if (!unit) return;
  if (partName) partName->SetText(unit->GorunName());
  // The bar starts empty and is filled only for a living part: life 50 of 200 gives 0.25, life 0
  // stays at 0.
  if (hpMask) hpMask->SetFillAmount(0);
  if (unit->Life() >= 1) {
    if (hpMask) hpMask->SetFillAmount(static_cast<float>(unit->Life()) / static_cast<float>(unit->MaxLife()));
    const float power = static_cast<float>(unit->Power()) / static_cast<float>(unit->MaxPower());
    if (powerMask) powerMask->SetFillAmount(power);
    // The effect marks full power, so 99 of 100 hides it and 100 of 100 shows it.
    hud::Show(powerEffect.get(), power >= 1);
  } else {
    hud::Show(powerEffect.get(), false);
  }
}

void FightUIGorunInfo::RemapReferences(const engine::CloneMap& map) {
  YARV_HOTFIX_VOID("FightUIGorunInfo.RemapReferences", this);
  hud::Remap(partName, map);
  hud::Remap(hpMask, map);
  hud::Remap(powerMask, map);
  hud::Remap(powerEffect, map);
}

}  // namespace yarv::YarvGame::UI
