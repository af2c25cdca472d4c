// The survival bag, usable-item and atlas windows on their sample templates, the real survival
// cache and window manager: grid sizes and the first selection, the details and their buttons,
// every way of equipping with its refusals, the equip reply, drag and drop, a reopened window,
// the usable list with its use request and rebuild, the quality classes and the atlas's locked
// rows; end to end against the survival peer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/HotFix.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "frame/EventCenter.h"
#include "net/messages/replies_b.pb.h"
#include "net/messages/requests_c.pb.h"
#include "peers/SampleSurvival.h"
#include "peers/ScriptedPeer.h"
#include "survival/ClientSurvivalTrainingData.h"
#include "survival/SurvivalTrainingManager.h"
#include "survival/windows/SurTrainingBagUI.h"
#include "survival/windows/SurTrainingItemUseAbleUI.h"
#include "tables/DungeonTables.h"
#include "tables/ItemTables.h"
#include "tests/session/DungeonFixture.h"
#include "tests/support/UIPanels.h"
#include "ui/ItemInfo.h"
#include "ui/UIManager.h"
#include "ui/framework/ClickListener.h"
#include "ui/widgets/lists/LoopVerticalScrollRect.h"

namespace yarv {
namespace {

namespace pb = gorun::protobuf;
using SurvivalTraining::ClientSurvivalTrainingData;
using SurvivalTraining::STItemListWindow;
using SurvivalTraining::SurTrainingBagUI;
using SurvivalTraining::SurTrainingItemAtlasUI;
using SurvivalTraining::SurTrainingItemUseAbleUI;
using YarvGame::UI::STAtlasItem;
using YarvGame::UI::STBagEquipItem;
using YarvGame::UI::STBagUIItem;
using YarvGame::UI::STItemDrag;
using YarvGame::UI::STUseableItem;
using Status = SurvivalTrainingManager::Status;

// Two parent steps lead from the test data directory to the root above it: "/src/tests/data" gives
// "/src". With the default "tests/data" the result is an empty path, so later paths are relative
// to the working directory. A trailing slash in the variable would use up one of the two steps.
std::filesystem::path Root() {
  const char* testData = std::getenv("YARV_TEST_DATA");
  return std::filesystem::path(testData ? testData : "tests/data").parent_path().parent_path();
}

// A window's sample template from data/.
engine::PackedBundle DataWindow(const std::string& name) {
  // Only the directory and the bundle name are lower-cased; the file and the asset keep their
  // case. "SurTrainingBagUI" is read from ui/surtrainingbagui/SurTrainingBagUI.template.json. The
  // unsigned char cast matters because std::tolower is undefined for negative values.
  std::string lower = name;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::ifstream in(Root() / "data" / "bundles-src" / "ui" / lower / (name + ".template.json"));
  std::stringstream text;
  text << in.rdbuf();
  engine::JsonValue root;
  std::string error;
  // Text that does not parse becomes an empty object and the error text is dropped, so a bad
  // template is not reported here; it shows up only when a test asks for the window or its
  // children.
  if (!engine::ParseJson(text.str(), root, error)) root = engine::JsonValue::object();
  engine::PackedBundle b;
  b.name = "ui/" + lower;
  b.assets = {engine::PackedAsset::Template(name, root)};
  return b;
}

// A bag entry has two numbers that are easy to mix up: the index, which events, slots and requests
// use, and the id, which picks the item template.
pb::S_ItemInfo Bagged(int32_t index, int32_t id, int32_t num = 1) {
  pb::S_ItemInfo i;
  i.set_index(index);
  i.set_id(id);
  i.set_num(num);
  return i;
}

// The second value is a bag index, not a template id. The tests use both -1 and 0 for a slot that
// holds nothing.
pb::S_EquipInfo Slot(int32_t pos, int32_t index) {
  pb::S_EquipInfo e;
  e.set_pos(pos);
  e.set_item_index(index);
  return e;
}

// A null transform counts as inactive, so a path that is not found also reads as false; a false
// result does not tell a hidden object from an absent one.
bool Active(engine::Transform* t) { return t && t->Object()->ActiveInHierarchy(); }
// The marker keeps a missing object or text component apart from a text that is really empty,
// which is what the count of an unfilled cell must be.
std::string TextOf(engine::Transform* t) {
  auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string("(no text)");
}
// Goes through the click listener, so the wiring of the button is tested along with its handler.
// ASSERT_TRUE leaves only this helper: after a failed press the calling test still runs on.
void Press(engine::Transform* t) {
  auto* click = t ? t->Object()->GetComponent<ClickListener>() : nullptr;
  ASSERT_TRUE(click);
  click->OnListenerInvoke();
}

// Equipment 4100k, relics 9000010k, usable items 9000020k (stuseableitem rows 90000201 to 203).
constexpr int32_t kEquip = 41001, kRelic = 90000101, kUsable = 90000201;

// Shared ground for all bag tests: it supplies the scripts and window templates, registers item
// templates, fills the cache directly and can replace the two outgoing requests with recorders, so
// most tests need no server.
class SurvivalBagTest : public testing::DungeonTest {
 protected:
  std::vector<std::pair<std::string, std::string>> ExtraScripts() const override {
    // The three qualities fall into different classes, so each atlas row would pick different
    // sprites. Only row 62 has a corner row below, and the atlas test leaves 63 out of the
    // unlocked items.
    return {{"luasettings_stitematlas",
             R"(return { [61] = { ID = 61, Name = "Bandage", Quality = 1, IconUrl = "st/61", Description = "Heals." },
                         [62] = { ID = 62, Name = "Horn", Quality = 7, IconUrl = "st/62", Description = "Loud." },
                         [63] = { ID = 63, Name = "Crown", Quality = 12, IconUrl = "st/63", Description = "Shiny." } })"},
            {"luasettings_stuseableitem",
             R"(return { [90000201] = { ID = 90000201, Name = "Tonic", Quality = 2, IconUrl = "st/u1" },
                         [90000202] = { ID = 90000202, Name = "Salve", Quality = 3, IconUrl = "st/u2" },
                         [90000203] = { ID = 90000203, Name = "Draught", Quality = 4, IconUrl = "st/u3" } })"},
            {"luasettings_corner", R"(return { [62] = { MaterialID = 62, Corner = "corner/62" } })"},
            {"ui_SurTrainingBagUI", "return {}"},
            {"ui_SurTrainingItemUseAbleUI", "return {}"},
            {"ui_SurTrainingItemAtlasUI", "return {}"},
            {"ui_ItemInfoUI", "return {}"}};
  }
  std::vector<engine::PackedBundle> ExtraBundles() override {
    return {DataWindow("SurTrainingBagUI"), DataWindow("SurTrainingItemUseAbleUI"), DataWindow("SurTrainingItemAtlasUI"),
            DataWindow("ItemInfoUI"), testing::PanelBundle("UIWaitConnect")};
  }
  void SetUp() override {
    DungeonTest::SetUp();
    // The cache is a singleton shared by all tests in the process, so what an earlier test left in
    // it has to go before a new bag is filled.
    ST()->ClearDataOfAccount();
    // Twenty templates of each kind match the k % 20 in FillBag: however large the bag, its ids
    // stay within the registered range.
    for (int32_t k = 0; k < 20; ++k) {
      Template(kEquip + k, 1, 2);
      Template(kRelic + k, 9, 3);
    }
    for (int32_t k = 0; k < 3; ++k) Template(kUsable + k, 6, 1);
    // Each description is derived from its id, so a details text also proves which template was
    // shown. This runs after the templates are added, because it only reaches rows already in the
    // table.
    for (auto& [id, row] : *DataBase::ItemTemplateSet::Instance()->m_cachedDataTable)
      if (row) row->Description = "about " + std::to_string(id);
  }
  void TearDown() override {
    // The hooks capture the fixture or locals of a test by reference, so they must be gone before
    // those objects can be called on again by a later test.
    hotfix::ClearAll();
    // The check comes first so that a test which never used the manager does not ask for its
    // instance merely to stop it.
    if (SurvivalTrainingManager::Inited()) SurvivalTrainingManager::Instance()->StopNetwork();
    DungeonTest::TearDown();
  }
  // Equip requests are noted instead of sent.
  void NoteEquips() {
    // Arguments 1 and 2 are the slot position and the bag index. A value that cannot be read is
    // noted as -9, which differs from -1, the index that takes an item off. Nothing reaches the
    // cache, so slots stay as they were after a noted request.
    hotfix::Bind("SurvivalTrainingManager.RequirSTEquipItem", [this](Values v) {
      equips.emplace_back(v[1].Get<int32_t>().value_or(-9), v[2].Get<int32_t>().value_or(-9));
      return Value();
    });
    // Here the noted pair is the bag index and the number of pieces.
    hotfix::Bind("SurvivalTrainingManager.UseItem", [this](Values v) {
      uses.emplace_back(v[1].Get<int32_t>().value_or(-9), v[2].Get<int32_t>().value_or(-9));
      return Value();
    });
  }
  template <class W>
  W* Open(std::string_view name) {
    W* got = nullptr;
    // The window arrives through a callback, possibly some frames later, so up to 20 frames are
    // run while waiting. The result is null if it does not arrive in time or is not a W, and so
    // callers assert it before use.
    YarvGame::UIManager::Instance()->GetAsync(std::string(name), [&](UIBase* p) { got = dynamic_cast<W*>(p); });
    for (int i = 0; i < 20 && !got; ++i) Frame(0.02f);
    return got;
  }
  // `equipment` equipment items (indexes 1, 2, ...), then `relics` relics, then `usable` usable items.
  static void FillBag(int32_t equipment, int32_t relics, int32_t usable = 0) {
    std::vector<pb::S_ItemInfo> items;
    // One running index covers all three groups. FillBag(3, 1) gives equipment 1 to 3 and relic 4;
    // FillBag(1, 0, 19) gives equipment 1 and usable items 2 to 20. Many expected numbers below
    // rest on this.
    int32_t index = 1;
    for (int32_t k = 0; k < equipment; ++k) items.push_back(Bagged(index++, kEquip + k % 20));
    for (int32_t k = 0; k < relics; ++k) items.push_back(Bagged(index++, kRelic + k % 20));
    // Each usable entry holds two pieces, so a request for one piece can be told from a request
    // for the whole stack.
    for (int32_t k = 0; k < usable; ++k) items.push_back(Bagged(index++, kUsable + k % 3, 2));
    ST()->SetBagData(items);
  }
  static std::vector<STBagUIItem*> Cells(engine::Transform* grid) {
    std::vector<STBagUIItem*> out;
    // Inactive children and children without the cell component are left out. The order is that of
    // the children, so position 0 is the first cell of the grid.
    for (size_t i = 0; i < grid->ChildCount(); ++i)
      if (grid->Child(i)->Object()->ActiveSelf())
        if (auto* c = grid->Child(i)->Object()->GetComponent<STBagUIItem>()) out.push_back(c);
    return out;
  }
  // Cells that only pad out a row have no item info, so this counts items while the vector's size
  // counts cells.
  static size_t Filled(const std::vector<STBagUIItem*>& cells) {
    size_t n = 0;
    for (auto* c : cells) n += c->GetItemInfo() ? 1 : 0;
    return n;
  }
  static engine::Transform* W(UIBase* w, const char* path) { return w->GetTransform()->Find(path); }
  static ClientSurvivalTrainingData* ST() { return ClientSurvivalTrainingData::Instance(); }
  static SurvivalTrainingManager* M() { return SurvivalTrainingManager::Instance(); }
  const std::vector<std::string>& Toasts() { return Box()->Notices(); }

