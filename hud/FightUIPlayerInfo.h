#pragma once
// The teammates' row of a team battle on the main fight panel (up to three items: avatar,
// count-down, chat hint bubble, disconnection mark) with the quick-chat lines and state hints
// shown over the teammate who sent them; the skill count-down number over a giant; and the
// compact life and power display of one giant body part.
//
// Names and chat lines come from other players: both pass EscapeRichText before they reach the
// bubble (the chat line keeps its colour tags). Hints and count-downs tick once a second on the
// fixed steps' unscaled time, so they run on while the fight is slowed or paused.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "fight/ActorData.h"
#include "frame/GameModule.h"
#include "hud/ActorDataOfUI.h"
#include "ui/framework/UIHelper.h"

namespace yarv::YarvGame::UI {

class FightGiantInfosPanel;

class FightUIPlayerInfoItem : public engine::Cloneable<FightUIPlayerInfoItem, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightUIPlayerInfoItem";
  static constexpr int32_t ATTACHROUNDTIME = 30;
  static constexpr int32_t kHintLife = 3;
  enum class ChatHintType : int32_t { CHT_Unkown = -1, CHT_Attaching = 0, CHT_Disconnect = 1, CHT_Connect = 2, CHT_Team = 3 };

  FightUIPlayerInfoItem() = default;
  FightUIPlayerInfoItem(const FightUIPlayerInfoItem& other);

  engine::Ref<engine::Transform> mAvatarIconTrans;
  engine::Ref<engine::Text> mCountDownText;
  engine::Ref<engine::SceneObject> mChatHintPanelObj;
  engine::Ref<engine::Text> mChatHintText;
  engine::Ref<engine::SceneObject> mDisconnectHintObj;
  std::string _PlayerUUID, _PlayerName;
  int32_t _PlayerAvatarID = 0;
  std::vector<std::shared_ptr<const gorun::protobuf::CardInfoForBattle>> _BattleDatas;  // not read here
  ChatHintType _ChatHintType = ChatHintType::CHT_Unkown;
  int32_t _AttachingStateCountDown = -1;
  int32_t _ChatHintPanelDisplayLife = 0;
  float _AccumilatedTime = 0;

  static auto TemplateFields() {
    using I = FightUIPlayerInfoItem;
    return std::make_tuple(engine::TemplateField("mAvatarIconTrans", &I::mAvatarIconTrans),
                           engine::TemplateField("mCountDownText", &I::mCountDownText),
                           engine::TemplateField("mChatHintPanelObj", &I::mChatHintPanelObj),
                           engine::TemplateField("mChatHintText", &I::mChatHintText),
                           engine::TemplateField("mDisconnectHintObj", &I::mDisconnectHintObj));
  }

  void Attach(const std::string& playeruuid, const std::string& playername, int32_t avatarid);
  void SetSelfDisplayState(bool state);
  void ShowChatHintInfo(ChatHintType hintType, const std::string& chatContent);
  // "<size=26>name:</size>\n" and the content; the content is written as given (callers escape).
  void SetChatHintContent(const std::string& content);
  void SetAttackCountDown(int32_t countDownTime);
  void TickWaitForSecond();

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;
  void OnFixedUpdate() override;
  void OnDestroyed() override;

 private:
  std::shared_ptr<UIHelper> m_uiHelper;
};

class FightUIPlayerInfo : public engine::Cloneable<FightUIPlayerInfo, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightUIPlayerInfo";
  static constexpr size_t kItems = 3;

  FightUIPlayerInfo() = default;
  FightUIPlayerInfo(const FightUIPlayerInfo& other);

  std::array<float, kItems> playerInfoItemPos{-334, 5.2f, 344};
  engine::Ref<engine::SceneObject> FightUIPlayerInfoItemTemplate;
  std::array<engine::Ref<FightUIPlayerInfoItem>, kItems> m_FightUIPlayerInfoItems;
  std::map<std::string, engine::Ref<FightUIPlayerInfoItem>> mPlayerDict;

  static auto TemplateFields() {
    return std::make_tuple(
        engine::TemplateField("FightUIPlayerInfoItemTemplate", &FightUIPlayerInfo::FightUIPlayerInfoItemTemplate));
  }

  // A position outside 0 to 2 is logged and ignored. The same uuid attached again maps to the
  // later item.
  void Attach(int32_t posIndex, const std::string& playeruuid, const std::string& playername, int32_t avatarid);
  void ClearData();
  void SetTargetPlayerState(const std::string& uuid, int32_t statecode, const std::string& str);
  void ImplementShowPlayerState(const std::string& uuid, FightUIPlayerInfoItem::ChatHintType hintType,
                                const std::string& str);

  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnCreate() override;
  // Builds the row when the template was set after creation (code-built panels).
  void OnStart() override;

 private:
  void BuildRow();
  bool m_built = false;
};

// Follows the skill count-down of the giant whose unit index is the parent node's name.
class FightUISkillCountDown : public engine::Cloneable<FightUISkillCountDown, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightUISkillCountDown";
  engine::Ref<engine::Text> text;
  engine::Ref<FightGiantInfosPanel> giantInfoPanel;
  static auto TemplateFields() {
    return std::make_tuple(engine::TemplateField("text", &FightUISkillCountDown::text),
                           engine::TemplateField("giantInfoPanel", &FightUISkillCountDown::giantInfoPanel));
  }
  void RemapReferences(const engine::CloneMap& map) override;

 protected:
  void OnUpdate() override;
};

class FightUIGorunInfo : public engine::Cloneable<FightUIGorunInfo, GameMonoBehaviour> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightUIGorunInfo";
  engine::Ref<engine::Text> partName;
  engine::Ref<engine::Image> hpMask, powerMask;
  engine::Ref<engine::SceneObject> powerEffect;
  std::shared_ptr<ActorDataOfUI> unit;
  static auto TemplateFields() {
    using G = FightUIGorunInfo;
    return std::make_tuple(engine::TemplateField("partName", &G::partName), engine::TemplateField("hpMask", &G::hpMask),
                           engine::TemplateField("powerMask", &G::powerMask),
                           engine::TemplateField("powerEffect", &G::powerEffect));
  }
  void SetGorunPartInfo(std::shared_ptr<ActorDataOfUI> data);
  void RemapReferences(const engine::CloneMap& map) override;
};

}  // namespace yarv::YarvGame::UI
