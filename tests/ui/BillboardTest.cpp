// The banner: automatic changes, swipes and their threshold, both ends with and without
// wrapping, the dots, the click callback and a cleared banner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Widgets.h"
#include "frame/CoroutineTool.h"
#include "tests/assets/AssetsFixture.h"
#include "ui/widgets/visuals/Billboard.h"

namespace yarv::testing {
namespace {

// Drives a Billboard through its public methods and reads back its selected key, shown texture and
// dot sprites. SetUp builds by name the small object tree the widget works on and adds the widget
// last, once the tree is complete. Add puts in elements whose width identifies them, Swipe plays a
// whole drag, and ShownWidth and Dots turn the visible state into values that compare easily. Time
// moves only through Step, so a swipe never competes with the automatic change.
class BillboardTest : public AssetsTest {
 protected:
  void SetUp() override {
    AssetsTest::SetUp();
    ASSERT_TRUE(CoroutineTool::Instance());
    engine::Transform* root = E().CreateObject("Banner")->GetTransform();
    engine::SceneObject* raw = Child(Child(root, "view"), "RawImage");
    raw->AddComponent<engine::RawImage>();
    raw->AddComponent<SmartImage>();
    engine::SceneObject* point = Child(Child(root, "PointPanel"), "point");
    point->AddComponent<engine::Image>();
    auto* bank = point->AddComponent<NewImageBank>();
    // The order matters: sprite 0 is the unselected dot and sprite 1 the selected one, and Dots
    // reports these names.
    for (const char* name : {"off", "on"}) {
      auto s = std::make_shared<engine::Sprite>();
      s->SetName(name);
      bank->Sprites.push_back(s);
    }
    banner = root->Object()->AddComponent<Billboard>();
  }
  engine::Transform* Child(engine::Transform* parent, const std::string& name) {
    engine::SceneObject* o = E().CreateObject(name);
    o->GetTransform()->SetParent(parent, false);
    return o->GetTransform();
  }
  engine::SceneObject* Child(engine::SceneObject* parent, const std::string& name) {
    return Child(parent->GetTransform(), name)->Object();
  }
  // A string literal picks this overload over the std::string one, so nested calls with literals
  // yield scene objects. Without it Child(root, "view") would return a Transform, which has no
  // AddComponent call here.
  engine::SceneObject* Child(engine::Transform* parent, const char* name) { return Child(parent, std::string(name))->Object(); }
  int32_t Add(int32_t width) {
    auto t = std::make_shared<engine::Texture2D>();
    t->width = width;
    // The width doubles as the element's value, the end of its address and its texture's width, so
    // each of the three can be traced back to one Add. The result is the new element's key,
    // counted from 0.
    return banner->AddElement(Value(width), "http://pics/" + std::to_string(width), t);
  }
  int32_t ShownWidth() { return banner->mMainImage->mrawImage->texture ? banner->mMainImage->mrawImage->texture->width : -1; }
  // The dots' sprite names in element order.
  std::string Dots() {
    std::string out;
    for (const auto& d : banner->mDataList) out += d.img && d.img->selfImg->sprite ? d.img->selfImg->sprite->Name() + " " : "? ";
    return out;
  }
  void Swipe(float dx) {
    // Only the begin and end events are sent, so the distance is the difference of the two
    // positions: -101 goes from x 500 to 399 and selects the next key.
    engine::PointerEventData data;
    data.position = {500, 300};
    banner->OnBeginDrag(data);
    data.position.x += dx;
    banner->OnEndDrag(data);
  }

  Billboard* banner = nullptr;
};

TEST_F(BillboardTest, OneElementStaysAndIgnoresSwipes) {
  EXPECT_EQ(Add(10), 0);
  EXPECT_EQ(ShownWidth(), 10);
  Step(1000);  // 20 s of fixed steps
  EXPECT_LE(banner->mElapsedSecond, banner->AutoChangeSecond);
  Swipe(-300);
  Swipe(300);
  EXPECT_EQ(banner->mCurrentSelectKey, 0);
  EXPECT_EQ(Dots(), "on ");
}

TEST_F(BillboardTest, ChangesBySwipeAndTimerAndWrapsOnlyWithLoopDrag) {
  Add(10), Add(20), Add(30);
  EXPECT_EQ(Dots(), "on off off ");
  struct Case {
    float dx;
    bool loop;
    int32_t from, to;
  } cases[] = {
      {-100, true, 0, 0}, {100, true, 0, 0},   // exactly the distance: nothing
      {-101, true, 0, 1}, {101, true, 1, 0},
      {101, true, 0, 2},  {-101, true, 2, 0},  // wrapping
      {101, false, 0, 0}, {-101, false, 2, 2},  // no wrapping at either end
  };
  for (const auto& c : cases) {
    banner->loopDrag = c.loop;
    // The key is written directly, without a Refresh, so image and dots lag behind until the
    // Refresh after the loop brings them back in line.
    banner->mCurrentSelectKey = c.from;
    Swipe(c.dx);
    EXPECT_EQ(banner->mCurrentSelectKey, c.to) << c.dx << " from " << c.from << " loop " << c.loop;
  }
  banner->loopDrag = true;
  banner->mCurrentSelectKey = 0;
  banner->Refresh();
  banner->mElapsedSecond = 0;
  // 250 steps of 0.02 s reach 5 s exactly and change nothing; step 251 passes the limit.
  Step(250);  // 5 s: not past AutoChangeSecond yet
  EXPECT_EQ(banner->mCurrentSelectKey, 0);
  Step(1);
  EXPECT_EQ(banner->mCurrentSelectKey, 1);
  EXPECT_EQ(ShownWidth(), 20);
  EXPECT_EQ(Dots(), "off on off ");
  EXPECT_EQ(banner->GetDataValue(2).Get<int32_t>().value_or(-1), 30);
  EXPECT_TRUE(banner->GetDataValue(7).IsNone());
}

TEST_F(BillboardTest, ClickReportsTheKeyAndClearDataStartsAgainAtZero) {
  std::vector<int32_t> clicks;
  banner->SetOnClickCallBack(Billboard::CallBack::Lambda([&](int32_t key) { clicks.push_back(key); }));
  banner->OnClick();  // no element: still the current key
  Add(10), Add(20);
  banner->OnToRight();
  banner->OnClick();
  EXPECT_EQ(clicks, (std::vector<int32_t>{0, 1}));

  // Taken before the clear, while the template is certain to be at hand; the children are counted
  // a step later.
  engine::Transform* dots = banner->mPointImgTemplete->GetTransform()->Parent();
  banner->ClearData();
  Step();
  EXPECT_EQ(dots->ChildCount(), 1u) << "only the hidden template is left";
  EXPECT_EQ(banner->mCurrentSelectKey, 0);
  EXPECT_EQ(Add(30), 0);
  EXPECT_EQ(Dots(), "on ");
}

}  // namespace
}  // namespace yarv::testing