  // Tests that compare a whole sequence clear these between steps; otherwise earlier requests
  // would still be in the list.
  std::vector<std::pair<int32_t, int32_t>> equips, uses;
};

TEST_F(SurvivalBagTest, GridsRoundUpToWholeRowsAndTheFirstEquipmentIsSelected) {
  // Rows hold four cells, and the count is the next multiple of four strictly above the number of
  // items, but at least the minimum. So 11 gives 12, while 12 already gives 16: a full last row is
  // followed by an empty one.
  const std::pair<int32_t, int32_t> counts[] = {{0, 12}, {5, 12}, {11, 12}, {12, 16}, {15, 16}, {16, 20}};
  for (const auto& [n, cells] : counts) EXPECT_EQ(SurTrainingBagUI::CellCount(n, 12), cells) << n;
  // The same rule with the relic grid's minimum of 8: 7 items still fit it, and 8 items move on to
  // 12.
  EXPECT_EQ(SurTrainingBagUI::CellCount(7, 8), 8);
  EXPECT_EQ(SurTrainingBagUI::CellCount(8, 8), 12);

  StartAndLoginWithPlayer(12);
  FillBag(5, 2);
  auto* bag = Open<SurTrainingBagUI>(SurTrainingBagUI::kWindowName);
  ASSERT_TRUE(bag);
  const auto equipment = Cells(bag->EquipGrid());
  const auto relics = Cells(bag->RelicGrid());
  EXPECT_EQ(equipment.size(), 12u);
  EXPECT_EQ(Filled(equipment), 5u);
  EXPECT_EQ(relics.size(), 8u);
  EXPECT_EQ(Filled(relics), 2u);
  EXPECT_FALSE(Active(W(bag, "ScrollRect/NotItemTex")));
  EXPECT_FALSE(Active(W(bag, "ScrollRect/Item")));
  // The first equipment item: selected, its details shown, the equip button offered.
  EXPECT_EQ(bag->m_curselectindex, 1);
  ASSERT_TRUE(bag->m_curItem);
  // The window keeps the selection as a bag index rather than a position in the grid: the first
  // cell is position 0 but its item has index 1.
  EXPECT_EQ(bag->m_curItem->Index, 1);
  EXPECT_TRUE(Active(equipment[0]->GetTransform()->Find("Select/Select")));
  EXPECT_FALSE(Active(equipment[1]->GetTransform()->Find("Select/Select")));
  EXPECT_EQ(TextOf(W(bag, "Itemdes")), "about 41001");
  EXPECT_EQ(TextOf(W(bag, "ItemInfoPanel/desc")), "about 41001");
  EXPECT_TRUE(Active(W(bag, "ItemInfoPanel/Item/title/name")));
  EXPECT_TRUE(Active(W(bag, "ItemInfoPanel/btnEquip")));
  EXPECT_FALSE(Active(W(bag, "ItemInfoPanel/btnRemoveEquip")));
  EXPECT_EQ(TextOf(equipment[0]->GetTransform()->Find("Count")), "1");
  // Position 7 lies past the five items, so it is a padding cell: its count is blank, not "0".
  EXPECT_EQ(TextOf(equipment[7]->GetTransform()->Find("Count")), "");
}

