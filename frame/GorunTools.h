#pragma once
// Game utilities shared by compiled code and scripts: the global game speed with pause and
// continue, count-down and clock texts, hierarchy paths and searches, small text parsers and
// file helpers confined to the client's data folders.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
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
  static void PauseGame();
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

  static std::string Prefex(const std::string& name);
  // False (with a logged error) when the text holds too few or malformed numbers.
  static bool VectorParse(const std::string& val, engine::Vec3& out);
  static bool ParseFunctionToken(const std::string& org, std::string& strType, std::vector<std::string>& param);
  static std::optional<std::vector<int32_t>> toInt(const std::optional<std::string>& sTmp);
  static std::optional<std::vector<float>> toFloat(const std::optional<std::string>& sTmp);

  // File helpers: paths must lie inside the persistent or streaming folder (relative paths are
  // taken below the persistent folder); anything else is refused with a logged error.
  static std::string GetDocumentPath();
  static std::optional<std::string> ResolvePath(const std::string& path);
  static std::optional<std::string> ReadFile(const std::string& path);
  static bool WriteFile(const std::string& path, const std::string& bytes);
  static bool CopyFile(const std::string& srcPath, const std::string& dstPath);
  // Deletes the source only after a complete copy.
  static bool MoveFile(const std::string& srcPath, const std::string& dstPath);

  static void CallSdkLogEvent(const std::string& eventName, const std::string& eventValues);

  static void Reset();

 private:
  static void Apply();
  static inline float s_base = 1;
  static inline float s_timeline = 1;
};

}  // namespace yarv
