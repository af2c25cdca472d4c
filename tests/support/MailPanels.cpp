/*
 * Loads the mail window's template from the source tree and packs it as a one-asset bundle.
 */
#include "tests/support/MailPanels.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Json.h"

namespace yarv::testing {

engine::PackedBundle MailUIBundle() {
  engine::PackedBundle b;
  b.name = "ui/mailui";
  const char* testData = std::getenv("YARV_TEST_DATA");  // set by ctest
  // Two parents turn "/r/tests/data" into "/r"; the default "tests/data" leaves nothing, so the
  // path starts at "data" in the working directory.
  const std::filesystem::path source =
      std::filesystem::path(testData ? testData : "tests/data").parent_path().parent_path() / "data" / "bundles-src" /
      "ui" / "mailui" / "MailUI.template.json";
  std::ifstream in(source);
  std::stringstream text;
  text << in.rdbuf();
  engine::JsonValue root;
  std::string error;
  // Text that does not parse becomes an empty template; the error goes no further.
  if (!engine::ParseJson(text.str(), root, error)) root = engine::JsonValue::object();
  b.assets = {engine::PackedAsset::Template("MailUI", root)};
  return b;
}

}  // namespace yarv::testing
