// The announcement panel on the window manager (banner, articles, titles, closing), the
// announcement replies the manager parses, and the layout fitting components.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/Camera.h"
#include "engine/Controls.h"
#include "engine/Physics2D.h"
#include "engine/UI.h"
#include "engine/Widgets.h"
#include "panels/hub/AnnouncementManager.h"
#include "panels/hub/LayoutFitters.h"
#include "panels/hub/UIAnnouncement.h"
#include "tests/session/SessionFixture.h"
#include "tests/support/Loopback.h"
#include "ui/UIComponents.h"
#include "ui/widgets/visuals/SmartImage.h"
#include "tests/support/UIPanels.h"

namespace yarv::testing {
namespace {

using engine::JsonValue;

// Builds one template node as JSON. A RectTransform is put ahead of the given components, so
// callers name only the extras, and "children" is left out when there are none.
JsonValue N(const std::string& name, std::vector<JsonValue> components = {}, std::vector<JsonValue> children = {}) {
  JsonValue comps = JsonValue::array();
  comps.push_back({{"type", "engine.RectTransform"}});
  for (auto& c : components) comps.push_back(std::move(c));
  JsonValue n = {{"name", name}, {"components", comps}};
  if (!children.empty()) n["children"] = std::move(children);
  return n;
}
JsonValue Comp(const std::string& type) { return {{"type", type}}; }

// A null transform counts as inactive. A true result therefore proves that the part exists and is
// shown, while a false one also covers a path that leads nowhere.
bool Active(engine::Transform* t) { return t && t->Object()->ActiveInHierarchy(); }

class AnnouncementPanelTest : public SessionTest {
 protected:
  // Supplies the panel's template as a bundle, so the tests need no real asset. The node names are
  // a contract: the panel's code and the Part() paths in the tests both look parts up by them.
  // Item, the only child of Content, is the pattern that the article rows are made from.
  std::vector<engine::PackedBundle> ExtraBundles() override {
    JsonValue item = N("Item", {}, {N("TextItem", {}, {N("Title", {Comp("engine.Text")}), N("Text", {Comp("engine.Text")}),
                                                     N("Image", {Comp("engine.RawImage")})})});
    JsonValue content = N("Content", {Comp("engine.VerticalLayoutGroup")}, {item});
    JsonValue panel = N("Panel", {}, {N("Scroll View", {}, {N("Viewport", {}, {content})}),
                                      N("BannerImg", {Comp("engine.RawImage")}), N("Button"), N("CloseBut")});
    JsonValue children = JsonValue::array();
    children.push_back(panel);
    engine::PackedBundle b;
    b.name = "ui/uiannouncement";
    b.assets = {engine::PackedAsset::Template("UIAnnouncement",
                                              PanelTemplate("UIAnnouncement", {{"isFullScreenUI", false}}, children, "UIAnnouncement"))};
    return {b};
  }
  // Opens the panel on `data` (boxed as the scripts hand it).
  UIAnnouncement* Open(CAnnouncementData data) {
    auto* ui = UIManager::Instance();
    // Any panel left from an earlier opening is closed first, so the pointer returned belongs to
    // this call's data.
    ui->Close("UIAnnouncement");
    bool opened = false;
    ui->GetAsync("UIAnnouncement", [&](UIBase*) { opened = true; }, true, false,
                 {Value::Boxed(std::make_shared<CAnnouncementData>(std::move(data)))});
    // The callback writes to the local variable opened, so the function has to wait for it here
    // before returning.
    PumpUntil([&] { return opened; });
    // A panel that closed itself on opening is gone.
    return dynamic_cast<UIAnnouncement*>(ui->GetExistsUI("UIAnnouncement"));
  }
  engine::Transform* Part(UIAnnouncement* p, const std::string& path) { return p->GetTransform()->Find(path); }
  // Collects the article rows in child order. The template Item sits under the same Content but
  // carries no UIAnnouncementItem, so it is not counted: two articles give two entries although
  // Content then has three children.
  std::vector<engine::Transform*> Items(UIAnnouncement* p) {
    std::vector<engine::Transform*> out;
    engine::Transform* content = Part(p, "Panel/Scroll View/Viewport/Content");
    for (size_t i = 0; i < content->ChildCount(); ++i)
      if (content->Child(i)->Object()->GetComponent<UIAnnouncementItem>()) out.push_back(content->Child(i));
    return out;
  }
  // An address on a closed port: the picture never arrives.
  std::string DeadPicture() { return "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/a.png"; }
};

TEST_F(AnnouncementPanelTest, ABannerHidesTheArticles) {
  CAnnouncementData data;
  // A non-empty BannerUrl is enough to choose the banner layout; the picture need not load. The
  // two articles are passed as well, to show that they are ignored.
  data.BannerUrl = DeadPicture();
  data.Articles = {CArticles{"", "", "One", "first", "", ""}, CArticles{"", "", "Two", "second", "", ""}};
  UIAnnouncement* p = Open(data);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(UIManager::Instance()->IsWinOpen("UIAnnouncement"));
  EXPECT_FALSE(Active(Part(p, "Panel/Scroll View")));
  // The rows are not created at all, rather than created and hidden with the scroll view.
  EXPECT_TRUE(Items(p).empty());
  EXPECT_FALSE(Active(Part(p, "Panel/BannerImg"))) << "hidden until its picture arrives";
  EXPECT_NE(Part(p, "Panel/BannerImg")->Object()->GetComponent<SmartImage>(), nullptr) << "fetched through SmartImage";
}

TEST_F(AnnouncementPanelTest, ArticlesInOrderAndABlankTitleHidesItsLine) {
  CAnnouncementData data;
  // The third member ends up in TextItem/Title and the fourth in TextItem/Text. The second title
  // is three spaces, not an empty string, so a plain test for emptiness would leave its line
  // showing.
  data.Articles = {CArticles{"", "", "News", "first text", "", ""}, CArticles{"", "", "   ", "second text", "", ""}};
  UIAnnouncement* p = Open(data);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(Active(Part(p, "Panel/Scroll View")));
  EXPECT_FALSE(Active(Part(p, "Panel/Scroll View/Viewport/Content/Item"))) << "the template hides";
  const auto items = Items(p);
  ASSERT_EQ(items.size(), 2u);
  const auto text = [](engine::Transform* item, const char* path) {
    return item->Find(path)->Object()->GetComponent<engine::Text>()->text;
  };
  EXPECT_EQ(text(items[0], "TextItem/Title"), "News");
  EXPECT_TRUE(Active(items[0]->Find("TextItem/Title")));
  EXPECT_FALSE(Active(items[1]->Find("TextItem/Title")));
  EXPECT_EQ(text(items[1], "TextItem/Text"), "second text");
  EXPECT_TRUE(Active(items[1]->Find("TextItem/Text")));
  EXPECT_NE(items[0]->Object()->GetComponent<YarvRectTransformSizeFit>(), nullptr);
  // The fit adds its LayoutElement when it measures the row, which has happened once this frame
  // has run.
  Frame(0.02f);
  EXPECT_NE(items[0]->Object()->GetComponent<engine::LayoutElement>(), nullptr) << "fitted in the next frame";

  // The panel's own buttons close it.
  UIComponents::SimulationClick(Part(p, "Panel/CloseBut"));
  EXPECT_FALSE(UIManager::Instance()->IsWinOpen("UIAnnouncement"));
}

TEST_F(AnnouncementPanelTest, NoArticlesAndNoBannerCloseThePanelAndABadArgumentIsLogged) {
  // With nothing to show the panel closes itself, so Open returns null here and the result is not
  // kept.
  Open(CAnnouncementData{});
  EXPECT_FALSE(UIManager::Instance()->IsWinOpen("UIAnnouncement"));

  auto* ui = UIManager::Instance();
  // A plain number stands where the boxed CAnnouncementData belongs. No callback is passed, so the
  // wait below watches the window itself, which opens in spite of the bad argument.
  ui->GetAsync("UIAnnouncement", nullptr, true, false, {Value(int32_t{3})});
  PumpUntil([&] { return ui->IsWinOpen("UIAnnouncement"); });
  EXPECT_TRUE(ErrorContains("区服公告出错!"));
}

TEST_F(AnnouncementPanelTest, RepliesParseIntoTheirMembers) {
  std::string error;
  // ArticleNum says 2 but the array holds one article. The size of one expected below shows that
  // the array decides and the number does not.
  auto data = AnnouncementManager::Parse(
      R"({"ArticleNum":2,"BannerUrl":"","Articles":[{"Title":"T","Content":"C","ImgUrl":"http://x/p.png","UUID":"u"}],"Advertisements":[{"Content":"a"}]})",
      error);
  ASSERT_TRUE(data) << error;
  ASSERT_EQ(data->Articles.size(), 1u);
  EXPECT_EQ(data->Articles[0].ImgUrl, "http://x/p.png");
  EXPECT_EQ(data->Advertisements.size(), 1u);
  EXPECT_FALSE(AnnouncementManager::Parse("<html>token-123</html>", error));
  // The error text must not quote the reply, since a body that is not JSON could carry anything,
  // including a token, into the log.
  EXPECT_EQ(error.find("token-123"), std::string::npos);
  // An object where an array belongs fails the whole parse instead of counting as an empty list.
  EXPECT_FALSE(AnnouncementManager::Parse(R"({"Articles":{}})", error));
  EXPECT_EQ(AnnouncementManager::AnnouncementUrl("http://w/", 7, -1), "http://w/api/announcement?gid=7&svrid=-1");
}

// --- the fitters ---

class FittersTest : public AssetsTest {
 protected:
  // Creates a rectangle, under a parent when one is given. The parent is set before size and
  // position, so both are stored relative to it. The anchors and pivot keep their defaults, which
  // centre the rectangle on pos: y -25 with height 50 spans -50 to 0.
  engine::RectTransform* Rect(engine::Transform* parent, const std::string& name, engine::Vec2 pos, engine::Vec2 size) {
    engine::SceneObject* o = E().CreateObject(name);
    auto* r = o->AddComponent<engine::RectTransform>();
    if (parent) o->GetTransform()->SetParent(parent, false);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
  }
};

TEST_F(FittersTest, TheFitMeasuresTheActiveSubtree) {
  engine::RectTransform* root = Rect(nullptr, "Item", {0, 0}, {300, 10});
  auto* fit = root->Object()->AddComponent<YarvRectTransformSizeFit>();
  Rect(root->GetTransform(), "Top", {0, -25}, {100, 50});      // y from -50 to 0
  Rect(root->GetTransform(), "Bottom", {0, -175}, {100, 50});  // y from -200 to -150
  engine::RectTransform* hidden = Rect(root->GetTransform(), "Hidden", {0, -500}, {100, 50});
  hidden->Object()->SetActive(false);
  // The result runs downwards from the top edge: y is the highest edge, 0, and the height is the
  // lowest minus the highest, -200 - 0 = -200. In x, a width of 100 centred on 0 starts at -50.
  // The root's own 300 by 10 is left out, or the width would be 300; so is the hidden child, which
  // would stretch the bottom to -525.
  const engine::Rect r = fit->SetRectTransformSize();
  EXPECT_FLOAT_EQ(r.y, 0);
  EXPECT_FLOAT_EQ(r.height, -200);
  EXPECT_FLOAT_EQ(r.x, -50);
  EXPECT_FLOAT_EQ(r.width, 100);
  auto* element = root->Object()->GetComponent<engine::LayoutElement>();
  ASSERT_NE(element, nullptr);
  // The layout group needs a positive height, so the element receives the size of the negative
  // one.
  EXPECT_FLOAT_EQ(element->preferredHeight, 200);
}

TEST_F(FittersTest, TheFieldOfViewWidensOnlyOnTallerScreens) {
  struct Case {
    float w, h, want;
  };
  // The design shape is 1334 / 750, about 1.78. At 2000 by 750 the ratio is 2.67, so the angle
  // stays 60. At 1000 by 1000 it is 1: scaled to the design width the screen is 1334 high, and 60
  // * 1334 / 750 gives 106.72. The angle itself is scaled, not its tangent.
  const Case cases[] = {
      {1334, 750, 60},                                   // the design shape
      {2000, 750, 60},                                   // wider
      {1000, 1000, 60.0f * std::nearbyint(1334.0f / 1000 * 1000) / 750},  // taller
  };
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(Camera3DResolutionAdjust::AdjustedFieldOfView(60, 1334, 750, c.w, c.h), c.want) << c.w << "x" << c.h;
}

TEST_F(FittersTest, TheColliderFollowsItsRectangleOnlyWhenAsked) {
  engine::RectTransform* r = Rect(nullptr, "Box", {0, 0}, {40, 20});
  auto* collider = r->Object()->AddComponent<engine::BoxCollider2D>();
  auto* adjust = r->Object()->AddComponent<BoxColliderAdjust>();
  Step();
  // A size of 1 is the collider's default, still in place after a full frame next to a 40 by 20
  // rectangle.
  EXPECT_FLOAT_EQ(collider->size.x, 1) << "m_adjustBoxCollider false changes nothing";
  // Fits the collider at once, without waiting for a frame, and leaves it following: the resize
  // below is picked up by the next Step with no second call.
  adjust->AdjustEditor();
  EXPECT_FLOAT_EQ(collider->size.x, 40);
  EXPECT_FLOAT_EQ(collider->size.y, 20);
  r->SetSizeDelta({60, 30});
  Step();
  EXPECT_FLOAT_EQ(collider->size.x, 60) << "every frame";
}

TEST_F(FittersTest, ThePullDownMenuFoldsAndUnfolds) {
  engine::RectTransform* menu = Rect(nullptr, "Menu", {0, 0}, {200, 40});
  auto* element = menu->Object()->AddComponent<engine::LayoutElement>();
  // These preferred sizes are the folded title size, 200 by 40, which the menu returns to whenever
  // its grid is hidden.
  element->preferredWidth = 200;
  element->preferredHeight = 40;
  engine::RectTransform* gridRect = Rect(menu->GetTransform(), "Grid", {0, -40}, {200, 10});
  auto* grid = gridRect->Object()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {200, 30};
  grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 1;
  for (int i = 0; i < 3; ++i) Rect(gridRect->GetTransform(), "Entry" + std::to_string(i), {0, 0}, {200, 30});
  gridRect->Object()->SetActive(false);
  // The menu is switched off before PullDownMenu is added, so the component is not enabled until
  // its references and the listener are in place. Otherwise its first fold would run without them
  // and go uncounted.
  menu->Object()->SetActive(false);
  auto* pull = menu->Object()->AddComponent<PullDownMenu>();
  pull->layoutELement = engine::Ref<engine::LayoutElement>(element);
  pull->menuGrid = engine::Ref<GridLayoutGroup>(grid);
  int changes = 0;
  pull->OnChangeSize.Add(engine::Delegate<>::Lambda([&] { ++changes; }));
  menu->Object()->SetActive(true);  // enabled with its grid hidden: folded at the title size
  EXPECT_EQ(changes, 1);
  EXPECT_FLOAT_EQ(menu->GetRect().height, 40);
  EXPECT_FALSE(gridRect->Object()->ActiveSelf());

  auto* toggle = menu->Object()->AddComponent<engine::Toggle>();
  // The state is set without notifying, so the direct OnClickToggle call is the only thing that
  // unfolds the menu and the change count stays exact.
  toggle->SetIsOnWithoutNotify(true);
  pull->OnClickToggle(toggle);
  // The height is read back rather than written as three cells of 30, so the checks hold whatever
  // spacing or padding the grid adds.
  const float gridHeight = gridRect->GetRect().height;
  EXPECT_GT(gridHeight, 0);
  EXPECT_FLOAT_EQ(menu->GetRect().height, gridHeight + 40);
  EXPECT_FLOAT_EQ(menu->GetRect().width, 200) << "a vertical menu keeps its width";
  EXPECT_FLOAT_EQ(element->preferredHeight, gridHeight + 40);
  toggle->SetIsOnWithoutNotify(false);
  pull->OnClickToggle(toggle);
  EXPECT_FLOAT_EQ(menu->GetRect().height, 40);
  // One change for the fold on enabling, one for the unfold and one for the fold after it.
  EXPECT_EQ(changes, 3);
}

TEST_F(FittersTest, AToggleMirrorsAnother) {
  engine::SceneObject* a = E().CreateObject("A");
  engine::SceneObject* b = E().CreateObject("B");
  auto* other = a->AddComponent<engine::Toggle>();
  auto* own = b->AddComponent<engine::Toggle>();
  auto* mirror = b->AddComponent<OnOhterToggleClick>();
  int changed = 0;
  own->onValueChanged.AddListener([&](bool) { ++changed; });
  // Changed silently, so nothing but the direct call below can carry the state over. The mirror is
  // not told which toggle to set: it uses the one on its own object, and that one does notify its
  // listeners.
  other->SetIsOnWithoutNotify(true);
  mirror->OnOtherToggleClick(other);
  EXPECT_TRUE(own->isOn());
  EXPECT_EQ(changed, 1);
}

}  // namespace
}  // namespace yarv::testing
