/*
 * Fetches, caches and shows web pictures, with one static map serving both as the shared texture
 * cache and as the list of running downloads. ReadyImage puts a null entry under the URL's key and
 * starts the Download routine, which replaces the null with a texture or erases the key on
 * failure. LoadImage has an effect only after ReadyImage: it shows a finished texture at once, or
 * leaves the key in waitLoadImageMd5FileName for Download to compare when it ends.
 */
#include "ui/widgets/visuals/SmartImage.h"

#include <utility>

#include "assets/AssetBundleManager.h"
#include "assets/FileTool.h"
#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/ImageHeader.h"
#include "engine/Paths.h"
#include "engine/SceneObject.h"
#include "engine/WebRequest.h"
#include "frame/CoroutineTool.h"

namespace yarv {

YARV_REGISTER_TYPE(SmartImage);

namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

std::string PersistentPath() { return engine::Engine::Current().App().persistentDataPath; }

}  // namespace

SmartImage::Cache& SmartImage::mCacheTexture() {
  // The reset empties the map instead of replacing it, so references handed out earlier stay
  // valid.
  static Cache cache = [] {
    RegisterStaticReset([] { mCacheTexture().clear(); });
    return Cache();
  }();
  return cache;
}

std::string SmartImage::Key(const std::string& url) {
  YARV_HOTFIX("SmartImage.Key", url);
  return FileTool::GetMD5HashFromStr(url);
}

std::string SmartImage::CacheFile(const std::string& key) {
  YARV_HOTFIX("SmartImage.CacheFile", key);
  return Format("{0}/DownLoadImg/", PersistentPath()) + key + ".png";
}

bool SmartImage::IsWebUrl(std::string_view url) {
  YARV_HOTFIX("SmartImage.IsWebUrl", std::string(url));
  return StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://");
}

void SmartImage::OnCreate() {
  YARV_HOTFIX_VOID("SmartImage.OnCreate", this);
  mrawImage = engine::Ref<engine::RawImage>(Object()->GetComponent<engine::RawImage>());
  (void)mCacheTexture();  // the shared cache is made once, never replaced
}

void SmartImage::ReadyImage(const std::string& url, std::shared_ptr<engine::Texture2D> texture) {
  YARV_HOTFIX_VOID("SmartImage.ReadyImage", this, url, texture);
  if (!texture) {
    LogUtils::LogError(Format("SmartImage: no texture for {0}", url));
    return;
  }
  mCacheTexture().try_emplace(Key(url), std::move(texture));
}

void SmartImage::ReadyImage(const std::string& url) {
  YARV_HOTFIX_VOID("SmartImage.ReadyImage", this, url);
  if (!IsWebUrl(url)) return;
  const std::string key = Key(url);
  // The null entry goes in before the routine starts, so a second request for the same URL stops
  // here whether the first is still loading or already done.
  if (!mCacheTexture().try_emplace(key, nullptr).second) return;
  CoroutineTool* tool = CoroutineTool::Instance();
  if (!tool || !tool->StartWWW(Download(engine::Ref<SmartImage>(this), url, key))) {
    LogUtils::LogError(Format("Error:{0},Url:{1}", "no routine host", url));
    // No routine will fill the placeholder now; left in place it would block later requests for
    // the key and keep IsAllReady false.
    mCacheTexture().erase(key);
  }
}

void SmartImage::LoadImage(const std::string& url) {
  YARV_HOTFIX_VOID("SmartImage.LoadImage", this, url);
  if (url.empty()) return;
  const std::string key = Key(url);
  const auto it = mCacheTexture().find(key);
  if (it == mCacheTexture().end()) return;
  if (it->second) {
    if (engine::RawImage* raw = mrawImage.get()) raw->SetTexture(it->second);
  } else {
    waitLoadImageMd5FileName = key;
  }
}

bool SmartImage::IsAllReady() {
  YARV_HOTFIX("SmartImage.IsAllReady");
  const Cache& cache = mCacheTexture();
  if (cache.empty()) return false;
  for (const auto& [key, texture] : cache)
    if (!texture) return false;
  return true;
}

// The strings are taken by value because the routine is suspended during the request and can
// outlive the caller's arguments.
engine::Routine SmartImage::Download(engine::Ref<SmartImage> self, std::string url, std::string key) {
  const std::string file = CacheFile(key);
  std::string source = url;
  bool save = true;
  if (Platform != AssetPlatform::IPhonePlayer && engine::Paths::FileExists(file)) {
    source = AssetBundleManager::GetFileUrlFor(Platform, file, PersistentPath());
    if (const size_t at = source.find("file:///"); at != std::string::npos) source.replace(at, 8, "file://");
    // From here on a false `save` also means that the source is a local file: the HTTP status is
    // not checked and the bytes are not written back.
    save = false;
  }
  auto request = engine::WebRequest::Get(source);
  request->SetTimeout(TimeoutSeconds);
  request->SetMaxBodyBytes(MaxBytes);
  co_yield request->Send();

  std::string error = request->error();
  const int status = request->responseCode();
  // A request can succeed and still bring an error page: a 404 becomes "HTTP status 404" here, so
  // its body is neither decoded nor stored.
  if (error.empty() && save && (status < 200 || status > 299)) error = "HTTP status " + std::to_string(status);
  std::shared_ptr<engine::Texture2D> texture;
  if (error.empty()) texture = engine::LoadTextureFromBytes(request->text(), error);
  if (!texture) {
    LogUtils::LogError(Format("Error:{0},Url:{1}", error, source));
    // A cached file that is no picture would be read again at every start: drop it.
    if (!save) engine::Paths::DeleteRecursively(file);
    mCacheTexture().erase(key);
    request->Dispose();
    co_return;
  }
  // The bytes reach the disk only after they decoded as a picture. A failed write is just logged,
  // and the texture is still cached in memory and shown.
  if (save) {
    std::string writeError;
    if (!engine::Paths::WriteAllBytesAtomic(file, request->text(), writeError))
      LogUtils::LogError(Format("SmartImage: cannot write {0}: {1}", file, writeError));
  }
  texture->SetName(key);
  // This normally overwrites the null placeholder; if the map was cleared during the download, it
  // creates the entry again.
  mCacheTexture()[key] = texture;
  // The texture stays cached even when the component is gone. With LoadImage(A) then LoadImage(B),
  // both still downloading, the end of A changes nothing on screen because the waited key is B's.
  if (SmartImage* image = self.get(); image && image->waitLoadImageMd5FileName == key)
    if (engine::RawImage* raw = image->mrawImage.get()) raw->SetTexture(texture);
  request->Dispose();
}

}  // namespace yarv
