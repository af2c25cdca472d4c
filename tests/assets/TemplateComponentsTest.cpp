/*
 * Creates an object from a template that names two components by their kTypeName strings. One is
 * registered as a template component with JSON fields, the other only as a type, and both must be
 * found on the created object.
 */
#include <gtest/gtest.h>

#include <string>

#include "assets/TemplateComponents.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "frame/GameModule.h"
#include "tests/assets/AssetsFixture.h"

namespace yarv {

class TemplateSpinner : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "Test.TemplateSpinner";
  float speed = 1;
  std::string label;
  // Copies speed as it stands in OnCreate. The template gives 3 and the default is 1, so a 3 here
  // proves that the fields were filled in before OnCreate ran; checking speed afterwards could not
  // show that order.
  float speedAtCreate = 0;
  static constexpr auto JsonFields() {
    return std::make_tuple(engine::JsonField("speed", &TemplateSpinner::speed),
                           engine::JsonField("label", &TemplateSpinner::label));
  }

 protected:
  void OnCreate() override {
    GameMonoBehaviour::OnCreate();
    speedAtCreate = speed;
  }
};
YARV_REGISTER_TEMPLATE_COMPONENT(TemplateSpinner);

// Has no JsonFields and uses the plain type registration, so a template can reach it only by the
// second route.
class TemplateMarker : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "Test.TemplateMarker";
};
YARV_REGISTER_TYPE(TemplateMarker);

namespace {

class TemplateComponentsTest : public testing::AssetsTest {};

TEST_F(TemplateComponentsTest, TemplatesNameClientComponentsByTheirFullNames) {
  std::string error;
  auto t = engine::ObjectTemplate::FromJson("Hero", R"({"components": [
      {"type": "Test.TemplateSpinner", "fields": {"speed": 3, "label": "fast"}},
      {"type": "Test.TemplateMarker"}]})", error);
  ASSERT_TRUE(t) << error;
  engine::SceneObject* obj = engine::Instantiate(*t);
  ASSERT_TRUE(obj);
  auto* spinner = obj->GetComponent<TemplateSpinner>();
  ASSERT_TRUE(spinner);
  EXPECT_FLOAT_EQ(spinner->speedAtCreate, 3) << "fields are loaded before OnCreate";
  EXPECT_EQ(spinner->label, "fast");
  EXPECT_TRUE(obj->GetComponent<TemplateMarker>()) << "found through the type registry";
  EXPECT_TRUE(Errors().empty());
}

}  // namespace
}  // namespace yarv
