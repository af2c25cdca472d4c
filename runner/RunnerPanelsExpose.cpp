// Script exposure of the runner stretch's counter panel, the league's reward table and the result
// panel class, for the panels' scripts.
#include <vector>

#include "frame/LuaValue.h"
#include "runner/ParkourRewardUI.h"
#include "runner/ParkourUI.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/animation/Countdowns.h"

namespace yarv {
namespace {

// A handler's argument list from a script's list.
template <class C, void (C::*M)(Values)>
void PanelPassValues(C& c, const std::vector<Value>& args) {
  (c.*M)(Values(args));
}

// The panel keeps ownership of its helper and scripts get the bare pointer, which is null while
// the panel has none. A script should not keep it longer than the panel.
UIHelper* PanelRewardHelper(const ParkourRewardUI& ui) { return ui.m_uiHelper.get(); }

// As a static object it hands over its class list while the program loads, before any panel
// exists. Only types and member addresses are named, so no panel is needed at that point.
const engine::lua::Registration kRunnerPanelsExposed([] {
  // The counters and the labels that show them are separate fields, so writing attack from a
  // script does not by itself change attackText. OpenWindow and the two notify handlers take a
  // Values list in C++ and need PanelPassValues, while CloseWindow and ClearData take no arguments
  // and are bound directly. The key attackeEffect must keep this spelling for scripts to find it.
  lua::Class<ParkourUI>("ParkourUI")
      .Base<UIBase>()
      .Field<&ParkourUI::attack>("attack")
      .Field<&ParkourUI::defense>("defense")
      .Field<&ParkourUI::gold>("gold")
      .Field<&ParkourUI::perfect>("perfect")
      .Field<&ParkourUI::great>("great")
      .Field<&ParkourUI::good>("good")
      .Field<&ParkourUI::bad>("bad")
      .Field<&ParkourUI::attackText>("attackText")
      .Field<&ParkourUI::defenseText>("defenseText")
      .Field<&ParkourUI::goldText>("goldText")
      .Field<&ParkourUI::attackeEffect>("attackeEffect")
      .Field<&ParkourUI::defenseEffect>("defenseEffect")
      .Field<&ParkourUI::goldEffect>("goldEffect")
      .Field<&ParkourUI::perfectText>("perfectText")
      .Field<&ParkourUI::greatText>("greatText")
      .Field<&ParkourUI::goodText>("goodText")
      .Field<&ParkourUI::badText>("badText")
      .Method<&PanelPassValues<ParkourUI, &ParkourUI::OpenWindow>>("OpenWindow")
      .Method<&ParkourUI::CloseWindow>("CloseWindow")
      .Method<&ParkourUI::ClearData>("ClearData")
      .Method<&PanelPassValues<ParkourUI, &ParkourUI::OnNotifyParkour2DQTEResult>>("OnNotifyParkour2DQTEResult")
      .Method<&PanelPassValues<ParkourUI, &ParkourUI::OnUIParkourEatItem>>("OnUIParkourEatItem");
  // The widgets are bound as fields, but m_uiHelper is a property because the member is a smart
  // pointer, which the getter above turns into a plain one. OpenWindow is again the only method
  // here that needs its argument list adapted.
  lua::Class<ParkourRewardUI>("ParkourRewardUI")
      .Base<UIBase>()
      .Field<&ParkourRewardUI::mClose>("mClose")
      .Field<&ParkourRewardUI::mBGClose>("mBGClose")
      .Field<&ParkourRewardUI::mSingleScrollView>("mSingleScrollView")
      .Field<&ParkourRewardUI::mSingleRewardItem>("mSingleRewardItem")
      .Field<&ParkourRewardUI::mSingleRewardGrid>("mSingleRewardGrid")
      .Field<&ParkourRewardUI::mSeason>("mSeason")
      .Field<&ParkourRewardUI::mSingle>("mSingle")
      .Field<&ParkourRewardUI::mSeasonPanel>("mSeasonPanel")
      .Field<&ParkourRewardUI::mSinglePanel>("mSinglePanel")
      .Field<&ParkourRewardUI::mHighestRank>("mHighestRank")
      .Field<&ParkourRewardUI::mHighestScore>("mHighestScore")
      .Field<&ParkourRewardUI::mSeasonLeft>("mSeasonLeft")
      .Field<&ParkourRewardUI::mSeasonItem>("mSeasonItem")
      .Field<&ParkourRewardUI::mSeasonGrid>("mSeasonGrid")
      .Field<&ParkourRewardUI::mItemList>("mItemList")
      .Property<&PanelRewardHelper>("m_uiHelper")
      .Field<&ParkourRewardUI::seasonleft>("seasonleft")
      .Method<&PanelPassValues<ParkourRewardUI, &ParkourRewardUI::OpenWindow>>("OpenWindow")
      .Method<&ParkourRewardUI::CloseWindow>("CloseWindow")
      .Method<&ParkourRewardUI::ShowSingleReward>("ShowSingleReward")
      .Method<&ParkourRewardUI::ShowSeason>("ShowSeason")
      .Method<&ParkourRewardUI::SetSeasonTimeLeft>("SetSeasonTimeLeft")
      .Method<&ParkourRewardUI::Close>("Close");
  // Registered with no members of its own: scripts get a named class and whatever UIBase offers.
  lua::Class<ParkourResultUI>("ParkourResultUI").Base<UIBase>();
});

}  // namespace
}  // namespace yarv
