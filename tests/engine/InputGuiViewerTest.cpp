/*
 * Tests input reads, GUI recording, the log viewer's buttons and renderer visibility on a real
 * engine. Small components read input or draw from their frame callbacks, while the test injects
 * input or changes a component between calls to `Step` and then checks what was seen or recorded.
 * Input injected between steps takes effect in the next one, and the GUI lists hold the latest
 * pass only.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Renderer.h"

namespace engine {
namespace {

// Records, in every frame, what the pointer reads were during OnUpdate.
class PointerProbe : public Component {
 public:
  struct Read {
    Vec2 pos;
    bool held, down, up;
  };
  std::vector<Read> reads;

 protected:
  // Sampling inside the update shows what a component sees during a frame; the test compares the
  // samples after all the steps have run.
  void OnUpdate() override {
    auto& in = Engine::Current().Inputs();
    reads.push_back({in.PointerPosition(), in.GetButton(0), in.GetButtonDown(0), in.GetButtonUp(0)});
  }
};

TEST(InputTest, ReadsAreLatchedPerFrameAndEdgesLastOneFrame) {
  Engine e;
  auto* probe = e.CreateObject("probe")->AddComponent<PointerProbe>();
  auto& in = e.Inputs();
  in.SetPointer({10, 20});
  in.SetButton(0, true);
  e.Step(0.1f);  // press
  in.SetPointer({30, 40});
  // The first step latched (10, 20), so the new position stays hidden until the next step.
  EXPECT_EQ(in.PointerPosition(), (Vec2{10, 20}));  // injection waits for the next frame
  e.Step(0.1f);  // held
  in.SetButton(0, false);
  e.Step(0.1f);  // release
  e.Step(0.1f);  // nothing
  // A press and release injected between two frames show together (a tap).
  in.SetButton(0, true);
  in.SetButton(0, false);
  e.Step(0.1f);

  // One read for each of the five steps; the assertion is fatal because the loop indexes into the
  // list.
  ASSERT_EQ(probe->reads.size(), 5u);
  struct Want {
    bool held, down, up;
  };
  // The rows are press, held, release, idle and tap. A tap shows both edges in one frame but is
  // not held, since the button ended up released.
  const Want want[] = {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false},
                       {false, true, true}};
  for (size_t i = 0; i < 5; ++i) {
    // Adds the frame's index to a failure message.
    SCOPED_TRACE(i);
    EXPECT_EQ(probe->reads[i].held, want[i].held);
    EXPECT_EQ(probe->reads[i].down, want[i].down);
    EXPECT_EQ(probe->reads[i].up, want[i].up);
  }
  EXPECT_EQ(probe->reads[1].pos, (Vec2{30, 40}));
  // Buttons out of range read as not held.
  EXPECT_FALSE(in.GetButton(-1));
  // `kButtonCount` is the first index past the last button.
  EXPECT_FALSE(in.GetButtonUp(Input::kButtonCount));
}

TEST(InputTest, KeysFollowTheSameFrameRules) {
  Engine e;
  auto& in = e.Inputs();
  in.SetKey("escape", true);
  e.Step(0.1f);
  EXPECT_TRUE(in.GetKey("escape"));
  EXPECT_TRUE(in.GetKeyDown("escape"));
  EXPECT_FALSE(in.GetKey("space"));
  e.Step(0.1f);
  // The key is still held here, but its down edge belonged to the previous frame.
  EXPECT_FALSE(in.GetKeyDown("escape"));
  in.SetKey("escape", false);
  e.Step(0.1f);
  EXPECT_FALSE(in.GetKey("escape"));
  EXPECT_TRUE(in.GetKeyUp("escape"));
  e.Step(0.1f);
  EXPECT_FALSE(in.GetKeyUp("escape"));
}

class Drawer : public Component {
 public:
  std::string text = "a";

 protected:
  void OnGui() override { Engine::Current().GuiPass().Label({1, 2, 3, 4}, text, GuiStyle{12}); }
};

TEST(GuiTest, RecordsTheLastPassAndRefusesDrawingOutsideIt) {
  Engine e;
  auto* d = e.CreateObject("drawer")->AddComponent<Drawer>();
  e.Step(0.1f);
  ASSERT_EQ(e.GuiPass().LastFrameLabels().size(), 1u);
  // This reference is read only before the next `Step`, which replaces the recorded labels.
  const GuiLabel& l = e.GuiPass().LastFrameLabels()[0];
  EXPECT_EQ(l.rect, (GuiRect{1, 2, 3, 4}));
  EXPECT_EQ(l.text, "a");
  EXPECT_EQ(l.style.fontSize, 12);

  d->text = "b";
  e.Step(0.1f);
  ASSERT_EQ(e.GuiPass().LastFrameLabels().size(), 1u);  // one pass, not an accumulation
  EXPECT_EQ(e.GuiPass().LastFrameLabels()[0].text, "b");

  // A disabled component is not asked to draw, so the new pass records nothing and the old label
  // does not linger.
  d->SetEnabled(false);
  e.Step(0.1f);
  EXPECT_TRUE(e.GuiPass().LastFrameLabels().empty());

  // Drawing between steps is refused: it logs one error and leaves the recorded pass alone.
  e.GuiPass().Label({}, "outside");
  EXPECT_EQ(e.Log().Count(LogLevel::Error), 1u);
  EXPECT_TRUE(e.GuiPass().LastFrameLabels().empty());
}

class ButtonDrawer : public Component {
 public:
  int clicks = 0;
  Vec2 scroll{0, 7};

 protected:
  void OnGui() override {
    auto& gui = Engine::Current().GuiPass();
    // The returned position is stored and passed in again on the next pass, as immediate-mode
    // drawing needs. With no scrolling it must come back as (0, 7).
    scroll = gui.BeginScrollView({0, 0, 10, 10}, scroll, {0, 0, 10, 100});
    gui.Label({}, "in", GuiStyle{20, Color{1, 0, 0, 1}});
    gui.EndScrollView();
    // Two buttons share a caption so that the test can tell which of them takes a queued click.
    if (gui.Button({1, 1, 5, 2}, "Go")) ++clicks;
    if (gui.Button({1, 4, 5, 2}, "Go")) ++clicks;
  }
};

TEST(GuiTest, ButtonsSpendQueuedClicksAndCallsKeepTheirOrder) {
  Engine e;
  auto* d = e.CreateObject("drawer")->AddComponent<ButtonDrawer>();
  e.Step(0.1f);
  EXPECT_EQ(d->clicks, 0);
  const auto& calls = e.GuiPass().LastFrameCalls();
  // Begin, label, end and two buttons make five calls, in the order they were drawn.
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0].kind, GuiCallKind::BeginScrollView);
  EXPECT_EQ(calls[1].kind, GuiCallKind::Label);
  EXPECT_EQ(calls[1].style.color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(calls[2].kind, GuiCallKind::EndScrollView);
  EXPECT_EQ(calls[3].kind, GuiCallKind::Button);
  EXPECT_EQ(d->scroll, (Vec2{0, 7}));

  // One queued click is spent by the first button of that caption, once.
  e.GuiPass().ClickButton("Go");
  // The click is queued between steps and taken when the next pass draws a matching button.
  e.Step(0.1f);
  EXPECT_EQ(d->clicks, 1);
  EXPECT_TRUE(e.GuiPass().LastFrameCalls()[3].clicked);
  EXPECT_FALSE(e.GuiPass().LastFrameCalls()[4].clicked);
  // The click is already spent, so another pass adds nothing.
  e.Step(0.1f);
  EXPECT_EQ(d->clicks, 1);

  // Outside a pass a button reports no click and logs an error.
  EXPECT_FALSE(e.GuiPass().Button({}, "Go"));  // outside the pass
  EXPECT_EQ(e.Log().Count(LogLevel::Error), 1u);
}

TEST(LogViewerTest, ButtonsKeepOrderRefuseDuplicatesAndPressRunsTheFirst) {
  Engine e;
  auto& v = e.Viewer();
  std::vector<std::string> ran;
  EXPECT_TRUE(v.AddButton("one", [&] { ran.push_back("one"); }));
  EXPECT_TRUE(v.AddButton("two", [&] { ran.push_back("two"); }));
  // A repeated label and a null action are each refused with a warning, hence the two counted
  // below. The first action stays under "one".
  EXPECT_FALSE(v.AddButton("one", [&] { ran.push_back("one again"); }));
  EXPECT_FALSE(v.AddButton("empty", nullptr));
  EXPECT_EQ(v.Labels(), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(e.Log().Count(LogLevel::Warning), 2u);

  EXPECT_TRUE(v.Press("one"));
  EXPECT_TRUE(v.Press("two"));
  EXPECT_FALSE(v.Press("three"));
  EXPECT_EQ(ran, (std::vector<std::string>{"one", "two"}));

  // A throwing action is reported, not propagated.
  EXPECT_TRUE(v.AddButton("boom", [] { throw std::runtime_error("bad button"); }));
  // The result says that the button was found, not that its action succeeded; the exception's text
  // goes to the log.
  EXPECT_TRUE(v.Press("boom"));
  ASSERT_EQ(e.Log().Texts(LogLevel::Exception), (std::vector<std::string>{"bad button"}));

  EXPECT_FALSE(v.IsOpen());
  v.Open();
  EXPECT_TRUE(v.IsOpen());
  v.Close();
  EXPECT_FALSE(v.IsOpen());
}

TEST(RendererTest, VisibleOnlyWhenEnabledOnAnActiveObject) {
  Engine e;
  SceneObject* o = e.CreateObject("mesh");
  auto* r = o->AddComponent<MeshRenderer>();
  EXPECT_TRUE(r->IsVisible());
  r->SetEnabled(false);
  EXPECT_FALSE(r->IsVisible());
  r->SetEnabled(true);
  // The component is enabled again here, so the inactive object alone hides it.
  o->SetActive(false);
  EXPECT_FALSE(r->IsVisible());
}

class Overlay : public Component {
 public:
  float alpha = 0.25f;

 protected:
  // The alpha is read anew in each pass, so a change made between steps shows after the next one.
  void OnGui() override { Engine::Current().GuiPass().DrawTexture({0, 0, 1334, 750}, Color{0, 0, 0, alpha}); }
};

TEST(GuiTest, TextureDrawsAreRecordedPerPassWithTheirAlpha) {
  Engine e;
  auto* o = e.CreateObject("overlay")->AddComponent<Overlay>();
  e.Step(0.1f);
  ASSERT_EQ(e.GuiPass().LastFrameTextures().size(), 1u);
  EXPECT_EQ(e.GuiPass().LastFrameTextures()[0].rect, (GuiRect{0, 0, 1334, 750}));
  EXPECT_FLOAT_EQ(e.GuiPass().LastFrameTextures()[0].style.color.a, 0.25f);
  o->alpha = 0.75f;
  e.Step(0.1f);
  EXPECT_FLOAT_EQ(e.GuiPass().LastFrameTextures()[0].style.color.a, 0.75f);
  o->SetEnabled(false);
  e.Step(0.1f);
  EXPECT_TRUE(e.GuiPass().LastFrameTextures().empty());
  // Textures are kept apart from labels, and this component never drew any label.
  EXPECT_TRUE(e.GuiPass().LastFrameLabels().empty());
}

}  // namespace
}  // namespace engine
