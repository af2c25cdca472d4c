/*
 * Plays one named movie at a time on a video player, audio source and camera that
 * InitPlayController puts on the manager's own object, while the UI root arrives later through an
 * asynchronous load. PlayMovie stores the name and prepares the player; Prepared starts the
 * picture, and EndReached, reached by the movie's end or the skip button, starts EndRoutine to
 * wind it down. Two pieces of state steer this: m_isPlaying lets Prepared and EndReached act once
 * per run, and a non-empty m_curPlayCgName means the end is still to be announced. Failures go
 * straight to NoticeMovieEnd.
 */
#include "assets/MovieManager.h"

#include <exception>

#include "assets/AssetBundleManager.h"
#include "assets/AudioManager.h"
#include "assets/ResourceLoadManager.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/SceneObject.h"
#include "engine/UI.h"
#include "frame/EngineObjectExtensions.h"
#include "frame/EventCenter.h"
#include "frame/Scheduler.h"
#include "frame/YarvFitCamera.h"

namespace yarv::YarvGame {

YARV_REGISTER_TYPE(MovieManager);

namespace {

// Depths of the video camera: the first from its creation and again in Prepared, the second once
// EndRoutine has finished with it.
constexpr float kShownDepth = 1000;
constexpr float kHiddenDepth = -100;

using PlayerHandler = engine::Delegate<engine::VideoPlayer*>;
using ErrorHandler = engine::Delegate<engine::VideoPlayer*, const std::string&>;

// Keeps the missing-background error to one log, however many movies are played.
struct MovieState {
  bool noBlackBackgroundLogged = false;
};
MovieState& Shared() { return detail::ResettableState<MovieState>(); }

// A movie name is a plain file name: no folder, no climbing out.
bool IsPlainName(const std::string& name) {
  // "intro" passes, while "a/b", "a\b" and "a..b" are refused. The name becomes part of a file
  // path, so this check has to come before the path is built.
  return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
         name.find("..") == std::string::npos;
}

// Accepts null, because the UI pieces stay unset until the root has loaded, or for good when the
// root lacks them.
void SetShown(engine::Component* c, bool shown) {
  if (c && c->Object()) c->Object()->SetActive(shown);
}

}  // namespace

// The slot is created on first use, so it can be filled from another source file whatever the
// order of static initialization. It is returned by reference for that assignment.
std::function<engine::SceneObject*()>& MovieManager::BlackBackground() {
  static std::function<engine::SceneObject*()> slot;
  return slot;
}

std::string MovieManager::LocalMoviePathPrefix() {
  YARV_HOTFIX("MovieManager.LocalMoviePathPrefix");
  return engine::Engine::Current().App().streamingAssetsPath + "/Movie/";
}

// ---- module ----

void MovieManager::Initialize() {
  YARV_HOTFIX_VOID("MovieManager.Initialize", this);
  InitPlayController();
}

int MovieManager::Priority() const {
  YARV_HOTFIX("MovieManager.Priority", this);
  return m_priority;
}

void MovieManager::SetPriority(int value) {
  YARV_HOTFIX_VOID("MovieManager.SetPriority", this, value);
  m_priority = value;
}

int MovieManager::ShutDownPriority() const {
  YARV_HOTFIX("MovieManager.ShutDownPriority", this);
  return m_shutDownPriority;
}

void MovieManager::SetShutDownPriority(int value) {
  YARV_HOTFIX_VOID("MovieManager.SetShutDownPriority", this, value);
  m_shutDownPriority = value;
}

bool MovieManager::EnableUpdate() const {
  YARV_HOTFIX("MovieManager.EnableUpdate", this);
  return true;
}

void MovieManager::ModuleUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("MovieManager.ModuleUpdate", this, elapseSeconds, realElapseSeconds);
}

void MovieManager::ModuleLateUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("MovieManager.ModuleLateUpdate", this, elapseSeconds, realElapseSeconds);
  // The touch is remembered, not just used in its frame: from then on the button is shown again in
  // any late update that finds it hidden while the movie plays.
  if (m_isPlaying && Object()->GetEngine().Inputs().GetButtonDown(0)) m_isClickSsreen = true;
  if (!m_isPlaying || !m_isClickSsreen) return;
  if (engine::SceneObject* skip = m_btnSkip.get(); skip && !skip->ActiveSelf()) skip->SetActive(true);
}

