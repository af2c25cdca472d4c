/*
 * Rejects data assets of another type before parsing one into a configuration, and tidies list
 * entries into load paths; FromAsset hands the entries over as read, without NormaliseEntry.
 */
#include "assets/Preloadcfg.h"

#include "core/HotFix.h"

namespace yarv {

std::shared_ptr<Preloadcfg> Preloadcfg::FromAsset(const engine::DataAsset& asset, std::string& error) {
  YARV_HOTFIX("Preloadcfg.FromAsset", &asset, error);
  if (asset.dataType != kDataType) {
    error = "not a " + std::string(kDataType) + ": " + asset.dataType;
    return nullptr;
  }
  auto cfg = std::make_shared<Preloadcfg>();
  if (!engine::FromJsonValue(asset.data, *cfg, error)) return nullptr;
  return cfg;
}

std::string Preloadcfg::NormaliseEntry(const std::string& entry) {
  YARV_HOTFIX("Preloadcfg.NormaliseEntry", entry);
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; };
  // The bounds stop both scans on an entry made of blanks only, which yields an empty path.
  size_t b = 0, e = entry.size();
  while (b < e && blank(entry[b])) ++b;
  while (e > b && blank(entry[e - 1])) --e;
  std::string out = entry.substr(b, e - b);
  for (char& c : out)
    if (c == ' ') c = '_';
  return out;
}

}  // namespace yarv