TEST_F(SurvivalBagTest, ALargerBagAndAnEmptyOneAndAReopenedWindowBuildFreshGrids) {
  StartAndLoginWithPlayer(12);
  FillBag(12, 8);
  auto* bag = Open<SurTrainingBagUI>(SurTrainingBagUI::kWindowName);
  ASSERT_TRUE(bag);
  // Both groups fill their minimum exactly, so each grid gains a row: 12 becomes 16 and 8 becomes
  // 12.
  EXPECT_EQ(Cells(bag->EquipGrid()).size(), 16u);
  EXPECT_EQ(Cells(bag->RelicGrid()).size(), 12u);
  // Select a relic, then open the kept window again on an empty bag: empty grids of the least
  // sizes, the old cells and the selection gone, no details and no buttons.
  Bus(EEventKey::SurvivalTrainBagItemClick, {Value(14)});
  // Equipment takes indexes 1 to 12 and the relics start at 13, so index 14 is the second relic.
  ASSERT_TRUE(bag->m_curItem);
  EXPECT_EQ(bag->m_curItem->ItemType, Item::Type::IMT_Remains);
  ST()->SetBagData({});
  // OpenWindow is called on the same object, so cells and selection from the first opening are
  // still there and have to be cleared by the window itself. The value -1 stands for no selection.
  bag->OpenWindow({});
  EXPECT_EQ(Cells(bag->EquipGrid()).size(), 12u);
  EXPECT_EQ(Filled(Cells(bag->EquipGrid())), 0u);
  EXPECT_EQ(Cells(bag->RelicGrid()).size(), 8u);
  EXPECT_EQ(Filled(Cells(bag->RelicGrid())), 0u);
  EXPECT_TRUE(Active(W(bag, "ScrollRect/NotItemTex")));
  EXPECT_EQ(bag->m_curselectindex, -1);
  EXPECT_FALSE(bag->m_curItem);
  EXPECT_FALSE(Active(W(bag, "ItemInfoPanel/Item/Icon")));
  EXPECT_FALSE(Active(W(bag, "ItemInfoPanel/Item/title/name")));
  EXPECT_FALSE(Active(W(bag, "ItemInfoPanel/btnEquip")));
  EXPECT_FALSE(Active(W(bag, "ItemInfoPanel/btnRemoveEquip")));
}

