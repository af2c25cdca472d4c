/*
 * Turns source folders or in-memory asset lists into bundle ZIP files plus the manifest that lists
 * them. Files found under a bundle folder become PackedAssets by file name suffix; WriteAll then
 * checks names and dependencies across the whole set, and WriteBundle checks one bundle, builds
 * its index and hands the entries to WriteZip. Failures travel back as false with a text in
 * `error`, and the first one ends the run. The only shared state is the component-type check,
 * which must be set before sources are read to have any effect on them.
 */
#include "engine/AssetPacker.h"

#include <zip.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "engine/Asset.h"
#include "engine/AssetBundle.h"
#include "engine/Mesh.h"
#include "engine/ObjectTemplate.h"
#include "engine/Paths.h"
#include "engine/TemplateFields.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

bool EndsWith(std::string_view s, std::string_view suffix) {
  // The size test has to come first: with a longer suffix the subtraction would wrap around and
  // substr would throw.
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// Indent -1 gives compact one-line JSON. The replace handler substitutes invalid UTF-8, where the
// default handler would throw.
std::string Dump(const JsonValue& j) { return j.dump(-1, ' ', false, JsonValue::error_handler_t::replace); }

// Writes the entries (name, bytes) into a new ZIP file, through "<path>.tmp".
bool WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries,
              std::string& error) {
  const fs::path target(path);
  // A bare file name has no parent path, so there is no folder to create.
  if (target.has_parent_path()) {
    if (!Paths::CreateDirectories(target.parent_path().string(), error)) return false;
  }
  // The temporary file sits beside the target, which keeps the later rename within one folder.
  const std::string tmp = path + ".tmp";
  zipFile zf = zipOpen64(tmp.c_str(), APPEND_STATUS_CREATE);
  if (!zf) {
    error = "Cannot create " + tmp;
    return false;
  }
  bool ok = true;
  for (const auto& [name, bytes] : entries) {
    zip_fileinfo info{};
    info.tmz_date.tm_year = 1980;  // a fixed date keeps the output reproducible
    info.tmz_date.tm_mday = 1;
    // Payloads under 256 bytes are stored as they are (method 0, level 0); from 256 bytes on they
    // are deflated.
    const int method = bytes.size() < 256 ? 0 : Z_DEFLATED;
    if (zipOpenNewFileInZip64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, method,
                              method ? Z_DEFAULT_COMPRESSION : 0, bytes.size() >= 0xffffffffu) != ZIP_OK ||
        (!bytes.empty() && zipWriteInFileInZip(zf, bytes.data(), static_cast<unsigned>(bytes.size())) != ZIP_OK) ||
        zipCloseFileInZip(zf) != ZIP_OK) {
      error = "Cannot write the entry " + name + " of " + path;
      ok = false;
      break;
    }
  }
  // zipClose comes first in the condition so that it runs even after a failed entry: it writes the
  // central directory and releases the handle. Testing `ok` second keeps the error of the entry
  // that failed first.
  if (zipClose(zf, nullptr) != ZIP_OK && ok) {
    error = "Cannot finish " + path;
    ok = false;
  }
  std::error_code ec;
  if (ok) {
    // Only a closed, complete archive is moved to the target name. A failure before this point
    // leaves a bundle already at `path` as it was.
    fs::rename(tmp, target, ec);
    if (ec) {
      error = "Cannot move " + tmp + " to " + path + ": " + ec.message();
      ok = false;
    }
  }
  // Cleanup is best effort: its result lands in `ec` and is ignored, and `error` already holds the
  // real cause.
  if (!ok) fs::remove(tmp, ec);
  return ok;
}

// Has the reader of the asset's type decode the payload and drops the result, so a payload that
// cannot be read fails at packing time instead of when the asset is loaded.
bool CheckAsset(const PackedAsset& a, const std::string& bundle, std::string& error) {
  if (a.name.empty()) {
    error = "Bundle " + bundle + ": an asset has no name";
    return false;
  }
  std::string why;
  if (!AssetTypes::Read(a.type, AssetSource{a.name, a.payload}, why)) {
    error = "Bundle " + bundle + ", asset " + a.name + " (" + a.type + "): " + why;
    return false;
  }
  return true;
}

