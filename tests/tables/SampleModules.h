#pragma once
// The sample script sources (data/luascripts-src), named as the Lua host looks them up: the path
// below the folder without ".lua", with "/" as "_" ("luasettings/cards.lua" is
// "luasettings_cards"). A first line "-- module: luasettings/name" names the module instead of
// the path. The sample-data packer (tools/packer/SampleScripts.cmake) follows the same rule.

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/Paths.h"

namespace yarv::testing {

using SampleModuleList = std::vector<std::pair<std::string, std::string>>;  // module name, text

// The module name of a source at `relative` whose text is `text`.
inline std::string SampleModuleName(const std::filesystem::path& relative, const std::string& text) {
  static constexpr std::string_view kDirective = "-- module: ";
  std::string name;
  if (text.compare(0, kDirective.size(), kDirective) == 0) {
    // The name's characters, as the packer's pattern takes them.
    const auto isNameChar = [](char c) {
      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '/';
    };
    for (size_t i = kDirective.size(); i < text.size() && isNameChar(text[i]); ++i) name += text[i];
  } else {
    name = std::filesystem::path(relative).replace_extension().generic_string();
  }
  std::replace(name.begin(), name.end(), '/', '_');
  return name;
}

// Every ".lua" file below `folder`, in path order; a file that cannot be read is left out.
inline SampleModuleList ReadSampleModules(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& f : std::filesystem::recursive_directory_iterator(folder))
    if (f.is_regular_file() && f.path().extension() == ".lua") files.push_back(f.path());
  std::sort(files.begin(), files.end());
  SampleModuleList out;
  for (const auto& file : files) {
    std::string bytes, error;
    if (!engine::Paths::ReadAllBytes(file.string(), bytes, error)) continue;
    std::string name = SampleModuleName(std::filesystem::relative(file, folder), bytes);
    out.emplace_back(std::move(name), std::move(bytes));
  }
  return out;
}

}  // namespace yarv::testing