void MovieManager::ModuleFixedUpdate(float elapseSeconds, float realElapseSeconds) {
  YARV_HOTFIX_VOID("MovieManager.ModuleFixedUpdate", this, elapseSeconds, realElapseSeconds);
}

void MovieManager::Shutdown() {
  YARV_HOTFIX_VOID("MovieManager.Shutdown", this);
  engine::SceneObject* skip = m_btnSkip.get();
  if (!skip) return;
  // Undoes both bindings OnRootLoaded can make: the slot's, through an empty onClick, and the
  // plain listeners' below.
  if (bindSkipClick) bindSkipClick(skip->GetTransform(), nullptr);
  for (auto* listener : skip->GetComponentsInChildren<engine::ClickListener>(true)) listener->onClick.RemoveAllListeners();
}

// ---- set-up ----

void MovieManager::InitPlayController() {
  YARV_HOTFIX_VOID("MovieManager.InitPlayController", this);
  engine::SceneObject* self = Object();
  // Each component is made only while its reference is empty, so a repeated call reuses the
  // player, source and camera. The root load at the end is requested on every call.
  if (!m_videoPlayer) {
    bool added = false;
    auto* player = ComponentExtention::RequireComponent<engine::VideoPlayer>(self, added);
    // Nothing may sound or show before Prepared calls Play, hence no play on awake and an
    // immediate pause.
    player->playOnAwake = false;
    player->Pause();
    m_videoPlayer = engine::Ref<engine::VideoPlayer>(player);
  }
  if (!m_audioSource) {
    bool added = false;
    auto* source = ComponentExtention::RequireComponent<engine::AudioSource>(self, added);
    source->playOnAwake = false;
    source->Pause();
    m_audioSource = engine::Ref<engine::AudioSource>(source);
  }
  if (!m_videoCamera) {
    auto* camera = self->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    // An empty mask keeps scene objects out of this camera, leaving the black clear colour and the
    // video.
    camera->cullingMask = 0;
    camera->depth = kShownDepth;
    camera->cameraType = engine::CameraType::SceneView;
    camera->orthographic = true;
    camera->backgroundColor = engine::Color{0, 0, 0, 1};
    camera->allowHDR = false;
    camera->allowMSAA = false;
    // Stays off until Prepared enables it for a movie that is ready.
    camera->SetEnabled(false);
    m_videoCamera = engine::Ref<engine::Camera>(camera);
    self->AddComponent<YarvFitCamera>();
  }
  // The load may finish after this manager is gone, so the callback holds a Ref and checks it
  // instead of using a bare this.
  engine::Ref<MovieManager> me(this);
  ResourceLoadManager::Instance()->LoadResourceAsync(
      std::string(kRootBundle), std::string(kRootAsset),
      [me](engine::AnyRef loaded) {
        if (MovieManager* m = me.get()) m->OnRootLoaded(loaded.As<engine::SceneObject>().get());
      },
      "", true);
}