// Flat number lists of a mesh source: {"vertices": [x, y, z, ...], "triangles": [...],
// "normals": [...], "tangents": [x, y, z, w, ...], "uv": [u, v, ...]}.
bool MeshFromJson(const JsonValue& j, Mesh& mesh, std::string& error) {
  if (!j.is_object()) {
    error = "a mesh source must be a JSON object";
    return false;
  }
  // Appends one flat list to `out`. An absent key counts as success with nothing added, so each
  // list is optional here; whether the mesh can do without it is left to Validate. The length must
  // be a multiple of `stride`: 7 numbers under "vertices" give 7 % 3 = 1 and are refused, which
  // also lets the loops below read whole groups without bounds checks.
  auto floats = [&](const char* key, size_t stride, std::vector<float>& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array() || it->size() % stride != 0) {
      error = std::string("JSON member '") + key + "' should be a list of numbers in groups of " + std::to_string(stride);
      return false;
    }
    for (const auto& v : *it) {
      if (!v.is_number()) {
        error = std::string("JSON member '") + key + "' should hold numbers only";
        return false;
      }
      out.push_back(v.get<float>());
    }
    return true;
  };
  std::vector<float> v, n, t, uv, idx;
  if (!floats("vertices", 3, v) || !floats("normals", 3, n) || !floats("tangents", 4, t) || !floats("uv", 2, uv) ||
      !floats("triangles", 3, idx))
    return false;
  for (size_t i = 0; i < v.size(); i += 3) mesh.vertices.push_back({v[i], v[i + 1], v[i + 2]});
  for (size_t i = 0; i < n.size(); i += 3) mesh.normals.push_back({n[i], n[i + 1], n[i + 2]});
  for (size_t i = 0; i < t.size(); i += 4) mesh.tangents.push_back({t[i], t[i + 1], t[i + 2], t[i + 3]});
  for (size_t i = 0; i < uv.size(); i += 2) mesh.uv.push_back({uv[i], uv[i + 1]});
  for (float f : idx) mesh.triangles.push_back(static_cast<int32_t>(f));
  // Validate looks at the lists together, so it runs once all of them are filled; an empty text
  // means the mesh is sound.
  if (std::string why = mesh.Validate(); !why.empty()) {
    error = "the mesh is unsound: " + why;
    return false;
  }
  return true;
}

// Hands out a reference to one process-wide function, so the setter and CheckSource work on the
// same object. Being a local static, it is constructed on first use and does not depend on the
// initialization order of other globals.
std::function<bool(std::string_view)>& KnownComponentTypes() {
  static std::function<bool(std::string_view)> known;
  return known;
}

// The component types and fields of a template or scene source, when a check is set.
bool CheckSource(const fs::path& file, const std::string& bytes, bool scene, std::string& error) {
  // Without a check the source is not even parsed here; WriteBundle still has its payload read by
  // CheckAsset.
  if (!KnownComponentTypes()) return true;
  JsonValue j;
  if (!ParseJson(bytes, j, error)) {
    error = file.string() + ": " + error;
    return false;
  }
  // A template file is a single node, while a scene gives one node per member of its "roots"
  // array. A scene without such an array gives no nodes and passes this check.
  std::vector<JsonValue> nodes;
  if (!scene) {
    nodes.push_back(std::move(j));
  } else if (auto it = j.is_object() ? j.find("roots") : j.end(); it != j.end() && it->is_array()) {
    for (auto& n : *it) nodes.push_back(n);
  }
  for (const JsonValue& n : nodes) {
    TemplateNode node;
    std::string why;
    if (!ReadTemplateNode(n, node, why) || !CheckTemplateSource(node, KnownComponentTypes(), why)) {
      error = file.string() + ": " + why;
      return false;
    }
  }
  return true;
}

