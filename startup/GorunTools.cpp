/*
 * Gives the client static helpers for the time scale, display texts, scene-object placement, text
 * parsing and file access. The engine's time scale is the product of a base and a timeline factor
 * kept here; initializers in this file plug the setters into slots of the effect, fight, HUD and
 * timeline code during static initialization. Reads, writes, copies and moves resolve their path
 * first and accept only the client's two data folders, and a path to be changed must also pass the
 * write rules. Bytes reach the disk through one function, which replaces the whole file.
 */
#include "startup/GorunTools.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "assets/GameInitSettingManager.h"
#include "assets/ParticleEffectController.h"
#include "assets/UpdateManager.h"
#include "assets/UpdateRecords.h"
#include "core/InvariantNumber.h"
#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "core/Text.h"
#include "engine/Engine.h"
#include "engine/Paths.h"
#include "engine/UI.h"
#include "fight/FightClientSlots.h"
#include "fight/FightServe.h"
#include "fightview/CameraTasks.h"
#include "fightview/TimeLineController.h"
#include "frame/Global.h"
#include "frame/LocalConfigManager.h"
#include "frame/XLuaManager.h"
#include "hud/HudSlots.h"
#include "session/ServerTimeManager.h"

namespace yarv {

namespace fs = std::filesystem;

namespace {

// Effects on unscaled time (assets/) run at the game's base time scale.
[[maybe_unused]] const bool kBaseTimeScaleSlot = [] {
  // The slot holds a call and not a number, so the controller gets the current scale whenever it
  // asks.
  CommonEffect::ParticleEffectController::gameBaseTimeScale = [] { return GorunTools::GameBaseTimeScale(); };
  return true;
}();
// A closing fight session resets the base and timeline time scales (fight/).
[[maybe_unused]] const bool kFightTimeScaleSlot = [] {
  FightSessionSlots::SetDefaultToTimeScale() = [] { GorunTools::SetDefaultToTimeScale(); };
  return true;
}();
// The fight client's speed-up sets the base time scale (fight/).
[[maybe_unused]] const bool kFightSpeedSlot = [] {
  FightClientSlots::SetGameBaseTimeScale() = [](float scale) { GorunTools::SetGameBaseTimeScale(scale); };
  return true;
}();
// The fight HUD's pause menu and exit pause, continue and reset the base time scale (hud/).
[[maybe_unused]] const bool kHudSlots = [] {
  hud::HudSlots::PauseGame() = [] { GorunTools::PauseGame(); };
  hud::HudSlots::ContinueGame() = [] { GorunTools::ContinueGame(); };
  hud::HudSlots::SetGameBaseTimeScale() = [](float scale) { GorunTools::SetGameBaseTimeScale(scale); };
  return true;
}();
// Reset reads this constant, which ties the registration to the function it registers and avoids
// an unused warning.
const bool kGorunToolsResetRegistered = [] {
  RegisterStaticReset([] { GorunTools::Reset(); });
  return true;
}();

// Keeps empty pieces, so the result has at least one element: "a,,b" gives "a", "" and "b", and an
// empty text gives one empty string. Callers that want no elements for empty text must test for it
// first.
std::vector<std::string> Split(const std::string& s, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  while (true) {
    size_t end = s.find(sep, start);
    out.push_back(s.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

// Accepts the text only when strtof consumes all of it: "1.5" passes, "1.5x" fails. Leading blanks
// pass because strtof skips them. `out` may be overwritten even when the result is false.
bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end == s.c_str() + s.size();
}

// Compares whole path components, not characters: for the root "/data/app", the path
// "/data/app2/x" becomes "../app2/x" and is outside. The root itself gives "." and counts as
// inside. `p` must already be resolved, since only the root is resolved here.
bool Inside(const fs::path& p, const std::string& root) {
  if (root.empty()) return false;
  // The root may itself be reached through a link; unless it is resolved like `p`, the two would
  // not share a prefix.
  const fs::path r = fs::weakly_canonical(fs::path(root));
  auto rel = p.lexically_relative(r);
  return !rel.empty() && *rel.begin() != "..";
}
}  // namespace

// Returns the static state to its starting values and drops the callbacks, so none from an earlier
// run is called again. Only the two factors are reset; the engine's own time scale changes at the
// next Apply.
void GorunTools::Reset() {
  (void)kGorunToolsResetRegistered;
  s_base = s_timeline = 1;
  LeftSetTimeScale = false;
  onPauseGame = nullptr;
  onContinueGame = nullptr;
  IsLogModle = true;
  languageLookup = nullptr;
}

// The one place that combines the factors: a base of 2 with a timeline of 0.5 runs the game at 1.
// It overwrites whatever the engine had, including the 0 of a pause.
void GorunTools::Apply() { engine::Engine::Current().Time().timeScale = s_base * s_timeline; }

// Takes effect at once, during a pause too, because Apply writes the product over the pause's 0.
// The timeline factor is kept.
void GorunTools::SetGameBaseTimeScale(float v) {
  s_base = v;
  Apply();
}

void GorunTools::SetTimelineTimeScale(float v) {
  s_timeline = v;
  Apply();
}

// Each setter applies its own change, so the engine passes through an intermediate value: from
// base 2 and timeline 0.5 it goes from 1 to 0.5 and then back to 1.
void GorunTools::SetDefaultToTimeScale() {
  SetGameBaseTimeScale(1);
  SetTimelineTimeScale(1);
}

// The timeline's tasks are paused and continued only while its controller exists: an absent
// one has no tasks, and one destroyed for good cannot be made again.
void GorunTools::PauseGame() {
  // Written straight to the engine, leaving both factors untouched, so that ContinueGame can
  // compute the running scale again.
  engine::Engine::Current().Time().timeScale = 0;
  LeftSetTimeScale = true;
  if (TimeLineController::Inited()) TimeLineController::Instance()->PauseAllTasks();
  if (onPauseGame) onPauseGame();
}

// Recomputes the scale from the factors and needs no saved value, so a call without a preceding
// pause is harmless to the scale. Time runs again before the tasks and the callback are told.
void GorunTools::ContinueGame() {
  Apply();
  if (TimeLineController::Inited()) TimeLineController::Instance()->ContinueAllTasks();
  if (onContinueGame) onContinueGame();
}

// Without an installed lookup the second key itself becomes the text, so a countdown of 5 then
// reads "5t_second".
std::string GorunTools::LanguageChange(const std::string& key1, const std::string& key2) {
  return languageLookup ? languageLookup(key1, key2) : key2;
}

// Shows only the largest unit that fits and drops the rest: 3599 gives 59 minutes and 90000 gives
// 1 day. A month counts as 30 days (2592000 seconds). Negative values fall into the first branch
// and are shown as seconds.
std::string GorunTools::GetCountDownTime(int32_t nTime) {
  if (nTime <= 59) return Format("{0}", nTime) + LanguageChange(lg_common, "t_second");
  if (nTime < 3600) return Format("{0}", nTime / 60) + LanguageChange(lg_common, "t_minute");
  if (nTime < 86400) return Format("{0}", nTime / 3600) + LanguageChange(lg_common, "t_hour");
  if (nTime < 2592000) return Format("{0}", nTime / 86400) + LanguageChange(lg_common, "t_day");
  return Format("{0}", nTime / 2592000) + LanguageChange(lg_common, "t_month");
}

// The hours do not wrap at a day: 90061 gives 25 hours, 01 minute, 01 second. Placeholders 3 to 5
// are the unit texts, set between the numbers.
std::string GorunTools::ShowTimeBySecond(int32_t theSecond) {
  return Format("{0:D2}{3}{1:D2}{4}{2:D2}{5}", theSecond / 3600, theSecond % 3600 / 60, theSecond % 60,
                LanguageChange(lg_common, "t_hour"), LanguageChange(lg_common, "t_minute"),
                LanguageChange(lg_common, "t_second"));
}

// Gives the date alone, zero-padded as in "2024.03.05"; the time of day is dropped.
std::string GorunTools::GetTimeUnixTimestamp(int64_t theTime) {
  const DateTime d = DateTime::FromUnix(theTime);
  return Format("{0:D4}.{1:D2}.{2:D2}", d.Year(), d.Month(), d.Day());
}

// Walks up to the root and puts each ancestor's name in front, giving "Root/Panel/Button" without
// a leading slash. A null transform, or one without an object, gives an empty path.
std::string GorunTools::GetPath(const engine::Transform* transform) {
  if (!transform || !transform->Object()) return {};
  std::string path = transform->Object()->Name();
  for (const engine::Transform* t = transform->Parent(); t; t = t->Parent()) path = t->Object()->Name() + "/" + path;
  return path;
}

std::string GorunTools::getPathOfGameObject(const engine::SceneObject* target) {
  if (!target) return {};
  return GetPath(target->GetTransform());
}

// Searches depth first, testing the start node before its children, and the first match in child
// order wins. Duplicate names deeper or later in the tree are therefore not reached.
engine::Transform* GorunTools::GetTransformByParent(engine::Transform* parentTrans, const std::string& targetName) {
  if (!parentTrans || targetName.empty()) return nullptr;
  if (parentTrans->Object()->Name() == targetName) return parentTrans;
  for (size_t i = 0; i < parentTrans->ChildCount(); ++i) {
    engine::Transform* child = parentTrans->Child(i);
    // An inactive child is skipped with its whole subtree. The start node is not tested for this,
    // so it can match while inactive.
    if (!child->Object()->ActiveInHierarchy()) continue;
    if (engine::Transform* found = GetTransformByParent(child, targetName)) return found;
  }
  return nullptr;
}

namespace {
// Guards the placement helpers: a null or destroyed object is logged under the name of the calling
// operation, and the caller then does nothing.
bool Present(const engine::SceneObject* o, const char* op) {
  if (o && !o->IsDestroyed()) return true;
  LogUtils::LogError("GorunTools", std::string(op) + ": no object");
  return false;
}
bool StartsWith(const std::string& s, std::string_view prefix) { return s.compare(0, prefix.size(), prefix) == 0; }
bool EndsWith(const std::string& s, std::string_view suffix) {
  // The size test comes first because the unsigned subtraction would wrap around for a text
  // shorter than the suffix.
  return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

// The copy becomes a sibling of the source. Its local pose is written explicitly after parenting,
// so it matches the source whatever the earlier steps left there. Returns null when the source is
// missing.
engine::SceneObject* GorunTools::CopyGameObject(engine::SceneObject* obj) {
  if (!Present(obj, "CopyGameObject")) return nullptr;
  engine::Transform* src = obj->GetTransform();
  engine::SceneObject* copy = obj->GetEngine().Instantiate(*obj, src->Parent());
  engine::Transform* t = copy->GetTransform();
  t->SetParent(src->Parent(), false);
  t->SetLocalPosition(src->LocalPosition());
  t->SetLocalRotation(src->LocalRotation());
  t->SetLocalScale(src->LocalScale());
  return copy;
}

// Makes `obj` a sibling of `target`, not its child, and takes over the target's local position and
// rotation.
void GorunTools::MoveGameObjectKeepLocalScale(engine::SceneObject* obj, engine::SceneObject* target) {
  if (!Present(obj, "MoveGameObjectKeepLocalScale") || !Present(target, "MoveGameObjectKeepLocalScale")) return;
  engine::Transform* t = obj->GetTransform();
  const engine::Transform* to = target->GetTransform();
  // Read before the parent changes, so the object's own scale can be written back at the end.
  const engine::Vec3 scale = t->LocalScale();
  t->SetParent(to->Parent(), false);
  t->SetLocalPosition(to->LocalPosition());
  t->SetLocalRotation(to->LocalRotation());
  t->SetLocalScale(scale);
}

// Makes `obj` a child of `targetParent` and clears its local pose, so it sits exactly on the
// parent and takes its scale from there.
void GorunTools::MoveGameObjectToChildNode(engine::SceneObject* obj, engine::SceneObject* targetParent) {
  if (!Present(obj, "MoveGameObjectToChildNode") || !Present(targetParent, "MoveGameObjectToChildNode")) return;
  engine::Transform* t = obj->GetTransform();
  t->SetParent(targetParent->GetTransform(), false);
  t->SetLocalPosition(engine::Vec3::Zero());
  t->SetLocalRotation(engine::Quat::Identity());
  t->SetLocalScale(engine::Vec3::One());
}

void GorunTools::MoveGameObjectToChildNodeKeepLocalScale(engine::SceneObject* obj, engine::SceneObject* targetParent) {
  if (!Present(obj, "MoveGameObjectToChildNodeKeepLocalScale") ||
      !Present(targetParent, "MoveGameObjectToChildNodeKeepLocalScale"))
    return;
  // Must be read before the call below, which sets the scale to one. This read is also why both
  // objects are checked here first.
  const engine::Vec3 scale = obj->GetTransform()->LocalScale();
  MoveGameObjectToChildNode(obj, targetParent);
  obj->GetTransform()->SetLocalScale(scale);
}

void GorunTools::MoveGameObjectToChildNode2D(engine::Transform* objtransform, engine::Transform* target) {
  if (!objtransform || objtransform->IsDestroyed() || !target || target->IsDestroyed()) {
    LogUtils::LogError("GorunTools", "MoveGameObjectToChildNode2D: no object");
    return;
  }
  objtransform->SetParent(target, false);
  // Only an object with a rectangle has an anchored position; for others the position is left
  // alone while rotation and scale are still reset.
  if (auto* rect = engine::RectTransform::Of(objtransform->Object())) rect->SetAnchoredPosition({0, 0});
  objtransform->SetLocalRotation(engine::Quat::Identity());
  objtransform->SetLocalScale(engine::Vec3::One());
}

void GorunTools::BindShadow(engine::SceneObject* obj, engine::SceneObject* shadow, float fHeight, float fSize) {
  if (!Present(obj, "BindShadow") || !Present(shadow, "BindShadow")) return;
  engine::Transform* t = shadow->GetTransform();
  t->SetParent(obj->GetTransform(), false);
  shadow->SetName("shadow");
  // The shadow is lifted 0.1 above the given height: an fHeight of 0.5 puts it at 0.6 in the
  // parent's space. Its rotation is kept.
  t->SetLocalPosition({0, fHeight + 0.1f, 0});
  t->SetLocalScale({fSize, fSize, fSize});
}

// Descends into inactive children too, unlike GetTransformByParent. A null or destroyed object
// ends the walk silently.
void GorunTools::SetLayerRecursively(engine::SceneObject* go, int32_t layer) {
  if (!go || go->IsDestroyed()) return;
  go->SetLayer(layer);
  engine::Transform* t = go->GetTransform();
  for (size_t i = 0; i < t->ChildCount(); ++i) SetLayerRecursively(t->Child(i)->Object(), layer);
}

// Strips the first of the two folder prefixes that matches. A path with neither prefix is returned
// unchanged, extension included.
std::string GorunTools::ConvertAssetPathToStreamPath(const std::string& orgpath) {
  for (std::string_view prefix : {std::string_view(kBuildResourcesFolder), std::string_view(kStreamingAssetsFolder)}) {
    if (!StartsWith(orgpath, prefix)) continue;
    std::string rest = orgpath.substr(prefix.size());
    // Only the object template extension is exchanged for the bundle extension; files of other
    // kinds keep theirs.
    if (EndsWith(rest, kObjectTemplateExtension))
      rest = rest.substr(0, rest.size() - std::string_view(kObjectTemplateExtension).size()) + kAssetBundleExtension;
    return rest;
  }
  return orgpath;
}

std::string GorunTools::getPathOfSkillIcon(const std::string& iconName) {
  return Format("Texture/Icon/Skill/{0}", iconName) + kAssetBundleExtension;
}

// Cuts the trailing digits only: "hero012" gives "hero", "a1b2" gives "a1b", and a name made of
// digits gives an empty string.
std::string GorunTools::Prefex(const std::string& name) {
  size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  return name.substr(0, end);
}

// Reads text such as "(1, 2.5, 3)". The first and last characters are dropped without a check of
// what they are, and parts after the third are ignored. `out` is written only when all three
// numbers parse.
bool GorunTools::VectorParse(const std::string& val, engine::Vec3& out) {
  if (val.size() < 2) {
    LogUtils::LogError("GorunTools", "VectorParse: '" + val + "' is not a vector");
    return false;
  }
  std::string inner;
  for (char c : val.substr(1, val.size() - 2))
    if (c != ' ') inner += c;
  const auto parts = Split(inner, ',');
  float v[3];
  for (int i = 0; i < 3; ++i) {
    // The size test must stay in front, so that too few parts fail here and are never indexed.
    if (static_cast<size_t>(i) >= parts.size() || !ParseFloat(parts[static_cast<size_t>(i)], v[i])) {
      LogUtils::LogError("GorunTools", "VectorParse: '" + val + "' is not a vector");
      return false;
    }
  }
  out = engine::Vec3{v[0], v[1], v[2]};
  return true;
}

// Works like VectorParse with four parts, handed to the quaternion in the order they are written.
bool GorunTools::QuaternionParse(const std::string& val, engine::Quat& out) {
  if (val.size() < 2) {
    LogUtils::LogError("GorunTools", "QuaternionParse: '" + val + "' is not a quaternion");
    return false;
  }
  std::string inner;
  for (char c : val.substr(1, val.size() - 2))
    if (c != ' ') inner += c;
  const auto parts = Split(inner, ',');
  float v[4];
  for (int i = 0; i < 4; ++i) {
    if (static_cast<size_t>(i) >= parts.size() || !ParseFloat(parts[static_cast<size_t>(i)], v[i])) {
      LogUtils::LogError("GorunTools", "QuaternionParse: '" + val + "' is not a quaternion");
      return false;
    }
  }
  out = engine::Quat{v[0], v[1], v[2], v[3]};
  return true;
}

// Splits a call-like text: " Hit(3,5) " gives the type "Hit" and the parameters "3" and "5", which
// are not trimmed. Text after the last closing bracket is ignored. `strType` may already be
// changed when the result is false.
bool GorunTools::ParseFunctionToken(const std::string& org, std::string& strType, std::vector<std::string>& param) {
  const size_t b = org.find_first_not_of(' ');
  if (b == std::string::npos) return false;
  const std::string s = org.substr(b, org.find_last_not_of(' ') - b + 1);
  const size_t i = s.find('(');
  if (i == std::string::npos || i == 0) return false;
  strType = s.substr(0, i);
  // Searching from the end keeps inner brackets within the parameters: "A(b(1),2)" gives "b(1)"
  // and "2".
  const size_t j = s.rfind(')');
  if (j == std::string::npos || i >= j) return false;
  // For "Hit()" `param` is left as the caller passed it, so it should start empty. Splitting the
  // empty text would add one empty parameter.
  if (i + 1 < j) param = Split(s.substr(i + 1, j - i - 1), ',');
  return true;
}

// All or nothing: one bad piece discards the whole list. Absent input gives an absent result
// without a log entry, whereas an empty string holds one empty piece and is logged as an error.
std::optional<std::vector<int32_t>> GorunTools::toInt(const std::optional<std::string>& sTmp) {
  if (!sTmp) return std::nullopt;
  std::vector<int32_t> out;
  for (const std::string& p : Split(*sTmp, ',')) {
    int32_t v = 0;
    auto [ptr, ec] = InvariantFromChars(p.data(), p.data() + p.size(), v);
    // Comparing the end pointer rejects a number with text behind it, such as "12x".
    if (ec != std::errc{} || ptr != p.data() + p.size()) {
      LogUtils::LogError("GorunTools", "toInt: '" + p + "' is not an integer");
      return std::nullopt;
    }
    out.push_back(v);
  }
  return out;
}

// Follows the rules of toInt, with pieces read by ParseFloat, so "1, 2" is accepted despite the
// blank.
std::optional<std::vector<float>> GorunTools::toFloat(const std::optional<std::string>& sTmp) {
  if (!sTmp) return std::nullopt;
  std::vector<float> out;
  for (const std::string& p : Split(*sTmp, ',')) {
    float v = 0;
    if (!ParseFloat(p, v)) {
      LogUtils::LogError("GorunTools", "toFloat: '" + p + "' is not a number");
      return std::nullopt;
    }
    out.push_back(v);
  }
  return out;
}

// Creates the persistent folder when missing, but not "Documents" below it. A failure is only
// logged and the path is returned anyway, ending in a slash so that a file name can be appended.
std::string GorunTools::GetDocumentPath() {
  const std::string root = engine::Engine::Current().App().persistentDataPath;
  std::string error;
  if (!engine::Paths::DirectoryExists(root) && !engine::Paths::CreateDirectories(root, error))
    LogUtils::LogError("GorunTools", error);
  return root + "/Documents/";
}

// Turns a path into an absolute one and gives nothing when it leaves the data folders. A relative
// path starts at the persistent folder, so "../x" is refused.
std::optional<std::string> GorunTools::ResolvePath(const std::string& path) {
  const auto& app = engine::Engine::Current().App();
  fs::path p(path);
  if (p.is_relative()) p = fs::path(app.persistentDataPath) / p;
  std::error_code ec;
  // Resolves links and ".." before the folder test, which then judges the real location. The weak
  // form accepts a missing tail, as for a file about to be created.
  p = fs::weakly_canonical(p, ec);
  if (ec || !(Inside(p, app.persistentDataPath) || Inside(p, app.streamingAssetsPath))) {
    LogUtils::LogError("GorunTools", "path '" + path + "' is outside the client's data folders");
    return std::nullopt;
  }
  return p.string();
}

// An absent result means a refused path or a failed read; an empty file gives an empty string.
std::optional<std::string> GorunTools::ReadFile(const std::string& path) {
  auto p = ResolvePath(path);
  if (!p) return std::nullopt;
  std::string data, error;
  if (!engine::Paths::ReadAllBytes(*p, data, error)) {
    LogUtils::LogError("GorunTools", error);
    return std::nullopt;
  }
  return data;
}

namespace {

// File names are compared without case because some file systems open the same file under either
// spelling. The casts are needed since std::tolower is undefined for negative char values.
bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// True when the documents folder's file `rel` (a relative path) is one the next start reads
// instead of the packaged copy: a name the streaming folder holds (the manifest, a bundle) or
// one the saved file list names (a downloaded bundle).
bool StartupReadsDocument(const fs::path& rel) {
  const auto& app = engine::Engine::Current().App();
  // The overload with an error code is used so that a file system error does not throw.
  std::error_code ec;
  if (fs::exists(fs::path(app.streamingAssetsPath) / rel, ec)) return true;
  std::string text, error;
  const std::string list = app.persistentDataPath + "/Documents/" + std::string(UpdateManager::kFileListName);
  if (!engine::Paths::FileExists(list) || !engine::Paths::ReadAllBytes(list, text, error)) return false;
  SavedFileMap saved;
  if (!saved.FromJson(text, error)) return false;
  // The generic form uses "/" as separator on every platform.
  const std::string name = rel.generic_string();
  for (const auto& [key, info] : saved.Entries())
    if (SameNameIgnoringCase(key, name) || SameNameIgnoringCase(info.m_fileName, name)) return true;
  return false;
}

// Why the resolved path may not be written, or null: the streaming folder (the packaged data),
// the script folders and the files that start-up reads for trust and update settings, the
// update's switch and records, and what it takes from the documents folder.
const char* WriteRefusal(const fs::path& p) {
  // The refusals are checked from the packaged folder down to the script folders. `p` must come
  // from ResolvePath. The returned reasons are string literals, so the caller need not copy or
  // free them.
  const auto& app = engine::Engine::Current().App();
  if (Inside(p, app.streamingAssetsPath)) return "the streaming folder is read-only";
  // Only the last component is compared, so these names are refused in whatever folder they
  // appear.
  const std::string name = p.filename().string();
  if (SameNameIgnoringCase(name, LocalConfigManager::kFileName) ||
      SameNameIgnoringCase(name, GameInitSettingManager::__CFGNAME))
    return "start-up settings are read-only";
  // The hot-fix folder ("GameData/Lua") wherever it lies below the persistent folder.
  const fs::path scripts = fs::path(XLuaManager::HOTFIX_FILE).parent_path();
  // Split into components below, so that the rules match whole folder names at known depths.
  const fs::path rel = p.lexically_relative(fs::weakly_canonical(fs::path(app.persistentDataPath)));
  std::vector<std::string> parts;
  for (const auto& part : rel) parts.push_back(part.string());
  if (parts.size() == 2 && SameNameIgnoringCase(parts[0], "Debug") && SameNameIgnoringCase(parts[1], "DisenableUpdate"))
    return "the update's switch is read-only";
  if (parts.size() >= 2 && SameNameIgnoringCase(parts[0], "Documents")) {
    fs::path inDocuments;
    // Drops the leading "Documents", since bundles are looked up relative to that folder:
    // "Documents/ui/a" becomes "ui/a".
    for (size_t i = 1; i < parts.size(); ++i) inDocuments /= parts[i];
    if (parts.size() == 2 && SameNameIgnoringCase(parts[1], UpdateManager::kFileListName))
      return "the update's records are read-only";
    if (StartupReadsDocument(inDocuments)) return "the downloaded bundles are read-only";
  }
  std::vector<std::string> wanted;
  for (const auto& part : scripts) wanted.push_back(part.string());
  // Slides the script folder's components along the path: "x/GameData/Lua/y" matches at i = 1.
  // Adding on the left of the comparison avoids an unsigned underflow for paths shorter than the
  // pattern.
  for (size_t i = 0; i + wanted.size() <= parts.size(); ++i) {
    bool match = true;
    for (size_t j = 0; j < wanted.size() && match; ++j) match = SameNameIgnoringCase(parts[i + j], wanted[j]);
    if (match) return "the script folders are read-only";
  }
  return nullptr;
}

// Writes the whole file without following a link at its last component; false with `error`.
bool WriteNoFollow(const std::string& path, std::string_view bytes, std::string& error) {
  std::error_code ec;
  // An error is not examined here: if the folder is still missing, the open below fails and
  // reports it.
  fs::create_directories(fs::path(path).parent_path(), ec);
  // O_NOFOLLOW makes the open fail if the last component is a link, and O_CLOEXEC keeps child
  // processes from inheriting the descriptor. O_TRUNC empties an existing file at once, so a later
  // failure leaves it partly written.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked, so the loop continues from `done` until all are
    // out.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    // Zero counts as a failure too; otherwise a write that makes no progress would loop forever.
    if (n <= 0) {
      // The message is built before the close, which could change errno.
      error = "cannot write " + path + ": " + std::strerror(errno);
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Some file systems report a delayed write error only on close, so success is decided here.
  if (::close(fd) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

// The same file: one resolved path, or two names of one file.
bool SameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  // Catches two hard links to one file, whose paths differ. An error, as when neither file exists,
  // counts as different.
  return fs::equivalent(a, b, ec) && !ec;
}

}  // namespace

// `op` only names the operation in the log. A path outside the data folders has already been
// logged by ResolvePath.
std::optional<std::string> GorunTools::ResolveWritePath(const std::string& path, std::string_view op) {
  auto p = ResolvePath(path);
  if (!p) return std::nullopt;
  if (const char* why = WriteRefusal(fs::path(*p))) {
    LogUtils::LogError("GorunTools", std::string(op) + ": '" + path + "' may not be written: " + why);
    return std::nullopt;
  }
  return p;
}

// Replaces the whole file and creates missing parent folders.
bool GorunTools::WriteFile(const std::string& path, const std::string& bytes) {
  auto p = ResolveWritePath(path, "WriteFile");
  if (!p) return false;
  std::string error;
  if (!WriteNoFollow(*p, bytes, error)) {
    LogUtils::LogError("GorunTools", "WriteFile: " + error);
    return false;
  }
  return true;
}

// The source needs only to be readable, so a packaged file can be copied out; the destination must
// pass the write rules. Both are resolved before the test, so both problems get logged. A missing
// source returns false without a log entry.
bool GorunTools::CopyFile(const std::string& srcPath, const std::string& dstPath) {
  auto src = ResolvePath(srcPath);
  auto dst = ResolveWritePath(dstPath, "CopyFile");
  if (!src || !dst) return false;
  if (!engine::Paths::FileExists(*src)) return false;
  // Writing truncates the destination first, so copying a file onto itself could destroy its only
  // content if the write failed.
  if (SameFile(*src, *dst)) {
    LogUtils::LogError("GorunTools", "CopyFile: " + srcPath + " and " + dstPath + " are the same file");
    return false;
  }
  std::string bytes, error;
  // The whole source is in memory before the destination is opened, so a failed read leaves the
  // destination untouched.
  if (!engine::Paths::ReadAllBytes(*src, bytes, error) || !WriteNoFollow(*dst, bytes, error)) {
    LogUtils::LogError("GorunTools", "CopyFile: copy of " + *src + " to " + *dst + " failed: " + error);
    return false;
  }
  return true;
}

// The source must pass the write rules as well because it is removed, so packaged files can be
// copied but not moved.
bool GorunTools::MoveFile(const std::string& srcPath, const std::string& dstPath) {
  auto src = ResolveWritePath(srcPath, "MoveFile");
  auto dst = ResolveWritePath(dstPath, "MoveFile");
  if (!src || !dst) return false;
  // Essential before the removal: with one file under two names, removing the source could delete
  // the data just moved.
  if (SameFile(*src, *dst)) {
    LogUtils::LogError("GorunTools", "MoveFile: " + srcPath + " and " + dstPath + " are the same file");
    return false;
  }
  // The source is removed only after a complete copy, so a failed copy leaves it in place.
  if (!CopyFile(srcPath, dstPath)) return false;
  std::error_code ec;
  fs::remove(*src, ec);
  if (ec) LogUtils::LogError("GorunTools", "MoveFile: cannot remove " + srcPath + ": " + ec.message());
  // False can also mean that the copy succeeded and only the removal failed, in which case both
  // files exist.
  return !ec;
}

void GorunTools::CallSdkLogEvent(const std::string& eventName, const std::string& eventValues) {
  Global::LogEvent(eventName, eventValues, true);
}

namespace {
// Slow-motion nodes set the timeline time scale through these helpers.
[[maybe_unused]] const bool kTimelineScaleSlotFilled = [] {
  // Only the timeline factor changes, so slow motion multiplies with the fight's speed: 0.5 at a
  // base of 2 runs at 1, and setting 1 again brings back 2.
  TimeScaleTask::TimelineTimeScaleSlot() = [](float scale, bool leftSet) {
    GorunTools::SetTimelineTimeScale(scale);
    GorunTools::LeftSetTimeScale = leftSet;
  };
  return true;
}();
}  // namespace

}  // namespace yarv
