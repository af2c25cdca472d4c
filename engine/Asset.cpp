/*
 * Turns an asset's tag, name and payload into a typed asset object, and answers which bundles
 * another bundle depends on. AssetTypes::Read looks the tag up in one process-wide table, runs the
 * reader found there and converts a thrown std::exception into a plain error. The JSON readers
 * parse the payload, check the kind of each member they use and return null with `error` set at
 * the first fault, so a half-filled asset never reaches the caller. A manifest made this way holds
 * direct dependencies only; the full lists are worked out on request and kept.
 */
#include "engine/Asset.h"

#include <cmath>
#include <functional>
#include <set>
#include <utility>

#include "engine/Animation.h"
#include "engine/Font.h"
#include "engine/JsonScanner.h"
#include "engine/Mesh.h"
#include "engine/ObjectTemplate.h"
#include "engine/ParsedTemplates.h"

namespace engine {

Asset::~Asset() { MarkDestroyed(); }

// ---- manifest ----

AssetBundleManifest::AssetBundleManifest(std::vector<std::string> bundles,
                                         std::map<std::string, std::vector<std::string>> direct)
    : m_bundles(std::move(bundles)), m_direct(std::move(direct)) {
  // A default for manifests built directly; ReadManifest puts the source's name over it.
  SetName("AssetBundleManifest");
}

// Returns a copy in listed order. An unknown bundle gives the same empty list as one without
// dependencies.
std::vector<std::string> AssetBundleManifest::GetDirectDependencies(const std::string& bundle) const {
  auto it = m_direct.find(bundle);
  return it == m_direct.end() ? std::vector<std::string>{} : it->second;
}

// Lists dependencies before the bundles that need them, leaving out `bundle` itself. With A
// needing B and C, and B needing C, the walk finishes C, then B, and finds C already seen when
// back at A: the result is C, B. The answer is stored in m_all on the first call, so later calls
// return that same list without walking again.
const std::vector<std::string>& AssetBundleManifest::GetAllDependencies(const std::string& bundle) const {
  auto found = m_all.find(bundle);
  if (found != m_all.end()) return found->second;
  std::vector<std::string> out;
  // Holds names from the moment they are pushed, not when they finish; that ends cycles and lists
  // a shared dependency once. Starting with `bundle` keeps a cycle back to it from adding it.
  std::set<std::string> seen{bundle};
  // Iterative depth-first walk (a deep chain must not exhaust the stack).
  struct Frame {
    const std::vector<std::string>* deps;
    size_t next;
    std::string name;
  };
  // Static because frames keep a pointer to it. A dependency with no entry of its own still gets a
  // frame, and so still appears in the result.
  static const std::vector<std::string> kNone;
  auto depsOf = [&](const std::string& b) -> const std::vector<std::string>* {
    auto it = m_direct.find(b);
    return it == m_direct.end() ? &kNone : &it->second;
  };
  std::vector<Frame> stack{{depsOf(bundle), 0, bundle}};
  while (!stack.empty()) {
    Frame& top = stack.back();
    if (top.next < top.deps->size()) {
      // `next` moves on before the push, so the frame resumes at the following dependency when it
      // is on top again.
      const std::string& dep = (*top.deps)[top.next++];
      // The push may reallocate the stack and leave `top` dangling, hence the `continue` that
      // fetches it afresh. `dep` stays valid, as it refers into the manifest's lists and not into
      // the stack.
      if (seen.insert(dep).second) stack.push_back({depsOf(dep), 0, dep});
      continue;
    }
    // The name is taken out first because pop_back destroys the frame holding it.
    std::string done = std::move(top.name);
    stack.pop_back();
    // An empty stack after the pop means the finished frame was the starting bundle, which is not
    // its own dependency.
    if (!stack.empty()) out.push_back(std::move(done));
  }
  return m_all.emplace(bundle, std::move(out)).first->second;
}

// ---- readers ----

namespace {

// Guarantees an object on success, so the readers can look members up straight away. On false,
// `out` may still hold a parsed value of another kind.
bool ParseObject(std::string_view payload, JsonValue& out, std::string& error) {
  if (!ParseJson(payload, out, error)) return false;
  if (!out.is_object()) {
    error = "the payload is not a JSON object";
    return false;
  }
  return true;
}

// Builds a reader for a type whose fields detail::FromValue can fill from the JSON object. The
// name is set after the fields, so the source's name is the one that stands.
template <class T>
AssetTypes::Reader RecordReader() {
  return [](const AssetSource& src, std::string& error) -> std::shared_ptr<Asset> {
    JsonValue j;
    if (!ParseObject(src.payload, j, error)) return nullptr;
    auto asset = std::make_shared<T>();
    if (!detail::FromValue(j, *asset, error, std::string())) return nullptr;
    asset->SetName(std::string(src.name));
    return asset;
  };
}

// Every member but `shader` may be absent, and members with other names are ignored.
std::shared_ptr<Asset> ReadMaterial(const AssetSource& src, std::string& error) {
  JsonValue j;
  if (!ParseObject(src.payload, j, error)) return nullptr;
  auto m = std::make_shared<Material>();
  if (auto it = j.find("shader"); it != j.end()) {
    if (!it->is_string()) {
      error = "JSON member 'shader' should be a text";
      return nullptr;
    }
    m->shader = it->get<std::string>();
  }
  if (auto it = j.find("floats"); it != j.end()) {
    if (!it->is_object()) {
      error = "JSON member 'floats' should be an object";
      return nullptr;
    }
    for (auto f = it->begin(); f != it->end(); ++f) {
      if (!f->is_number()) {
        error = "JSON member 'floats." + f.key() + "' should be a number";
        return nullptr;
      }
      // Checked after narrowing, since a number such as 1e39 is finite as a double but too large
      // for a float.
      const float v = static_cast<float>(f->get<double>());
      if (!std::isfinite(v)) {
        error = "JSON member 'floats." + f.key() + "' should be a finite number";
        return nullptr;
      }
      m->floats[f.key()] = v;
    }
  }
  for (const char* member : {"colors", "vectors"}) {
    auto it = j.find(member);
    if (it == j.end()) continue;
    if (!it->is_object()) {
      error = std::string("JSON member '") + member + "' should be an object";
      return nullptr;
    }
    for (auto f = it->begin(); f != it->end(); ++f) {
      float v[4];
      bool ok = f->is_array() && f->size() == 4;
      for (size_t i = 0; ok && i < 4; ++i) {
        // NAN stands in for an element that is not a number, so the one isfinite test refuses both
        // cases. With a size other than 4 the loop never runs and `v` is not read.
        v[i] = (*f)[i].is_number() ? static_cast<float>((*f)[i].get<double>()) : NAN;
        ok = std::isfinite(v[i]);
      }
      if (!ok) {
        error = std::string("JSON member '") + member + "." + f.key() + "' should be an array of 4 finite numbers";
        return nullptr;
      }
      // The first letter tells "colors" from "vectors"; another name added to the loop would need
      // its own branch here.
      if (member[0] == 'c')
        m->colors[f.key()] = Color{v[0], v[1], v[2], v[3]};
      else
        m->vectors[f.key()] = Vec4{v[0], v[1], v[2], v[3]};
    }
  }
  if (auto it = j.find("textures"); it != j.end()) {
    if (!it->is_object()) {
      error = "JSON member 'textures' should be an object";
      return nullptr;
    }
    for (auto t = it->begin(); t != it->end(); ++t) {
      if (!t->is_string()) {
        error = "JSON member 'textures." + t.key() + "' should be a text";
        return nullptr;
      }
      m->textures[t.key()] = t->get<std::string>();
    }
  }
  // Catches both a missing and an empty `shader`.
  if (m->shader.empty()) {
    error = "the material names no shader";
    return nullptr;
  }
  m->SetName(std::string(src.name));
  return m;
}

std::shared_ptr<Asset> ReadData(const AssetSource& src, std::string& error) {
  JsonValue j;
  if (!ParseObject(src.payload, j, error)) return nullptr;
  auto d = std::make_shared<DataAsset>();
  if (auto it = j.find("dataType"); it != j.end()) {
    if (!it->is_string()) {
      error = "JSON member 'dataType' should be a text";
      return nullptr;
    }
    d->dataType = it->get<std::string>();
  }
  // Any JSON kind is accepted and copied as it is; without the member the asset keeps its default.
  if (auto it = j.find("data"); it != j.end()) d->data = *it;
  d->SetName(std::string(src.name));
  return d;
}

// Looks for kept roots under this name and payload before parsing. The kept list and the scenes
// made from it hold pointers to the same nodes, so a change to a node through one of them would
// show in the others.
std::shared_ptr<Asset> ReadScene(const AssetSource& src, std::string& error) {
  auto scene = std::make_shared<SceneAsset>();
  const std::string name(src.name);
  scene->SetName(name);
  if (auto kept = KeptScenes().Find(name, src.payload)) {
    scene->roots = *kept;
    return scene;
  }
  JsonValue j;
  if (!ParseObject(src.payload, j, error)) return nullptr;
  auto it = j.find("roots");
  if (it != j.end()) {
    if (!it->is_array()) {
      error = "JSON member 'roots' should be an array";
      return nullptr;
    }
    // Tested before any node is built, so an oversized list costs no further work. It bounds the
    // roots only, not their children.
    if (it->size() > kMaxTemplateNodes) {
      error = "the scene has too many objects";
      return nullptr;
    }
    for (size_t i = 0; i < it->size(); ++i) {
      auto node = std::make_shared<TemplateNode>();
      std::string why;
      if (!ReadTemplateNode((*it)[i], *node, why)) {
        // The index counts from 0: a fault in the third root reads "root 2: ...".
        error = "root " + std::to_string(i) + ": " + why;
        return nullptr;
      }
      scene->roots.push_back(std::move(node));
    }
  }
  // Reached only when every root was read, so a failed scene is never kept. A scene without roots
  // is kept as an empty list.
  KeptScenes().Keep(name, src.payload, std::make_shared<const SceneRoots>(scene->roots));
  return scene;
}

// The manifest read straight into its lists (engine/JsonScanner.h); false declines, and the
// generic read then decides. `bundles` is the listed order, repeats included.
class ManifestReader : public JsonScanner {
 public:
  explicit ManifestReader(std::string_view text) : JsonScanner(text, 256) {}

