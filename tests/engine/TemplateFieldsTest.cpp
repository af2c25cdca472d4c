// Declared template fields of forms that need their own reading: lists of booleans and boxes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ObjectTemplate.h"
#include "engine/SceneObject.h"
#include "engine/TemplateFields.h"
#include "tests/support/ClientTest.h"

namespace engine {
namespace {

class Switches : public Component {
 public:
  // Starts with one true entry, so a refused value that leaves the default can be told from a list
  // that was emptied.
  std::vector<bool> flags{true};
  std::vector<std::vector<bool>> rows;
  Box area = Box::FromSize({0, 0, 0}, {1, 1, 1});
  static auto TemplateFields() {
    // The tests index Fields() by this order: 0 is flags, 1 is rows and 2 is area.
    return std::make_tuple(TemplateField("flags", &Switches::flags), TemplateField("rows", &Switches::rows),
                           TemplateField("area", &Switches::area));
  }
};

class TemplateFieldsTest : public yarv::testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    RegisterTemplateFields<Switches>("Test.Switches");
  }
  // The text in fields is spliced into the JSON unchecked, so it has to be a complete object.
  // Returns null if parsing or instantiation fails, which callers must assert on before they use
  // the result.
  Switches* Build(const std::string& fields) {
    std::string error;
    auto t = ObjectTemplate::FromJson("Tpl", R"({"components": [{"type": "Test.Switches", "fields": )" + fields + "}]}",
                                      error);
    EXPECT_TRUE(t) << error;
    SceneObject* obj = t ? Instantiate(*t) : nullptr;
    return obj ? obj->GetComponent<Switches>() : nullptr;
  }
};

TEST_F(TemplateFieldsTest, BoolListsReadWriteBackAndHaveASample) {
  Switches* s = Build(R"({"flags": [false, true, true], "rows": [[true], [], [false, true]]})");
  ASSERT_TRUE(s);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(s->flags, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(s->rows, (std::vector<std::vector<bool>>{{true}, {}, {false, true}}));

  const auto* fields = TemplateFieldRegistry::Fields("Test.Switches");
  ASSERT_TRUE(fields);
  ASSERT_EQ(fields->size(), 3u);
  EXPECT_EQ((*fields)[0].read(*s).dump(), "[false,true,true]");
  EXPECT_EQ((*fields)[1].read(*s).dump(), "[[true],[],[false,true]]");
  // One entry more than a fresh component's list, each the opposite of a fresh entry.
  EXPECT_EQ((*fields)[0].sample().dump(), "[true,true]");
}

TEST_F(TemplateFieldsTest, ABoxReadsItsCentreAndSizeAndKeepsAPartLeftOut) {
  Switches* s = Build(R"({"area": {"center": [1, 2, 3], "size": [4, 0, 6]}})");
  ASSERT_TRUE(s);
  EXPECT_TRUE(Errors().empty());
  EXPECT_EQ(s->area, Box::FromSize({1, 2, 3}, {4, 0, 6}));
  // Centre (1, 2, 3) with size (4, 0, 6) spans x from -1 to 3, y at 2 alone and z from 0 to 6. The
  // point is a corner, so borders count as inside even for a box with no height.
  EXPECT_TRUE(s->area.Contains({3, 2, 0}));
  const auto* fields = TemplateFieldRegistry::Fields("Test.Switches");
  ASSERT_TRUE(fields);
  EXPECT_EQ((*fields)[2].read(*s), JsonValue::parse(R"({"center": [1.0, 2.0, 3.0], "size": [4.0, 0.0, 6.0]})"));

  s = Build(R"({"area": {"size": [2, 2, 2]}})");
  ASSERT_TRUE(s);
  // The centre comes from the member's initial value, since the JSON gives only a size.
  EXPECT_EQ(s->area, Box::FromSize({0, 0, 0}, {2, 2, 2}));
}

TEST_F(TemplateFieldsTest, AFieldOfTheWrongFormIsRefusedWithItsPathAndDefaultsKept) {
  struct Case {
    const char* fields;
    const char* message;
  };
  // The message carries the path down to the bad entry: in [[true], [null]] the second list's
  // first entry gives rows[1][0].
  const Case cases[] = {
      {R"({"flags": [true, 1]})", "field 'flags[1]' should be true or false"},
      {R"({"flags": true})", "field 'flags' should be an array"},
      {R"({"rows": [[true], [null]]})", "field 'rows[1][0]' should be true or false"},
      {R"({"area": [0, 0, 0]})", "field 'area' should be a box"},
      {R"({"area": {"center": [0, 0]}})", "field 'area.center' should be a box"},
      {R"({"area": {"size": [1, -1, 1]}})", "field 'area.size' should be a box"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    Switches* s = Build(c.fields);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->flags, std::vector<bool>{true});
    // The rows case has a valid first list before the bad one, yet nothing of it may stay: a field
    // is replaced whole or not at all.
    EXPECT_TRUE(s->rows.empty());
    EXPECT_EQ(s->area, Box::FromSize({0, 0, 0}, {1, 1, 1}));
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(c.message), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[0].find("component 'Test.Switches'"), std::string::npos) << Errors()[0];
    // The check above expects exactly one error, so the log must be empty again before the next
    // case.
    ClearLog();
  }
}

}  // namespace
}  // namespace engine
