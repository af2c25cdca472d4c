// Script exposure of the gesture widgets and their helper. Script functions given as callbacks
// become delegates whose identity is the script function.
#include "frame/LuaValue.h"
#include "ui/UIComponents.h"
#include "ui/widgets/paging/GestureWidgets.h"
#include "ui/widgets/paging/NewRotateModel.h"

namespace yarv {
namespace {

const engine::lua::Registration kPagingExposed([] {
  lua::Class<NewFullScreenDrag>("NewFullScreenDrag")
      .Method<&NewFullScreenDrag::SetBGPos>("SetBGPos")
      .Field<&NewFullScreenDrag::CurrentPos>("CurrentPos")
      .Field<&NewFullScreenDrag::ScreenWidth>("ScreenWidth");
  lua::Class<NewFingerSlidingDirection>("NewFingerSlidingDirection")
      .Method<&NewFingerSlidingDirection::Init>("Init")
      .Method<&NewFingerSlidingDirection::InitData>("InitData")
      .Method<&NewFingerSlidingDirection::VectorAngle>("VectorAngle");
  lua::Class<NewRocker>("NewRocker").Field<&NewRocker::mRadius>("mRadius");
  lua::Class<NewRotateModel>("NewRotateModel")
      .Method<&NewRotateModel::Init>("Init")
      .Method<&NewRotateModel::Retire>("Retire")
      .Field<&NewRotateModel::speed>("speed")
      .Field<&NewRotateModel::auto_>("auto");
  lua::Class<UIComponents>("UIComponents").Static<&UIComponents::SetFingerSlidingDirection>("SetFingerSlidingDirection");
});

}  // namespace
}  // namespace yarv
