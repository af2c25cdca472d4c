// Script exposure of the movie player: its operations, the video player's three notifications
// it handles, and the video player's events.
#include <string>

#include "assets/MovieManager.h"
#include "core/Value.h"
#include "engine/Video.h"
#include "frame/GameModule.h"
#include "frame/LuaValue.h"

namespace yarv::YarvGame {
namespace {

// Instance is inherited, so this plain function gives the registration an address with the exact
// MovieManager return type.
MovieManager* MovieInstance() { return MovieManager::Instance(); }

// Scripts stop a movie without arguments; StopCurMovie gets a null object and an empty Value, and
// its own steps use neither.
void MovieStopCur(MovieManager& m) { m.StopCurMovie(nullptr, Value()); }
bool MovieIsPlaying(const MovieManager& m) { return m.IsPlaying(); }
// Returns a copy, so the text a script holds does not change when NoticeMovieEnd clears the name.
std::string MovieCurrent(const MovieManager& m) { return m.CurrentMovie(); }

const engine::lua::Registration kMovieExposed([] {
  // These are the same events that MovieManager::AttachHandlers adds its own handlers to.
  lua::Class<engine::VideoPlayer>("VideoPlayer")
      .Event<&engine::VideoPlayer::prepareCompleted>("prepareCompleted")
      .Event<&engine::VideoPlayer::loopPointReached>("loopPointReached")
      .Event<&engine::VideoPlayer::errorReceived>("errorReceived");

  // The quoted names are what scripts see, so renaming a C++ member must leave them as they are.
  // Prepared and EndReached called from a script pass the same m_isPlaying checks as the player's
  // own notifications.
  lua::Class<MovieManager>("YarvGame.MovieManager")
      .Base<IGameModule>()
      .Static<&MovieInstance>("Instance")
      .Static<&MovieManager::LocalMoviePathPrefix>("LocalMoviePathPrefix")
      .Method<&MovieManager::PlayMovie>("PlayMovie")
      .Method<&MovieManager::ChangeCgSoundVolume>("ChangeCgSoundVolume")
      .Method<&MovieStopCur>("StopCurMovie")
      .Method<&MovieManager::NoticeMovieEnd>("NoticeMovieEnd")
      .Method<&MovieManager::Initialize>("Initialize")
      .Method<&MovieManager::ModuleLateUpdate>("ModuleLateUpdate")
      .Method<&MovieManager::Shutdown>("Shutdown")
      .Method<&MovieManager::Prepared>("Prepared")
      .Method<&MovieManager::EndReached>("EndReached")
      .Method<&MovieManager::ErrorReceived>("ErrorReceived")
      .Property<&MovieManager::VideoPlayer>("VideoPlayer")
      .Property<&MovieIsPlaying>("IsPlaying")
      .Property<&MovieCurrent>("CurrentMovie");
});

}  // namespace
}  // namespace yarv::YarvGame