TEST_F(SurvivalBagTest, TheButtonsFollowTheSelectionAndEveryWayOfEquippingRefusesAWornItem) {
  StartAndLoginWithPlayer(12);
  FillBag(3, 1);
  // Item 2 is worn in slot 0; slot 1 holds nothing.
  ST()->CurEquipInfo = {Slot(0, 2), Slot(1, -1), Slot(2, 0), Slot(3, 0), Slot(4, 0), Slot(5, 0)};
  NoteEquips();
  auto* bag = Open<SurTrainingBagUI>(SurTrainingBagUI::kWindowName);
  ASSERT_TRUE(bag);
  auto* slot0 = bag->Slot(0)->Object()->GetComponent<STBagEquipItem>();
  auto* slot1 = bag->Slot(1)->Object()->GetComponent<STBagEquipItem>();
  ASSERT_TRUE(slot0 && slot1);
  // The slot takes over the bag index of what it wears; in the grid that item is the second cell,
  // hence position 1 in the mark check below.
  EXPECT_EQ(slot0->m_index, 2);
  EXPECT_TRUE(Active(slot0->Icon()));
  EXPECT_FALSE(Active(slot1->Icon()));
  EXPECT_TRUE(Active(Cells(bag->EquipGrid())[1]->GetTransform()->Find("EquipMark")));

  struct Case {
    int32_t select;
    bool equip, remove;
  };
  // A worn item offers only removal, a relic offers neither button and an unworn piece of
  // equipment offers only equipping.
  for (const Case& c : {Case{2, false, true}, Case{4, false, false}, Case{1, true, false}}) {
    Bus(EEventKey::SurvivalTrainBagItemClick, {Value(c.select)});
    EXPECT_EQ(Active(W(bag, "ItemInfoPanel/btnEquip")), c.equip) << c.select;
    EXPECT_EQ(Active(W(bag, "ItemInfoPanel/btnRemoveEquip")), c.remove) << c.select;
  }

  // The worn item: every way is refused on the client, the tips with their own spelling.
  Bus(EEventKey::SurvivalTrainBagItemClick, {Value(2)});
  // Slot 1 is empty, so the refusal comes from the selected item being worn elsewhere and not from
  // the target slot being taken.
  slot1->OnPointerClick(engine::PointerEventData{});
  Bus(EEventKey::SurvivalTrainBagEquipTipsClick, {Value(3)});
  // The handler is called directly, because the equip button is hidden while a worn item is
  // selected; this shows that the handler refuses by itself and does not rely on the hiding.
  bag->OnClickEquipBtn();
  EXPECT_TRUE(equips.empty());
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"Has been equipped!", "Has been equiped!", "Has been equipped!"}));
  // Its unequip button takes it off where it is worn.
  Press(W(bag, "ItemInfoPanel/btnRemoveEquip"));
  // The pair is slot 0, where item 2 is worn, and index -1 for taking off.
  EXPECT_EQ(equips, (std::vector<std::pair<int32_t, int32_t>>{{0, -1}}));
  equips.clear();

  // An unworn item: a tap on an empty slot, the tips' replace with their slot, the equip button
  // into the first free slot. A tap on a filled slot asks nothing.
  Bus(EEventKey::SurvivalTrainBagItemClick, {Value(1)});
  slot1->OnPointerClick(engine::PointerEventData{});
  slot0->OnPointerClick(engine::PointerEventData{});
  Bus(EEventKey::SurvivalTrainBagEquipTipsClick, {Value(4)});
  Press(W(bag, "ItemInfoPanel/btnEquip"));
  // Three requests for four actions: the tap on slot 1 gives {1, 1}, the tap on filled slot 0
  // gives nothing, the tips give {4, 1}, and the button skips slot 0 and finds slot 1 free, giving
  // {1, 1}. Slot 1 is still free because the first request was only noted.
  EXPECT_EQ(equips, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {4, 1}, {1, 1}}));
  // A relic goes out as well: the server decides what may be worn.
  equips.clear();
  Bus(EEventKey::SurvivalTrainBagItemClick, {Value(4)});
  // A relic shows no equip button, yet the tap on a slot sends it: the client's own check on this
  // path is only whether the item is already worn.
  slot1->OnPointerClick(engine::PointerEventData{});
  EXPECT_EQ(equips, (std::vector<std::pair<int32_t, int32_t>>{{1, 4}}));
  // All six slots taken: the equip button does nothing.
  equips.clear();
  // Item 1 is in none of these slots, so the missing request is due to the lack of a free slot and
  // not to the worn check. Indexes 5 to 9 are not even in the bag, which does not matter: what the
  // slots hold decides.
  ST()->CurEquipInfo = {Slot(0, 2), Slot(1, 5), Slot(2, 6), Slot(3, 7), Slot(4, 8), Slot(5, 9)};
  Bus(EEventKey::SurvivalTrainBagItemClick, {Value(1)});
  bag->OnClickEquipBtn();
  EXPECT_TRUE(equips.empty());
}

