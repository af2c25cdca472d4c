// The component factory's whole registry: every type declares its template fields, and a
// template that sets each declared field to its sample builds a component holding that value;
// no class that lists template fields is reachable only through the type registry.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/TypeRegistry.h"
#include "engine/AssetBundle.h"
#include "engine/AssetPacker.h"
#include "engine/Engine.h"
#include "engine/Mesh.h"
#include "engine/ObjectTemplate.h"
#include "engine/Paths.h"
#include "engine/TemplateFields.h"
#include "engine/Widgets.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;

// Types the factory makes whose template fields are not declared yet, and declared fields that
// have no sample or read-back yet: both open, and empty now. The test fails when a type or field
// not listed lacks them, and when a listed one has them now (shorten the list then).
const std::set<std::string> kUndeclaredTypes = {};
const std::set<std::string> kFieldsWithoutReadBack = {};
// Fields a template may carry that the component sets itself when it is made, so a built
// component never holds the template's value; each with the reason. The test fails when one of
// them holds its sample after all.
const std::map<std::string, std::string> kFieldsSetAtCreation = {
    {"AIParkourFightUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"ActorStatusUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"BackPackUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"DialogUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"DungeonGetRewardUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"FightUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.UI.FightUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.UI.FightDungeonFunctionUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.UI.DungeonInfoUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"MailUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"BindingSuccessedUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"GorunInheritUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"GorunInheritSelectUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"RoleUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"SkillLevelUpUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"ParkourUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"ParkourRewardUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"ParkourResultUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"QuickTimeEventUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"SkipZeroStage.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"SurvivalTrainingMainUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"LoadingUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"LoginUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"UIAnnouncement.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"FeatsDailyRewardUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"ShopSelectUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.UI.TeamBattleMainUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.UI.FriendUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.UI.SelectRoleUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.UI.StoryChapterUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.UI.ChapterRewardShow.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.UI.SuperGiantChallengeUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"SuperGiantDamageUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"UISetting.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"WaringUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.SurTrainingChooseRoleUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.SurvivalTrainingReadyPageUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"SurvivalTraining.SurTrainingBagUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"SurvivalTraining.SurTrainingItemUseAbleUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"SurvivalTraining.SurTrainingItemAtlasUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.SurvivalTrainingRankUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.SurTrainingRankRewardUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.UI.SurvivalTrainingTaskUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"SurvivalTraining.SurTrainingSearchEventUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"SurvivalTraining.SurTrainingChoiceUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"SurvivalTraining.SurTrainingGetCardsUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"SurvivalTraining.SurTrainingBattleResultUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"SurvivalTraining.SurTrainingMapResultUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"TaskUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"UIBase.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.UI.AutoMask.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"YarvGame.UI.MaskUI.doAnimeInit", "a run-time flag: every window clears it when it is created"},
    {"NewRawImage.isCopyFromAnotherOne", "set on a copy while it is made, cleared by its first start-up"},
    {"UIUtilities.MultiLanguageText.text", "the language key's text replaces it"},
    {"UIUtilities.MultiLanguageTextWithShake.text", "the language key's text replaces it"},
    {"UIUtilities.MultiLanguageTextWithUrl.text", "the language key's text replaces it"},
    {"YarvGame.UI.NewColorCurve.imgList", "collected from the object (or its children) at start-up"}};

