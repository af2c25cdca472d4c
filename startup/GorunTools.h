#pragma once
// Game utilities shared by compiled code and scripts: the global game speed with pause and
// continue, count-down and clock texts, hierarchy paths and searches, small text parsers and
// file helpers confined to the client's data folders.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/SceneObject.h"

namespace yarv {

class GorunTools {
 public:
  static float GameBaseTimeScale() { return s_base; }
  static void SetGameBaseTimeScale(float v);
  static float TimelineTimeScale() { return s_timeline; }
  static void SetTimelineTimeScale(float v);
  static inline bool LeftSetTimeScale = false;
  static inline std::function<void()> onPauseGame;
  static inline std::function<void()> onContinueGame;
  static inline bool IsLogModle = true;

  static void SetDefaultToTimeScale();
  // Time scale 0, LeftSetTimeScale, the timeline's tasks paused, then onPauseGame. An error
  // raised by a task propagates (onPauseGame is then not called).
  static void PauseGame();
  // Time scale back to the product, the timeline's tasks continued, then onContinueGame.
  static void ContinueGame();

  // The language table's text `key2` of table `key1` (the table service installs the lookup).
  static inline std::function<std::string(const std::string&, const std::string&)> languageLookup;
  static constexpr const char* lg_common = "lg_common";
  static std::string LanguageChange(const std::string& key1, const std::string& key2);
  static std::string GetCountDownTime(int32_t nTime);
  static std::string ShowTimeBySecond(int32_t theSecond);
  static std::string GetTimeUnixTimestamp(int64_t theTime);

  static std::string GetPath(const engine::Transform* transform);
  static std::string getPathOfGameObject(const engine::SceneObject* target);
  static engine::Transform* GetTransformByParent(engine::Transform* parentTrans, const std::string& targetName);

  // Engine objects. A missing (or destroyed) object is logged and nothing is done.
  // A copy of `obj` with its components and children, under obj's parent with obj's local
  // position, rotation and scale.
  static engine::SceneObject* CopyGameObject(engine::SceneObject* obj);
  // `obj` takes target's parent and local position and rotation, keeping its own local scale.
  static void MoveGameObjectKeepLocalScale(engine::SceneObject* obj, engine::SceneObject* target);
  // Child of targetParent at local origin, identity rotation, local scale 1.
  static void MoveGameObjectToChildNode(engine::SceneObject* obj, engine::SceneObject* targetParent);
  static void MoveGameObjectToChildNodeKeepLocalScale(engine::SceneObject* obj, engine::SceneObject* targetParent);
  // The same for a UI rectangle: anchored position (0, 0).
  static void MoveGameObjectToChildNode2D(engine::Transform* objtransform, engine::Transform* target);
  // `shadow` becomes obj's child "shadow" at (0, fHeight + 0.1, 0), scaled fSize on each axis.
  static void BindShadow(engine::SceneObject* obj, engine::SceneObject* shadow, float fHeight, float fSize);
  // The layer of `go` and every descendant, inactive ones included.
  static void SetLayerRecursively(engine::SceneObject* go, int32_t layer);
  // When `obj` has a T: enables or disables it and, with includechildren, does the same for
  // each direct child in turn (a child without a T ends that branch).
  template <class T>
  static void EnableComponent(engine::SceneObject* obj, bool includechildren, bool bEnable);

  // Project folders and file extensions of asset paths.
  static constexpr const char* kBuildResourcesFolder = "Assets/BuildResources";
  static constexpr const char* kStreamingAssetsFolder = "Assets/StreamingAssets";
  static constexpr const char* kObjectTemplateExtension = ".template";
  static constexpr const char* kAssetBundleExtension = ".bundle";
  static std::string ConvertAssetPathToStreamPath(const std::string& orgpath);
  static std::string getPathOfSkillIcon(const std::string& iconName);

  static std::string Prefex(const std::string& name);
  // False (with a logged error) when the text holds too few or malformed numbers.
  static bool VectorParse(const std::string& val, engine::Vec3& out);
  static bool QuaternionParse(const std::string& val, engine::Quat& out);
  static bool ParseFunctionToken(const std::string& org, std::string& strType, std::vector<std::string>& param);
  static std::optional<std::vector<int32_t>> toInt(const std::optional<std::string>& sTmp);
  static std::optional<std::vector<float>> toFloat(const std::optional<std::string>& sTmp);

  // File helpers: paths must lie inside the persistent or streaming folder (relative paths are
  // taken below the persistent folder); anything else is refused with a logged error. Writes
  // (the written file, a moved file's source) are refused also in the streaming folder, in the
  // script folders ("GameData/Lua" below the persistent folder) and for the start-up settings
  // files ("LocalConfig.json", "GameInitSetting.config") wherever they lie; the written file
  // is opened without following a link at its last component.
  static std::string GetDocumentPath();
  static std::optional<std::string> ResolvePath(const std::string& path);
  // ResolvePath, then the write refusals above (logged under `op`).
  static std::optional<std::string> ResolveWritePath(const std::string& path, std::string_view op);
  static std::optional<std::string> ReadFile(const std::string& path);
  static bool WriteFile(const std::string& path, const std::string& bytes);
  // False, the files untouched, when both name the same file.
  static bool CopyFile(const std::string& srcPath, const std::string& dstPath);
  // Deletes the source only after a complete copy; false, the file kept, when both name the
  // same file.
  static bool MoveFile(const std::string& srcPath, const std::string& dstPath);

  static void CallSdkLogEvent(const std::string& eventName, const std::string& eventValues);
  template <class T>
  static void Exchange(T& a, T& b) {
    std::swap(a, b);
  }
  static void DrawRay(engine::Vec3, engine::Vec3, engine::Color) {}
  static void LoadDebugLua(const std::string&, std::string&, int32_t&) {}

  static void Reset();

 private:
  static void Apply();
  static inline float s_base = 1;
  static inline float s_timeline = 1;
};

template <class T>
void GorunTools::EnableComponent(engine::SceneObject* obj, bool includechildren, bool bEnable) {
  static_assert(std::is_base_of_v<engine::Component, T>);
  if (!obj || obj->IsDestroyed()) return;
  T* c = obj->GetComponent<T>();
  if (!c) return;
  c->SetEnabled(bEnable);
  if (!includechildren) return;
  engine::Transform* t = obj->GetTransform();
  for (size_t i = 0; i < t->ChildCount(); ++i) EnableComponent<T>(t->Child(i)->Object(), true, bEnable);
}

}  // namespace yarv
