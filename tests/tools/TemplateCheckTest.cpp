// The packer refuses a template or scene source that names a component type or field the client
// does not have, with the file, the object path and the field.
#include "tools/packer/TemplateCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/AssetPacker.h"
#include "engine/Paths.h"
#include "tests/support/ClientTest.h"

namespace yarv {
namespace {

class TemplateCheckTest : public testing::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    m_dir = engine::Paths::MakeTemporaryFolder("template-check");
    packer::CheckTemplatesAgainstClientTypes();
  }
  void TearDown() override {
    engine::AssetPacker::SetKnownComponentTypes(nullptr);
    engine::Paths::DeleteRecursively(m_dir);
    ClientTest::TearDown();
  }
  // Packs one bundle "ui/panel" holding `file` with `text`; the packer's error, empty when it packed.
  std::string Pack(const std::string& file, const std::string& text) {
    std::string error;
    EXPECT_TRUE(engine::Paths::WriteAllBytesAtomic(m_dir + "/src/ui/panel/bundle.json", "{}", error)) << error;
    EXPECT_TRUE(engine::Paths::WriteAllBytesAtomic(m_dir + "/src/ui/panel/" + file, text, error)) << error;
    if (engine::AssetPacker::PackFolder(m_dir + "/src", m_dir + "/out", error)) return {};
    return error.empty() ? "failed without a reason" : error;
  }
  std::string m_dir;
};

TEST_F(TemplateCheckTest, SourcesWithUnknownTypesOrFieldsAreRefused) {
  struct Case {
    const char* file;
    const char* text;
    const char* refusal;  // the end of the error; empty: packs
  };
  const Case cases[] = {
      {"Panel.template.json",
       R"({"name": "Panel", "children": [{"name": "Title", "components": [
            {"type": "engine.RectTransform", "fields": {"sizeDelta": [10, 10]}},
            {"type": "UIUtilities.MultiLanguageText", "fields": {"fontSize": 20, "useMultiLanguage": true,
             "multiLanguageContex": {"table": "description", "ID": "1"}}}]}]})",
       ""},
      {"Panel.template.json",
       R"({"name": "Panel", "children": [{"name": "Title", "components": [
            {"type": "UIUtilities.MultiLanguageText", "fields": {"fontSiz": 20}}]}]})",
       "Panel.template.json: object 'Title', component 'UIUtilities.MultiLanguageText': no field 'fontSiz'"},
      {"Panel.template.json", R"({"name": "Panel", "components": [{"type": "Game.NoSuchPanel"}]})",
       "Panel.template.json: object 'Panel': no component type 'Game.NoSuchPanel'"},
      {"Area.scene.json",
       R"({"roots": [{"name": "FightArea_1", "children": [{"name": "Stages", "components": [
            {"type": "FightStage", "fields": {"position": []}}]}]}]})",
       "Area.scene.json: object 'Stages', component 'FightStage': no field 'position'"},
      // A type the type registry adds without fields takes none.
      {"Panel.template.json", R"({"name": "Panel", "components": [{"type": "SceneCamera", "fields": {"speed": 1}}]})",
       "Panel.template.json: object 'Panel', component 'SceneCamera': no field 'speed'"},
  };
  for (const Case& c : cases) {
    engine::Paths::DeleteRecursively(m_dir + "/src");
    const std::string error = Pack(c.file, c.text);
    if (std::string(c.refusal).empty()) {
      EXPECT_EQ(error, "") << c.text;
    } else {
      EXPECT_TRUE(error.ends_with(c.refusal)) << error;
    }
  }
}

}  // namespace
}  // namespace yarv
