#pragma once
// The teammate panel of a fight several players share: up to three players, an avatar column
// and, expanded, one row per player with name, role text, exit mark and the player's cards. It
// marks a player who left the match or came back, and greys a hero slot when a hero's body
// breaks. The panel's scripts open it and attach the players; the fight client and the hero
// cards feed it on the event bus while it is enabled.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/Value.h"
#include "engine/Controls.h"
#include "engine/TemplateFields.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/GameModule.h"
#include "ui/framework/UIHelper.h"

namespace gorun::protobuf {
class CardInfoForBattle;
}

namespace yarv::YarvGame::UI {

class FightTeamInfoPanel : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.UI.FightTeamInfoPanel";
  static constexpr size_t kRows = 3;
  static constexpr float kAvatarShift = 190;

  struct ItemInfo {
    struct TempInfo {
      engine::Ref<engine::Transform> item, quality, icon;
    };
    engine::Ref<engine::Transform> infoItem, avatarItem, teamGrid, avatarIcon, lvTex, nameTex, typeTex, exitTrans;
    std::vector<TempInfo> tempInfos;
  };
  struct PlayerData {
    int32_t posIndex = 0;
    std::string uuid;
  };

  std::array<float, kRows> _InfoGridPos_Y{90.f, 0.f, -90.f};
  bool mIsNeedShow = false;
  engine::Ref<engine::Toggle> mToggle;
  engine::Ref<engine::Transform> mMoveTrans, mMoveTargetTrans;
  std::shared_ptr<engine::Tween> mTween;
  float mMoveTime = 0.2f;
  engine::Ref<engine::Transform> mInfoGridTemplate, mAvatarGridItemTemplate, mAvatarGrid;
  engine::Vec3 mAvatarGridPos{0, 0, 0};
  std::vector<ItemInfo> mItemInfos;
  std::vector<PlayerData> mPlayerdatas;
  std::vector<engine::Ref<engine::Transform>> mTeamItems;
  std::array<engine::Ref<engine::Transform>, kRows> _InfoGrids, _mAvatarGridItem;

  static auto TemplateFields() {
    using P = FightTeamInfoPanel;
    return std::make_tuple(engine::TemplateField("mToggle", &P::mToggle), engine::TemplateField("mMoveTrans", &P::mMoveTrans),
                           engine::TemplateField("mMoveTargetTrans", &P::mMoveTargetTrans),
                           engine::TemplateField("mInfoGridTemplate", &P::mInfoGridTemplate),
                           engine::TemplateField("mAvatarGridItemTemplate", &P::mAvatarGridItemTemplate),
                           engine::TemplateField("mAvatarGrid", &P::mAvatarGrid));
  }

  [[nodiscard]] bool IsNeedShow() const;
  // [wanted as the text of a boolean, any letter case]; another first entry is logged and
  // changes nothing. Shows the panel, forgets the attached players, collapses.
  void OpenWindow(Values args);
  void CloseWindow(Values args);
  // Fills row posIndex; the name goes through the rich-text escape (it comes from another player).
  void Attach(int32_t posIndex, const std::string& playeruuid, const std::string& playername, int32_t level,
              int32_t avatarid, const std::vector<gorun::protobuf::CardInfoForBattle>& battleDatas);
  void OnClickToggle(bool isOn);
  void CacheTrnas();
  void RefreshPlayerInfo(int32_t state, const PlayerData* data);
  void OnRefreshPlayerInfo(Values values);
  void OnHeroBodyBreak(Values values);

 protected:
  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroyed() override;

 private:
  // The first entry as a boolean; false (logged) when it is none.
  bool ReadShow(Values args);
  void Build();

  UIHelper m_uiHelper;
  bool m_built = false;
  bool m_cached = false;
  bool m_registered = false;
};

}  // namespace yarv::YarvGame::UI
