// Script exposure of the story chapter panel's least form.
#include "frame/LuaValue.h"
#include "panels/modes/StoryChapterUI.h"

namespace yarv {
namespace {

[[maybe_unused]] const bool kStoryChapterUIExposed = [] {
  lua::Class<StoryChapterUI>("StoryChapterUI")
      .Static<&StoryChapterUI::GetInstance>("GetInstance")
      .Field<&StoryChapterUI::openvalue>("openvalue")
      .Field<&StoryChapterUI::mStartBut>("mStartBut");
  return true;
}();

}  // namespace
}  // namespace yarv