// Component types whose fields the scene or the object template sets, each with those fields:
// the factory makes each type, and each declares every field listed, so a scene can set it and
// the packer refuses a misspelt one. An empty list: templates carry the type, whose fields the
// game itself sets.
const std::map<std::string, std::vector<std::string>> kSceneSetFields = {
    // The homeland scene and its building and wasteland templates.
    {"HomelandSceneInfoManger",
     {"mBuildingTemplate", "mWastelandTemplate", "mGameView", "mGameCamera", "mInputControl", "mBuildingChoiceStateColor"}},
    {"InputControl", {"mGameCameraTrans", "mGameCamera", "mGameView", "widthXRange", "xRange", "zRange", "yRange"}},
    {"Building", {}},
    {"BuildingView", {}},
    {"Wasteland", {}},
    {"WastelandView", {}},
    // The runner race and the runner stretches.
    {"ParkerObject", {"animator", "cannotTriggerTime"}},
    {"TriggerTransmit", {"enterEvent", "exitEvent", "stayEvent", "onContactEnterEvents"}},
    {"ParkourMapBuild", {"startPoint", "sceneCamera", "obstacles"}},
    {"ParkourObstacles", {"obstaclesSource"}},
    {"AIParkourMapBuild", {"mTerrains", "mRandomRoads", "mSpecialRoads", "mRubbish", "mAITrigger"}},
    {"MonsterPerfomance", {"reachPostion", "animator"}},
    {"ActorPerformance", {"animator", "leftRopeAnchor", "rightRopeAnchor"}},
    {"QTE_OnceClick", {"qteUI", "effect", "isSceneEffect"}},
    {"QTE_FingerSlide", {"qteUI", "effect", "isSceneEffect"}},
    {"QTE_TimeLimitClick", {"qteUI", "effect", "isSceneEffect"}},
    {"QTE_MultipleClick", {"qteUI", "effect", "isSceneEffect"}},
    {"BattleUI", {"performance", "performanceMask", "Performances", "stateImages", "comboflyeffect", "comboPanle",
                  "moralePanle", "comboImage", "comboNumImage", "comboEffectText"}},
    // Maps, actors and the fight presentation.
    {"FightStage", {"stageCamera", "positions"}},
    {"OnEnterScene", {"sceneName"}},
    {"FightMonitoreEdirotInfo", {"testStateID", "targetUnitIndex", "buffColor", "mainPanel"}},
    {"ActorEquipChange", {"leftWeapon", "rightWeapon", "middleAccelerator", "leftAccelerator", "rightAccelerator"}},
    // The update window's parts.
    {"DownLoadFullPackReward", {"m_items"}},
    {"DownLoadFullPackRewardItem", {"m_openItem", "m_closeItem"}},
    {"YarvDownLoader.MiniGame.MiniGame", {"m_bird", "m_gold", "m_side", "m_gameOver", "m_gameStart", "m_goldNum", "m_jump"}},
    // Panels and widgets.
    {"YarvGame.UI.AutoMask", {"Mask"}},
    {"YarvGame.UI.WorldSpaceUIScale", {"root"}},
    {"YarvGame.UI.FightStarRatingUI", {"mStarGrid"}},
    {"EmojiItem", {"Str", "Width", "Hight"}},
    {"HeroItem", {"needCheckRedDot", "needShowCoolDownMask", "CoolDownMaxTime"}},
    {"NewMainUIBottomShowOrHide", {"mAddWidth", "mMoveSpeed"}},
    {"CurveData", {"curve"}},
    {"ImageSequenceAnimation", {"sprites"}},
    {"EffectImage", {"spr", "effectPath", "effect", "isSprite"}},
    {"BoxColliderAdjust", {"m_adjustBoxCollider"}},
    {"StateImage", {"icon", "needSetNativeSize", "sprites"}},
    {"LuaUIItem", {"msgKey", "exParam"}},
    {"NewSpecialDrag", {"dragNode"}},
    {"YarvGame.UI.NewFollow", {"Target"}},
    {"DynamicImage", {"icon"}},
    {"NewScaleParticleSystem", {"mScale"}},
    {"NewAutoScaleParticle", {"mRoot"}},
    {"NewVertexContainer", {"Verts"}},
    {"MirrorImage", {"m_MirrorType", "m_OffsetDis"}},
    {"NewBigTexture", {"TextureName"}},
    {"TextSpacing", {"_textSpacing"}},
    {"YarvGame.UI.ScrollPositionGroup", {"viewport"}},
    {"YarvGame.UI.ScrollPositionElement", {"mGroup"}},
    {"NewScrollGuideArrow", {"mGuideArrowEffect"}},
    {"YarvGame.UI.NewItemSynTransInfo", {"mSynItems", "mTargtItems", "mSynPoss", "mSynRotations", "mSynScales"}},
    {"WaringUI", {"waringImg"}},
    {"SurvivalTrainingGrid", {"nodeTempelete", "middlePanle", "eventPanle", "gorunPanle", "maskPanle"}},
    {"YarvGame.UI.NewCardDrawRotation", {"mCurve", "mBgEulerAngle", "mCardEulerAngle"}},
    {"YarvGame.UI.NewCardDrawScrollSelectControl", {"mCarouselImage", "mRunTime", "mSpeedRatio"}},
    {"YarvGame.UI.NewGorunCardDraw_Once_Click", {"mTotalQteRunTime", "mEffect"}},
    {"YarvGame.UI.NewGorunCardDraw_TimeLimit", {"mTotalQteRunTime", "mEffect", "mNeedClickTotalNum"}},
    {"YarvGame.UI.NewGorunCardDrawQTEControl", {"mOnceClickQTETrnas", "mTimeLimitQTETrnas"}},
    {"LoopText", {"mWidthTrans", "mMessageTrans", "mText", "obj", "mTweenType"}},
    {"ActorStatusUI", {"statusRoot", "statusTemplate"}}};

