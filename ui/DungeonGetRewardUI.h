#pragma once
// The reward preview pop-up (window "DungeonGetRewardUI"): one reward package of a dungeon or a
// task, its requirement and whether it can be taken. It claims nothing itself: the opener sets
// a receive callback after the opening has drawn the pop-up (SetReceiveFunc in the window
// manager's load callback), and the take button hands the receive type to it.
//
// The callback runs at most once: taking clears it before the pop-up closes, and every close
// (the background, a take, any close of the window manager) clears it, so a pop-up opened again
// holds none until its new opener sets one. A failure inside the callback is logged and the
// pop-up closes all the same.
//
// Template children under "Panel": "NeedTrans/StarIcon", "NeedTrans/NeedNum", "ReceivedBut"
// with its label "ReceivedBut/Text", the reward grid "MyReward" with its cell template
// "MyReward/Item"; the root's "bg" closes the pop-up. Main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/lua/LuaRef.h"
#include "session/Reward.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"

namespace yarv {

class DungeonGetRewardUI : public UIBase {
 public:
  static constexpr std::string_view kTypeName = "DungeonGetRewardUI";
  static constexpr std::string_view kWindowName = "DungeonGetRewardUI";
  static constexpr std::string_view kReadyColor = "7BDCB2FF";
  static constexpr std::string_view kRefusedColor = "DF2F2FFF";

  enum class ReceiveRewardType : int32_t { Dungeon = 1, Task = 2 };
  enum class ReceiveRewardStateType : int32_t { Receive = 1, CanNot = 2, Finish = 3 };
  // Called with the receive type when the player takes the package.
  using ReceiveCall = engine::Delegate<int32_t>;

  // The base opening, then with at least five values ([1] receive type and [2] receive state,
  // each any value whose text is a decimal integer; [3] a boxed std::vector<Reward>; [4] the
  // requirement text) the fields are set and the pop-up is drawn. With fewer values, or with a
  // value of the wrong form (logged), the pop-up keeps its previous content.
  void OpenWindow(Values args) override;
  // Clears the receive callback without calling it, then the base close; releases the images.
  void CloseWindow() override;

  void SetReceiveFunc(ReceiveCall callback);
  // A callback that calls `function` with the pop-up and the receive type; an invalid function
  // makes a callback that does nothing.
  void SetReceiveFuncFromLua(engine::lua::Function function);

  ReceiveCall ReceiveFunc;

  [[nodiscard]] int32_t ReceiveType() const { return mReceiveType; }
  [[nodiscard]] int32_t ReceiveState() const { return mReceiveState; }
  [[nodiscard]] const std::vector<Reward>& ReceiveRewards() const { return mReceiveRewards; }

 private:
  // Looks the children up and binds the background, once.
  void Build();
  void SetPanelInfo();
  // The take button: with a callback set and the state Receive, calls it once with the receive
  // type (a failure logged), then closes the pop-up; otherwise nothing.
  void StartGetReceive(engine::SceneObject* clicked, Value param);
  // The background: closes the window "DungeonGetRewardUI" without calling the callback.
  void closeSelf(engine::SceneObject* clicked, Value param);

  bool m_built = false;
  engine::Ref<engine::Transform> mPanel;
  engine::Ref<engine::Transform> mStarIcon;
  engine::Ref<engine::Transform> mNeedNumTex;
  engine::Ref<engine::Transform> mReceivedBut;
  engine::Ref<engine::Transform> mReceivedButTex;
  engine::Ref<engine::Transform> mMyRewardGrid;
  engine::Ref<engine::Transform> mMyRewardItem;
  int32_t mReceiveType = 0;
  int32_t mReceiveState = 0;
  std::vector<Reward> mReceiveRewards;
  std::string mNeedNum;
  UIHelper m_uiHelper;
};

}  // namespace yarv