void MovieManager::OnRootLoaded(engine::SceneObject* root) {
  YARV_HOTFIX_VOID("MovieManager.OnRootLoaded", this, engine::Ref<engine::SceneObject>(root));
  // Without a root the manager goes on with its UI references unset; the playing code tests each
  // one before use.
  if (!root) return;
  m_root = engine::Ref<engine::SceneObject>(root);
  root->SetName("UIMovieRoot");
  engine::Transform* t = root->GetTransform();
  if (root->GetComponent<engine::RectTransform>()) t->SetParent(Object()->GetTransform(), true);
  // This and the following lookups fill only empty references, so a second load keeps the pieces
  // found first.
  if (!m_btnSkip) {
    if (engine::Transform* skip = t->Find("Root/Btn_Skip")) {
      m_btnSkip = engine::Ref<engine::SceneObject>(skip->Object());
      engine::Ref<MovieManager> me(this);
      auto stop = [me](engine::SceneObject* clicked) {
        if (MovieManager* m = me.get()) m->StopCurMovie(clicked, Value());
      };
      if (bindSkipClick) {
        bindSkipClick(skip, stop);
      } else {
        // The fallback when the UI layer has not filled the slot. Clicks still reach StopCurMovie
        // through the engine's own listener.
        LogUtils::LogError("MovieManager", "No click binding for the skip button: a plain click is bound");
        auto* listener = ComponentExtention::RequireComponent<engine::ClickListener>(skip->Object());
        listener->SetEnabled(true);
        listener->onClick.AddListener(stop);
      }
      // Hidden until ModuleLateUpdate sees a touch during a movie.
      skip->Object()->SetActive(false);
    } else {
      LogUtils::LogError("MovieManager", "The movie root has no Root/Btn_Skip");
    }
  }
  if (!m_movieTexCamera) {
    if (engine::Transform* cam = t->Find("moviecamera"))
      m_movieTexCamera = engine::Ref<engine::Camera>(cam->Object()->GetComponent<engine::Camera>());
  }
  // Must follow the camera lookup, because the fade is sought on that camera's object.
  if (!m_fade) {
    if (engine::Camera* cam = m_movieTexCamera.get())
      m_fade = engine::Ref<engine::ScreenFade>(cam->Object()->GetComponent<engine::ScreenFade>());
  }
  if (!m_rawImage) {
    if (engine::Transform* image = t->Find("Root/movieTexture"))
      m_rawImage = engine::Ref<engine::RawImage>(image->Object()->GetComponent<engine::RawImage>());
  }
  if (!m_movieBG) {
    if (engine::Transform* bg = t->Find("Root/BG")) m_movieBG = engine::Ref<engine::SceneObject>(bg->Object());
  }
  // One texture of the display's size joins the two sides: the video camera draws into it and the
  // raw image shows it.
  if (!m_renderTexture) {
    const auto& display = Object()->GetEngine().Dev().display;
    m_renderTexture = std::make_shared<engine::RenderTexture>(display.Width(), display.Height(), 0);
    if (engine::Camera* camera = m_videoCamera.get()) camera->targetTexture = m_renderTexture;
  }
  // Outside the block above, so the image gets the texture even when that was made by an earlier
  // load.
  if (engine::RawImage* image = m_rawImage.get()) image->SetTexture(m_renderTexture);
}

// ---- playing ----

void MovieManager::PlayMovie(const std::string& path) {
  YARV_HOTFIX_VOID("MovieManager.PlayMovie", this, path);
  // Stored before the start is tried, since a failed start calls NoticeMovieEnd, which sends
  // nothing while the name is empty.
  m_curPlayCgName = path;
  ImplementPlayCg(path);
}

void MovieManager::ChangeCgSoundVolume(float targetVolume) {
  YARV_HOTFIX_VOID("MovieManager.ChangeCgSoundVolume", this, targetVolume);
  // Lasts for the current movie; ImplementPlayCg sets the volume from the music setting again.
  if (engine::AudioSource* source = m_audioSource.get()) source->volume = targetVolume;
}

void MovieManager::AttachHandlers() {
  YARV_HOTFIX_VOID("MovieManager.AttachHandlers", this);
  engine::VideoPlayer* player = m_videoPlayer.get();
  // Removing first keeps one handler per event when the previous movie left some attached, for
  // example the error handler after a normal end. Each Remove builds its delegate anew, so it
  // depends on delegates with the same object and method comparing equal. The player must exist
  // here; ImplementPlayCg has checked it.
  DetachEnd();
  DetachPrepared();
  DetachError();
  player->loopPointReached.Add(PlayerHandler::Bind<&MovieManager::EndReached>(this));
  player->prepareCompleted.Add(PlayerHandler::Bind<&MovieManager::Prepared>(this));
  player->errorReceived.Add(ErrorHandler::Bind<&MovieManager::ErrorReceived>(this));
}

void MovieManager::DetachPrepared() {
  YARV_HOTFIX_VOID("MovieManager.DetachPrepared", this);
  if (engine::VideoPlayer* p = m_videoPlayer.get()) p->prepareCompleted.Remove(PlayerHandler::Bind<&MovieManager::Prepared>(this));
}

