// Script exposure of the story trigger: panel scripts ask it to play a story point's dialogue.
#include "frame/LuaValue.h"
#include "profile/StoryTrigger.h"

namespace yarv {
namespace {

bool StoryTriggerExposePlaying(StoryTrigger& t) { return t.Playing(); }

const engine::lua::Registration kStoryTriggerExposed([] {
  lua::Class<StoryTrigger>("StoryTrigger")
      .Static<&StoryTrigger::Instance>("Instance")
      .Method<&StoryTrigger::CheckStoryPoint>("CheckStoryPoint")
      .Method<&StoryTrigger::CheckPlay>("CheckPlay")
      .Property<&StoryTriggerExposePlaying>("Playing");
});

}  // namespace
}  // namespace yarv
