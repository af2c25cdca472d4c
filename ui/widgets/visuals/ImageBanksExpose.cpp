// Script exposure of the image banks, the big texture, the grey text, the curve mover, the hole
// mask and the digit text, and of the image helper's rows that drive the banks. Scripts reach
// the numeric form of UIHelper.SetImageByIndex.
#include <map>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "frame/LuaValue.h"
#include "ui/framework/UIHelper.h"
#include "ui/widgets/animation/BezierLine.h"
#include "ui/widgets/visuals/EffectPool.h"
#include "ui/widgets/visuals/HoleMaskAndDigits.h"
#include "ui/widgets/visuals/ImageBanks.h"
#include "ui/widgets/visuals/ImageSequences.h"
#include "ui/widgets/visuals/TextColorToGray.h"

namespace yarv {
namespace {

std::string SpriteName(const engine::Sprite& sprite) { return sprite.Name(); }

// The effect pool's queues as scripts read and replace them: path -> instances, first out first.
using EffectQueues = std::map<std::string, std::vector<engine::Ref<engine::SceneObject>>>;
// Scripts get a copy: editing the returned lists leaves the pool alone until the whole map is
// assigned back. A path with an empty queue keeps its key.
EffectQueues EffectPoolQueues(const EffectPool& pool) {
  EffectQueues out;
  for (const auto& [path, queue] : pool.Pool) out[path].assign(queue.begin(), queue.end());
  return out;
}
// Replaces everything: assigning a map with only path "a" to a pool holding "a" and "b" drops "b".
// The first list item becomes the front of the queue, so idle instances keep their order.
void SetEffectPoolQueues(EffectPool& pool, EffectQueues queues) {
  pool.Pool.clear();
  for (auto& [path, list] : queues) pool.Pool[path].assign(list.begin(), list.end());
}

const engine::lua::Registration kImageBanksExposed([] {
  using ByIndex = void (UIHelper::*)(engine::Transform*, int32_t);
  lua::Class<NewTexture2DBank>("NewTexture2DBank")
      .Method<&NewTexture2DBank::Init>("Init")
      .Method<&NewTexture2DBank::SetRwaImageByIndex>("SetRwaImageByIndex")
      .Field<&NewTexture2DBank::mNeedNativeSize>("mNeedNativeSize");
  // Writing TextureName alone shows nothing; Load has to follow, whereas LoadBigTexture does both.
  lua::Class<NewBigTexture>("NewBigTexture")
      .Method<&NewBigTexture::LoadBigTexture>("LoadBigTexture")
      .Method<&NewBigTexture::Load>("Load")
      .Field<&NewBigTexture::TextureName>("TextureName");
  lua::Class<NewTextColorToGray>("NewTextColorToGray")
      .Method<&NewTextColorToGray::Init>("Init")
      .Method<&NewTextColorToGray::SetColorToGray>("SetColorToGray");
  lua::Class<BezierLine>("BezierLine")
      .Method<&BezierLine::Init>("Init")
      .Method<&BezierLine::StartMove>("StartMove")
      .Method<&BezierLine::Reset>("Reset")
      .Field<&BezierLine::mPointNumber>("mPointNumber");
  // For a target that has moved, scripts call SetTarget again, since RefreshView has nothing
  // pending after SetTarget's own refresh.
  lua::Class<HollowOutMask>("HollowOutMask")
      .Method<&HollowOutMask::SetTarget>("SetTarget")
      .Method<&HollowOutMask::RefreshView>("RefreshView");
  // SetText becomes visible at the late update; DrawNow is there for scripts that need the digits,
  // or their layout, at once.
  lua::Class<ImageNumTextHelper>("ImageNumTextHelper")
      .Method<&ImageNumTextHelper::SetText>("SetText")
      .Method<&ImageNumTextHelper::DrawNow>("DrawNow");
  lua::Class<engine::Sprite>("Sprite").Property<&SpriteName>("name");
  // A changed sprites list shows at the next sprite change. If it shrinks from 5 entries to 2
  // while the index is 3, the index steps to 4, is out of range and restarts at 0.
  lua::Class<ImageSequenceAnimation>("ImageSequenceAnimation")
      .Method<&ImageSequenceAnimation::ChangeNextSprite>("ChangeNextSprite")
      .Field<&ImageSequenceAnimation::sprites>("sprites")
      .Field<&ImageSequenceAnimation::timeInterval>("timeInterval")
      .Field<&ImageSequenceAnimation::ignoreTimeScale>("ignoreTimeScale");
  lua::Class<EffectPool>("EffectPool")
      .Static<&EffectPool::Instance>("Instance")
      .Property<&EffectPoolQueues, &SetEffectPoolQueues>("Pool");
  // The cast selects the overload that takes a number; the bare name would not tell the template
  // which one to bind.
  lua::Class<UIHelper>("UIHelper")
      .Method<static_cast<ByIndex>(&UIHelper::SetImageByIndex)>("SetImageByIndex")
      .Method<&UIHelper::LoadBigTexture>("LoadBigTexture");
});

}  // namespace
}  // namespace yarv
