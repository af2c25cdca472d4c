#pragma once
// Assets: named, typed data that bundles and the built-in resources hand out. Every asset has
// an exact type (its C++ class) and the type tag that bundle indexes write for it. Holders
// share an asset through std::shared_ptr; Destroy (or the destruction of the last holder) makes
// every Ref to it read null, while holders keep readable memory.
//
// Types: TextAsset (text and bytes), Texture2D, Sprite, AudioClip, Shader, Material, DataAsset (a JSON
// record of a named data type), SceneAsset (object trees), AssetBundleManifest and, in
// engine/ObjectTemplate.h, ObjectTemplate, in engine/Mesh.h, Mesh, in engine/Font.h, Font, and in
// engine/Animation.h, AnimatorController. Each is read from one payload: the raw bytes for a text asset, a binary
// form for a mesh, JSON for every other type. More types can be added with AssetTypes::Register.
// RenderTexture is made at run time only (no reader).

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/Json.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Asset : public EngineObject {
 public:
  Asset() = default;
  Asset(const Asset& other) = default;
  ~Asset() override;

  // The tag that bundle indexes write for this type ("TextAsset", "Texture2D", ...).
  virtual std::string_view TypeTag() const = 0;
  // A new asset with the same content and name (its own id and life).
  virtual std::shared_ptr<Asset> Clone() const = 0;
  // Ends the asset's life: handles read null from now on. Idempotent.
  void Destroy() { MarkDestroyed(); }
};

// True when the asset's exact class is T (not a class derived from it).
template <class T>
bool IsExactly(const Asset& a) {
  return typeid(a) == typeid(T);
}

template <class Derived>
class AssetOf : public Asset {
 public:
  std::string_view TypeTag() const override { return Derived::kTag; }
  std::shared_ptr<Asset> Clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

class TextAsset final : public AssetOf<TextAsset> {
 public:
  static constexpr std::string_view kTag = "TextAsset";
  TextAsset() = default;
  TextAsset(std::string name, std::string bytes) : m_bytes(std::move(bytes)) { SetName(std::move(name)); }
  // The content as text (the bytes unchanged) and as bytes.
  const std::string& text() const { return m_bytes; }
  const std::string& bytes() const { return m_bytes; }

 private:
  std::string m_bytes;
};

class Texture2D final : public AssetOf<Texture2D> {
 public:
  static constexpr std::string_view kTag = "Texture2D";
  int32_t width = 0;
  int32_t height = 0;
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("width", &Texture2D::width), JsonField("height", &Texture2D::height));
  }
};

// A sprite's pixel rectangle in its texture and its border (pixels in from each edge).
struct SpriteRect {
  float x = 0, y = 0, width = 0, height = 0;
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("x", &SpriteRect::x), JsonField("y", &SpriteRect::y),
                           JsonField("width", &SpriteRect::width), JsonField("height", &SpriteRect::height));
  }
};

struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("left", &SpriteBorder::left), JsonField("bottom", &SpriteBorder::bottom),
                           JsonField("right", &SpriteBorder::right), JsonField("top", &SpriteBorder::top));
  }
};

// A cut of a texture. UVs are (xMin, yMin, xMax, yMax): the outer ones bound the pixel
// rectangle, the inner ones the part inside the border, both over the texture's size (the
// rectangle's own size when the texture's is not given, so the outer UVs are then 0..1).
class Sprite final : public AssetOf<Sprite> {
 public:
  static constexpr std::string_view kTag = "Sprite";
  float width = 0;
  float height = 0;
  std::string texture;  // the name of the texture it cuts from, may be empty
  SpriteRect rect;      // an empty one stands for (0, 0, width, height)
  SpriteBorder border;
  float pixelsPerUnit = 100;
  std::string alphaTexture;  // a separate alpha texture's name, empty for none
  int32_t textureWidth = 0, textureHeight = 0;