TEST_F(SurvivalBagTest, NothingSelectedOrIllFormedEventsAskNothing) {
  StartAndLoginWithPlayer(12);
  FillBag(0, 2);
  ST()->CurEquipInfo = {Slot(0, -1)};
  NoteEquips();
  auto* bag = Open<SurTrainingBagUI>(SurTrainingBagUI::kWindowName);
  ASSERT_TRUE(bag);
  // Relics but no equipment: nothing is selected at opening.
  EXPECT_FALSE(bag->m_curItem);
  // Slot 0 is empty, so this tap would equip if something were selected.
  bag->Slot(0)->Object()->GetComponent<STBagEquipItem>()->OnPointerClick(engine::PointerEventData{});
  Bus(EEventKey::SurvivalTrainBagEquipTipsClick, {Value(0)});
  // Index 1 is a relic in this bag. Tapping it may change the selection but must not send anything
  // by itself.
  Bus(EEventKey::SurvivalTrainBagItemClick, {Value(1)});
  Bus(EEventKey::SurvivalTrainBagEquipClick, {Value(0)});
  Bus(EEventKey::SurvivalTrainBagEquipClick, {Value(1), Value(0)});
  // The reply event arrives without a reply here; the window must bear the missing argument.
  Bus(EEventKey::SurvivalTrainBagEquipSuc);
  EXPECT_TRUE(equips.empty());
  EXPECT_TRUE(Toasts().empty());
}

TEST_F(SurvivalBagTest, AnEquipReplyRefillsTheSlotMarksTheCellAndSwapsTheButtons) {
  StartAndLoginWithPlayer(12);
  FillBag(2, 0);
  ST()->CurEquipInfo = {Slot(0, -1), Slot(1, -1)};
  auto* bag = Open<SurTrainingBagUI>(SurTrainingBagUI::kWindowName);
  ASSERT_TRUE(bag);
  auto* slot1 = bag->Slot(1)->Object()->GetComponent<STBagEquipItem>();
  ASSERT_TRUE(slot1);
  // While a slot is empty its own drag component is enabled; the checks after the reply show this
  // role passing to the icon.
  EXPECT_TRUE(slot1->Object()->GetComponent<STItemDrag>()->IsActiveAndEnabled());
  pb::SurvivalS2CEquip reply;
  reply.set_pos(1);
  reply.set_index(1);
  // The order matters: the cache takes the reply first, so that by the time the event reaches the
  // window, the worn state behind the mark and the buttons is already up to date.
  ST()->OnEquipItemSuc(reply);
  Bus(EEventKey::SurvivalTrainBagEquipSuc, {Value::Boxed(reply)});
  EXPECT_EQ(slot1->m_index, 1);
  ASSERT_TRUE(slot1->m_itemInfo);
  EXPECT_TRUE(Active(slot1->Icon()));
  // The worn piece is carried by the icon; the slot itself is no longer a carrier.
  auto* carrier = slot1->Icon()->Object()->GetComponent<STItemDrag>();
  ASSERT_TRUE(carrier && carrier->IsActiveAndEnabled());
  // The carrier knows its slot, its bag index and that its item is worn; the last is what sets it
  // apart from a carrier on a bag cell.
  EXPECT_EQ(std::make_tuple(carrier->pos, carrier->index, carrier->isEquipOn), std::make_tuple(1, 1, true));
  EXPECT_FALSE(slot1->Object()->GetComponent<STItemDrag>()->IsActiveAndEnabled());
  EXPECT_TRUE(Active(Cells(bag->EquipGrid())[0]->GetTransform()->Find("EquipMark")));
  EXPECT_FALSE(Active(W(bag, "ItemInfoPanel/btnEquip")));
  EXPECT_TRUE(Active(W(bag, "ItemInfoPanel/btnRemoveEquip")));
  // Taken off again: the slot empties.
  reply.set_index(-1);
  ST()->OnEquipItemSuc(reply);
  Bus(EEventKey::SurvivalTrainBagEquipSuc, {Value::Boxed(reply)});
  EXPECT_EQ(slot1->m_index, -1);
  EXPECT_FALSE(Active(slot1->Icon()));
  EXPECT_TRUE(Active(W(bag, "ItemInfoPanel/btnEquip")));
}

TEST_F(SurvivalBagTest, ADraggedItemRisesFourLevelsAndComesBackAfterTheDrop) {
  StartAndLoginWithPlayer(12);
  FillBag(2, 0);
  ST()->CurEquipInfo = {Slot(0, 2), Slot(1, -1)};
  NoteEquips();
  auto* bag = Open<SurTrainingBagUI>(SurTrainingBagUI::kWindowName);
  ASSERT_TRUE(bag);
  // The window's script makes the first bag cell a carrier of its item.
  engine::Transform* cell = Cells(bag->EquipGrid())[0]->GetTransform();
  auto* drag = cell->Object()->AddComponent<STItemDrag>();
  drag->index = 1;
  engine::Transform* parent = cell->Parent();
  // The sibling index is noted as well as the parent, because the order of children is the order
  // of the cells: a cell returned to the right grid at the wrong place would still break the
  // layout.
  const size_t sibling = cell->GetSiblingIndex();
  const engine::Vec3 local = cell->LocalPosition();
  ASSERT_TRUE(drag->cg);
  engine::PointerEventData data;
  data.position = {300, 200};
  drag->OnBeginDrag(data);
  // The cell's old parent is the grid, and three more steps up lead to the window. While dragged,
  // the cell is a direct child of the window.
  EXPECT_EQ(cell->Parent(), parent->Parent()->Parent()->Parent()) << "grid, viewport, list, window";
  // With raycasts blocked, the dragged cell would lie under the pointer itself and hide the slot
  // below it from the pointer event.
  EXPECT_FALSE(drag->cg->blocksRaycasts);
  drag->OnDrag(data);
  // Dropped on the empty slot: the request for that slot; the cell is back where it was.
  data.pointerEnter = engine::Ref<engine::SceneObject>(bag->Slot(1)->Object());
  drag->OnEndDrag(data);
  // The drop names its target through pointerEnter: slot 1 and the carrier's item 1. As the
  // request is only noted, slot 1 stays empty for the last drop below.
  EXPECT_EQ(equips, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}}));
  EXPECT_EQ(cell->Parent(), parent);
  EXPECT_EQ(cell->GetSiblingIndex(), sibling);
  EXPECT_EQ(cell->LocalPosition(), local);
  EXPECT_TRUE(drag->cg->blocksRaycasts);
  // Dropped where no slot is: nothing.
  drag->OnBeginDrag(data);
  data.pointerEnter = engine::Ref<engine::SceneObject>(W(bag, "Itemdes")->Object());
  drag->OnEndDrag(data);
  // The count is still the one request of the first drop.
  EXPECT_EQ(equips.size(), 1u);
  // The worn piece's carrier in slot 0 never moves; dropped on slot 1 it is refused.
  engine::Transform* icon = bag->Slot(0)->Object()->GetComponent<STBagEquipItem>()->Icon();
  auto* worn = icon->Object()->GetComponent<STItemDrag>();
  ASSERT_TRUE(worn);
  engine::Transform* iconParent = icon->Parent();
  worn->OnBeginDrag(data);
  EXPECT_EQ(icon->Parent(), iconParent);
  data.pointerEnter = engine::Ref<engine::SceneObject>(bag->Slot(1)->Object());
  worn->OnEndDrag(data);
  EXPECT_EQ(equips.size(), 1u);
  // Exactly one notice: it comes from the worn piece, while the drop outside the slots was silent.
  EXPECT_EQ(Toasts(), (std::vector<std::string>{"Has been equipped!"}));
}

