/*
 * Builds a StoryImageRoot from a JSON template over packed built-in resources, steps frames of a
 * fixed length and compares the picture, caption and transition state with what each moment should
 * show. The component reads its captions and first picture while it is created, so a test writes
 * the resources first and calls Make afterwards. Make stores the created object in m_root, which
 * Picture and Caption then search by child name. Time is counted in frames of kDt, so the expected
 * slide changes fall on exact frame numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "assets/StoryImageRoot.h"
#include "engine/AssetPacker.h"
#include "engine/EventSystem.h"
#include "engine/ObjectTemplate.h"
#include "engine/Paths.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Widgets.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv {
namespace {

using YarvDownLoader::StoryImageRoot::StoryImageRoot;

constexpr const char* kStoryTemplate = R"({"name": "StoryImage",
  "components": [{"type": "engine.Canvas"}, {"type": "YarvDownLoader.StoryImageRoot.StoryImageRoot"}],
  "children": [
    {"name": "EventSystem", "components": [{"type": "engine.EventSystem"}]},
    {"name": "Image", "components": [{"type": "engine.RectTransform", "fields": {"sizeDelta": [400, 300]}},
                                     {"type": "engine.Image"}]},
    {"name": "Text", "components": [{"type": "engine.Text"}]}]})";

class StoryImageRootTest : public testing::AssetsTest {
 protected:
  // Built-in resources with eight captions (and a trailing line feed) and pictures 0 to 7.
  void WriteResources(const std::string& lineEnd = "\n") {
    engine::PackedBundle b;
    b.name = "resources";
    std::string story;
    // The bar inside a line becomes a line break in the shown caption: "Story 0|line two" is shown
    // as "Story 0\nline two". The line end after the last caption leaves an empty ninth one when
    // the text is split.
    for (int i = 0; i < 8; ++i) story += "Story " + std::to_string(i) + "|line two" + lineEnd;
    b.assets.push_back(engine::PackedAsset::Text("UpdateImages/story", story));
    // Pictures stop at 7 while the captions run on to index 8, so the ninth slide has neither
    // words nor a picture.
    for (int i = 0; i < 8; ++i) b.assets.push_back(engine::PackedAsset::SpriteOf("UpdateImages/" + std::to_string(i), 640, 360));
    std::string error;
    ASSERT_TRUE(engine::AssetPacker::WriteBundle(
        b, engine::Paths::Combine(E().App().dataPath, std::string(engine::Resources::kFileName)), error))
        << error;
  }
  // Returns null after a recorded failure when the JSON does not parse, so callers assert the
  // result before using it. A second call points m_root at the new object, and Picture and Caption
  // follow it.
  StoryImageRoot* Make(const char* json = kStoryTemplate) {
    std::string error;
    auto t = engine::ObjectTemplate::FromJson("StoryImage", json, error);
    EXPECT_TRUE(t) << error;
    if (!t) return nullptr;
    m_root = engine::Instantiate(*t);
    return m_root->GetComponent<StoryImageRoot>();
  }
  engine::Image* Picture() { return m_root->GetTransform()->Find("Image")->Object()->GetComponent<engine::Image>(); }
  std::string Caption() { return m_root->GetTransform()->Find("Text")->Object()->GetComponent<engine::Text>()->text; }
  // Comparing shared pointers compares addresses, so the sprite checks hold only while repeated
  // loads of one path give the same object.
  static std::shared_ptr<engine::Sprite> Sprite(int i) {
    return engine::Resources::Load<engine::Sprite>("UpdateImages/" + std::to_string(i));
  }
  size_t ErrorsNaming(const std::string& part) {
    auto errors = Errors();
    return static_cast<size_t>(std::count_if(errors.begin(), errors.end(),
                                             [&](const std::string& e) { return e.find(part) != std::string::npos; }));
  }

  // A quarter second is exact in binary floating point, so 20 frames add up to exactly 5 s and 2
  // frames to exactly 0.5 s, with no rounding that could move a change by a frame. Changing it
  // means changing kFramesPerSlide too.
  static constexpr float kDt = 0.25f;
  static constexpr int kFramesPerSlide = 20;  // 5 s
  engine::SceneObject* m_root = nullptr;
};

TEST_F(StoryImageRootTest, CaptionsWithWindowsLineEndsKeepNoCarriageReturn) {
  WriteResources("\r\n");
  StoryImageRoot* root = Make();
  ASSERT_TRUE(root);
  // This is the last index, not the number of captions: eight lines and the empty one after the
  // final line end give indices 0 to 8.
  EXPECT_EQ(root->m_maxIndex, 8);
  EXPECT_EQ(Caption(), "Story 0\nline two");
  for (const std::string& caption : root->m_storyStr) EXPECT_EQ(caption.find('\r'), std::string::npos) << caption;
}

TEST_F(StoryImageRootTest, SlidesAdvanceEveryFiveSecondsThroughAFadeAndWrapAround) {
  WriteResources();
  StoryImageRoot* root = Make();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->m_maxIndex, 8) << "eight lines and a trailing line feed: nine captions";
  EXPECT_EQ(Picture()->sprite, Sprite(0));
  EXPECT_EQ(Caption(), "Story 0\nline two");

  // The timer runs on through each transition: a slide begins every 20 frames.
  int framesToChange = kFramesPerSlide;
  for (int slide = 1; slide <= 10; ++slide) {
    // Nine slides wrap: slide 8 goes from 7 to the empty 8, slide 9 from 8 back to 0, and slide 10
    // from 0 to 1.
    const int index = slide % 9, old = (slide - 1) % 9;
    // Stopping one frame short shows that the change does not come early; the single step after it
    // lands on the 5 s mark.
    Step(framesToChange - 1, kDt);
    EXPECT_FALSE(root->m_changeImage) << slide;
    Step(1, kDt);
    ASSERT_TRUE(root->m_changeImage) << "5 s: the transition starts, slide " << slide;
    EXPECT_EQ(root->m_index, index);
    EXPECT_EQ(Picture()->sprite, old == 8 ? nullptr : Sprite(old)) << "the old picture fades first";
    Step(1, kDt);
    EXPECT_LT(Picture()->color.r, 1) << "fading to black";
    EXPECT_TRUE(root->m_changeImage) << "0.25 s in";
    Step(1, kDt);
    EXPECT_FALSE(root->m_changeImage) << "0.5 s: the new picture";
    EXPECT_EQ(Picture()->color, StoryImageRoot::kBlack);
    EXPECT_EQ(Picture()->sprite, index == 8 ? nullptr : Sprite(index)) << slide;
    EXPECT_EQ(Caption(), index == 8 ? "" : "Story " + std::to_string(index) + "\nline two");
    Step(2, kDt);
    EXPECT_EQ(Picture()->color, StoryImageRoot::kWhite) << "faded back";
    // The checks above used 4 frames after this slide began (1 + 1 + 2, counting from the frame
    // that started the transition as the mark), so 16 of the 20 remain until the next one.
    framesToChange = kFramesPerSlide - 4;
  }
  // Among slides 1 to 10 index 8 comes up once, at slide 8, so a second error would mean that the
  // load is repeated within a visit.
  EXPECT_EQ(ErrorsNaming("UpdateImages/8"), 1u) << "the missing ninth picture, logged on its one visit";
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(StoryImageRootTest, AClickChangesThePictureExceptDuringATransition) {
  WriteResources();
  StoryImageRoot* root = Make();
  ASSERT_TRUE(root);
  engine::SceneObject* picture = Picture()->Object();
  Step(1, kDt);
  ASSERT_TRUE(engine::EventSystem::Click(picture));
  EXPECT_EQ(root->m_index, 1);
  ASSERT_TRUE(root->m_changeImage);
  Step(1, kDt);
  // The click is still delivered and returns true during the transition; it is the component that
  // leaves its index alone.
  ASSERT_TRUE(engine::EventSystem::Click(picture));
  EXPECT_EQ(root->m_index, 1) << "ignored during the transition";
  Step(1, kDt);
  EXPECT_FALSE(root->m_changeImage);
  EXPECT_EQ(Picture()->sprite, Sprite(1));
  ASSERT_TRUE(engine::EventSystem::Click(picture));
  EXPECT_EQ(root->m_index, 2);
  // Three single frames were stepped in this test, so 0.75 s has passed. A click that reset the
  // timer would leave less.
  EXPECT_FLOAT_EQ(root->m_timer, 3 * kDt) << "clicks leave the 5 s timer running";
}

TEST_F(StoryImageRootTest, DestroyingStopsTheTransitionAndTheClickHandler) {
  WriteResources();
  StoryImageRoot* root = Make();
  ASSERT_TRUE(root);
  engine::SceneObject* picture = Picture()->Object();
  // The template names no click listener, so finding one shows that it was added at creation.
  auto* listener = picture->GetComponent<engine::PointerClickListener>();
  ASSERT_TRUE(listener);
  EXPECT_EQ(listener->onPointerClick.ListenerCount(), 1u);
  root->ChangeStoryImage();
  // Only the component goes, not its object, so the picture, the caption and the listener can
  // still be examined.
  E().Destroy(root);
  // Four frames make 1 s, twice the length of a transition, so one that was still running would
  // have swapped the picture by now.
  Step(4, kDt);
  EXPECT_EQ(Picture()->sprite, Sprite(0)) << "the transition stopped before the new picture";
  EXPECT_EQ(Caption(), "Story 0\nline two");
  EXPECT_EQ(listener->onPointerClick.ListenerCount(), 0u);
  engine::EventSystem::Click(picture);
  Step(1, kDt);
  EXPECT_TRUE(Exceptions().empty());
}

TEST_F(StoryImageRootTest, MissingWidgetsCaptionsAndPicturesAreLoggedAndLeftOut) {
  // No resources at all, and neither picture nor caption widget.
  StoryImageRoot* root = Make(R"({"name": "StoryImage", "components": [
      {"type": "YarvDownLoader.StoryImageRoot.StoryImageRoot", "fields": {"m_imagesPath": "Elsewhere"}}]})");
  ASSERT_TRUE(root);
  EXPECT_EQ(ErrorsNaming("no picture widget at child \"Image\""), 1u);
  EXPECT_EQ(ErrorsNaming("no caption text \"Elsewhere/story\""), 1u);
  EXPECT_EQ(root->m_maxIndex, 8) << "unchanged without captions";
  // 200 frames are 50 s and so ten changes; over nine slides, 10 % 9 leaves index 1.
  Step(kFramesPerSlide * 10, kDt);
  EXPECT_EQ(root->m_index, 1) << "ten changes over nine slides";
  EXPECT_TRUE(Exceptions().empty());

  // A picture widget with the captions but no pictures: each shows nothing.
  ClearLog();
  WriteResources();
  // Resources were already looked up before the bundle existed, so the reset comes after the write
  // and before the next Make.
  engine::Resources::Reset();
  root = Make(R"({"name": "StoryImage", "components": [
      {"type": "YarvDownLoader.StoryImageRoot.StoryImageRoot", "fields": {"m_imagesPath": "Elsewhere"}}],
    "children": [{"name": "Image", "components": [{"type": "engine.Image"}]}]})");
  ASSERT_TRUE(root);
  EXPECT_EQ(Picture()->sprite, nullptr);
  EXPECT_EQ(ErrorsNaming("no picture \"Elsewhere/0\""), 1u);
  EXPECT_TRUE(Exceptions().empty());
}

}  // namespace
}  // namespace yarv