  SpriteRect PixelRect() const {
    if (rect.width > 0 || rect.height > 0) return rect;
    return {0, 0, width, height};
  }
  bool HasBorder() const { return border.left > 0 || border.bottom > 0 || border.right > 0 || border.top > 0; }
  Vec4 OuterUV() const;
  Vec4 InnerUV() const;

  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("width", &Sprite::width), JsonField("height", &Sprite::height),
                           JsonField("texture", &Sprite::texture), JsonField("rect", &Sprite::rect),
                           JsonField("border", &Sprite::border), JsonField("pixelsPerUnit", &Sprite::pixelsPerUnit),
                           JsonField("alphaTexture", &Sprite::alphaTexture),
                           JsonField("textureWidth", &Sprite::textureWidth),
                           JsonField("textureHeight", &Sprite::textureHeight));
  }
};

class AudioClip final : public AssetOf<AudioClip> {
 public:
  static constexpr std::string_view kTag = "AudioClip";
  float length = 0;  // seconds
  int32_t channels = 2;
  int32_t frequency = 44100;
  static constexpr auto JsonFields() {
    return std::make_tuple(JsonField("length", &AudioClip::length), JsonField("channels", &AudioClip::channels),
                           JsonField("frequency", &AudioClip::frequency));
  }
};

// How a texture is sampled between texels, and beyond its edges.
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2 };

// A texture that cameras render into (made at run time; nothing is drawn headless). Its
// settings are kept as set; its surface exists between Create (or the first render into it) and
// Release. Destroy ends the texture itself: Refs to it read null from then on.
class RenderTexture final : public AssetOf<RenderTexture> {
 public:
  static constexpr std::string_view kTag = "RenderTexture";
  enum class Format { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7 };
  RenderTexture() = default;
  RenderTexture(int32_t w, int32_t h, int32_t depthBits, Format f = Format::Default)
      : width(w), height(h), depth(depthBits), format(f) {}
  int32_t width = 256;
  int32_t height = 256;
  int32_t depth = 24;  // depth-buffer bits: 0, 16 or 24
  Format format = Format::Default;
  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  int32_t antiAliasing = 1;  // samples per pixel: 1, 2, 4 or 8

  // Makes the (simulated) surface; true when it exists afterwards (false once destroyed).
  bool Create() {
    if (IsDestroyed()) return false;
    m_created = true;
    return true;
  }
  // Frees the surface; the settings stay and Create makes it again.
  void Release() { m_created = false; }
  bool IsCreated() const { return m_created && !IsDestroyed(); }

 private:
  bool m_created = false;
};

// A shader, known by name: registered by name, or a "Shader" asset of the built-in resources
// (JSON {"type": "Shader", "tags": {"RenderType": "Opaque"}, "properties": ["_MainTex"]}, all
// optional; its name is its path there). Headless it draws nothing; it keeps its tags and the
// names of its properties.
class Shader final : public AssetOf<Shader> {
 public:
  static constexpr std::string_view kTag = "Shader";
  Shader() = default;
  explicit Shader(std::string shaderName) { SetName(std::move(shaderName)); }
  const std::string& name() const { return Name(); }

  std::map<std::string, std::string> tags;  // tag -> value ("RenderType" -> "Opaque")
  std::vector<std::string> properties;

  bool HasProperty(std::string_view property) const;
  // The shader of that name: one registered by name, else the built-in resource at that path;
  // null (nothing made) when neither knows it.
  static std::shared_ptr<Shader> Find(std::string_view name);
  // Makes a shader known by name; idempotent.
  static void Register(std::string name);
  // Forgets every shader registered by name (tests).
  static void Reset();
};

// Named shader properties: floats, colours, vectors and textures (by name, each with an
// offset and a scale). A property never set reads as 0, clear black, the zero vector, no
// texture, offset (0, 0) and scale (1, 1). A bundle's material names its shader ("shader") and
// may carry "floats", "colors" and "vectors" ([4 numbers] each) and "textures" (names); one
// without a shader or with a non-finite number is refused.
class Material final : public AssetOf<Material> {
 public:
  static constexpr std::string_view kTag = "Material";
  std::string shader;
  std::map<std::string, float> floats;
  std::map<std::string, std::string> textures;  // property -> texture name
  std::map<std::string, Color> colors;
  std::map<std::string, Vec4> vectors;
  std::map<std::string, Vec2> textureOffsets;
  std::map<std::string, Vec2> textureScales;