TEST_F(SurvivalBagTest, TheUsableListCountsUsesOnePieceAndIsRebuiltWhenTheCacheReports) {
  // Rows hold six cells here. Up to 12 items give 12 cells; beyond that the count is the next
  // multiple of six strictly above the number, so 13 gives 18 but 18 gives 24.
  const std::pair<int32_t, int32_t> counts[] = {{0, 12}, {12, 12}, {13, 18}, {18, 24}, {19, 24}};
  for (const auto& [n, cells] : counts) EXPECT_EQ(SurTrainingItemUseAbleUI::CellCount(n), cells) << n;

  StartAndLoginWithPlayer(12);
  NoteEquips();
  FillBag(1, 0, 19);
  auto* window = Open<SurTrainingItemUseAbleUI>(SurTrainingItemUseAbleUI::kWindowName);
  ASSERT_TRUE(window && window->List());
  EXPECT_EQ(window->List()->totalCount, 24);
  // The cells find their window through this shared pointer, so it has to name the window that is
  // open now.
  EXPECT_EQ(STUseableItem::parentui().get(), window);
  // Cells fill themselves by index; beyond the items they stay empty.
  const auto cells = window->List()->Cells();
  ASSERT_FALSE(cells.empty());
  auto* first = cells[0]->Object()->GetComponent<STUseableItem>();
  ASSERT_TRUE(first && first->DataConfig());
  EXPECT_EQ(first->DataConfig()->ID, kUsable);
  // The 19 items take rows 0 to 18, so 19 is the first row without one, even though the list has
  // 24 cells.
  EXPECT_FALSE(window->GetItemDataByIndex(19));
  EXPECT_FALSE(window->GetItemDataByIndex(-1));

  // The tips' use button: one request for one piece of that row's item; rows outside are ignored.
  Bus(EEventKey::SurvivalTrainItemUse, {Value(2)});
  Bus(EEventKey::SurvivalTrainItemUse, {Value(19)});
  // Row 2 is bag index 4, because equipment has index 1 and the usable items start at 2. One piece
  // is asked for although the stack holds two, and row 19 adds nothing.
  EXPECT_EQ(uses, (std::vector<std::pair<int32_t, int32_t>>{{4, 1}}));

  // The selection follows an atlas tap and is lowered to the last row after a refresh.
  Bus(EEventKey::SurvivalTrainAtlasItemClick, {Value(3)});
  EXPECT_EQ(window->m_curselectindex, 3);
  EXPECT_TRUE(Active(cells[3]->Find("Select/Select")));
  // An absolute count of 0 removes the entry. Items 2, 3 and 4 remain; index 21 was never in the
  // bag, so the loop also covers a report about an unknown item.
  for (int32_t index = 5; index <= 21; ++index) {
    pb::SurvivalS2CModifyItem gone;
    gone.set_index(index);
    gone.set_abs_value(0);
    ST()->OnModifyItem(gone);
  }
  EXPECT_EQ(window->m_listItems.size(), 3u);
  EXPECT_EQ(window->List()->totalCount, 12);
  // Row 3 no longer exists with three items left, so the selection drops to the last row, 2.
  EXPECT_EQ(window->m_curselectindex, 2);
  // The cells are fetched again, because the earlier vector was taken before the rebuild.
  EXPECT_TRUE(Active(window->List()->Cells()[2]->Find("Select/Select")));
}