  // Fills the outputs while scanning, so after false they may be partly filled and must be
  // dropped. A repeated "bundles" or "dependencies" member replaces what the earlier one gave.
  bool Run(std::vector<std::string>& bundles, std::map<std::string, std::vector<std::string>>& direct) {
    auto texts = [&](std::vector<std::string>& out, bool nonEmpty) {
      out.clear();
      return Elements([&](size_t) {
        std::string t;
        if (!StringValue(t) || (nonEmpty && t.empty())) return false;
        out.push_back(std::move(t));
        return true;
      });
    };
    return Members([&](std::string_view key) {
             if (key == "bundles") return texts(bundles, true);
             if (key == "dependencies") {
               direct.clear();
               return Members([&](std::string_view bundle) {
                 std::vector<std::string> list;
                 if (!texts(list, false)) return false;
                 direct[std::string(bundle)] = std::move(list);
                 return true;
               });
             }
             // Members with other names must still be read through, or the scanner would not reach
             // the next key.
             JsonValue ignored;
             return Value(ignored, 0);
           }) &&
           AtEnd();
  }
};

// Tries the direct scan first and falls back to the generic parse. Both paths must keep the same
// rules: bundle names non-empty and listed once, dependency lists taken as written, with empty or
// repeated texts allowed. A rule changed in one has to change in the other.
std::shared_ptr<Asset> ReadManifest(const AssetSource& src, std::string& error) {
  {
    std::vector<std::string> listedOrder;
    std::map<std::string, std::vector<std::string>> direct;
    if (ManifestReader(src.payload).Run(listedOrder, direct)) {
      std::vector<std::string> bundles;
      // The views point into `listedOrder`, so its strings are copied into `bundles` rather than
      // moved. The first mention fixes the place: a, b, a becomes a, b.
      std::set<std::string_view> listed;
      for (const std::string& b : listedOrder)
        if (listed.insert(b).second) bundles.push_back(b);
      auto m = std::make_shared<AssetBundleManifest>(std::move(bundles), std::move(direct));
      m->SetName(std::string(src.name));
      return m;
    }
  }
  // The generic read decides what the direct one declined, and names the fault.
  JsonValue j;
  if (!ParseObject(src.payload, j, error)) return nullptr;
  std::vector<std::string> bundles;
  std::set<std::string> listed;
  if (auto it = j.find("bundles"); it != j.end()) {
    if (!it->is_array()) {
      error = "JSON member 'bundles' should be an array";
      return nullptr;
    }
    for (const auto& b : *it) {
      if (!b.is_string() || b.get<std::string>().empty()) {
        error = "JSON member 'bundles' should list non-empty texts";
        return nullptr;
      }
      if (listed.insert(b.get<std::string>()).second) bundles.push_back(b.get<std::string>());
    }
  }
  std::map<std::string, std::vector<std::string>> direct;
  if (auto it = j.find("dependencies"); it != j.end()) {
    if (!it->is_object()) {
      error = "JSON member 'dependencies' should be an object";
      return nullptr;
    }
    for (auto d = it->begin(); d != it->end(); ++d) {
      if (!d->is_array()) {
        error = "JSON member 'dependencies." + d.key() + "' should be an array";
        return nullptr;
      }
      std::vector<std::string> list;
      for (const auto& name : *d) {
        if (!name.is_string()) {
          error = "JSON member 'dependencies." + d.key() + "' should list texts";
          return nullptr;
        }
        list.push_back(name.get<std::string>());
      }
      direct[d.key()] = std::move(list);
    }
  }
  auto m = std::make_shared<AssetBundleManifest>(std::move(bundles), std::move(direct));
  m->SetName(std::string(src.name));
  return m;
}

// Both members are optional, so an empty object gives a shader with just a name. Properties keep
// their order and repeats.
std::shared_ptr<Asset> ReadShader(const AssetSource& src, std::string& error) {
  JsonValue j;
  if (!ParseObject(src.payload, j, error)) return nullptr;
  auto shader = std::make_shared<Shader>(std::string(src.name));
  if (auto it = j.find("tags"); it != j.end()) {
    if (!it->is_object()) {
      error = "JSON member 'tags' should be an object";
      return nullptr;
    }
    for (auto t = it->begin(); t != it->end(); ++t) {
      if (!t->is_string()) {
        error = "JSON member 'tags." + t.key() + "' should be a text";
        return nullptr;
      }
      shader->tags[t.key()] = t->get<std::string>();
    }
  }
  if (auto it = j.find("properties"); it != j.end()) {
    if (!it->is_array()) {
      error = "JSON member 'properties' should be a list of texts";
      return nullptr;
    }
    for (const auto& p : *it) {
      if (!p.is_string()) {
        error = "JSON member 'properties' should be a list of texts";
        return nullptr;
      }
      shader->properties.push_back(p.get<std::string>());
    }
  }
  return shader;
}

// The constructor enters the built-in readers, so they are present before the first lookup or
// registration. std::less<> lets a string_view be looked up without building a string.
struct Registry {
  std::map<std::string, AssetTypes::Reader, std::less<>> readers;
  Registry() {
    // Cannot report a fault: the payload is copied byte for byte, whatever it holds.
    readers[std::string(TextAsset::kTag)] = [](const AssetSource& src, std::string&) -> std::shared_ptr<Asset> {
      return std::make_shared<TextAsset>(std::string(src.name), std::string(src.payload));
    };
    readers[std::string(Texture2D::kTag)] = RecordReader<Texture2D>();
    readers[std::string(Sprite::kTag)] = RecordReader<Sprite>();
    readers[std::string(AudioClip::kTag)] = RecordReader<AudioClip>();
    readers[std::string(Material::kTag)] = ReadMaterial;
    readers[std::string(Shader::kTag)] = ReadShader;
    readers[std::string(DataAsset::kTag)] = ReadData;
    readers[std::string(SceneAsset::kTag)] = ReadScene;
    readers[std::string(AssetBundleManifest::kTag)] = ReadManifest;
    // DecodeMesh is not given the name; AssetTypes::Read fills it in afterwards if the mesh has
    // none.
    readers[std::string(Mesh::kTag)] = [](const AssetSource& src, std::string& error) -> std::shared_ptr<Asset> {
      return DecodeMesh(src.payload, error);
    };
    readers[std::string(AnimatorController::kTag)] = [](const AssetSource& src, std::string& error) -> std::shared_ptr<Asset> {
      return AnimatorController::FromJson(std::string(src.name), src.payload, error);
    };
    readers[std::string(Font::kTag)] = [](const AssetSource& src, std::string& error) -> std::shared_ptr<Asset> {
      return Font::FromJson(std::string(src.name), src.payload, error);
    };
    readers[std::string(ObjectTemplate::kTag)] = [](const AssetSource& src, std::string& error) -> std::shared_ptr<Asset> {
      return ObjectTemplate::FromJson(std::string(src.name), src.payload, error);
    };
  }
};

// Built on first use, so registrations made during static initialisation elsewhere already find
// the table.
Registry& Readers() {
  static Registry r;
  return r;
}

}  // namespace

// A tag that is already present gets the new reader, built-in ones included. No lock is taken, so
// it must not overlap with lookups on another thread.
void AssetTypes::Register(std::string tag, Reader reader) { Readers().readers[std::move(tag)] = std::move(reader); }

bool AssetTypes::IsKnown(std::string_view tag) { return Readers().readers.find(tag) != Readers().readers.end(); }

// Null with `error` for an unknown tag or a reader that throws; a null from the reader itself is
// passed on with whatever `error` it set.
std::shared_ptr<Asset> AssetTypes::Read(std::string_view tag, const AssetSource& source, std::string& error) {
  auto& r = Readers().readers;
  auto it = r.find(tag);
  if (it == r.end()) {
    error = "unknown asset type '" + std::string(tag) + "'";
    return nullptr;
  }
  std::shared_ptr<Asset> asset;
  try {
    asset = it->second(source, error);
  } catch (const std::exception& e) {
    error = e.what();
    return nullptr;
  }
  // Only fills a gap: a name the reader has set is left alone.
  if (asset && asset->Name().empty()) asset->SetName(std::string(source.name));
  return asset;
}

}  // namespace engine