void MovieManager::DetachEnd() {
  YARV_HOTFIX_VOID("MovieManager.DetachEnd", this);
  if (engine::VideoPlayer* p = m_videoPlayer.get()) p->loopPointReached.Remove(PlayerHandler::Bind<&MovieManager::EndReached>(this));
}

void MovieManager::DetachError() {
  YARV_HOTFIX_VOID("MovieManager.DetachError", this);
  if (engine::VideoPlayer* p = m_videoPlayer.get())
    p->errorReceived.Remove(ErrorHandler::Bind<&MovieManager::ErrorReceived>(this));
}

void MovieManager::ImplementPlayCg(const std::string& cGname) {
  YARV_HOTFIX_VOID("MovieManager.ImplementPlayCg", this, cGname);
  try {
    engine::VideoPlayer* player = m_videoPlayer.get();
    if (!player) return;
    // Each movie shows its skip button only after a touch of its own.
    m_isClickSsreen = false;
    // Thrown inside the try, so a refused name is logged and ended in the same way as any other
    // failure to start.
    if (!IsPlainName(cGname)) throw std::invalid_argument("the movie name '" + cGname + "' is not a plain file name");
    // Off until Prepared, so the camera draws nothing while the new movie is being prepared.
    if (engine::Camera* camera = m_videoCamera.get()) camera->SetEnabled(false);
    player->Stop();
    player->renderMode = engine::VideoRenderMode::CameraNearPlane;
    player->targetCamera = m_videoCamera;
    player->source = engine::VideoSource::Url;
    const std::string downloaded = AssetBundleManager::GetDocumentPath() + "/Movie/" + cGname + ".mp4";
    // For "intro" this is "/Movie/intro.mp4" under the documents folder if that file exists,
    // otherwise "intro.mp4" in the packaged movie folder.
    player->url = engine::Paths::FileExists(downloaded) ? downloaded : LocalMoviePathPrefix() + cGname + ".mp4";
    if (engine::AudioSource* source = m_audioSource.get()) {
      player->audioOutputMode = engine::VideoAudioOutputMode::AudioSource;
      player->SetTargetAudioSource(0, source);
      source->volume = AudioManager::SettingsMusicVolume();
    }
    player->aspectRatio = engine::VideoAspectRatio::FitVertically;
    // The handlers have to be in place before Prepare, or its completion or error could pass
    // unheard.
    AttachHandlers();
    player->Prepare();
  } catch (const std::exception& e) {
    LogUtils::LogErrorFormat("Play CG Error: {0}", e.what());
    NoticeMovieEnd();
  }
}

void MovieManager::Prepared(engine::VideoPlayer* playersource) {
  YARV_HOTFIX_VOID("MovieManager.Prepared", this, engine::Ref<engine::VideoPlayer>(playersource));
  // A repeated notification for a movie already playing must not restart it or its fade.
  if (m_isPlaying) return;
  m_isPlaying = true;
  if (Scheduler* scheduler = Scheduler::Instance()) {
    // Captures nothing and looks the audio manager up when it runs, as that may be gone a frame
    // later.
    scheduler->WaitNextFrame([] {
      if (AudioManager* audio = AudioManager::Instance()) audio->PauseEnvirSound();
    });
  }
  DetachPrepared();
  if (engine::Camera* camera = m_videoCamera.get()) {
    camera->depth = kShownDepth;
    camera->SetEnabled(true);
  }
  if (engine::VideoPlayer* player = m_videoPlayer.get()) player->Play();
  if (engine::ScreenFade* fade = m_fade.get()) {
    engine::Ref<MovieManager> me(this);
    // The black background is taken away and the movie image shown in the fade's callback, not
    // here. The callback may outlive the manager, hence the Ref.
    fade->FadeIn([me] {
      MovieManager* m = me.get();
      if (!m) return;
      const auto& hide = BlackBackground();
      engine::SceneObject* black = hide ? hide() : nullptr;
      if (black) {
        // An unset slot is logged once, while a slot that returns null is accepted silently.
        black->SetActive(false);
      } else if (!hide && !Shared().noBlackBackgroundLogged) {
        Shared().noBlackBackgroundLogged = true;
        LogUtils::LogError("MovieManager", "No window manager background is connected");
      }
      SetShown(m->m_rawImage.get(), true);
      if (engine::SceneObject* bg = m->m_movieBG.get()) bg->SetActive(true);
    });
  }
}

