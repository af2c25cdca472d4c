// Script exposure of the stand-alone search-map marker, which scripts add and fill themselves.
// Its kind travels as its number; the callback is a script function.
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "frame/LuaValue.h"
#include "ui/widgets/survey/SurveyMarkers.h"

namespace yarv::YarvGame::UI {
namespace {

const engine::lua::Registration kSurveyMarkersExposed([] {
  lua::Class<NewSurveyAvatarItem>("YarvGame.UI.NewSurveyAvatarItem")
      .Method<&NewSurveyAvatarItem::Init>("Init")
      .Method<&NewSurveyAvatarItem::InitData>("InitData")
      .Method<&NewSurveyAvatarItem::OnClickSurveyPointAvatar>("OnClickSurveyPointAvatar")
      .Method<&NewSurveyAvatarItem::WorldToUIPoint>("WorldToUIPoint")
      .Field<&NewSurveyAvatarItem::mType>("mType")
      .Field<&NewSurveyAvatarItem::mId>("mId")
      .Field<&NewSurveyAvatarItem::mAddy>("mAddy")
      .Field<&NewSurveyAvatarItem::mIsUpdate>("mIsUpdate")
      .Field<&NewSurveyAvatarItem::mPointPos>("mPointPos");
});

}  // namespace
}  // namespace yarv::YarvGame::UI
