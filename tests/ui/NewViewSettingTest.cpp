// Model views: the template check, tweens to a preset view and the helper that forwards to it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/lua/Lua.h"
#include "frame/LuaValue.h"
#include "frame/XLuaGenConfig.h"
#include "tests/support/ClientTest.h"
#include "ui/UIComponents.h"
#include "ui/widgets/visuals/NewViewSetting.h"

namespace yarv::testing {
namespace {

// Each test starts from a holder with two views of one model, view 0 at the origin and view 1
// turned 90 degrees about y at (10, 0, 5). Views are then chosen by index, directly, through the
// helper or from a script, and the model's local transform is read after stepping time.
class NewViewSettingTest : public ClientTest {
 protected:
  // A widget with two views on a model; the creation-time check has already run.
  NewViewSetting* TwoViews() {
    engine::SceneObject* holder = E().CreateObject("Views");
    model = E().CreateObject("Model")->GetTransform();
    auto* w = holder->AddComponent<NewViewSetting>();
    w->ModelEulers = {{0, 0, 0}, {0, 90, 0}};
    w->ModelPositions = {{0, 0, 0}, {10, 0, 5}};
    w->ModelTrans = engine::Ref<engine::Transform>(model);
    // The check made on creation saw empty lists and no model, so its errors are dropped here and
    // tests count only their own.
    ClearLog();
    return w;
  }
  void Seconds(float s) {
    // The small margin absorbs float rounding in the summed steps: 0.25 s must take five steps of
    // 0.05, and a sum landing just under 0.25 would otherwise add a sixth.
    for (float t = 0; t < s - 1e-4f; t += 0.05f) E().Step(0.05f);
  }
  engine::Transform* model = nullptr;
};

TEST_F(NewViewSettingTest, InitReportsMissingOrUnevenSettingsOnce) {
  struct Case {
    const char* name;
    size_t eulers, positions;
    bool model;
    std::vector<std::string> errors;
  } cases[] = {
      {"no views", 0, 0, true, {"please set parameters correct"}},
      {"uneven lists", 2, 1, true, {"please set parameters correct"}},
      {"no model", 1, 1, false, {"please set referense correct"}},
      {"neither", 0, 0, false, {"please set parameters correct", "please set referense correct"}},
      {"sound", 2, 2, true, {}},
  };
  for (const auto& c : cases) {
    NewViewSetting* w = TwoViews();
    w->ModelEulers.resize(c.eulers);
    w->ModelPositions.resize(c.positions);
    if (!c.model) w->ModelTrans = nullptr;
    // Creation has already marked the widget as initialised, so the flag is cleared to make the
    // check run on the altered settings. The second Init must then add nothing, which the exact
    // error count below verifies.
    w->isInited = false;
    w->Init();
    w->Init();
    std::vector<std::string> errors = Errors();
    ASSERT_EQ(errors.size(), c.errors.size()) << c.name;
    for (size_t i = 0; i < errors.size(); ++i) EXPECT_NE(errors[i].find(c.errors[i]), std::string::npos) << c.name;
  }
}

TEST_F(NewViewSettingTest, AViewIsReachedInHalfASecondBothWaysTogether) {
  NewViewSetting* w = TwoViews();
  w->SetByIndex(1);
  Seconds(0.25f);
  // Halfway through, both position and rotation must have left the start without reaching the end,
  // so they run side by side and not one after the other. The wide bounds leave the easing curve
  // open.
  EXPECT_GT(model->LocalPosition().x, 0.5f);
  EXPECT_LT(model->LocalPosition().x, 9.5f);
  EXPECT_GT(model->LocalRotation().EulerAngles().y, 5.0f);
  EXPECT_LT(model->LocalRotation().EulerAngles().y, 85.0f);
  Seconds(0.25f);
  EXPECT_NEAR(model->LocalPosition().x, 10, 1e-3);
  EXPECT_NEAR(model->LocalPosition().z, 5, 1e-3);
  EXPECT_NEAR(model->LocalRotation().EulerAngles().y, 90, 1e-2);
  w->SetByIndex(0);
  Seconds(0.5f);
  EXPECT_NEAR(model->LocalPosition().x, 0, 1e-3);
  EXPECT_NEAR(model->LocalRotation().EulerAngles().y, 0, 1e-2);
}

TEST_F(NewViewSettingTest, TheHelperForwardsAndIndexesOutsideTheViewsLeaveTheModel) {
  NewViewSetting* w = TwoViews();
  // Neither view uses this position, so a move to either one would be noticed. The indexes -1 and
  // 2 lie just outside the valid 0 and 1.
  model->SetLocalPosition({1, 2, 3});
  for (int32_t index : {-1, 2}) {
    UIComponents::SetViewIndex(w->GetTransform(), index);
    Seconds(0.5f);
    EXPECT_EQ(model->LocalPosition(), engine::Vec3(1, 2, 3)) << index;
  }
  UIComponents::SetViewIndex(w->GetTransform(), 1);
  Seconds(0.5f);
  EXPECT_NEAR(model->LocalPosition().x, 10, 1e-3);
  // Without the widget the helper adds nothing.
  engine::SceneObject* bare = E().CreateObject("Bare");
  UIComponents::SetViewIndex(bare->GetTransform(), 0);
  UIComponents::SetViewIndex(nullptr, 0);
  EXPECT_EQ(bare->GetComponent<NewViewSetting>(), nullptr);
  // Scripts reach the helper.
  engine::lua::Env env;
  // The bindings must be in place before the script runs, as it looks up the helper by its global
  // name.
  YarvXLuaGenConfig::Expose(env);
  env.Global().Set(std::string("views"), w->GetTransform());
  env.DoString<Value>("yarv.UIComponents.SetViewIndex(views, 0)", "view");
  Seconds(0.5f);
  EXPECT_NEAR(model->LocalPosition().x, 0, 1e-3);
  // The log was last cleared in TwoViews, so this also covers the calls above: an index out of
  // range, an object without the widget and a null transform log no error.
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace yarv::testing
