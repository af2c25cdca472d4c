/*
 * Packs asset bundles, opens them again and checks what they serve, what they refuse and what
 * survives an unload. Well-formed bundles go through the packer into the test engine's streaming
 * assets folder, while malformed archives are written directly with the zip library, because the
 * packer turns bad input away. The fixture resets the read timing and the built-in resources
 * around each test. Tests that count reads or compare parsed trees also clear the kept files or
 * parsed templates themselves, since those outlive a bundle. Refusals are checked through the
 * returned error text, the error log or both.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <ctime>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/AssetBundle.h"
#include "engine/AssetPacker.h"
#include "engine/Engine.h"
#include "engine/Font.h"
#include "engine/ObjectTemplate.h"
#include "engine/ParsedTemplates.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class BundleStoreTest : public yarv::testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    BundleReadTiming::Reset();
    Resources::Reset();
  }
  void TearDown() override {
    // The static state is cleared before the base class takes down its own set-up, so a frame
    // count set for a path or a loaded resource does not carry over into the next test.
    BundleReadTiming::Reset();
    Resources::Reset();
    ClientTest::TearDown();
  }
  // Only joins the path and creates nothing, so it also serves for names that are meant not to
  // exist.
  std::string Streaming(const std::string& name) { return Paths::Combine(E().App().streamingAssetsPath, name); }
  // The bundle's name doubles as its relative path, so "ui/mixed" lands in a "ui" subfolder and a
  // second bundle of the same name replaces the first. A failed write is recorded with EXPECT
  // rather than ASSERT, because ASSERT cannot be used in a function that returns a value; the path
  // comes back either way.
  std::string Write(const PackedBundle& b) {
    std::string error;
    const std::string path = Streaming(b.name);
    EXPECT_TRUE(AssetPacker::WriteBundle(b, path, error)) << error;
    return path;
  }
  static std::string ReadFile(const std::string& path) {
    std::string bytes, error;
    EXPECT_TRUE(Paths::ReadAllBytes(path, bytes, error)) << error;
    return bytes;
  }
  // Returns void because ASSERT_TRUE leaves the function with a plain return. A failure therefore
  // ends this helper but not the test that called it.
  static void WriteFile(const std::string& path, const std::string& bytes) {
    std::string error;
    ASSERT_TRUE(Paths::WriteAllBytesAtomic(path, bytes, error)) << error;
  }
  // A ZIP file with exactly these entries (duplicates allowed), as bytes.
  std::string RawZip(const std::vector<std::pair<std::string, std::string>>& entries) {
    // The zip library writes to a file, so one scratch file is used and removed before returning.
    // Each call starts from nothing, and several calls can stand in one initializer list.
    const std::string path = Streaming("raw.zip");
    std::string error;
    // A test may build a raw archive before any bundle was written, and opening the zip file does
    // not create its parent folder.
    EXPECT_TRUE(Paths::CreateDirectories(E().App().streamingAssetsPath, error)) << error;
    zipFile zf = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    EXPECT_TRUE(zf);
    for (const auto& [name, bytes] : entries) {
      zip_fileinfo info{};
      EXPECT_EQ(zipOpenNewFileInZip64(zf, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0), ZIP_OK);
      // An empty entry is still opened and closed, so it exists in the archive with a size of
      // zero.
      if (!bytes.empty()) zipWriteInFileInZip(zf, bytes.data(), static_cast<unsigned>(bytes.size()));
      zipCloseFileInZip(zf);
    }
    // Closing writes the archive's central directory, so the bytes can be read back only after
    // this.
    zipClose(zf, nullptr);
    std::string out = ReadFile(path);
    fs::remove(path);
    return out;
  }
  // The file's times a minute back, as a file downloaded before the run (distinct each call).
  static void Settle(const std::string& path) {
    // Element 0 is the access time and element 1 the modification time. Both become the present
    // moment less 60 seconds, with the nanoseconds kept, which is what makes two calls give
    // different times.
    timespec times[2];
    clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 60;
    times[1] = times[0];
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  // A substring match over the whole list: it tells that such an error is among those logged, not
  // that it is the latest or the only one.
  bool ErrorLogged(const std::string& part) {
    auto errors = Errors();
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(part) != std::string::npos; });
  }

  // Seven assets of seven types, in an order the tests depend on. The texture "icon" stands before
  // the sprite "icon", so an untyped load by that name gives the texture. The expected counts of
  // seven in other tests come from this list.
  PackedBundle Mixed() {
    PackedBundle b;
    b.name = "ui/mixed";
    b.assets = {PackedAsset::Text("Hello", "hi there"),
                PackedAsset::Texture("icon", 32, 16),
                PackedAsset::SpriteOf("icon", 8, 8, "icon"),
                PackedAsset::Audio("Click", 0.25f),
                PackedAsset::MaterialOf("Glow", "FX/Glow", JsonValue{{"_Alpha", 0.5}}),
                PackedAsset::Data("cfg", "Preloadcfg", JsonValue{{"m_cfgname", "a"}}),
                PackedAsset::Template("Panel", JsonValue{{"name", "Panel"}, {"children", {{{"name", "Child"}}}}})};
    return b;
  }
};

TEST_F(BundleStoreTest, ParsedTemplatesAndScenesOutliveTheirBundlesUnloadButNeverAReplacedBundle) {
  // Starts with nothing kept, so texts parsed by other tests neither match nor use up the size
  // bound checked at the end.
  ForgetParsedTemplates();
  // The child's name is the sole difference between two versions of this bundle; the bundle name,
  // asset names and path stay the same. A tree looked up by name or path alone would therefore
  // come back stale.
  const auto panel = [](const char* child) {
    PackedBundle b;
    b.name = "ui/kept";
    b.assets = {PackedAsset::Template("Panel", JsonValue{{"name", "Panel"}, {"children", {{{"name", child}}}}}),
                PackedAsset::Scene("Level", JsonValue::array({JsonValue{{"name", child}}}))};
    return b;
  };
  const std::string path = Write(panel("Child"));
  auto first = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(first);
  auto before = first->LoadAsset<ObjectTemplate>("Panel");
  ASSERT_TRUE(before);
  // Holding the old tree keeps its address occupied, so a later inequality of pointers really
  // means another tree and not a reused address.
  const std::shared_ptr<const TemplateNode> tree = before->RootPtr();
  auto level = first->LoadAsset<SceneAsset>("Level");
  ASSERT_TRUE(level);
  ASSERT_EQ(level->roots.size(), 1u);
  const std::shared_ptr<const TemplateNode> levelRoot = level->roots[0];
  // Destroys the asset object, yet "before" still points at it and "tree" still holds the parsed
  // nodes.
  first->Unload(true);
  EXPECT_TRUE(before->IsDestroyed());

  // The same bundle loaded again: a new asset on the tree parsed before.
  auto again = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(again);
  auto after = again->LoadAsset<ObjectTemplate>("Panel");
  ASSERT_TRUE(after);
  EXPECT_NE(after, before);
  EXPECT_EQ(after->RootPtr(), tree);
  auto levelAgain = again->LoadAsset<SceneAsset>("Level");
  ASSERT_TRUE(levelAgain);
  EXPECT_NE(levelAgain, level);
  // Comparing vectors of shared pointers compares addresses, so this asks for the very same root
  // node and not merely an equal one.
  EXPECT_EQ(levelAgain->roots, std::vector<std::shared_ptr<const TemplateNode>>{levelRoot});
  again->Unload(true);

  // The bundle replaced (an update) under the same name and path: its own text, parsed anew.
  Write(panel("Renamed"));
  auto updated = AssetBundle::LoadFromFile(path);
  ASSERT_TRUE(updated);
  auto fresh = updated->LoadAsset<ObjectTemplate>("Panel");
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh->RootPtr(), tree);
  ASSERT_EQ(fresh->Root().children.size(), 1u);
  EXPECT_EQ(fresh->Root().children[0].name, "Renamed");
  auto freshLevel = updated->LoadAsset<SceneAsset>("Level");
  ASSERT_TRUE(freshLevel && freshLevel->roots.size() == 1u);
  EXPECT_NE(freshLevel->roots[0], levelRoot);
  EXPECT_EQ(freshLevel->roots[0]->name, "Renamed");
  updated->Unload(true);

  // Bounded by the texts' size: a text read after fills the bound pushes the oldest out.
  std::string error;
  // Each text is a little over 200 KiB: 200 * 1024 = 204800 fill characters plus the JSON around
  // them. The expectations below need room for one such text but not for two.
  const auto text = [](char fill) {
    return R"({"name": "Big", "tag": ")" + std::string(200 * 1024, fill) + R"("})";
  };
  auto a = ObjectTemplate::FromJson("Big", text('a'), error);
  auto b = ObjectTemplate::FromJson("Big", text('b'), error);
  ASSERT_TRUE(a && b) << error;
  // The order of these two checks matters. Text b was read last and is still kept, so it is asked
  // for first; asking for a parses it anew and would push b out. Both a and b stay alive, so their
  // trees cannot share an address with a new one.
  EXPECT_EQ(ObjectTemplate::FromJson("Big", text('b'), error)->RootPtr(), b->RootPtr());
  EXPECT_NE(ObjectTemplate::FromJson("Big", text('a'), error)->RootPtr(), a->RootPtr());
  ForgetParsedTemplates();
}

TEST_F(BundleStoreTest, AFileOpenedAgainIsReadAgainOnlyWhenItChanged) {
  // Forgets files kept by earlier tests, so the first opening below has to read.
  AssetBundle::ForgetKeptFiles();
  // The texts used are "first", "again" and "forth", five letters each, so the payload keeps its
  // length from one version to the next.
  const auto bundle = [](const std::string& text) {
    PackedBundle b;
    b.name = "ui/reopened";
    b.assets = {PackedAsset::Text("Hello", text)};
    return b;
  };
  const std::string path = Write(bundle("first"));
  const auto settle = [&] { Settle(path); };
  // The text the bundle serves (or why not), and whether the file was read.
  const auto open = [&]() -> std::pair<std::string, bool> {
    // The counter is sampled before the opening and compared after it, so only whether it moved is
    // reported, not by how much. A refused opening reports this too.
    const size_t reads = AssetBundle::FileReads();
    auto b = AssetBundle::LoadFromFile(path);
    auto text = b ? b->LoadAsset<TextAsset>("Hello") : nullptr;
    const std::string served = !b ? "<refused>" : text ? text->text() : "<no asset>";
    // Unloading with the assets each time makes sure that an opening without a read is served from
    // what is kept apart from the bundle, not from one still open.
    if (b) b->Unload(true);
    return {served, AssetBundle::FileReads() != reads};
  };
  using Opened = std::pair<std::string, bool>;

  // Written just now: read at every opening, its time not yet telling a same-size rewrite apart.
  EXPECT_EQ(open(), Opened("first", true));
  EXPECT_EQ(open(), Opened("first", true));
  settle();
  // Settling has changed the file's time, so one more read is expected here. The opening after it
  // finds the file as it was and old enough to be told apart from a rewrite.
  EXPECT_EQ(open(), Opened("first", true));
  EXPECT_EQ(open(), Opened("first", false)) << "unchanged: kept across the unload";

  // Replaced by another file of the same size, then rewritten in place: read anew each time.
  Write(bundle("again"));
  settle();
  EXPECT_EQ(open(), Opened("again", true));
  EXPECT_EQ(open(), Opened("again", false));
  PackedBundle forth = bundle("forth");
  // Packed under another name so that Write does not touch the path under test; its bytes are then
  // copied over that path.
  forth.name = "ui/elsewhere";
  const std::string forthBytes = ReadFile(Write(forth));
  // Truncating rewrites the existing file in place, the other way a file can change besides being
  // replaced. The temporary stream closes at the end of the statement, so every byte is written
  // before settle() sets the time; a later flush would move the time again.
  std::ofstream(path, std::ios::binary | std::ios::trunc) << forthBytes;
  settle();
  EXPECT_EQ(open(), Opened("forth", true));

  // Broken in place, then removed: refused, never served from what was kept.
  const std::string bytes = ReadFile(path);
  // Confirms that this version is kept right before the file is broken, so the refusal below shows
  // that the kept copy was passed over.
  EXPECT_EQ(open(), Opened("forth", false));
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes.substr(0, bytes.size() / 2);
  settle();
  EXPECT_EQ(open(), Opened("<refused>", true));
  WriteFile(path, bytes);
  settle();
  // The whole bytes are back under a new time: an earlier refusal must not stick to the path.
  EXPECT_EQ(open(), Opened("forth", true));
  fs::remove(path);
  // The attempt on a missing file counts as a read as well, hence true beside the refusal.
  EXPECT_EQ(open(), Opened("<refused>", true));
  AssetBundle::ForgetKeptFiles();
}

TEST_F(BundleStoreTest, AnAssetOfAKeptFileLoadsAgainAsACopyOfWhatWasRead) {
  AssetBundle::ForgetKeptFiles();
  const std::string path = Write(Mixed());
  // Without an older time the file would be read at each opening, and the expectation of zero
  // entry reads below could not hold.
  Settle(path);
  // The sprite and the text of one opening and the entries read for them; the bundle is then
  // unloaded with its assets.
  struct Opened {
    // These shared pointers outlast the unload, so the caller can still look at objects that have
    // been destroyed.
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<TextAsset> text;
    size_t reads;
    bool live;  // the sprite, before the unload
  };
  const auto open = [&](const std::function<void(Sprite&)>& change = nullptr) {
    const size_t before = AssetBundle::EntryReads();
    auto b = AssetBundle::LoadFromFile(path);
    // Members of a braced list are initialised from left to right, so the sprite is loaded before
    // the text. The count is filled in afterwards, because it has to cover both loads.
    Opened o{b ? b->LoadAsset<Sprite>("icon") : nullptr, b ? b->LoadAsset<TextAsset>("Hello") : nullptr, 0, false};
    o.reads = AssetBundle::EntryReads() - before;
    // Has to be sampled before Unload(true), which destroys the sprite.
    o.live = o.sprite && !o.sprite->IsDestroyed();
    if (o.sprite && change) change(*o.sprite);
    if (b) b->Unload(true);
    return o;
  };

  // The first holder sets the width to 999 where the bundle says 8. Reading 8 at the next opening
  // shows that holders do not share the kept object.
  const Opened first = open([](Sprite& s) { s.width = 999; });
  ASSERT_TRUE(first.sprite && first.text);
  // A lower bound of one entry for the sprite and one for the text; what else an opening may read
  // is left open.
  EXPECT_GE(first.reads, 2u);
  EXPECT_TRUE(first.sprite->IsDestroyed());

  // Opened again: nothing read, each asset a live object of its own, as the entry holds it (the
  // first holder's change and its destruction did not reach it).
  const Opened again = open();
  ASSERT_TRUE(again.sprite && again.text);
  EXPECT_EQ(again.reads, 0u);
  // The first sprite is still held here, so its address cannot have been reused for the new one.
  EXPECT_NE(again.sprite.get(), first.sprite.get());
  EXPECT_NE(again.sprite->InstanceId(), first.sprite->InstanceId());
  EXPECT_TRUE(again.live);
  EXPECT_EQ(again.sprite->Name(), "icon");
  EXPECT_EQ(again.sprite->width, 8);
  EXPECT_EQ(again.sprite->texture, "icon");
  EXPECT_EQ(again.text->text(), "hi there");

  // What was kept forgotten: read again.
  AssetBundle::ForgetKeptFiles();
  EXPECT_GE(open().reads, 2u);
  AssetBundle::ForgetKeptFiles();
}

TEST_F(BundleStoreTest, LoadsTypedAssetsByNameIgnoringCaseAndExactType) {
  auto bundle = AssetBundle::LoadFromFile(Write(Mixed()));
  ASSERT_TRUE(bundle);
  EXPECT_EQ(bundle->bundleName(), "ui/mixed");
  // The names come in packing order and are not merged: "icon" appears once for the texture and
  // once for the sprite.
  EXPECT_EQ(bundle->GetAllAssetNames(),
            (std::vector<std::string>{"Hello", "icon", "icon", "Click", "Glow", "cfg", "Panel"}));

  auto text = bundle->LoadAsset<TextAsset>("hello");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text(), "hi there");
  EXPECT_EQ(text->Name(), "Hello");
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("HELLO"), text) << "the same object is handed out again";

  auto tex = bundle->LoadAsset<Texture2D>("icon");
  auto sprite = bundle->LoadAsset<Sprite>("icon");
  ASSERT_TRUE(tex && sprite);
  EXPECT_EQ(tex->width, 32);
  EXPECT_EQ(tex->height, 16);
  EXPECT_EQ(sprite->texture, "icon");
  // The typed pointer is converted to the base type so that both sides of the comparison have the
  // same type.
  EXPECT_EQ(bundle->LoadAsset("icon"), std::shared_ptr<Asset>(tex)) << "any type: the first of that name";

  EXPECT_FLOAT_EQ(bundle->LoadAsset<AudioClip>("Click")->length, 0.25f);
  auto mat = bundle->LoadAsset<Material>("Glow");
  ASSERT_TRUE(mat);
  EXPECT_EQ(mat->shader, "FX/Glow");
  EXPECT_TRUE(mat->HasProperty("_Alpha"));
  EXPECT_FLOAT_EQ(mat->GetFloat("_Alpha"), 0.5f);
  auto data = bundle->LoadAsset<DataAsset>("cfg");
  ASSERT_TRUE(data);
  EXPECT_EQ(data->dataType, "Preloadcfg");
  EXPECT_EQ(data->data["m_cfgname"], "a");
  auto panel = bundle->LoadAsset<ObjectTemplate>("Panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->Root().children.size(), 1u);

  // "Hello" exists, but as a TextAsset, so asking for it as a texture gives null rather than a
  // wrongly typed object.
  EXPECT_FALSE(bundle->LoadAsset<Texture2D>("Hello")) << "the exact type is required";
  EXPECT_FALSE(bundle->LoadAsset<TextAsset>("missing"));
  // Gives every asset of the name in packing order, as the same objects that the typed loads
  // handed out above.
  EXPECT_EQ(bundle->LoadAssetsNamed("ICON"), (std::vector<std::shared_ptr<Asset>>{tex, sprite}));
  EXPECT_EQ(bundle->LoadAssetsNamed("icon", &typeid(Sprite)), (std::vector<std::shared_ptr<Asset>>{sprite}));
  EXPECT_TRUE(bundle->LoadAssetsNamed("missing").empty());
  EXPECT_EQ(bundle->LoadAllAssets(&typeid(Texture2D)).size(), 1u);
  EXPECT_EQ(bundle->LoadAllAssets().size(), 7u);
  EXPECT_FALSE(bundle->mainAsset());
  // The failed lookups above, one of the wrong type and some for a missing name, must not have
  // logged an error.
  EXPECT_TRUE(Errors().empty());
}

TEST_F(BundleStoreTest, FontsLoadAndABrokenOneIsRefusedByName) {
  PackedBundle b;
  b.name = "base";
  b.assets = {{"Roboto", "Font", R"({"size": 16, "lineHeight": 20, "defaultAdvance": 8, "advances": {"W": 14}})"}};
  auto bundle = AssetBundle::LoadFromFile(Write(b));
  ASSERT_TRUE(bundle);
  auto font = bundle->LoadAsset<Font>("Roboto");
  ASSERT_TRUE(font);
  EXPECT_EQ(font->Advance('W'), 14);
  EXPECT_EQ(font->lineHeight, 20);
  std::string error;
  // The font is named by bundle and asset, and the label is expected to get the very object loaded
  // above from "base", which is still open. Alignment 4 and overflow 1 are plain enum numbers,
  // checked below by their names.
  auto tpl = ObjectTemplate::FromJson("Label", R"({"components": [{"type": "engine.Text", "fields": {
      "text": "Hi", "font": {"bundle": "base", "asset": "Roboto"}, "fontSize": 32, "alignment": 4,
      "horizontalOverflow": 1, "resizeTextForBestFit": true}}]})", error);
  ASSERT_TRUE(tpl) << error;
  SceneObject* label = Instantiate(*tpl);
  ASSERT_TRUE(label);
  const Text* text = label->GetComponent<Text>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->font, font);
  EXPECT_EQ(text->fontSize, 32);
  EXPECT_EQ(text->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(text->horizontalOverflow, HorizontalWrapMode::Overflow);
  EXPECT_TRUE(text->resizeTextForBestFit);

  // Built by hand because the packer checks fonts as well. The index is sound, so the bundle
  // opens; the excessive line height is met only when the font itself is loaded.
  const std::string index = R"({"format": 1, "assets": [{"name": "Huge", "type": "Font", "entry": "a/0"}]})";
  auto broken = AssetBundle::LoadFromMemory(
      RawZip({{"index.json", index}, {"a/0", R"({"size": 16, "lineHeight": 1e9, "defaultAdvance": 8})"}}), nullptr,
      "broken");
  ASSERT_TRUE(broken);
  EXPECT_FALSE(broken->LoadAsset<Font>("Huge"));
  EXPECT_TRUE(ErrorLogged("'Huge' (Font)"));
  PackedBundle refused{"fonts", {{"Huge", "Font", R"({"size": -16})"}}, {}, {}};
  EXPECT_FALSE(AssetPacker::WriteBundle(refused, Streaming("fonts"), error)) << "the packer reads it too";
}

TEST_F(BundleStoreTest, MainAssetAndManifestDependencies) {
  PackedBundle withMain;
  withMain.name = "solo";
  // "Main" is placed second, so that picking the first asset as the main one would be noticed.
  withMain.assets = {PackedAsset::Text("a", "1"), PackedAsset::Text("Main", "2")};
  withMain.mainAsset = "Main";
  auto b = AssetBundle::LoadFromFile(Write(withMain));
  ASSERT_TRUE(b && b->mainAsset());
  EXPECT_EQ(b->mainAsset()->Name(), "Main");

  // a -> b, c; b -> d; c -> d; x <-> y form a cycle.
  std::vector<PackedBundle> bundles(6);
  const char* names[] = {"a", "b", "c", "d", "x", "y"};
  for (int i = 0; i < 6; ++i) bundles[i].name = names[i];
  bundles[0].dependencies = {"b", "c"};
  bundles[1].dependencies = {"d"};
  bundles[2].dependencies = {"d"};
  bundles[4].dependencies = {"y"};
  bundles[5].dependencies = {"x"};
  std::string error;
  ASSERT_TRUE(AssetPacker::WriteAll(bundles, E().App().streamingAssetsPath, error)) << error;
  // Besides the six bundles, WriteAll leaves a bundle named "StreamingAssets" that holds the
  // manifest.
  auto mb = AssetBundle::LoadFromFile(Streaming("StreamingAssets"));
  ASSERT_TRUE(mb);
  auto manifest = mb->LoadAsset<AssetBundleManifest>("AssetBundleManifest");
  ASSERT_TRUE(manifest);
  EXPECT_EQ(manifest->GetAllAssetBundles(), (std::vector<std::string>{"a", "b", "c", "d", "x", "y"}));
  // Dependencies come before what needs them: from a the walk enters b, which first yields d and
  // then b itself, and then c, whose d is already listed. That gives d, b, c.
  EXPECT_EQ(manifest->GetAllDependencies("a"), (std::vector<std::string>{"d", "b", "c"}));
  EXPECT_EQ(manifest->GetAllDependencies("d"), std::vector<std::string>{});
  // In the cycle x leads to y and y back to x. The walk must end, and the bundle asked about is
  // left out of its own list.
  EXPECT_EQ(manifest->GetAllDependencies("x"), std::vector<std::string>{"y"});
  EXPECT_EQ(manifest->GetDirectDependencies("a"), (std::vector<std::string>{"b", "c"}));
  EXPECT_TRUE(manifest->GetAllDependencies("unknown").empty());
}

TEST_F(BundleStoreTest, PackerRefusesBadInput) {
  std::string error;
  PackedBundle bad;
  bad.name = "UI/Upper";
  EXPECT_FALSE(AssetPacker::WriteAll({bad}, E().App().streamingAssetsPath, error));
  EXPECT_NE(error.find("canonical"), std::string::npos) << error;
  for (const char* name : {"a-b", "a b", "a.b", "x/Y"}) EXPECT_FALSE(AssetPacker::IsCanonicalBundleName(name)) << name;
  // Dots and dashes are refused in "a.b" and "a-b" but accepted in ".a.b" and "-a", so the rule
  // cannot be reduced to a set of allowed characters.
  for (const char* name : {".a.b", "-a", "ui/a/b", "a_b"}) EXPECT_TRUE(AssetPacker::IsCanonicalBundleName(name)) << name;

  PackedBundle dep;
  dep.name = "a";
  // A dependency has to be among the bundles packed together, and "nowhere" is not.
  dep.dependencies = {"nowhere"};
  EXPECT_FALSE(AssetPacker::WriteAll({dep}, E().App().streamingAssetsPath, error));
  PackedBundle broken;
  broken.name = "b";
  broken.assets = {{"t", "ObjectTemplate", "{not json"}};
  EXPECT_FALSE(AssetPacker::WriteBundle(broken, Streaming("b"), error));
  // A refused bundle must leave no file behind at its path.
  EXPECT_FALSE(Paths::FileExists(Streaming("b")));
  // Lookups ignore case, so two texts named "same" and "SAME" could not be told apart. Equal names
  // with different types, as with "icon" in Mixed(), are accepted.
  broken.assets = {PackedAsset::Text("same", "1"), PackedAsset::Text("SAME", "2")};
  EXPECT_FALSE(AssetPacker::WriteBundle(broken, Streaming("b"), error));
}

TEST_F(BundleStoreTest, SourceFolderPacksDeterministically) {
  const fs::path src = fs::path(E().RootFolder()) / "src";
  auto put = [&](const std::string& rel, const std::string& text) {
    fs::create_directories((src / rel).parent_path());
    std::ofstream(src / rel) << text;
  };
  // A folder holding a bundle.json becomes a bundle named after its path below the source folder,
  // here "ui/panel".
  put("ui/panel/bundle.json", R"({"dependencies": ["common"], "mainAsset": "Panel"})");
  put("ui/panel/Panel.template.json", R"({"name": "Panel"})");
  // The subfolder does not enter the asset's name, and only the last extension is dropped:
  // "sub/x.y.txt" becomes "x.y".
  put("ui/panel/sub/x.y.txt", "xy");
  put("common/bundle.json", "{}");
  put("common/Atlas.asset.json", R"({"type": "Texture2D", "width": 4, "height": 2})");
  put("common/noext", "raw");

  std::vector<PackedBundle> bundles;
  std::string error;
  ASSERT_TRUE(AssetPacker::ReadSourceFolder(src.string(), bundles, error)) << error;
  ASSERT_EQ(bundles.size(), 2u);
  // The "ui/panel" folder was written first, yet "common" comes first: the result is ordered by
  // name, not by creation.
  EXPECT_EQ(bundles[0].name, "common");
  EXPECT_EQ(bundles[1].name, "ui/panel");
  std::vector<std::string> panelAssets;
  for (const auto& a : bundles[1].assets) panelAssets.push_back(a.name + ":" + a.type);
  EXPECT_EQ(panelAssets, (std::vector<std::string>{"Panel:ObjectTemplate", "x.y:TextAsset"}));
  EXPECT_EQ(bundles[1].dependencies, std::vector<std::string>{"common"});
  EXPECT_EQ(bundles[1].mainAsset, "Panel");
  EXPECT_EQ(bundles[0].assets[1].name, "noext");

  const std::string out1 = (fs::path(E().RootFolder()) / "out1").string();
  const std::string out2 = (fs::path(E().RootFolder()) / "out2").string();
  ASSERT_TRUE(AssetPacker::PackFolder(src.string(), out1, error)) << error;
  ASSERT_TRUE(AssetPacker::PackFolder(src.string(), out2, error)) << error;
  // Comparing byte for byte also catches anything that varies between two runs, such as a time
  // stamp stored in the archive.
  for (const char* f : {"common", "ui/panel", "StreamingAssets"})
    EXPECT_EQ(ReadFile(out1 + "/" + f), ReadFile(out2 + "/" + f)) << f;
  auto atlas = AssetBundle::LoadFromFile(out1 + "/common");
  ASSERT_TRUE(atlas);
  EXPECT_EQ(atlas->LoadAsset<Texture2D>("Atlas")->width, 4);

  put("ui/panel/inner/bundle.json", "{}");
  EXPECT_FALSE(AssetPacker::PackFolder(src.string(), out1, error)) << "bundle files cannot nest";
  EXPECT_NE(error.find("lies inside the bundle folder"), std::string::npos) << error;
  // The nested bundle has to go, or the next packing would fail for that reason and never show the
  // broken asset's name.
  fs::remove_all(src / "ui/panel/inner");
  put("bad/bundle.json", "{}");
  put("bad/Broken.asset.json", R"({"type": "Texture2D", "width": "wide"})");
  EXPECT_FALSE(AssetPacker::PackFolder(src.string(), out1, error));
  EXPECT_NE(error.find("Broken"), std::string::npos) << error;
}

TEST_F(BundleStoreTest, BrokenFilesAreRefusedWithAReadableError) {
  const std::string good = ReadFile(Write(Mixed()));
  const std::string index = R"({"format": 1, "name": "f", "mainAsset": null, "assets": [{"name": "t", "type": "TextAsset", "entry": "a/0"}]})";
  struct Case {
    const char* what;
    std::string bytes;
    const char* reason;
  };
  // A ZIP file is found through the directory at its end. Half the file loses that altogether,
  // while ten bytes less leaves enough to be recognised as an archive, hence the two different
  // reasons. The remaining cases are whole archives whose index or entries are wrong.
  std::vector<Case> cases = {
      {"empty", "", "no ZIP archive"},
      {"text", "hello, this is not a bundle", "no ZIP archive"},
      {"truncated", good.substr(0, good.size() / 2), "no ZIP archive"},
      {"tail cut", good.substr(0, good.size() - 10), "its directory is corrupt"},
      {"no index", RawZip({{"a/0", "x"}}), "has no index"},
      {"index not json", RawZip({{"index.json", "{oops"}}), "index is not JSON"},
      {"other format", RawZip({{"index.json", R"({"format": 2, "assets": []})"}}), "unknown format"},
      {"no assets", RawZip({{"index.json", R"({"format": 1})"}}), "no 'assets' list"},
      {"missing entry", RawZip({{"index.json", index}}), "names the missing entry 'a/0'"},
      {"twice", RawZip({{"index.json", index}, {"a/0", "1"}, {"a/0", "2"}}), "appears twice"},
      {"bad main", RawZip({{"index.json", R"({"format": 1, "mainAsset": "zz", "assets": []})"}}), "main asset 'zz'"},
      {"nameless", RawZip({{"index.json", R"({"format": 1, "assets": [{"type": "TextAsset", "entry": "a"}]})"}, {"a", ""}}),
       "has no name"},
  };
  for (auto& c : cases) {
    // Clearing the log per case keeps an earlier message from satisfying the check below.
    ClearLog();
    std::string error;
    // The label is passed as the source name too, and the logged message is expected to repeat it.
    auto b = AssetBundle::LoadFromMemory(c.bytes, &error, c.what);
    EXPECT_FALSE(b) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    EXPECT_TRUE(ErrorLogged(std::string("Cannot open the bundle ") + c.what + ": ")) << c.what;
  }
  // Damaged bytes in the middle: refused at open, or the damaged assets refused at load.
  std::string flipped = good;
  // Changes every seventh byte in the second quarter of the file. XOR with a non-zero value always
  // alters the byte, and the fixed pattern makes each run damage the same places.
  for (size_t i = good.size() / 4; i < good.size() / 2; i += 7) flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
  ClearLog();
  if (auto b = AssetBundle::LoadFromMemory(flipped, nullptr, "flipped")) {
    EXPECT_LT(b->LoadAllAssets().size(), 7u);
  }
  // Holds for both outcomes: a refused opening logs an error, and so does an asset refused at
  // load.
  EXPECT_FALSE(Errors().empty());

  std::string error;
  EXPECT_FALSE(AssetBundle::LoadFromFile(Streaming("nope"), &error));
  EXPECT_NE(error.find("File not found"), std::string::npos) << error;
}

// Indexes and manifests read as JSON reads them, whichever reader takes them: a key given twice
// keeps its last value, unknown members are skipped, and what the direct read declines (a byte
// order mark, a float format) still opens or fails with the generic read's reason.
TEST_F(BundleStoreTest, IndexesAndManifestsReadAsJsonReadsThem) {
  struct IndexCase {
    const char* what;
    std::string index;
    const char* name;     // expected bundle name; null: refused
    const char* reason;   // when refused
  };
  // In "twice" the earlier value of each repeated key would fail or show: format 2 is unknown,
  // "zz" is no asset, the first asset list is empty and type 3 is not a text. Opening as "y" with
  // the one asset "t" thus proves that the last value counts.
  const std::vector<IndexCase> indexes = {
      {"plain", R"({"format": 1, "name": "p", "mainAsset": null, "assets": [{"name": "t", "type": "TextAsset", "entry": "a/0"}]})", "p", ""},
      {"twice", R"({"format": 2, "name": "x", "format": 1, "name": "y", "mainAsset": "zz", "mainAsset": null,
                    "extra": {"deep": [1, 2.5, {"n": null}]}, "assets": [], "assets": [{"name": "u", "name": "t",
                    "type": 3, "type": "TextAsset", "entry": "a/0", "more": true}]})", "y", ""},
      {"bom", "\xEF\xBB\xBF" R"({"format": 1, "name": "b", "assets": [{"name": "t", "type": "TextAsset", "entry": "a/0"}]})", "b", ""},
      {"nameless bundle", R"({"format": 1, "name": "", "assets": []})", "nameless bundle", ""},
      {"float format", R"({"format": 1.0, "assets": []})", nullptr, "unknown format"},
      {"name number", R"({"format": 1, "name": 5, "assets": []})", nullptr, "'name' is not a text"},
      {"second missing", R"({"format": 1, "assets": [{"name": "t", "type": "TextAsset", "entry": "a/0"},
                             {"name": "s", "type": "TextAsset", "entry": "a/1"}]})", nullptr, "index entry 1 names the missing entry 'a/1'"},
      {"trailing", R"({"format": 1, "assets": []} x)", nullptr, "index is not JSON"},
  };
  for (const auto& c : indexes) {
    ClearLog();
    std::string error;
    // Entry a/0 is always present and a/1 never, which is what "second missing" relies on. The
    // label serves as the source name, and the bundle with an empty name is expected to report
    // that label as its own.
    auto b = AssetBundle::LoadFromMemory(RawZip({{"index.json", c.index}, {"a/0", "hello"}}), &error, c.what);
    if (!c.name) {
      EXPECT_FALSE(b) << c.what;
      EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
      continue;
    }
    ASSERT_TRUE(b) << c.what << ": " << error;
    EXPECT_EQ(b->bundleName(), c.name) << c.what;
    EXPECT_FALSE(b->mainAsset()) << c.what;
    // The count constructor gives a list of one "t" for an index with entries and an empty list
    // for one without.
    ASSERT_EQ(b->GetAllAssetNames(), std::vector<std::string>(b->Entries().empty() ? 0 : 1, "t")) << c.what;
    if (!b->Entries().empty()) {
      auto t = b->LoadAsset<TextAsset>("t");
      ASSERT_TRUE(t) << c.what;
      EXPECT_EQ(t->text(), "hello") << c.what;
    }
  }

  struct ManifestCase {
    const char* what;
    std::string payload;
    std::vector<std::string> bundles;
    std::vector<std::string> depsOfA;
    const char* reason;  // non-empty: refused
  };
  // A bundle listed twice is kept once, so a, b, a gives a, b. An empty text is refused in the
  // bundle list but kept in a dependency list, as "twice" shows. Leaving out the dependencies
  // means there are none.
  const std::vector<ManifestCase> manifests = {
      {"plain", R"({"bundles": ["a", "b", "a"], "dependencies": {"a": ["b"]}})", {"a", "b"}, {"b"}, ""},
      {"twice", R"({"bundles": ["z"], "bundles": ["a", "c"], "other": [{}], "dependencies": {"a": ["z"], "a": ["c", ""]}})",
       {"a", "c"}, {"c", ""}, ""},
      {"bom", "\xEF\xBB\xBF" R"({"bundles": ["a"]})", {"a"}, {}, ""},
      {"empty name", R"({"bundles": ["a", ""]})", {}, {}, "should list non-empty texts"},
      {"bad list", R"({"dependencies": {"a": "b"}})", {}, {}, "'dependencies.a' should be an array"},
  };
  for (const auto& c : manifests) {
    std::string error;
    // The payload goes straight to the reader for the manifest type, with no archive around it, so
    // the error text is the reader's own.
    auto asset = AssetTypes::Read(AssetBundleManifest::kTag, AssetSource{"M", c.payload}, error);
    // The cast of a null pointer is null, so a refused read and an asset of another type both end
    // up as a null m.
    auto m = std::dynamic_pointer_cast<AssetBundleManifest>(asset);
    if (*c.reason) {
      EXPECT_FALSE(m) << c.what;
      EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
      continue;
    }
    ASSERT_TRUE(m) << c.what << ": " << error;
    EXPECT_EQ(m->GetAllAssetBundles(), c.bundles) << c.what;
    EXPECT_EQ(m->GetDirectDependencies("a"), c.depsOfA) << c.what;
  }
}

TEST_F(BundleStoreTest, ABrokenAssetIsReportedOnceAndTheOthersLoad) {
  const std::string index =
      R"({"format": 1, "name": "forged", "assets": [{"name": "Broken", "type": "ObjectTemplate", "entry": "a/0"},)"
      R"( {"name": "Deep", "type": "ObjectTemplate", "entry": "a/1"}, {"name": "Odd", "type": "Gizmo", "entry": "a/2"},)"
      R"( {"name": "Fine", "type": "TextAsset", "entry": "a/3"}]})";
  // Wraps "{}" one hundred times, giving 101 nested nodes against the limit of 64 levels named in
  // the expected error.
  std::string deep = "{}";
  for (int i = 0; i < 100; ++i) deep = R"({"children": [)" + deep + "]}";
  auto b = AssetBundle::LoadFromMemory(
      RawZip({{"index.json", index}, {"a/0", R"({"name": 5})"}, {"a/1", deep}, {"a/2", "?"}, {"a/3", "fine"}}), nullptr,
      "forged");
  // The index is sound, so the bundle opens; each broken asset is found out only when it is
  // loaded.
  ASSERT_TRUE(b);
  EXPECT_FALSE(b->LoadAsset("Broken"));
  EXPECT_TRUE(ErrorLogged("Cannot read the asset 'Broken' (ObjectTemplate) of the bundle forged: JSON member 'name' should be a text"));
  EXPECT_FALSE(b->LoadAsset("Deep"));
  EXPECT_TRUE(ErrorLogged("nests deeper than 64 levels"));
  EXPECT_FALSE(b->LoadAsset("Odd"));
  EXPECT_TRUE(ErrorLogged("unknown asset type 'Gizmo'"));
  EXPECT_EQ(b->LoadAsset<TextAsset>("Fine")->text(), "fine");
  ClearLog();
  EXPECT_FALSE(b->LoadAsset("Broken"));
  // Loading everything comes across Broken, Deep and Odd once more and returns only Fine, without
  // repeating their errors.
  EXPECT_EQ(b->LoadAllAssets().size(), 1u);
  EXPECT_TRUE(Errors().empty()) << "a broken asset is reported once";
}

TEST_F(BundleStoreTest, UnloadWithAndWithoutLoadedObjects) {
  const std::string path = Write(Mixed());
  auto b1 = AssetBundle::LoadFromFile(path);
  auto text = b1->LoadAsset<TextAsset>("Hello");
  auto panel = b1->LoadAsset<ObjectTemplate>("Panel");
  // The handle does not keep the asset alive; it tells whether the object still counts as
  // existing, even while "text" holds its memory.
  Ref<Asset> textRef(text.get());
  SceneObject* instance = Instantiate(*panel);
  ASSERT_TRUE(instance);
  EXPECT_EQ(instance->Name(), "Panel(Clone)");
  b1->Unload(true);
  EXPECT_TRUE(b1->isUnloaded());
  EXPECT_TRUE(textRef.IsNull()) << "Unload(true) destroys the loaded assets";
  EXPECT_TRUE(text->IsDestroyed());
  EXPECT_FALSE(instance->IsDestroyed()) << "instances live on";
  EXPECT_FALSE(b1->LoadAsset<TextAsset>("Hello"));
  // The pointer to the template is still valid here, as "panel" holds it; it is the destroyed
  // state that makes the call return null.
  EXPECT_FALSE(Instantiate(*panel)) << "a destroyed template builds nothing";

  auto b2 = AssetBundle::LoadFromFile(path);
  auto text2 = b2->LoadAsset<TextAsset>("Hello");
  Ref<Asset> ref2(text2.get());
  b2->Unload(false);
  EXPECT_FALSE(ref2.IsNull()) << "Unload(false) leaves the assets to their holders";
  EXPECT_EQ(text2->text(), "hi there");
  // The variable b2 is still in scope, so the handle can turn null only if Unload(false) has also
  // made the bundle let go of its own reference.
  text2.reset();
  EXPECT_TRUE(ref2.IsNull()) << "the last holder gone, the handle reads null";
}

TEST_F(BundleStoreTest, AsyncReadFinishesOnAChosenLaterFrameWithRisingProgress) {
  const std::string path = Write(Mixed());
  // The frame count is set for the plain path and before the read starts, although the read is
  // then asked for by address.
  BundleReadTiming::SetFrames(path, 3);
  auto read = AssetBundle::ReadFromUrlAsync("file:///" + path);
  EXPECT_FALSE(read->isDone());
  std::vector<float> progress;
  int frames = 0;
  // The limit of ten frames turns a read that never finishes into a failed count instead of an
  // endless loop.
  while (!read->isDone() && frames < 10) {
    E().Step(0.016f);
    ++frames;
    progress.push_back(read->progress());
  }
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  // With three frames the second value lies strictly between the first and the end: progress
  // really moves, and 1 is kept for the finished read.
  EXPECT_GT(progress[1], progress[0]);
  EXPECT_LT(progress[1], 1.0f);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(read->error().empty());
  ASSERT_TRUE(read->assetBundle());
  EXPECT_EQ(read->assetBundle()->bundleName(), "ui/mixed");

  // The default is one frame; a missing file ends with a readable error.
  auto missing = AssetBundle::ReadFromUrlAsync("file://" + Streaming("nothing"));
  bool called = false;
  // Registered before the step, so that it is in place when the read finishes in that frame.
  missing->OnCompleted([&](AsyncOperation&) { called = true; });
  E().Step(0.016f);
  EXPECT_TRUE(missing->isDone());
  EXPECT_TRUE(called);
  EXPECT_FALSE(missing->assetBundle());
  EXPECT_NE(missing->error().find("File not found: " + Streaming("nothing")), std::string::npos) << missing->error();

  // A read disposed while pending ends with an error and no bundle.
  auto disposed = AssetBundle::ReadFromUrlAsync(path);
  disposed->Dispose();
  E().Step(0.016f);
  EXPECT_TRUE(disposed->isDone());
  EXPECT_FALSE(disposed->error().empty());
}

TEST_F(BundleStoreTest, FileAddressesBecomePaths) {
  struct Case {
    const char* url;
    const char* path;
  } cases[] = {
      {"file:////tmp/x/StreamingAssets", "/tmp/x/StreamingAssets"},
      {"file:///tmp/x", "/tmp/x"},
      {"file://tmp/x", "tmp/x"},
      {"FILE:///a", "/a"},
      {"/plain/path", "/plain/path"},
      {"relative/p", "relative/p"},
  };
  for (const auto& c : cases) EXPECT_EQ(AssetBundle::PathFromUrl(c.url), c.path) << c.url;
}

TEST_F(BundleStoreTest, AsyncAssetRequestsCompleteInTheNextFrame) {
  auto b = AssetBundle::LoadFromFile(Write(Mixed()));
  auto one = b->LoadAssetAsync("Click", &typeid(AudioClip));
  auto all = b->LoadAllAssetsAsync(&typeid(Sprite));
  // Although the bundle is already open, the request must not finish within the call, so a caller
  // can still attach to it before the next frame.
  EXPECT_FALSE(one->isDone());
  E().Step(0.016f);
  ASSERT_TRUE(one->isDone() && all->isDone());
  ASSERT_TRUE(one->asset());
  EXPECT_EQ(one->asset()->Name(), "Click");
  EXPECT_EQ(all->allAssets().size(), 1u);
}

TEST_F(BundleStoreTest, BuiltInResourcesLoadByPath) {
  const fs::path src = fs::path(E().RootFolder()) / "res";
  fs::create_directories(src / "UpdateImages");
  std::ofstream(src / "UpdateImages" / "story.txt") << "once upon a time";
  std::ofstream(src / "DownLoadingUIRoot.template.json") << R"({"name": "DownLoadingUIRoot"})";
  std::string error;
  // Packed to the very place where Resources looks, and before the first load. The source path
  // without its extension becomes the name to load by.
  ASSERT_TRUE(AssetPacker::PackResources(src.string(), Paths::Combine(E().App().dataPath, Resources::kFileName), error))
      << error;
  auto story = Resources::Load<TextAsset>("UpdateImages/story");
  ASSERT_TRUE(story);
  EXPECT_EQ(story->text(), "once upon a time");
  // Resource paths ignore case just as asset names do, and the same object is handed out while it
  // stays loaded.
  EXPECT_EQ(Resources::Load<TextAsset>("updateimages/STORY"), story);
  EXPECT_TRUE(Resources::Load<ObjectTemplate>("DownLoadingUIRoot"));
  EXPECT_FALSE(Resources::Load<Texture2D>("UpdateImages/story"));
  Resources::UnloadAsset(story);
  EXPECT_TRUE(story->IsDestroyed());
  auto again = Resources::Load<TextAsset>("UpdateImages/story");
  ASSERT_TRUE(again);
  // The destroyed story is still held, so the new object cannot have taken its address.
  EXPECT_NE(again, story) << "an unloaded asset is read again";
  EXPECT_TRUE(Errors().empty());

  // With the file gone the load is expected to fail and log an error, even though "again" still
  // holds the text loaded from it a moment ago.
  fs::remove(Paths::Combine(E().App().dataPath, Resources::kFileName));
  EXPECT_FALSE(Resources::Load<TextAsset>("UpdateImages/story"));
  EXPECT_TRUE(ErrorLogged("No built-in resources at "));
}

}  // namespace
}  // namespace engine
