// Script exposure of the named load stopwatches.
#include "frame/LoaderWatch.h"
#include "frame/LuaValue.h"

namespace yarv {
namespace {

// Built at load time for its constructor's effect; nothing refers to it by name.
const engine::lua::Registration kLoaderWatchExposed([] {
  // Scripts get the two readings here, while starting and stopping go through LoaderWatch.
  lua::Class<Stopwatch>("Stopwatch")
      .Property<&Stopwatch::ElapsedMilliseconds>("ElapsedMilliseconds")
      .Property<&Stopwatch::IsRunning>("IsRunning");
  // This is yarv's own LoaderWatch; the one in Assets::Script::Core is not registered here.
  lua::Class<LoaderWatch>("LoaderWatch")
      .Static<&LoaderWatch::Begin>("Begin")
      .Static<&LoaderWatch::End>("End")
      .Static<&LoaderWatch::GetWatchTotalMillisecondsAndEnd>("GetWatchTotalMillisecondsAndEnd")
      .Static<&LoaderWatch::GetWatchTotalMillisecondsAndReset>("GetWatchTotalMillisecondsAndReset")
      .Static<&LoaderWatch::GetWatch>("GetWatch")
      .Static<&LoaderWatch::Clear>("Clear");
});

}  // namespace
}  // namespace yarv
