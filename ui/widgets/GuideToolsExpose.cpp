// Script exposure of the guide tools: scripts make a button copy follower with
// GuideButtonSynchronization.New() and step it once per frame, and fill a tip bubble through
// UIComponents.SetAutoHideTipsInfo.
#include <memory>

#include "frame/LuaValue.h"
#include "ui/UIComponents.h"
#include "ui/widgets/GuideTools.h"

namespace yarv {
namespace {

// The follower is not a component, so no scene object keeps it alive; the shared pointer does that
// for as long as someone holds it.
std::shared_ptr<GuideButtonSynchronization> NewGuideButtonSynchronization() {
  return std::make_shared<GuideButtonSynchronization>();
}

// Gives scripts the number of the state, for example 2 for Target_Hide. It is registered without a
// setter, so scripts can read the state but not force it.
int32_t StateOf(const GuideButtonSynchronization& sync) { return static_cast<int32_t>(sync.State()); }

// The quoted names are what scripts call, so renaming a C++ member is harmless to them as long as
// its string stays.
const engine::lua::Registration kGuideToolsExposed([] {
  lua::Class<GuideButtonSynchronization>("GuideButtonSynchronization")
      .Static<&NewGuideButtonSynchronization>("New")
      .Method<&GuideButtonSynchronization::SetTarget>("SetTarget")
      .Method<&GuideButtonSynchronization::Update>("Update")
      .Method<&GuideButtonSynchronization::StopUpdate>("StopUpdate")
      .Method<&GuideButtonSynchronization::SyncClickListener>("SyncClickListener")
      .Method<&GuideButtonSynchronization::OnDestroy>("OnDestroy")
      .Property<&GuideButtonSynchronization::EffectOffset, &GuideButtonSynchronization::SetEffectOffset>(
          "EffectOffset")
      .Property<&StateOf>("_eState")
      .Field<&GuideButtonSynchronization::IsTransparent>("IsTransparent")
      .Field<&GuideButtonSynchronization::IsCopyModle>("IsCopyModle");
  // No New here: the widget is a component, and SetAutoHideTipsInfo adds it to an object when
  // needed.
  lua::Class<NewGuideTipsInfo>("NewGuideTipsInfo")
      .Method<&NewGuideTipsInfo::Init>("Init")
      .Method<&NewGuideTipsInfo::SetTipsInfo>("SetTipsInfo")
      .Method<&NewGuideTipsInfo::OnAutoHide>("OnAutoHide")
      .Field<&NewGuideTipsInfo::mWaitTime>("mWaitTime");
  lua::Class<UIComponents>("UIComponents").Static<&SetAutoHideTipsInfo>("SetAutoHideTipsInfo");
});

}  // namespace
}  // namespace yarv