void MovieManager::StopCurMovie(engine::SceneObject* clicked, const Value& param) {
  YARV_HOTFIX_VOID("MovieManager.StopCurMovie", this, engine::Ref<engine::SceneObject>(clicked), param);
  // The button stays hidden because EndReached clears m_isPlaying, without which ModuleLateUpdate
  // would show it again.
  if (engine::SceneObject* skip = m_btnSkip.get()) skip->SetActive(false);
  EndReached(m_videoPlayer.get());
}

void MovieManager::EndReached(engine::VideoPlayer* playersource) {
  YARV_HOTFIX_VOID("MovieManager.EndReached", this, engine::Ref<engine::VideoPlayer>(playersource));
  // A skip and the natural end can both arrive for one movie; the first clears the flag and the
  // second returns here, so one EndRoutine is started.
  if (!m_isPlaying) return;
  m_isPlaying = false;
  if (engine::SceneObject* skip = m_btnSkip.get()) skip->SetActive(false);
  engine::VideoPlayer* player = m_videoPlayer.get();
  if (!player) return;
  DetachEnd();
  // Only paused here; the full stop of video and sound follows in EndRoutine a frame later.
  player->Pause();
  if (engine::Camera* camera = m_videoCamera.get()) {
    camera->Render();
    camera->RemoveAllCommandBuffers();
  }
  Object()->GetEngine().Routines().Start(this, EndRoutine());
}

// Winds the movie down over several frames. The order matters: player and sound stop first, the
// end is announced after the waits, and the camera, image and backdrop are hidden last. Every
// reference is fetched again after a wait, since its object may have been destroyed meanwhile.
engine::Routine MovieManager::EndRoutine() {
  co_yield engine::Wait();
  if (engine::VideoPlayer* player = m_videoPlayer.get()) player->Stop();
  if (engine::AudioSource* source = m_audioSource.get()) source->Stop();
  if (engine::Camera* camera = m_videoCamera.get()) {
    camera->Render();
    camera->RemoveAllCommandBuffers();
  }
  co_yield engine::WaitForEndOfFrame{};
  co_yield engine::WaitForEndOfFrame{};
  co_yield engine::Wait();
  // Handlers of the end event run while the movie's image is still up, and hiding follows once
  // they return.
  NoticeMovieEnd();
  if (engine::Camera* camera = m_videoCamera.get()) {
    camera->depth = kHiddenDepth;
    camera->SetEnabled(false);
  }
  SetShown(m_rawImage.get(), false);
  if (engine::SceneObject* bg = m_movieBG.get()) bg->SetActive(false);
}

void MovieManager::ErrorReceived(engine::VideoPlayer* source, const std::string& message) {
  YARV_HOTFIX_VOID("MovieManager.ErrorReceived", this, engine::Ref<engine::VideoPlayer>(source), message);
  // Detached before the end is announced; the next AttachHandlers adds it again. The announcement
  // goes out at once, without EndRoutine's waits.
  DetachError();
  LogUtils::LogErrorFormat("Play CG ErrorReceived: {0}", message);
  NoticeMovieEnd();
}

void MovieManager::NoticeMovieEnd() {
  YARV_HOTFIX_VOID("MovieManager.NoticeMovieEnd", this);
  // An empty name means there is no end left to announce, so a second call for the same movie
  // neither resumes sounds nor sends the event.
  if (m_curPlayCgName.empty()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->ContinusEnvirSound();
  // The name is moved out and the member cleared before sending. A handler may then call PlayMovie
  // at once, and the name it stores is not wiped afterwards. The explicit clear is needed because
  // a moved-from string has no guaranteed content.
  const std::string name = std::move(m_curPlayCgName);
  m_curPlayCgName.clear();
  if (EventCenter* bus = EventCenter::Instance()) bus->SendNotify(EEventKey::CSE_MovieEnd, {Value(name)});
}

}  // namespace yarv::YarvGame