// The asset a source file becomes; false with `error` for a bad one.
bool AssetFromFile(const fs::path& file, std::string name, PackedAsset& out, std::string& error) {
  // `name` is either the bare file name or a path relative to the source folder. Both end in the
  // same text as `fname`, and the suffix handling below relies on that.
  std::string bytes;
  if (!Paths::ReadAllBytes(file.string(), bytes, error)) return false;
  const std::string fname = file.filename().string();
  // Must only be called with a suffix `name` is known to end in, or the subtraction could wrap.
  // "Door.template.json" has 18 characters and the suffix 14, which leaves "Door".
  auto strip = [&](std::string_view suffix) { name.resize(name.size() - suffix.size()); };
  if (EndsWith(fname, ".template.json")) {
    // The check needs the bytes intact, so it comes before they are moved into the asset.
    if (!CheckSource(file, bytes, false, error)) return false;
    strip(".template.json");
    out = {name, std::string(ObjectTemplate::kTag), std::move(bytes)};
  } else if (EndsWith(fname, ".scene.json")) {
    if (!CheckSource(file, bytes, true, error)) return false;
    strip(".scene.json");
    out = {name, std::string(SceneAsset::kTag), std::move(bytes)};
  } else if (EndsWith(fname, ".mesh.json")) {
    strip(".mesh.json");
    JsonValue j;
    Mesh mesh;
    if (!ParseJson(bytes, j, error)) {
      error = file.string() + ": " + error;
      return false;
    }
    if (!MeshFromJson(j, mesh, error)) {
      error = file.string() + ": " + error;
      return false;
    }
    // Unlike the other sources, a mesh is not packed as written: the JSON is decoded and the
    // payload is what EncodeMesh makes of it.
    out = PackedAsset::MeshOf(name, mesh);
  } else if (EndsWith(fname, ".asset.json")) {
    strip(".asset.json");
    JsonValue j;
    // The order of the tests matters: each one needs the one before it to have passed, and
    // `j["type"]` is only reached when the member exists. The parser's own message is replaced by
    // the general one below.
    if (!ParseJson(bytes, j, error) || !j.is_object() || !j.contains("type") || !j["type"].is_string()) {
      error = file.string() + ": an .asset.json file must be a JSON object with a \"type\" text";
      return false;
    }
    // The file names its own type, and the whole text, "type" member included, becomes the
    // payload. CheckAsset later passes that type to the reader.
    out = {name, j["type"].get<std::string>(), std::move(bytes)};
  } else {
    const auto dot = name.find_last_of('.');
    const auto slash = name.find_last_of('/');
    // Cuts the last extension only when the dot lies inside the final path part and does not start
    // it. "notes.txt" becomes "notes" and "a.tar.gz" becomes "a.tar", while ".hidden",
    // "cfg/.hidden" (slash 3, dot 4) and "v1.2/readme" keep their names.
    if (dot != std::string::npos && dot > 0 && (slash == std::string::npos || dot > slash + 1)) name.resize(dot);
    out = {name, std::string(TextAsset::kTag), std::move(bytes)};
  }
  return true;
}

// Directory iteration has no defined order, so the sort is what makes asset order, and with it the
// entry names, repeatable. On failure the list may be partial; callers detect that by `error`
// being non-empty, so it must be passed in empty.
std::vector<fs::path> SortedFiles(const fs::path& dir, std::string& error) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file()) files.push_back(it->path());
  if (ec) error = "Cannot read the folder " + dir.string() + ": " + ec.message();
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

// ---- assets ----

