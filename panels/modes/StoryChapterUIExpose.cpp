// Script exposure of the story chapter panel and the chapter reward popup.
#include "frame/LuaValue.h"
#include "panels/modes/StoryChapterUI.h"

namespace yarv::YarvGame::UI {
namespace {

// The strings are the names scripts use, so a C++ member can be renamed as long as its string
// stays. stageindex and the argument of OnSelect are both indexes into curDungeons, which is not
// registered here.
const engine::lua::Registration kStoryChapterUIExposed([] {
  lua::Class<StoryChapterUI>("YarvGame.UI.StoryChapterUI")
      .Static<&StoryChapterUI::GetInstance>("GetInstance")
      .Field<&StoryChapterUI::openvalue>("openvalue")
      .Field<&StoryChapterUI::mStartBut>("mStartBut")
      .Field<&StoryChapterUI::stageindex>("stageindex")
      .Field<&StoryChapterUI::canshownum>("canshownum")
      .Method<&StoryChapterUI::FindLastCanPlayStage>("FindLastCanPlayStage")
      .Method<&StoryChapterUI::OnSelect>("OnSelect");
  lua::Class<ChapterRewardShow>("YarvGame.UI.ChapterRewardShow").Method<&ChapterRewardShow::SetShowInfo>("SetShowInfo");
});

}  // namespace
}  // namespace yarv::YarvGame::UI