// An asset of every type a field may reference, each named "sample", in the bundle the samples
// name; open while the result is held.
std::shared_ptr<engine::AssetBundle> OpenSampleBundle(engine::Engine& e) {
  engine::PackedBundle b;
  b.name = std::string(engine::kSampleBundle);
  const std::string name(engine::kSampleAsset);
  b.assets = {engine::PackedAsset::Texture(name, 8, 8),
              engine::PackedAsset::SpriteOf(name, 8, 8),
              engine::PackedAsset::Audio(name, 1),
              engine::PackedAsset::MaterialOf(name, "UI/Default"),
              engine::PackedAsset::Template(name, JsonValue{{"name", name}}),
              engine::PackedAsset::MeshOf(name, engine::Mesh()),
              {name, "Font", R"({"size": 16, "lineHeight": 20, "defaultAdvance": 8, "advances": {}})"},
              {name, "AnimatorController",
               R"({"parameters": [], "layers": [{"name": "Base Layer", "default": "idle", "states": [{"name": "idle", "length": 1}]}]})"}};
  std::string error;
  const std::string path = engine::Paths::Combine(e.App().streamingAssetsPath, b.name);
  EXPECT_TRUE(engine::AssetPacker::WriteBundle(b, path, error)) << error;
  return engine::AssetBundle::LoadFromFile(path);
}

// A sample with a part of no known form (a list entry of a type without a sample).
bool HasHole(const JsonValue& j) {
  if (j.is_null()) return true;
  if (j.is_array() || j.is_object())
    for (const auto& [k, v] : j.items())
      if (HasHole(v)) return true;
  return false;
}

// Equal in template form: an asset by its name, an object reference by its path (the sample's
// "component" only tells the test what the target carries), numbers as numbers.
bool SameForm(const JsonValue& sample, const JsonValue& read) {
  if (sample.is_object() && sample.contains("bundle") && sample.contains("asset"))
    return read.is_object() && read.value("asset", JsonValue()) == sample["asset"];
  if (sample.is_object() && sample.contains("object") && !sample.contains("component"))
    return read.is_object() && read.value("object", JsonValue()) == sample["object"];
  if (sample.is_object() && sample.contains("object") && read.is_object() && !read.contains("component"))
    return read.value("object", JsonValue()) == sample["object"];
  if (sample.is_number() && read.is_number()) return sample.get<double>() == read.get<double>();
  if (sample.is_array() && read.is_array()) {
    if (sample.size() != read.size()) return false;
    for (size_t i = 0; i < sample.size(); ++i)
      if (!SameForm(sample[i], read[i])) return false;
    return true;
  }
  if (sample.is_object() && read.is_object()) {
    for (const auto& [k, v] : sample.items())
      if (!read.contains(k) || !SameForm(v, read[k])) return false;
    return true;
  }
  return sample == read;
}

// The component types that samples name for the target object.
void CollectTargets(const JsonValue& sample, std::set<std::string>& out) {
  if (sample.is_object()) {
    if (auto c = sample.find("component"); c != sample.end() && c->is_string() && !c->get<std::string>().empty())
      out.insert(c->get<std::string>());
    for (const auto& [k, v] : sample.items()) CollectTargets(v, out);
  } else if (sample.is_array()) {
    for (const auto& v : sample) CollectTargets(v, out);
  }
}

class TemplateRegistryTest : public ClientTest {};