PackedAsset PackedAsset::Text(std::string name, std::string text) {
  return {std::move(name), std::string(TextAsset::kTag), std::move(text)};
}
PackedAsset PackedAsset::Template(std::string name, const JsonValue& root) {
  return {std::move(name), std::string(ObjectTemplate::kTag), Dump(root)};
}
PackedAsset PackedAsset::Scene(std::string name, const JsonValue& roots) {
  // Wraps the list in an object with "roots", the same shape CheckSource expects of a scene file.
  return {std::move(name), std::string(SceneAsset::kTag), Dump(JsonValue{{"roots", roots}})};
}
PackedAsset PackedAsset::Texture(std::string name, int width, int height) {
  return {std::move(name), std::string(Texture2D::kTag), Dump(JsonValue{{"width", width}, {"height", height}})};
}
PackedAsset PackedAsset::SpriteOf(std::string name, float width, float height, std::string texture) {
  return {std::move(name), std::string(Sprite::kTag),
          Dump(JsonValue{{"width", width}, {"height", height}, {"texture", texture}})};
}
PackedAsset PackedAsset::Audio(std::string name, float lengthSeconds) {
  // A braced list made up of pairs that start with a text becomes a JSON object, so a length of
  // 2.5 gives {"length":2.5} and not an array.
  return {std::move(name), std::string(AudioClip::kTag), Dump(JsonValue{{"length", lengthSeconds}})};
}
PackedAsset PackedAsset::MaterialOf(std::string name, std::string shader, const JsonValue& floats) {
  return {std::move(name), std::string(Material::kTag), Dump(JsonValue{{"shader", shader}, {"floats", floats}})};
}
PackedAsset PackedAsset::MeshOf(std::string name, const Mesh& mesh) {
  // The payload comes straight from EncodeMesh and does not pass through Dump, which would treat
  // it as JSON text.
  return {std::move(name), std::string(Mesh::kTag), EncodeMesh(mesh)};
}
PackedAsset PackedAsset::Data(std::string name, std::string dataType, const JsonValue& data) {
  return {std::move(name), std::string(DataAsset::kTag), Dump(JsonValue{{"dataType", dataType}, {"data", data}})};
}

// ---- writing ----

void AssetPacker::SetKnownComponentTypes(std::function<bool(std::string_view)> known) {
  // Affects later reads of template and scene files only; assets built in memory do not go through
  // this check. An empty function turns it off.
  KnownComponentTypes() = std::move(known);
}

// An upper-case letter anywhere fails the name, and so does a separator found after the first
// position: "ui/loading" passes, "UI/loading" and "ui-common" (dash at 2) do not. Only WriteAll
// applies this rule, since WriteManifest and PackResources call WriteBundle directly.
bool AssetPacker::IsCanonicalBundleName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name)
    if (std::isupper(static_cast<unsigned char>(c))) return false;
  for (char c : {' ', '-', '.'}) {
    const auto at = name.find(c);
    if (at != std::string_view::npos && at > 0) return false;
  }
  return true;
}

// All checks run before WriteZip is called, so a refused bundle leaves the disk untouched.
bool AssetPacker::WriteBundle(const PackedBundle& bundle, const std::string& path, std::string& error) {
  if (bundle.assets.size() > kMaxBundleAssets) {
    error = "Bundle " + bundle.name + " has too many assets";
    return false;
  }
  // Made an array up front so that a bundle without assets gets [] in its index and not null.
  JsonValue assets = JsonValue::array();
  std::vector<std::pair<std::string, std::string>> entries;
  std::set<std::pair<std::string, std::string>> seen;
  // No main asset asked for counts as found.
  bool mainFound = bundle.mainAsset.empty();
  for (size_t i = 0; i < bundle.assets.size(); ++i) {
    const PackedAsset& a = bundle.assets[i];
    if (!CheckAsset(a, bundle.name, error)) return false;
    std::string lower = a.name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The key pairs the lower-case name with the exact type, because lookups ignore case. "Logo"
    // and "logo" may both exist as a text and a texture, but two texts of those names would be
    // ambiguous and are refused.
    if (!seen.insert({lower, a.type}).second) {
      error = "Bundle " + bundle.name + " holds two assets " + a.name + " of type " + a.type;
      return false;
    }
    // Compared with case, unlike the duplicate test: "hello" does not name the asset "Hello".
    if (a.name == bundle.mainAsset) mainFound = true;
    // Entries are named by position ("a/0", "a/1"), so asset names with slashes or unusual
    // characters, or equal names of different types, cannot clash inside the ZIP.
    const std::string entry = "a/" + std::to_string(i);
    assets.push_back({{"name", a.name}, {"type", a.type}, {"entry", entry}});
    entries.emplace_back(entry, a.payload);
  }
  if (!mainFound) {
    error = "Bundle " + bundle.name + ": its main asset " + bundle.mainAsset + " is not in it";
    return false;
  }
  JsonValue index = {{"format", kBundleFormat},
                     {"name", bundle.name},
                     {"mainAsset", bundle.mainAsset.empty() ? JsonValue() : JsonValue(bundle.mainAsset)},
                     {"assets", std::move(assets)}};
  // Inserted at the front, which makes the index the first entry in the file.
  entries.insert(entries.begin(), {std::string(kBundleIndexEntry), Dump(index)});
  return WriteZip(path, entries, error);
}

