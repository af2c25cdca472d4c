/*
 * Builds in memory the bundles and scripts a window test runs on. Small helpers compose JSON
 * template trees, PackedAsset::Template wraps each tree as an asset, and Make puts assets under a
 * bundle name; WithUIRoots joins a test's own bundles with the root ones. These builders return
 * fresh values and share no state. UsePanelScripts differs: it writes the static key and bundle
 * opener of XLuaManager, so it belongs before the first use of the script host.
 */
#include "tests/support/UIPanels.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>
#include <utility>

#include "frame/XLuaManager.h"
#include "tests/frame/XLuaTest.h"

namespace yarv::testing {

namespace {
engine::PackedBundle Make(std::string name, std::vector<engine::PackedAsset> assets) {
  engine::PackedBundle b;
  b.name = std::move(name);
  b.assets = std::move(assets);
  return b;
}

// A node with a rectangle, the given components after it, and children (as a vector: a
// one-element brace list into a JsonValue is the element under some compilers).
engine::JsonValue Node(const std::string& name, std::vector<engine::JsonValue> components = {},
                       std::vector<engine::JsonValue> children = {}) {
  // The rectangle goes in first, so component 0 of a node is its RectTransform and the caller's
  // components follow in their order: Node("Count", {TextC()}) holds the rectangle, then the text.
  engine::JsonValue comps = engine::JsonValue::array();
  comps.push_back({{"type", "engine.RectTransform"}, {"fields", {{"sizeDelta", {100, 100}}}}});
  for (auto& c : components) comps.push_back(std::move(c));
  engine::JsonValue n = {{"name", name}, {"components", comps}};
  if (!children.empty()) n["children"] = std::move(children);
  return n;
}
engine::JsonValue ImageC() { return {{"type", "engine.Image"}}; }
engine::JsonValue TextC() { return {{"type", "engine.Text"}, {"fields", {{"fontSize", 16}}}}; }

engine::JsonValue Rect() { return {{"type", "engine.RectTransform"}, {"fields", {{"sizeDelta", {1334, 750}}}}}; }
}  // namespace

std::vector<engine::PackedBundle> UIRootBundles() {
  // "UIBGEffect" goes through PanelTemplate, so unlike its siblings "Bg" and "UIEffectPool", which
  // have only a name, it carries a canvas, a ray caster and a UIBase.
  engine::JsonValue root = {
      {"name", "UIRoot"},
      {"components",
       {Rect(),
        {{"type", "engine.Canvas"}},
        {{"type", "engine.CanvasScaler"},
         {"fields", {{"uiScaleMode", 1}, {"referenceResolution", {1334, 750}}, {"matchWidthOrHeight", 1}}}}}},
      {"children",
       {{{"name", "Bg"}},
        PanelTemplate("UIBGEffect", {{"isFullScreenUI", false}}, {{{"name", "bg"}, {"children", {{{"name", "effect"}}}}}}),
        {{"name", "UIEffectPool"}}}}};
  engine::JsonValue model = {{"name", "UIModelRoot"}, {"components", {Rect(), {{"type", "engine.Canvas"}}}}};
  engine::JsonValue three = {{"name", "UI3dRoot"},
                             {"components", {Rect()}},
                             {"children", {{{"name", "UI3DCamera"}, {"components", {{{"type", "Camera"}}}}}}}};
  engine::PackedAsset font{"Roboto", "Font", R"({"size": 16, "lineHeight": 20, "defaultAdvance": 8})"};
  return {Make("ui/uiroot", {engine::PackedAsset::Template("UIRoot", root)}),
          Make("ui/uimodelroot", {engine::PackedAsset::Template("UIModelRoot", model)}),
          Make("ui/ui3droot", {engine::PackedAsset::Template("UI3dRoot", three)}), Make("base", {font})};
}

engine::JsonValue CommonRewardItemTemplate(bool withCardBlock) {
  std::vector<engine::JsonValue> children = {
      Node("Quality", {ImageC()}, {Node("Mask", {}, {Node("Icon", {ImageC()})})}),
      Node("SubIcon", {ImageC()}),
      Node("Count", {TextC()}),
      Node("Effect"),
      Node("First", {ImageC()}),
      Node("ssr", {ImageC()})};
  // The card nodes are appended last, so the six nodes above keep their positions with and without
  // them. "ssr" then occurs twice, below the cell and below "card", so a lookup needs the path and
  // not just the name.
  if (withCardBlock) {
    children.push_back(Node("heroQuadi", {ImageC()}));
    children.push_back(Node("card", {}, {Node("ssr", {ImageC()}), Node("quality0", {ImageC()}),
                                         Node("subType", {ImageC()}), Node("lv", {}, {Node("item", {ImageC()})})}));
  }
  return Node("CommonRewardItem", {{{"type", "NewCommonRewardItem"}}}, std::move(children));
}

engine::PackedBundle CommonRewardItemBundle(bool withCardBlock) {
  return Make("ui/commonrewarditem",
              {engine::PackedAsset::Template("CommonRewardItem", CommonRewardItemTemplate(withCardBlock))});
}

engine::PackedBundle RewardTipsBundle() {
  std::vector<engine::JsonValue> item = {Node("Reward"), Node("Name", {TextC()}), Node("Num", {TextC()}),
                                         Node("X", {TextC()})};
  // Filled by push_back because a brace list of one element could turn into the element itself, as
  // noted at Node.
  engine::JsonValue children = engine::JsonValue::array();
  children.push_back(Node("Item", {}, std::move(item)));
  return Make("ui/rewardtips", {engine::PackedAsset::Template(
                                   "RewardTips", PanelTemplate("RewardTips", {{"isFullScreenUI", false}, {"needAlwaysInMemery", true}}, children))});
}

engine::JsonValue PanelTemplate(const std::string& name, const engine::JsonValue& fields,
                                const engine::JsonValue& children, const std::string& type) {
  engine::JsonValue panel = {{"type", type}};
  if (!fields.empty()) panel["fields"] = fields;
  engine::JsonValue t = {
      {"name", name},
      {"components",
       {{{"type", "engine.RectTransform"}}, {{"type", "engine.Canvas"}}, {{"type", "engine.GraphicRaycaster"}}, panel}}};
  if (!children.empty()) t["children"] = children;
  return t;
}

engine::PackedBundle PanelBundle(const std::string& name, const engine::JsonValue& fields, const std::string& type) {
  std::string lower = name;
  // The lambda takes an unsigned char since std::tolower is undefined for negative values, which a
  // plain char can hold. Just the bundle name is lowered: "RewardTips" gives bundle
  // "ui/rewardtips" with a template still named "RewardTips".
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return Make("ui/" + lower, {engine::PackedAsset::Template(name, PanelTemplate(name, fields, engine::JsonValue::array(), type))});
}

std::vector<engine::PackedBundle> WithUIRoots(std::vector<engine::PackedBundle> bundles) {
  for (auto& b : UIRootBundles()) bundles.push_back(std::move(b));
  return bundles;
}

void UsePanelScripts(const std::vector<std::pair<std::string, std::string>>& scripts) {
  IXLuaScriptBundle::TextAssets assets;
  for (const auto& [name, text] : scripts) assets.emplace_back(name, Signed(text));
  const std::pair<const char*, const char*> defaults[] = {
      {"LuaInit", "function Init() end GuideMgr = {Trigger = function() end, Update = function() end, "
       "ReciveData = function() end, OnLogout = function() end}"},
      {"luasettings_clickSoundConfig", "return {}"}, {"luasettings_maps", "return {}"}};
  for (const auto& [name, text] : defaults) {
    // A plain copy, because a lambda could not capture a structured binding before C++20. A
    // default is added only if no given script has its name, so a test that passes its own
    // "LuaInit" replaces the whole default text, GuideMgr included.
    const std::string_view wanted = name;
    if (std::none_of(scripts.begin(), scripts.end(), [&](const auto& s) { return s.first == wanted; }))
      assets.emplace_back(name, Signed(text));
  }
  XLuaManager::PUBLIC_KEY = TestPublicKey();
  // Captures the assets by value, since the opener outlives this call. The requested bundle name
  // is ignored: each call makes a new bundle with the same scripts.
  XLuaManager::BundleOpener = [assets](const std::string&) -> std::unique_ptr<IXLuaScriptBundle> {
    return std::make_unique<XLuaMemoryBundle>(assets);
  };
}

}  // namespace yarv::testing
