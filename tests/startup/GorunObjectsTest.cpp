// Object moves, copies, layers, component switches, asset paths and the scene constants.
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/UI.h"
#include "frame/CommonGlobal.h"
#include "startup/GorunTools.h"
#include "tests/support/ClientTest.h"

namespace yarv::testing {
namespace {

class GorunObjectsTest : public ClientTest {
 protected:
  // The parent is set before the tests give an object its pose, so the local values they write are
  // relative to that parent.
  engine::SceneObject* Make(const char* name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = E().CreateObject(name);
    if (parent) o->GetTransform()->SetParent(parent->GetTransform());
    return o;
  }
};

// The parent's scale of 2 separates local from world values: a copy that took over the world scale
// would show 6 on x instead of 3. The child count shows that descendants are copied too, and a
// null source gives null.
TEST_F(GorunObjectsTest, CopyKeepsParentAndLocalPose) {
  engine::SceneObject* parent = Make("p");
  parent->GetTransform()->SetLocalScale({2, 2, 2});
  engine::SceneObject* obj = Make("o", parent);
  Make("kid", obj);
  obj->GetTransform()->SetLocalPosition({1, 2, 3});
  obj->GetTransform()->SetLocalScale({3, 1, 1});
  engine::SceneObject* copy = GorunTools::CopyGameObject(obj);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, obj);
  EXPECT_EQ(copy->GetTransform()->Parent(), parent->GetTransform());
  EXPECT_EQ(copy->GetTransform()->LocalPosition(), (engine::Vec3{1, 2, 3}));
  EXPECT_EQ(copy->GetTransform()->LocalScale(), (engine::Vec3{3, 1, 1}));
  EXPECT_EQ(copy->GetTransform()->ChildCount(), 1u);
  EXPECT_EQ(GorunTools::CopyGameObject(nullptr), nullptr);
}

// The moves run in sequence on one object, each starting from the pose the last one left. The
// target has a scale of 9 so that a scale wrongly taken from it would show.
TEST_F(GorunObjectsTest, MovesKeepOrResetTheLocalScale) {
  engine::SceneObject* a = Make("a");
  engine::SceneObject* b = Make("b");
  engine::SceneObject* target = Make("target", b);
  target->GetTransform()->SetLocalPosition({4, 5, 6});
  target->GetTransform()->SetLocalScale({9, 9, 9});
  engine::SceneObject* obj = Make("o", a);
  obj->GetTransform()->SetLocalScale({2, 3, 4});

  // This variant makes the object a sibling of the target: it gets the target's parent and local
  // position but keeps its own scale.
  GorunTools::MoveGameObjectKeepLocalScale(obj, target);
  EXPECT_EQ(obj->GetTransform()->Parent(), b->GetTransform());
  EXPECT_EQ(obj->GetTransform()->LocalPosition(), (engine::Vec3{4, 5, 6}));
  EXPECT_EQ(obj->GetTransform()->LocalScale(), (engine::Vec3{2, 3, 4}));

  // The child node variants hang the object below the given node itself and put it at the local
  // origin.
  GorunTools::MoveGameObjectToChildNodeKeepLocalScale(obj, a);
  EXPECT_EQ(obj->GetTransform()->Parent(), a->GetTransform());
  EXPECT_EQ(obj->GetTransform()->LocalPosition(), engine::Vec3::Zero());
  EXPECT_EQ(obj->GetTransform()->LocalScale(), (engine::Vec3{2, 3, 4}));

  // Without "KeepLocalScale" in the name the scale is reset to one, so (2, 3, 4) is lost here.
  GorunTools::MoveGameObjectToChildNode(obj, target);
  EXPECT_EQ(obj->GetTransform()->Parent(), target->GetTransform());
  EXPECT_EQ(obj->GetTransform()->LocalScale(), engine::Vec3::One());

  auto* rect = obj->AddComponent<engine::RectTransform>();
  // The 2D move clears x and y only, so the depth of 9 must survive.
  rect->anchoredPosition3D = {7, 8, 9};
  GorunTools::MoveGameObjectToChildNode2D(obj->GetTransform(), a->GetTransform());
  EXPECT_EQ(rect->anchoredPosition3D, (engine::Vec3{0, 0, 9}));

  engine::SceneObject* shadow = Make("blob");
  // The shadow is renamed and hung below the object. The height of 1.5 ends up as 1.6, since 0.1
  // is added to it, and 0.5 becomes the scale on all three axes.
  GorunTools::BindShadow(a, shadow, 1.5f, 0.5f);
  EXPECT_EQ(shadow->Name(), "shadow");
  EXPECT_EQ(shadow->GetTransform()->Parent(), a->GetTransform());
  EXPECT_FLOAT_EQ(shadow->GetTransform()->LocalPosition().y, 1.6f);
  EXPECT_EQ(shadow->GetTransform()->LocalScale(), (engine::Vec3{0.5f, 0.5f, 0.5f}));

  // Empties the log so that the one error counted next belongs to the move of a null object.
  ClearLog();
  GorunTools::MoveGameObjectToChildNode(nullptr, a);
  EXPECT_EQ(Errors().size(), 1u);
}

// The leaf sits below an inactive object, so a walk that visited active children only would leave
// it on its old layer. The final call has no expectation beyond returning normally for a null
// root.
TEST_F(GorunObjectsTest, LayersReachInactiveDescendants) {
  engine::SceneObject* root = Make("r");
  engine::SceneObject* mid = Make("m", root);
  mid->SetActive(false);
  engine::SceneObject* leaf = Make("l", mid);
  GorunTools::SetLayerRecursively(root, 9);
  EXPECT_EQ(root->Layer(), 9);
  EXPECT_EQ(leaf->Layer(), 9);
  GorunTools::SetLayerRecursively(nullptr, 3);
}

// The first flag asks for the children as well, the second is the new enabled state. The walk goes
// on only through children that own the component, so "b" without a collider shields "c" below it.
TEST_F(GorunObjectsTest, EnableComponentWalksChildrenThatHaveOne) {
  engine::SceneObject* root = Make("r");
  engine::SceneObject* withBox = Make("a", root);
  engine::SceneObject* without = Make("b", root);
  engine::SceneObject* below = Make("c", without);
  for (auto* o : {root, withBox, below}) o->AddComponent<engine::Collider>();
  GorunTools::EnableComponent<engine::Collider>(root, true, false);
  EXPECT_FALSE(root->GetComponent<engine::Collider>()->Enabled());
  EXPECT_FALSE(withBox->GetComponent<engine::Collider>()->Enabled());
  EXPECT_TRUE(below->GetComponent<engine::Collider>()->Enabled());  // its parent has none
  // With the child flag off only the root changes, so "a" stays disabled from the first call.
  GorunTools::EnableComponent<engine::Collider>(root, false, true);
  EXPECT_TRUE(root->GetComponent<engine::Collider>()->Enabled());
  EXPECT_FALSE(withBox->GetComponent<engine::Collider>()->Enabled());
}

TEST_F(GorunObjectsTest, AssetPathsAndQuaternions) {
  // The text up to and including the known folder name is cut and the slash after it stays. A
  // ".template" ending becomes ".bundle", but a path outside both folders is returned unchanged,
  // ending included.
  const std::pair<std::string, std::string> cases[] = {
      {"Assets/StreamingAssets/a/b.txt", "/a/b.txt"},
      {"Assets/BuildResources/ui/panel.template", "/ui/panel.bundle"},
      {"Other/ui/panel.template", "Other/ui/panel.template"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(GorunTools::ConvertAssetPathToStreamPath(in), out) << in;
  EXPECT_EQ(GorunTools::getPathOfSkillIcon("fire"), "Texture/Icon/Skill/fire.bundle");

  engine::Quat q;
  // The four numbers are taken in the written order, and blanks after the commas are accepted.
  ASSERT_TRUE(GorunTools::QuaternionParse("(0, 0.5, -1, 2)", q));
  EXPECT_EQ(q, (engine::Quat{0, 0.5f, -1, 2}));
  EXPECT_FALSE(GorunTools::QuaternionParse("(1, 2, 3)", q));
  EXPECT_FALSE(GorunTools::QuaternionParse("(1, x, 3, 4)", q));
  // One error for each refused text, the one with three parts and the one with a letter; nothing
  // before them in this test may log.
  EXPECT_EQ(Errors().size(), 2u);
  int a = 1, b = 2;
  GorunTools::Exchange(a, b);
  EXPECT_EQ(a, 2);
}

// A mask is one bit at the layer's number, so layer 0 gives 1.
TEST_F(GorunObjectsTest, SceneConstants) {
  using U = CommonGlobal::UnitySetting;
  EXPECT_EQ(U::Layer_Default, 0);
  EXPECT_EQ(U::Mask_Default, 1);
  EXPECT_EQ(U::Mask_UI, 1 << U::Layer_UI);
  EXPECT_EQ(U::Mask_Character, 1 << U::Layer_Character);
  EXPECT_EQ(CommonGlobal::NameToLayer("NoSuchLayer"), -1);
  // Minus one, the answer for an unknown name, is no empty mask: the shift count wraps to 31,
  // which sets the top bit.
  EXPECT_EQ(CommonGlobal::LayerToMask(-1), static_cast<int32_t>(1u << 31));
  EXPECT_EQ(CommonGlobal::GlobalVariable::ImpossiblePosition, (engine::Vec3{10000, 10000, 10000}));
  EXPECT_TRUE(CommonGlobal::GlobalVariable::isRuntimeMode());
}

}  // namespace
}  // namespace yarv::testing