bool AssetPacker::WriteManifest(const std::vector<PackedBundle>& bundles, const std::string& path, std::string& error) {
  JsonValue names = JsonValue::array();
  JsonValue deps = JsonValue::object();
  for (const auto& b : bundles) {
    names.push_back(b.name);
    // Bundles without dependencies have no member here; they still appear in `names`.
    if (!b.dependencies.empty()) deps[b.name] = b.dependencies;
  }
  PackedBundle manifest;
  manifest.name = std::string(kManifestFile);
  manifest.assets.push_back({std::string(kManifestAsset), std::string(AssetBundleManifest::kTag),
                             Dump(JsonValue{{"bundles", names}, {"dependencies", deps}})});
  return WriteBundle(manifest, path, error);
}

bool AssetPacker::WriteAll(const std::vector<PackedBundle>& bundles, const std::string& outDir, std::string& error) {
  // The names are collected in a full pass of their own, so a bundle may depend on one that comes
  // later in the list.
  std::set<std::string> names;
  for (const auto& b : bundles) {
    if (!IsCanonicalBundleName(b.name)) {
      error = "The bundle name '" + b.name + "' is not in canonical form (lower-case, no ' ', '-' or '.')";
      return false;
    }
    if (b.name == kManifestFile || !names.insert(b.name).second) {
      error = "The bundle name '" + b.name + "' is used twice";
      return false;
    }
  }
  for (const auto& b : bundles)
    for (const auto& d : b.dependencies)
      if (!names.count(d)) {
        error = "Bundle " + b.name + " depends on the unknown bundle " + d;
        return false;
      }
  // Stops at the first bundle that fails; those already written stay. The manifest comes last, so
  // it is only written once every bundle it lists is on disk.
  for (const auto& b : bundles)
    if (!WriteBundle(b, Paths::Combine(outDir, b.name), error)) return false;
  return WriteManifest(bundles, Paths::Combine(outDir, kManifestFile), error);
}

// ---- source folders ----

