#pragma once
// The full-screen cut-scene player, created at start-up under the boot object. A movie is
// named, not pathed: "<name>.mp4" in the "Movie/" folder of the documents folder when that copy
// exists, else in the packaged one (LocalMoviePathPrefix). The video is drawn by the player's own
// camera into a render texture that the UI movie root ("ui/uimovieroot") shows; its sound goes
// through the player's audio source at the music volume while the settings' music and sound
// volumes are held at 0 (from the scheduler's next-frame pass after it is prepared until it
// ends).
//
// Every movie ends with one EEventKey::CSE_MovieEnd carrying its name: after its end or skip
// (once the video and its sound are stopped, one frame, the end of the next frame, the end of
// the frame after and one more frame later), or at once when it fails to start or prepare. The
// skip button shows once the screen is touched during that movie; the touch is forgotten when
// the next movie starts. A name holding a path separator or ".." is refused and ends at once.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Audio.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Video.h"
#include "engine/Widgets.h"
#include "frame/Singleton.h"

namespace yarv::YarvGame {

class MovieManager : public SingletonComponent<MovieManager> {
 public:
  static constexpr std::string_view kTypeName = "YarvGame.MovieManager";
  static constexpr std::string_view kRootBundle = "ui/uimovieroot";
  static constexpr std::string_view kRootAsset = "uimovieroot";

  // The window manager's full-screen black background (filled by ui/UIManager.cpp); null when
  // there is none.
  static std::function<engine::SceneObject*()>& BlackBackground();

  // The packaged movie folder: the streaming-assets path and "/Movie/".
  static std::string LocalMoviePathPrefix();

  // Binds the skip button's click (onClick gets the clicked object); an empty onClick removes
  // what was bound. The UI layer fills it with its click listener, whose interval and touch
  // rules every button follows. Empty: logged once, and a plain engine click is bound instead.
  using SkipClickSlot = std::function<void(engine::Transform* button, std::function<void(engine::SceneObject*)> onClick)>;
  static inline SkipClickSlot bindSkipClick;

  // Starts the movie of that name (no folder, no extension).
  void PlayMovie(const std::string& path);
  void ChangeCgSoundVolume(float targetVolume);
  // The skip button's click: hides it and ends the movie as if it had reached its end.
  void StopCurMovie(engine::SceneObject* clicked, const Value& param);
  // Restores the other sounds and announces the end, once per movie.
  void NoticeMovieEnd();

  void Initialize() override;
  int Priority() const override;
  void SetPriority(int value);
  int ShutDownPriority() const override;
  void SetShutDownPriority(int value);
  bool EnableUpdate() const override;
  void ModuleUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) override;
  void ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) override;
  void Shutdown() override;

  // The video player's notifications.
  void Prepared(engine::VideoPlayer* playersource);
  void EndReached(engine::VideoPlayer* playersource);
  void ErrorReceived(engine::VideoPlayer* source, const std::string& message);

  // --- observation ---
  bool IsPlaying() const { return m_isPlaying; }
  const std::string& CurrentMovie() const { return m_curPlayCgName; }
  engine::VideoPlayer* VideoPlayer() const { return m_videoPlayer.get(); }
  engine::Camera* VideoCamera() const { return m_videoCamera.get(); }
  engine::AudioSource* MovieAudio() const { return m_audioSource.get(); }
  engine::SceneObject* Root() const { return m_root.get(); }
  engine::SceneObject* SkipButton() const { return m_btnSkip.get(); }
  engine::RawImage* MovieImage() const { return m_rawImage.get(); }
  engine::SceneObject* Backdrop() const { return m_movieBG.get(); }
  engine::ScreenFade* Fade() const { return m_fade.get(); }

 private:
  void InitPlayController();
  void OnRootLoaded(engine::SceneObject* root);
  void ImplementPlayCg(const std::string& cGname);
  engine::Routine EndRoutine();
  void AttachHandlers();
  void DetachPrepared();
  void DetachEnd();
  void DetachError();

  engine::Ref<engine::VideoPlayer> m_videoPlayer;
  engine::Ref<engine::Camera> m_videoCamera;
  engine::Ref<engine::AudioSource> m_audioSource;
  bool m_isPlaying = false;
  std::string m_curPlayCgName;
  bool m_isClickSsreen = false;
  engine::Ref<engine::Camera> m_movieTexCamera;
  engine::Ref<engine::ScreenFade> m_fade;
  engine::Ref<engine::RawImage> m_rawImage;
  engine::Ref<engine::SceneObject> m_movieBG;
  std::shared_ptr<engine::RenderTexture> m_renderTexture;
  engine::Ref<engine::SceneObject> m_root;
  engine::Ref<engine::SceneObject> m_btnSkip;
  int m_priority = 0;
  int m_shutDownPriority = 0;
};

}  // namespace yarv::YarvGame
