#pragma once
// Writes bundle files (engine/AssetBundle.h) and their manifest, from assets given in code or
// from a source folder. Tests build their fixtures with it; the command-line packer
// (tools/packer) uses it on the sample data.
//
// Source folder: every folder that holds a "bundle.json" is one bundle, named by its path
// below the source folder ("ui/loading"); bundle.json may give
//   {"dependencies": ["common/base"], "mainAsset": "Loading"}
// Every other file of that folder and its subfolders (which hold no bundle.json: bundle files
// cannot nest) becomes one asset named after the file without its extension:
//   *.template.json  an object template (engine/ObjectTemplate.h)
//   *.scene.json     a scene: {"roots": [nodes...]}
//   *.mesh.json      a mesh: flat number lists {"vertices": [x, y, z, ...], "triangles": [...]}
//                    and optionally "normals", "tangents" (4 each) and "uv" (2 each)
//   *.asset.json     an asset of the type its "type" member names, read from the same JSON
//                    ({"type": "Texture2D", "width": 64, "height": 64})
//   anything else    a text asset holding the file's bytes
// Bundle names must be in canonical form: lower-case, and each of ' ', '-' and '.' absent or
// first found at position 0. Output is deterministic: the same input gives the same bytes.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Json.h"

namespace engine {

class Mesh;

struct PackedAsset {
  std::string name;
  std::string type;     // a type tag (engine/Asset.h)
  std::string payload;  // the bytes the type's reader takes

  static PackedAsset Text(std::string name, std::string text);
  static PackedAsset Template(std::string name, const JsonValue& root);
  static PackedAsset Scene(std::string name, const JsonValue& roots);
  static PackedAsset Texture(std::string name, int width, int height);
  static PackedAsset SpriteOf(std::string name, float width, float height, std::string texture = {});
  static PackedAsset Audio(std::string name, float lengthSeconds);
  static PackedAsset MaterialOf(std::string name, std::string shader, const JsonValue& floats = JsonValue::object());
  static PackedAsset MeshOf(std::string name, const Mesh& mesh);
  static PackedAsset Data(std::string name, std::string dataType, const JsonValue& data);
};

struct PackedBundle {
  std::string name;
  std::vector<PackedAsset> assets;
  std::vector<std::string> dependencies;  // direct ones, in order
  std::string mainAsset;                  // empty: none
};

class AssetPacker {
 public:
  static constexpr std::string_view kManifestFile = "StreamingAssets";
  static constexpr std::string_view kManifestAsset = "AssetBundleManifest";
  static constexpr std::string_view kBundleSettingsFile = "bundle.json";

  // Non-empty, lower-case, and each of ' ', '-' and '.' absent or first found at position 0.
  static bool IsCanonicalBundleName(std::string_view name);

  // Writes one bundle file (its folder is created); false with `error`. Every payload is
  // checked by its type's reader first.
  static bool WriteBundle(const PackedBundle& bundle, const std::string& path, std::string& error);
  // Writes the manifest bundle listing the bundles and their direct dependencies.
  static bool WriteManifest(const std::vector<PackedBundle>& bundles, const std::string& path, std::string& error);
  // Writes every bundle into outDir (each file named by its bundle name) and the manifest
  // outDir/StreamingAssets. Bundle names must be canonical and unique, dependencies listed.
  static bool WriteAll(const std::vector<PackedBundle>& bundles, const std::string& outDir, std::string& error);

  // Sets the check of template and scene sources that reading a source folder then runs: every
  // component names a type the component factory makes or `known` accepts, and only fields
  // its type declared (engine/TemplateFields.h); a source that fails is refused with the file,
  // object path, component and field. Empty (the default): sources are taken as they are.
  static void SetKnownComponentTypes(std::function<bool(std::string_view)> known);
  // Reads a source folder (see above).
  static bool ReadSourceFolder(const std::string& srcDir, std::vector<PackedBundle>& out, std::string& error);
  // ReadSourceFolder, then WriteAll.
  static bool PackFolder(const std::string& srcDir, const std::string& outDir, std::string& error);
  // Packs every file below srcDir into one bundle whose assets are named by their path without
  // extension ("UpdateImages/story"): the built-in resources file (engine/Resources.h).
  static bool PackResources(const std::string& srcDir, const std::string& outFile, std::string& error);
};

}  // namespace engine
