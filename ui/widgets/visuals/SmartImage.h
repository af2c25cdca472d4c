#pragma once
// Pictures from a web server shown in the raw image element of the component's object. Each
// picture is downloaded once per key (the MD5 of its URL) through CoroutineTool.StartWWW, kept in
// a texture cache that every SmartImage shares, and stored in the disk cache
// "{persistent}/DownLoadImg/{md5}.png" exactly as received. Only http and https URLs are
// downloaded (cleartext http included); an answer is kept only with a 2xx status (or from a
// file) and when its bytes read as a PNG or JPEG of at most MaxBytes, within TimeoutSeconds.
// A failure logs "Error:{0},Url:{1}" and forgets the key, so a later ReadyImage tries again.
// Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "assets/AssetBundleUtility.h"
#include "engine/Asset.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"

namespace yarv {

class SmartImage : public engine::Cloneable<SmartImage> {
 public:
  static constexpr std::string_view kTypeName = "SmartImage";
  using Cache = std::map<std::string, std::shared_ptr<engine::Texture2D>>;

  // The largest picture accepted, in bytes, and the longest a download may take, in seconds.
  static inline uint64_t MaxBytes = uint64_t{8} << 20;
  static inline double TimeoutSeconds = 30;
  // The platform whose rule decides between the disk cache and a new download: every platform
  // but IPhonePlayer reads a cached file through its "file://" address.
  static inline AssetPlatform Platform = AssetDefine::kPlatform;

  engine::Ref<engine::RawImage> mrawImage;
  // The key whose picture this component shows when its download ends.
  std::string waitLoadImageMd5FileName;

  // Key -> texture, shared by every SmartImage and created once; a key with a null texture is
  // downloading.
  static Cache& mCacheTexture();
  // The key of a URL: the MD5 of its UTF-8 bytes, 32 lower-case hex digits.
  static std::string Key(const std::string& url);
  // "{persistent}/DownLoadImg/{key}.png".
  static std::string CacheFile(const std::string& key);
  // True for a URL that starts with "http://" or "https://", in any case.
  static bool IsWebUrl(std::string_view url);

  // Registers a texture the caller has under the URL's key, unless the key is present (a null
  // texture registers nothing).
  void ReadyImage(const std::string& url, std::shared_ptr<engine::Texture2D> texture);
  // Starts the URL's download unless its key is present or the URL is not a web URL.
  void ReadyImage(const std::string& url);
  // Shows the URL's texture now when cached, else when its download ends (the later call wins);
  // nothing for an empty URL or one never readied.
  void LoadImage(const std::string& url);
  // True when the cache holds a key and none is downloading.
  static bool IsAllReady();

 protected:
  void OnCreate() override;

 private:
  // The component may be destroyed meanwhile: it is reached through `self` only.
  static engine::Routine Download(engine::Ref<SmartImage> self, std::string url, std::string key);
};

}  // namespace yarv