  bool HasProperty(const std::string& name) const {
    return floats.count(name) || textures.count(name) || colors.count(name) || vectors.count(name);
  }
  float GetFloat(const std::string& name) const {
    auto it = floats.find(name);
    return it == floats.end() ? 0.0f : it->second;
  }
  void SetFloat(const std::string& name, float v) { floats[name] = v; }
  Color GetColor(const std::string& name) const {
    auto it = colors.find(name);
    return it == colors.end() ? Color{0, 0, 0, 0} : it->second;
  }
  void SetColor(const std::string& name, Color c) { colors[name] = c; }
  Vec4 GetVector(const std::string& name) const {
    auto it = vectors.find(name);
    return it == vectors.end() ? Vec4{} : it->second;
  }
  void SetVector(const std::string& name, Vec4 v) { vectors[name] = v; }
  // The texture's name; empty for none.
  std::string GetTexture(const std::string& name) const {
    auto it = textures.find(name);
    return it == textures.end() ? std::string() : it->second;
  }
  void SetTexture(const std::string& name, std::string texture) { textures[name] = std::move(texture); }
  Vec2 GetTextureOffset(const std::string& name) const {
    auto it = textureOffsets.find(name);
    return it == textureOffsets.end() ? Vec2{0, 0} : it->second;
  }
  void SetTextureOffset(const std::string& name, Vec2 offset) { textureOffsets[name] = offset; }
  Vec2 GetTextureScale(const std::string& name) const {
    auto it = textureScales.find(name);
    return it == textureScales.end() ? Vec2{1, 1} : it->second;
  }
  void SetTextureScale(const std::string& name, Vec2 scale) { textureScales[name] = scale; }
};

// A record of a named data type, kept as JSON for its reader.
class DataAsset final : public AssetOf<DataAsset> {
 public:
  static constexpr std::string_view kTag = "Data";
  std::string dataType;
  JsonValue data;
};

struct TemplateNode;

// A scene kept in a bundle: its root object trees.
class SceneAsset final : public AssetOf<SceneAsset> {
 public:
  static constexpr std::string_view kTag = "Scene";
  std::vector<std::shared_ptr<const TemplateNode>> roots;
};

// The bundle list and the dependencies between bundles.
class AssetBundleManifest final : public AssetOf<AssetBundleManifest> {
 public:
  static constexpr std::string_view kTag = "Manifest";
  AssetBundleManifest() = default;
  // `direct`: each bundle's direct dependencies, in their listed order.
  AssetBundleManifest(std::vector<std::string> bundles, std::map<std::string, std::vector<std::string>> direct);

  const std::vector<std::string>& GetAllAssetBundles() const { return m_bundles; }
  // The direct dependencies of a bundle (none for an unknown one).
  std::vector<std::string> GetDirectDependencies(const std::string& bundle) const;
  // Every bundle the bundle depends on, directly or not, each once, deepest first: a depth-first
  // walk of the direct lists in their order that lists a bundle after its own dependencies.
  // The bundle itself is never listed (cycles are cut).
  const std::vector<std::string>& GetAllDependencies(const std::string& bundle) const;

 private:
  std::vector<std::string> m_bundles;
  std::map<std::string, std::vector<std::string>> m_direct;
  mutable std::unordered_map<std::string, std::vector<std::string>> m_all;  // computed once
};

// What a type's reader gets: the asset's name and its payload.
struct AssetSource {
  std::string_view name;
  std::string_view payload;
};

// Readers of assets by type tag.
class AssetTypes {
 public:
  using Reader = std::function<std::shared_ptr<Asset>(const AssetSource&, std::string& error)>;
  // Adds or replaces the reader of a type tag.
  static void Register(std::string tag, Reader reader);
  static bool IsKnown(std::string_view tag);
  // A new asset named after the source, or null with `error`.
  static std::shared_ptr<Asset> Read(std::string_view tag, const AssetSource& source, std::string& error);
};

// Limits of the JSON payloads.
inline constexpr size_t kMaxAssetJsonDepth = 64;

}  // namespace engine
