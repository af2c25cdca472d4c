// Script exposure of the listeners, widget bases and UI sounds that panel scripts call. Script
// functions given as callbacks become delegates whose identity is the script function.
#include <cstdint>

#include "frame/LuaValue.h"
#include "ui/UIComponents.h"
#include "ui/framework/ClickListener.h"
#include "ui/framework/GameSoundHelper.h"
#include "ui/framework/PushListener.h"
#include "ui/framework/WidgetBases.h"
#include "ui/framework/YarvButtonSound.h"
#include "ui/widgets/visuals/UI3DCamera.h"

namespace yarv {
namespace {

using YarvGame::UI::DragListener;
using YarvGame::UI::PushListener;

// Each string is the name scripts use and the template argument is the C++ member behind it, so
// renaming a member leaves scripts alone as long as its string stays the same.
const engine::lua::Registration kFrameworkExposed([] {
  lua::Class<ClickListener>("ClickListener")
      .Static<&ClickListener::Get>("Get")
      .Method<&ClickListener::AddListener>("AddListener")
      .Method<&ClickListener::RemoveAllListener>("RemoveAllListener")
      .Method<&ClickListener::OnListenerInvoke>("OnListenerInvoke")
      .Method<&ClickListener::ForceToRespondPointerDown>("ForceToRespondPointerDown")
      .Method<&ClickListener::SetButtonScale>("SetButtonScale")
      .Method<&ClickListener::SetScale>("SetScale")
      .Method<&ClickListener::OnCopy>("OnCopy")
      .Method<&ClickListener::OnGuideCopy>("OnGuideCopy")
      .Field<&ClickListener::mIsScale>("mIsScale")
      .Field<&ClickListener::lastClickTime>("lastClickTime")
      .Field<&ClickListener::setScaleByOut>("setScaleByOut")
      .Field<&ClickListener::mClickAudioType>("mClickAudioType")
      .Event<&ClickListener::Events>("Events");
  // Scripts drive the hold timing by writing these fields directly. A cool-down begins when
  // needRetireTime is set and counts on from whatever curRetireTime holds at that moment, so a
  // script that wants the full retireTime has to start it from 0.
  lua::Class<PushListener>("YarvGame.UI.PushListener")
      .Method<&PushListener::SetDown>("SetDown")
      .Method<&PushListener::SetUp>("SetUp")
      .Method<&PushListener::GetLoopTime>("GetLoopTime")
      .Field<&PushListener::isLoop>("isLoop")
      .Field<&PushListener::CurTime>("CurTime")
      .Field<&PushListener::IsDown>("IsDown")
      .Field<&PushListener::needRetireTime>("needRetireTime")
      .Field<&PushListener::retireTime>("retireTime")
      .Field<&PushListener::curRetireTime>("curRetireTime");
  // Scripts set the three parameters here, while the delegates they belong to are not in this
  // list. A parameter left unset makes its callback receive the pointer event data.
  lua::Class<DragListener>("YarvGame.UI.DragListener")
      .Static<&DragListener::Get>("Get")
      .Field<&DragListener::BeginDragParameter>("BeginDragParameter")
      .Field<&DragListener::DragParameter>("DragParameter")
      .Field<&DragListener::EndDragParameter>("EndDragParameter");
  lua::Class<UGUIClickHandler>("UGUIClickHandler")
      .Static<&UGUIClickHandler::Get>("Get")
      .Static<&UGUIClickHandler::ClearClickHandler>("ClearClickHandler");
  lua::Class<AutoHide>("AutoHide")
      .Method<&AutoHide::StartContting>("StartContting")
      .Field<&AutoHide::DelayTime>("DelayTime");
  // Reads and writes of RequestCount from a script go through the getter and setter pair, not
  // straight to a variable.
  lua::Class<UI3DCamera>("UI3DCamera").StaticProperty<&UI3DCamera::RequestCount, &UI3DCamera::SetRequestCount>(
      "RequestCount");
  // Writing soundID from a script changes the field alone and does not pass through SetInfo, which
  // GameSoundHelper uses.
  lua::Class<YarvButtonSound>("YarvButtonSound")
      .Method<&YarvButtonSound::PlayClickSound>("PlayClickSound")
      .Field<&YarvButtonSound::soundID>("soundID");
  // UIBase already calls SetInfo when a panel is enabled and Remove when it closes, so a script
  // call for such a panel applies the row again, open sound and music included.
  lua::Class<GameSoundHelper>("GameSoundHelper")
      .Static<&GameSoundHelper::SetInfo>("SetInfo")
      .Static<&GameSoundHelper::Remove>("Remove");
  lua::Class<UIComponents>("UIComponents")
      .Static<&UIComponents::PlayClickSound>("PlayClickSound")
      .Static<&UIComponents::PlayMusic>("PlayMusic")
      .Static<&UIComponents::PlayEffectMusic>("PlayEffectMusic");
});

}  // namespace
}  // namespace yarv