TEST_F(SurvivalBagTest, ACellTapOpensTheTipsWithTheUseButton) {
  StartAndLoginWithPlayer(12);
  NoteEquips();
  FillBag(0, 0, 2);
  auto* window = Open<SurTrainingItemUseAbleUI>(SurTrainingItemUseAbleUI::kWindowName);
  ASSERT_TRUE(window);
  // Cell 1 shows the second usable item, which has template 90000202 and bag index 2, since this
  // bag holds nothing else.
  window->List()->Cells()[1]->Object()->GetComponent<STUseableItem>()->OnPointerClick(engine::PointerEventData{});
  ItemInfo* tips = nullptr;
  for (int i = 0; i < 20 && !tips; ++i) {
    Frame(0.02f);
    for (auto* t : E().FindObjectsOfType<ItemInfo>()) tips = t;
  }
  ASSERT_TRUE(tips);
  EXPECT_EQ(tips->shown.kind, "SetStItemUseablePush");
  // The tips receive the template id and the row, not the bag index; the window turns the row into
  // an index when the use button is pressed.
  EXPECT_EQ(tips->shown.args, (std::vector<int32_t>{kUsable + 1, 1}));
  engine::Transform* use = tips->GetTransform()->Find("Tips/Btns/UseBtn");
  ASSERT_TRUE(use);
  Press(use);
  // Row 1 became bag index 2, and one piece is asked for.
  EXPECT_EQ(uses, (std::vector<std::pair<int32_t, int32_t>>{{2, 1}}));
  // The use closed the tips; an empty cell opens nothing.
  for (int i = 0; i < 5; ++i) Frame(0.02f);
  // This must hold before the next tap: with the tips still open, the final check could not tell
  // whether the empty cell had opened them.
  ASSERT_FALSE(YarvGame::UIManager::Instance()->IsWinOpen(std::string(ItemInfo::kWindowName)));
  window->List()->Cells()[4]->Object()->GetComponent<STUseableItem>()->OnPointerClick(engine::PointerEventData{});
  for (int i = 0; i < 5; ++i) Frame(0.02f);
  EXPECT_FALSE(YarvGame::UIManager::Instance()->IsWinOpen(std::string(ItemInfo::kWindowName)));
}

TEST_F(SurvivalBagTest, QualityClassesAndTheAtlasWithItsLockedRows) {
  // The pairs sit on the edges of the classes: 0 and 1 stand alone, 2 to 5 give 2, 6 to 10 give 3,
  // and from 11 on it is 4.
  const std::pair<int32_t, int32_t> classes[] = {{0, 0}, {1, 1}, {2, 2}, {5, 2}, {6, 3}, {10, 3}, {11, 4}, {99, 4}};
  for (const auto& [q, c] : classes) EXPECT_EQ(STItemListWindow::ChangeQuaTo(q), c) << q;

  StartAndLoginWithPlayer(12);
  std::vector<std::pair<std::string, std::string>> images;
  // The hook stands in for setting the image and records the object's name with the sprite's name,
  // so the sprites can be checked without loading them.
  hotfix::Bind("UIHelper.SetImageByName", [&images](Values v) {
    auto* t = v[1].Get<engine::Transform*>().value_or(nullptr);
    images.emplace_back(t ? t->Object()->Name() : "-", ToText(v[2]));
    return Value(true);
  });
  ST()->m_UnlockItems = {61, 62};
  auto* atlas = Open<SurTrainingItemAtlasUI>(SurTrainingItemAtlasUI::kWindowName);
  ASSERT_TRUE(atlas && atlas->List());
  EXPECT_EQ(atlas->List()->totalCount, 3);
  // Opens on its first row, unlocked: its name and the white sprites.
  EXPECT_EQ(atlas->m_curselectindex, 0);
  EXPECT_EQ(TextOf(W(atlas, "bg/ShowItem/biaoti")), "Bandage");
  const auto cells = atlas->List()->Cells();
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_TRUE(Active(cells[0]->Find("Select/Select")));
  // Searching from the back gives the latest sprite for an object name. Only the name is compared,
  // not the path, so the last write to any object of that name counts; an empty string means there
  // was none.
  auto lastSprite = [&images](const std::string& object) {
    for (auto it = images.rbegin(); it != images.rend(); ++it)
      if (it->first == object) return it->second;
    return std::string();
  };
  EXPECT_EQ(lastSprite("qualitybg"), "ui/suvivaltraining/lvdi");
  EXPECT_EQ(lastSprite("quality"), "ui/suvivaltraining/lvguang");
  // An unlocked row with a corner row shows its badge; the locked row shows the lock alone.
  EXPECT_TRUE(Active(cells[1]->Find("Debris")));
  EXPECT_FALSE(Active(cells[1]->Find("suo")));
  EXPECT_TRUE(Active(cells[2]->Find("suo")));
  EXPECT_FALSE(Active(cells[2]->Find("Icon")));
  EXPECT_FALSE(Active(cells[2]->Find("Debris")));
  cells[1]->Object()->GetComponent<STAtlasItem>()->OnPointerClick(engine::PointerEventData{});
  // Quality 7 is in class 3, so the sprite differs from that of the first row, whose quality 1 is
  // in class 1.
  EXPECT_EQ(lastSprite("quality"), "ui/suvivaltraining/ziguang");
  EXPECT_TRUE(Active(cells[1]->Find("Select/Select")));
  EXPECT_FALSE(Active(cells[0]->Find("Select/Select")));
  cells[2]->Object()->GetComponent<STAtlasItem>()->OnPointerClick(engine::PointerEventData{});
  // The row's real name is "Crown" and its text "Shiny."; a locked row must give away neither of
  // them, nor its quality, whose objects are hidden below.
  EXPECT_EQ(TextOf(W(atlas, "bg/ShowItem/biaoti")), "Unknown");
  EXPECT_EQ(TextOf(W(atlas, "bg/ShowItem/des")), "You don't know what it is, keep searching and you may find it.");
  EXPECT_EQ(lastSprite("icon"), "ui/common/wenhao");
  EXPECT_FALSE(Active(W(atlas, "bg/ShowItem/qualitybg")));
  EXPECT_FALSE(Active(W(atlas, "bg/ShowItem/quality")));
}

// ------------------------------------------------------------------------------ end to end