bool AssetPacker::ReadSourceFolder(const std::string& srcDir, std::vector<PackedBundle>& out, std::string& error) {
  const fs::path root(srcDir);
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    error = "No source folder " + srcDir;
    return false;
  }
  // The first pass only finds the folders that hold a settings file. The set keeps them sorted,
  // which fixes the order of the bundles.
  std::set<fs::path> bundleDirs;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file() && it->path().filename() == kBundleSettingsFile) bundleDirs.insert(it->path().parent_path());
  if (ec) {
    error = "Cannot read the folder " + srcDir + ": " + ec.message();
    return false;
  }
  // Climbs from each bundle folder towards the root and refuses nesting, because the outer folder
  // is listed recursively and would pack the inner one's files too. With "src/ui" and
  // "src/ui/menu", the climb from the second meets the first. The has_relative_path test ends the
  // climb at the filesystem root if `root` is not met.
  for (const fs::path& dir : bundleDirs)
    for (fs::path up = dir.parent_path(); up != root && up.has_relative_path(); up = up.parent_path())
      if (bundleDirs.count(up)) {
        error = "The bundle folder " + dir.string() + " lies inside the bundle folder " + up.string();
        return false;
      }
  std::vector<PackedBundle> bundles;
  for (const fs::path& dir : bundleDirs) {
    PackedBundle b;
    // The bundle is named by its path below the source folder, with forward slashes on every
    // platform: "src/ui/loading" under "src" becomes "ui/loading". A settings file in the source
    // folder itself gives "." and is refused.
    b.name = fs::relative(dir, root, ec).generic_string();
    if (ec || b.name.empty() || b.name == ".") {
      error = "The source folder itself cannot be a bundle: " + dir.string();
      return false;
    }
    std::string text;
    JsonValue settings;
    if (!Paths::ReadAllBytes((dir / kBundleSettingsFile).string(), text, error)) return false;
    if (!ParseJson(text, settings, error) || !settings.is_object()) {
      error = (dir / kBundleSettingsFile).string() + " is not a JSON object";
      return false;
    }
    if (auto d = settings.find("dependencies"); d != settings.end()) {
      if (!d->is_array()) {
        error = (dir / kBundleSettingsFile).string() + ": 'dependencies' should be an array of texts";
        return false;
      }
      for (const auto& dep : *d) {
        if (!dep.is_string()) {
          error = (dir / kBundleSettingsFile).string() + ": 'dependencies' should be an array of texts";
          return false;
        }
        b.dependencies.push_back(dep.get<std::string>());
      }
    }
    // A missing member and an explicit null both mean no main asset.
    if (auto m = settings.find("mainAsset"); m != settings.end() && !m->is_null()) {
      if (!m->is_string()) {
        error = (dir / kBundleSettingsFile).string() + ": 'mainAsset' should be a text";
        return false;
      }
      b.mainAsset = m->get<std::string>();
    }
    std::string listError;
    const std::vector<fs::path> files = SortedFiles(dir, listError);
    if (!listError.empty()) {
      error = listError;
      return false;
    }
    for (const fs::path& file : files) {
      if (file.parent_path() == dir && file.filename() == kBundleSettingsFile) continue;
      PackedAsset a;
      // Only the bare file name is passed, so subfolders inside a bundle do not show up in asset
      // names. Two files that end up with the same name and type in different subfolders are
      // refused by WriteBundle as duplicates.
      if (!AssetFromFile(file, file.filename().string(), a, error)) return false;
      b.assets.push_back(std::move(a));
    }
    bundles.push_back(std::move(b));
  }
  // `out` is assigned only here, so a failed read leaves the caller's list unchanged.
  out = std::move(bundles);
  return true;
}

bool AssetPacker::PackFolder(const std::string& srcDir, const std::string& outDir, std::string& error) {
  std::vector<PackedBundle> bundles;
  // Nothing is written until the whole source tree has been read without error.
  return ReadSourceFolder(srcDir, bundles, error) && WriteAll(bundles, outDir, error);
}

bool AssetPacker::PackResources(const std::string& srcDir, const std::string& outFile, std::string& error) {
  const fs::path root(srcDir);
  std::error_code ec;
  if (!fs::is_directory(root, ec)) {
    error = "No source folder " + srcDir;
    return false;
  }
  PackedBundle b;
  b.name = "resources";
  std::string listError;
  const std::vector<fs::path> files = SortedFiles(root, listError);
  if (!listError.empty()) {
    error = listError;
    return false;
  }
  for (const fs::path& file : files) {
    PackedAsset a;
    // Here the relative path is passed, so folders stay part of the name: "icons/list.txt" becomes
    // "icons/list".
    if (!AssetFromFile(file, fs::relative(file, root, ec).generic_string(), a, error)) return false;
    b.assets.push_back(std::move(a));
  }
  // Writes this one file without a manifest and without the name and dependency checks of
  // WriteAll.
  return WriteBundle(b, outFile, error);
}

}  // namespace engine