TEST_F(TemplateRegistryTest, EveryTypeReadsEachDeclaredFieldFromItsTemplate) {
  const auto samplesBundle = OpenSampleBundle(E());
  ASSERT_TRUE(samplesBundle);
  std::vector<std::string> undeclared, nowDeclared, failures;
  for (const std::string& type : engine::TemplateFieldRegistry::FactoryTypes()) {
    const auto* fields = engine::TemplateFieldRegistry::Fields(type);
    if (!fields) {
      if (!kUndeclaredTypes.contains(type)) undeclared.push_back(type);
      continue;
    }
    if (kUndeclaredTypes.contains(type)) nowDeclared.push_back(type);
    if (fields->empty()) continue;

    JsonValue samples = JsonValue::object();
    std::set<std::string> targets;
    for (const auto& f : *fields) {
      const std::string at = type + "." + f.name;
      JsonValue sample = f.sample ? f.sample() : JsonValue();
      if (HasHole(sample) || !f.read) {
        if (!kFieldsWithoutReadBack.contains(at)) failures.push_back(at + ": no sample or read-back");
        continue;
      }
      if (kFieldsWithoutReadBack.contains(at)) nowDeclared.push_back(at);
      CollectTargets(sample, targets);
      samples[f.name] = std::move(sample);
    }
    JsonValue target{{"name", std::string(engine::kSampleObject)}, {"components", JsonValue::array()}};
    for (const std::string& t : targets) target["components"].push_back({{"type", t}});
    const JsonValue root{{"name", "Root"},
                         {"components", {{{"type", type}, {"fields", samples}}}},
                         {"children", {target}}};
    std::string error;
    auto tpl = engine::ObjectTemplate::FromJson("Root", root.dump(), error);
    if (!tpl) {
      failures.push_back(type + ": " + error);
      continue;
    }
    ClearLog();
    engine::SceneObject* obj = engine::Instantiate(*tpl);
    // The template's own complaints (a component's start-up in this bare engine may log others).
    for (const std::string& e : Errors())
      if (e.starts_with("Template '")) failures.push_back(type + ": " + e);
    const auto made = engine::ComponentFactory::Make(type);
    engine::Component* built = nullptr;
    if (obj && made) {
      const engine::Component& wanted = *made;
      for (engine::Component* c : obj->GetComponents<engine::Component>()) {
        const engine::Component& component = *c;
        if (typeid(component) == typeid(wanted)) built = c;
      }
    }
    if (!built) {
      failures.push_back(type + ": not built");
      if (obj) E().DestroyImmediate(obj);
      continue;
    }
    for (const auto& f : *fields) {
      if (!samples.contains(f.name)) continue;
      const std::string at = type + "." + f.name;
      const JsonValue read = f.read(*built);
      const bool same = SameForm(samples[f.name], read);
      if (!same && !kFieldsSetAtCreation.contains(at))
        failures.push_back(at + ": set " + samples[f.name].dump() + ", holds " + read.dump());
      if (same && kFieldsSetAtCreation.contains(at)) nowDeclared.push_back(at);
    }
    E().DestroyImmediate(obj);
  }
  auto join = [](const std::vector<std::string>& v) {
    std::string s;
    for (const auto& e : v) s += "\n  " + e;
    return s;
  };
  // Classes a template reaches only through the type registry are added without fields: one
  // whose class lists template fields should have been registered with them.
  for (const std::string& type : TypeRegistry::ComponentNames()) {
    const TypeDesc* desc = TypeRegistry::Find(type);
    if (desc && desc->listsFields && !engine::ComponentFactory::IsRegistered(type)) undeclared.push_back(type);
  }
  EXPECT_TRUE(undeclared.empty()) << "registered without their fields:" << join(undeclared);
  EXPECT_TRUE(nowDeclared.empty()) << "declared now, take them off the lists:" << join(nowDeclared);
  EXPECT_TRUE(failures.empty()) << join(failures);
}

// A component whose fields the scene or its template sets declares each of them; one that
// declares none, or leaves one out, cannot be authored.
TEST_F(TemplateRegistryTest, EveryFieldTheSceneOrTheTemplateSetsIsDeclared) {
  const std::vector<std::string> made = engine::TemplateFieldRegistry::FactoryTypes();
  const std::set<std::string> factory(made.begin(), made.end());
  std::vector<std::string> missing;
  for (const auto& [type, names] : kSceneSetFields) {
    if (!factory.contains(type)) {
      missing.push_back(type + ": not made by the factory, so a template cannot set its fields");
      continue;
    }
    const auto* fields = engine::TemplateFieldRegistry::Fields(type);
    if (!fields) {
      missing.push_back(type + ": declares no fields");
      continue;
    }
    for (const std::string& name : names) {
      const bool declared =
          std::any_of(fields->begin(), fields->end(), [&](const engine::TemplateFieldInfo& f) { return f.name == name; });
      if (!declared) missing.push_back(type + "." + name + ": set in the scene or template, not declared");
    }
  }
  std::string text;
  for (const auto& m : missing) text += "\n  " + m;
  EXPECT_TRUE(missing.empty()) << text;
}

// A misspelt field in a bundle built by hand: the load logs it with the template, object path,
// type and field, and the component keeps every default.
TEST_F(TemplateRegistryTest, AnUndeclaredFieldIsLoggedAndLeavesTheDefaults) {
  const JsonValue root{{"name", "Panel"},
                       {"children", {{{"name", "Title"},
                                      {"components", {{{"type", "UIUtilities.MultiLanguageText"},
                                                       {"fields", {{"fontSize", 30}, {"useMultiLanguag", true}}}}}}}}}};
  std::string error;
  auto tpl = engine::ObjectTemplate::FromJson("Panel", root.dump(), error);
  ASSERT_TRUE(tpl) << error;
  engine::SceneObject* obj = engine::Instantiate(*tpl);
  ASSERT_TRUE(obj);
  ASSERT_EQ(Errors().size(), 1u);
  EXPECT_EQ(Errors()[0], "Template 'Panel(Clone)', object 'Title': component 'UIUtilities.MultiLanguageText': no field "
                         "'useMultiLanguag'; every field keeps its default");
  auto* text = obj->GetTransform()->Find("Title")->Object()->GetComponent<engine::Text>();
  ASSERT_TRUE(text);
  EXPECT_NE(text->fontSize, 30);
}

}  // namespace
}  // namespace yarv::testing