class SurvivalBagRoadTest : public SurvivalBagTest {
 protected:
  // Runs the session until the manager reaches the state, and returns false if it does not get
  // there within the pump's limit.
  bool StepTo(Status s) {
    return PumpUntil([&] { return M()->CurrentState() == s; });
  }
  // Counts what the peer really received, so a request sent twice shows as 2. The protocol value
  // is narrowed to one byte to match the received pid.
  static size_t Pids(const peer::ScriptedPeer& p, STC2SProtocol id) {
    size_t n = 0;
    for (const auto& r : p.received()) n += r.pid == static_cast<uint8_t>(id) ? 1 : 0;
    return n;
  }
};

// NoteEquips is not called here, so requests travel to the peer and each change of the window has
// to wait for the reply.
TEST_F(SurvivalBagRoadTest, EquipByDragUnequipFromTheTipsUseAnItemAndAWrongTypeRefused) {
  peer::ScriptedPeer st(peer::PeerMode::Survival);
  StartAndLoginWithPlayer(12);
  // The peer's bag: relic 90000101 (index 1), usable 90000201 (index 2), equipment 41001 (index 3).
  ASSERT_TRUE(M()->GetSTClientInfo("127.0.0.1", st.port()));
  ASSERT_TRUE(StepTo(Status::Logined));
  // Being logged in does not yet mean that the data is there, so the test waits for the three
  // items and six slots before opening the window, which picks its first selection from them.
  ASSERT_TRUE(PumpUntil([&] { return ST()->m_lisBagInfos.size() == 3 && ST()->CurEquipInfo.size() == 6; }));
  auto* bag = Open<SurTrainingBagUI>(SurTrainingBagUI::kWindowName);
  ASSERT_TRUE(bag);
  ASSERT_TRUE(bag->m_curItem);
  EXPECT_EQ(bag->m_curItem->Index, 3);

  // Equip by drag: the equipment cell dropped on slot 2.
  engine::Transform* cell = Cells(bag->EquipGrid())[0]->GetTransform();
  auto* drag = cell->Object()->AddComponent<STItemDrag>();
  drag->index = 3;
  engine::PointerEventData data;
  drag->OnBeginDrag(data);
  data.pointerEnter = engine::Ref<engine::SceneObject>(bag->Slot(2)->Object());
  drag->OnEndDrag(data);
  auto* slot2 = bag->Slot(2)->Object()->GetComponent<STBagEquipItem>();
  // The slot fills only when the peer's reply has come back, so the index is pumped for instead of
  // checked right after the drop.
  ASSERT_TRUE(PumpUntil([&] { return slot2->m_index == 3; }));
  EXPECT_TRUE(ST()->CheckIsOnEquip(3));
  EXPECT_TRUE(Active(W(bag, "ItemInfoPanel/btnRemoveEquip")));

  // Unequip from the slot's tips: their remove button.
  ItemInfo* tips = nullptr;
  YarvGame::UIManager::Instance()->GetAsync(std::string(ItemInfo::kWindowName), [&](UIBase* p) {
    tips = p ? p->Object()->GetComponent<ItemInfo>() : nullptr;
  });
  ASSERT_TRUE(PumpUntil([&] { return tips != nullptr; }));
  // The 2 is the slot position, which the remove button needs in order to name the slot to empty.
  tips->SetStEquipPush(bag->Slot(2), peer::SampleSurvival::kEquipment, 2, &bag->m_uiHelper);
  Press(tips->GetTransform()->Find("Tips/Btns/removeBtn"));
  ASSERT_TRUE(PumpUntil([&] { return slot2->m_index == -1; }));
  EXPECT_FALSE(ST()->CheckIsOnEquip(3));
  EXPECT_TRUE(Active(W(bag, "ItemInfoPanel/btnEquip")));

  // A relic in a slot is refused by the server: its error's name, the window unchanged.
  Bus(EEventKey::SurvivalTrainBagItemClick, {Value(1)});
  slot2->OnPointerClick(engine::PointerEventData{});
  ASSERT_TRUE(PumpUntil([&] { return !Toasts().empty(); }));
  EXPECT_EQ(Toasts().back(), "E_InvalidType");
  // A refused request leaves no trace: the slot was not filled ahead of the reply, and the relic
  // stays selected.
  EXPECT_EQ(slot2->m_index, -1);
  EXPECT_EQ(bag->m_curItem->Index, 1);

  // Use the usable item: one piece; its last piece gone, the list is rebuilt without it.
  auto* usable = Open<SurTrainingItemUseAbleUI>(SurTrainingItemUseAbleUI::kWindowName);
  ASSERT_TRUE(usable);
  ASSERT_EQ(usable->m_listItems.size(), 1u);
  // The event carries the row, 0, while the message sent has to carry the bag index, 2; the parsed
  // body below checks that.
  Bus(EEventKey::SurvivalTrainItemUse, {Value(0)});
  ASSERT_TRUE(PumpUntil([&] { return usable->m_listItems.empty(); }));
  EXPECT_EQ(Pids(st, STC2SProtocol::C2S_UseItem), 1u);
  pb::SurvivalC2SUseItem sent;
  // The count above has shown that there is exactly one such message, so it does not matter that a
  // later match would overwrite an earlier one.
  for (const auto& r : st.received())
    if (r.pid == static_cast<uint8_t>(STC2SProtocol::C2S_UseItem)) sent.ParseFromArray(r.body.data(), static_cast<int>(r.body.size()));
  EXPECT_EQ(std::make_pair(sent.index(), sent.count()), std::make_pair(2, 1));
  // Without items the list keeps its minimum of 12 empty cells.
  EXPECT_EQ(usable->List()->totalCount, 12);
}

}  // namespace
}  // namespace yarv
