/*
 * Boots a real window manager over asset bundles packed in memory, so that a test can open panels
 * by name and look at the nodes they changed. Small JSON helpers nest into node trees, and the
 * StartUI variants meet in StartUIWith, which packs the bundles, sets the scripts, starts the
 * managers and then sets the player. Row helpers write into the cached tables directly. Bag and
 * hero data instead go through the client's events, once OfflineClient has started the listeners;
 * m_network records that start, and TearDown stops them on it.
 */
#include "tests/panels/BagPanelsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "assets/TemplateComponents.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/Scheduler.h"
#include "heroes/ClientBagData.h"
#include "heroes/ClientCardsData.h"
#include "heroes/HeroClient.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "session/TimeInvokeManager.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/ItemTables.h"
#include "tests/support/UIPanels.h"

namespace yarv::testing {

YARV_REGISTER_TEMPLATE_COMPONENT(BagProbePanel);

// The arguments are copied before they are moved on to UIBase, because args must not be read after
// the move. The counter lets a test tell a second opening with equal arguments from the first.
void BagProbePanel::OpenWindow(Values args) {
  opened.assign(args.begin(), args.end());
  ++opens;
  UIBase::OpenWindow(std::move(args));
}

namespace {

using engine::JsonValue;

// Starts from an explicit array, so an empty input still gives an array; leaves built by Node rely
// on this for their children.
JsonValue List(const std::vector<JsonValue>& items) {
  JsonValue out = JsonValue::array();
  for (const auto& i : items) out.push_back(i);
  return out;
}
JsonValue Component(const std::string& type) {
  JsonValue c = JsonValue::object();
  c["type"] = type;
  return c;
}
JsonValue Pair(float x, float y) { return List({JsonValue(x), JsonValue(y)}); }
JsonValue RectC(float w = 100, float h = 100) {
  JsonValue c = Component("engine.RectTransform");
  c["fields"] = JsonValue::object();
  c["fields"]["sizeDelta"] = Pair(w, h);
  return c;
}
// A node without a RectTransform gets one of 100 by 100, put in front of its other components. A
// caller that passes RectC(400, 250) keeps that size and gets no second rect.
JsonValue Node(const std::string& name, std::vector<JsonValue> components = {}, const std::vector<JsonValue>& children = {}) {
  bool hasRect = false;
  for (const auto& c : components) hasRect = hasRect || c["type"] == "engine.RectTransform";
  if (!hasRect) components.insert(components.begin(), RectC());
  JsonValue node = JsonValue::object();
  node["name"] = name;
  node["components"] = List(components);
  node["children"] = List(children);
  return node;
}
JsonValue Text(const std::string& name, const std::vector<JsonValue>& children = {}) {
  return Node(name, {Component("engine.Text")}, children);
}
JsonValue Image(const std::string& name, const std::vector<JsonValue>& children = {}) {
  return Node(name, {Component("engine.Image")}, children);
}

// The asset name is the one the window is loaded by, while the bundle name is its lower-case path,
// as in "ui/backpackui" holding "BackPackUI".
engine::PackedBundle Make(const std::string& name, const std::string& asset, JsonValue t) {
  engine::PackedBundle b;
  b.name = name;
  b.assets = {engine::PackedAsset::Template(asset, std::move(t))};
  return b;
}

engine::PackedBundle ItemInfoBundle() {
  JsonValue item = Node("Item", {}, {Image("touxiangkuang"), Image("Quality"), Image("Icon"), Node("Effect"), Image("SubIcon")});
  JsonValue rewardItem = Node("Item", {}, {Text("Title"), Text("Num", {Text("Text")}), Image("btnPreview"), Image("di"),
                                           Image("color"), item});
  JsonValue btns = Node("Btns", {}, {Image("removeBtn"), Image("replaceBtn"), Image("UseBtn")});
  JsonValue tips = Node("Tips", {RectC(200, 100)},
                        {Node("RewardInfo", {}, {rewardItem}), Node("Desc", {}, {Text("DescTex")}),
                         Node("Desc1", {}, {Text("DescTex")}), Image("linetwo"), btns});
  // The component type here is "ItemInfo" although the window is "ItemInfoUI", so it is appended
  // to the template root by hand, where BackPackBundle passes its type as the last argument.
  JsonValue t = PanelTemplate("ItemInfoUI", {{"isFullScreenUI", false}, {"needAlwaysInMemery", true}}, List({Image("Mask"), Image("Close"), tips}));
  t["components"].push_back(Component("ItemInfo"));
  return Make("ui/iteminfoui", "ItemInfoUI", std::move(t));
}

engine::PackedBundle BackPackBundle() {
  JsonValue cell = Node("Item", {RectC(400, 100)},
                        {Image("Icon"), Image("Quality"), Text("Count"), Image("Debris"), Image("RedDot"), Image("ssr"),
                         Node("Select", {}, {Image("Select")})});
  // The cell template stands beside Grid and not inside it. With cells 100 high in a viewport of
  // 250, two whole rows and half of a third fit.
  JsonValue viewport = Node("Viewport", {RectC(400, 250)}, {Node("Grid", {RectC(400, 0)}), cell});
  JsonValue list = Node("ScrollRect", {RectC(400, 250), Component("engine.ScrollRect")}, {viewport, Text("NotItemTex")});
  JsonValue right = Node("Right", {},
                         {Text("TitleText"), Node("HaveNum", {}, {Text("Text")}),
                          Node("TextScrollRect", {}, {Node("Mask", {}, {Node("Content", {}, {Text("DescTex")})})}),
                          Node("Item", {}, {Image("Quality"), Image("Icon"), Node("Effect"), Image("Debris")}),
                          Image("UseBut"), Image("SellBut"), Image("SourceBut"), Image("PreviewBut")});
  JsonValue toggles = Node("ToggleGroup", {}, {Image("t1"), Image("t2"), Image("t3"), Image("t4")});
  JsonValue panel = Node("Panel", {}, {Node("bg", {}, {toggles, list, right})});
  return Make("ui/backpackui", "BackPackUI", PanelTemplate("BackPackUI", {{"needAlwaysInMemery", true}}, List({panel}), "BackPackUI"));
}

}  // namespace

engine::PackedBundle ProbeBundle(const std::string& name) {
  std::string lower;
  // tolower is undefined for negative values other than EOF, and char may be signed, hence the
  // cast to unsigned char. "ShopUI" gives the bundle "ui/shopui", while the asset keeps its
  // capitals.
  for (char c : name) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  return Make("ui/" + lower, name,
              PanelTemplate(name, {{"isFullScreenUI", false}}, JsonValue::array(), std::string(BagProbePanel::kTypeName)));
}

// Stops in the reverse of the order in OfflineClient: the caches that listen to the client first,
// then GameUpdate, which owns the connection, and all of it before the base fixture goes down. The
// flag skips this for tests that touched no client.
void BagPanelsTest::TearDown() {
  if (m_network) {
    if (ClientCardsData::Inited()) ClientCardsData::Instance()->StopNetwork();
    if (ClientBagData::Inited()) ClientBagData::Instance()->StopNetwork();
    if (GameUpdate::Inited()) GameUpdate::Instance()->StopNetwork();
  }
  AssetsTest::TearDown();
}

// The empty name list means that no probe is left out and that `extra` gets no panel script here.
// A panel that should replace a probe has to come through the overload taking pairs.
void BagPanelsTest::StartUI(int32_t level, std::vector<engine::PackedBundle> extra, bool withGray) {
  StartUIWith(level, std::move(extra), withGray, {});
}

void BagPanelsTest::StartUI(int32_t level, std::vector<std::pair<std::string, engine::PackedBundle>> panels) {
  StartNamed(level, std::move(panels), false);
}

void BagPanelsTest::StartUIWithGray(int32_t level, std::vector<std::pair<std::string, engine::PackedBundle>> panels) {
  StartNamed(level, std::move(panels), true);
}

// Splits the pairs into names and bundles. The names decide which probes are dropped and which
// scripts are added; the bundles are moved, so `panels` is spent afterwards.
void BagPanelsTest::StartNamed(int32_t level, std::vector<std::pair<std::string, engine::PackedBundle>> panels,
                               bool withGray) {
  std::vector<engine::PackedBundle> extra;
  std::vector<std::string> names;
  for (auto& [name, bundle] : panels) {
    names.push_back(name);
    extra.push_back(std::move(bundle));
  }
  StartUIWith(level, std::move(extra), withGray, names);
}

void BagPanelsTest::StartUIWith(int32_t level, std::vector<engine::PackedBundle> extra, bool withGray,
                                const std::vector<std::string>& scripted) {
  std::vector<engine::PackedBundle> bundles{ItemInfoBundle(), BackPackBundle()};
  // A panel the test brings replaces the probe of the same name.
  const auto real = [&scripted](const char* name) { return std::find(scripted.begin(), scripted.end(), name) != scripted.end(); };
  // The same test guards the scripts further down, so a replaced probe such as "ShopUI" loses both
  // its bundle and its script, and the name is not registered twice.
  for (const char* probe : kProbes)
    if (!real(probe)) bundles.push_back(ProbeBundle(probe));
  for (auto& b : extra) bundles.push_back(std::move(b));
  // None of the bundles made in this function is called "base", so the search for it below has to
  // run on the list that WithUIRoots returns.
  bundles = WithUIRoots(std::move(bundles));
  if (withGray)
    for (auto& b : bundles)
      if (b.name == "base") {
        b.assets.push_back(engine::PackedAsset::MaterialOf("UIGray", "UI/Gray"));
        b.assets.push_back(engine::PackedAsset::MaterialOf("UIGrayEtc", "UI/GrayEtc"));
      }
  Pack(bundles);
  std::vector<std::pair<std::string, std::string>> scripts;
  // Each table script returns an empty Lua table, so a test starts without rows and adds those it
  // needs through the row helpers after the start.
  for (const char* table : {"itemtemplateset", "itemspecequip", "bag", "corner", "cards", "cardcombines",
                            "outbattlestate", "currencyrescorce", "qualitycolor", "cardrelations", "equiprelations",
                            "cardupgrade", "cardwaken", "feats", "cardlevelup", "cardlevelparam", "tag",
                            "handbookcards", "handbookgoruns", "handbookblack", "itemsuit", "skills", "states", "skillupgrade",
                            "Exskill", "skillunlock", "dungeons", "brennorgorun", "buffer"})
    scripts.emplace_back(std::string("luasettings_") + table, "return {}");
  for (const char* panel : {"ItemInfoUI", "BackPackUI"}) scripts.emplace_back(std::string("ui_") + panel, "return {}");
  for (const char* probe : kProbes)
    if (!real(probe)) scripts.emplace_back(std::string("ui_") + probe, "return {}");
  for (const auto& name : scripted) scripts.emplace_back("ui_" + name, "return {}");
  UsePanelScripts(scripts);
  // A failed ASSERT returns from this function alone; the test that called StartUI goes on, with
  // `ui` still null if it fails here.
  ASSERT_TRUE(StartManager()->IsInitialized());
  Scheduler::Create(BootTransform());
  YarvGame::TimeInvokeManager::Create(BootTransform());
  ui = YarvGame::UIManager::Instance();
  // Waits at most ten frames of 0.02, which is 0.2 seconds of engine time, so a manager that does
  // not get ready fails the assertion below and does not hang the test.
  for (int i = 0; i < 10 && !ui->inited; ++i) E().Step(0.02f);
  ASSERT_TRUE(ui->inited);
  auto player = std::make_shared<Player>();
  player->Level = level;
  ClientPlayerData::Instance()->SetPlayerData(player);
}

// The callback hands the panel over, and the loop steps only while it has not yet done so. After
// ten frames without a panel the result is null, so callers check it.
UIBase* BagPanelsTest::Open(const std::string& name, std::vector<Value> args) {
  UIBase* panel = nullptr;
  ui->GetAsync(name, [&](UIBase* p) { panel = p; }, true, false, std::move(args));
  for (int i = 0; i < 10 && !panel; ++i) E().Step(0.02f);
  return panel;
}

// Null covers three cases: the window is closed, it does not exist, or its panel is of another
// class, as when a test brought its own panel under a probe's name.
BagProbePanel* BagPanelsTest::Probe(const std::string& name) {
  if (!ui->IsWinOpen(name)) return nullptr;
  return dynamic_cast<BagProbePanel*>(ui->GetExistsUI(name));
}

// The texts are derived from the id, so a test can expect them without setting them: id 7 gives
// "item 7", "about 7" and "ui/icons/7". Writing the same id again replaces the row.
void BagPanelsTest::ItemRow(int32_t id, int32_t type, int32_t quality, int32_t subType, int32_t levelLimit,
                            const std::string& exParam) {
  auto row = std::make_shared<DataBase::ItemTemplateSet_LocalDataTable>();
  row->ID = id;
  row->Type = type;
  row->Quality = quality;
  row->SubType = subType;
  row->LevelLimitation = levelLimit;
  row->ExParam = exParam;
  row->Name = "item " + std::to_string(id);
  row->Description = "about " + std::to_string(id);
  row->IconUrl = "ui/icons/" + std::to_string(id);
  (*DataBase::ItemTemplateSet::Instance()->m_cachedDataTable)[id] = row;
}

void BagPanelsTest::BagRow(int32_t id, int32_t operation) {
  auto row = std::make_shared<DataBase::bag_LocalDataTable>();
  row->ItemID = id;
  row->Operation = operation;
  (*DataBase::bag::Instance()->m_cachedDataTable)[id] = row;
}

void BagPanelsTest::CornerRow(int32_t id, const std::string& corner) {
  auto row = std::make_shared<DataBase::corner_LocalDataTable>();
  row->MaterialID = id;
  row->Corner = corner;
  (*DataBase::corner::Instance()->m_cachedDataTable)[id] = row;
}

void BagPanelsTest::CardRow(int32_t id, int32_t qualifications) {
  auto row = std::make_shared<DataBase::cards_LocalDataTable>();
  row->ID = id;
  row->Qualifications = qualifications;
  row->Name = "hero " + std::to_string(id);
  row->Desc = "story of " + std::to_string(id);
  (*DataBase::cards::Instance()->m_cachedDataTable)[id] = row;
}

// Combine data is a list and not keyed by id, so a repeated call adds a second entry where the
// other row helpers would replace.
void BagPanelsTest::CombineRow(int32_t cardId, int32_t combineId) {
  DataBase::CardWithCombine entry;
  entry.CardID = cardId;
  entry.CombineID = combineId;
  DataBase::cardcombines::Instance()->m_lisCardCombineData.push_back(entry);
}

void BagPanelsTest::StateRow(int32_t id, int32_t lastType, const std::string& name) {
  auto row = std::make_shared<DataBase::outbattlestate_LocalDataTable>();
  row->ID = id;
  row->LastType = lastType;
  row->Name = name;
  row->Desc = name + " hurts";
  row->Icon = "ui/state/" + std::to_string(id);
  (*DataBase::outbattlestate::Instance()->m_cachedDataTable)[id] = row;
}

// The type is taken from the id through Item::TypeOfId. Mind the order: this helper takes the
// index first, the Item constructor takes it fourth.
std::shared_ptr<Item> BagPanelsTest::Stack(int32_t index, int32_t id, int32_t num) {
  return std::make_shared<Item>(static_cast<int32_t>(Item::TypeOfId(id)), id, num, index, 0, 0, 0, 0);
}

// Starts the network once per test and returns the same client afterwards. The caches start after
// the client exists, since they attach to it; without a client the flag stays false and the result
// is null.
Client* BagPanelsTest::OfflineClient() {
  GameUpdate* update = GameUpdate::Instance();
  if (!m_network) {
    update->m_enableUpdate = false;
    update->StartNetwork("127.0.0.1", 9);
    if (!update->GetClient()) return nullptr;
    ClientBagData::Instance()->StartNetwork();
    ClientCardsData::Instance()->StartNetwork();
    m_network = true;
  }
  return update->GetClient();
}

// A full update is requested first, then the reply is played in two parts: the stacks, and an
// empty list after them. The empty list is sent even when `items` is empty.
void BagPanelsTest::LoadBag(const std::vector<std::shared_ptr<Item>>& items) {
  Client* client = OfflineClient();
  ASSERT_TRUE(client);
  ClientBagData::Instance()->UpdateAllItems();
  auto& events = HeroEvents(*client);
  events.OnGetBag.Invoke(ClientBagData::ItemList(items.begin(), items.end()));
  events.OnGetBag.Invoke(ClientBagData::ItemList{});
}

// One event per card, in list order. The cache keeps these very objects, so a test can change a
// card it holds and the panels see the change.
void BagPanelsTest::HoldCards(const std::vector<std::shared_ptr<Card>>& cards) {
  Client* client = OfflineClient();
  ASSERT_TRUE(client);
  for (const auto& c : cards) HeroEvents(*client).OnGetCard.Invoke(c);
}

engine::Transform* BagPanelsTest::Rect(const std::string& name, engine::Transform* parent, engine::Vec2 pos,
                                       engine::Vec2 size) {
  engine::Transform* t = E().CreateObject(name)->GetTransform();
  auto* rt = t->Object()->AddComponent<engine::RectTransform>();
  if (parent) rt->SetParent(parent, false);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return t;
}

// The placeholder keeps a missing node or component apart from a text that is there but empty.
std::string BagPanelsTest::TextOf(engine::Transform* t) {
  auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string("(no text)");
}

// A missing node or graphic gives a default Color, which cannot be told from a graphic of that
// colour; check the node first where this matters.
engine::Color BagPanelsTest::ColourOf(engine::Transform* t) {
  auto* g = t ? t->Object()->GetComponent<engine::Graphic>() : nullptr;
  return g ? g->color : engine::Color{};
}

}  // namespace yarv::testing
