#pragma once
// The sample data a benchmark boots the client on: the build's data folder (or
// YARV_SAMPLE_DATA), and the key its scripts are signed with.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "frame/XLuaManager.h"

namespace yarv::bench {

// YARV_SAMPLE_DATA, or the data folder beside the benchmark's own folder in the build tree.
inline std::string SampleData() {
  if (const char* env = std::getenv("YARV_SAMPLE_DATA")) return env;
  char buf[4096];
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "data";
  buf[n] = 0;
  return (std::filesystem::path(buf).parent_path().parent_path() / "data").string();
}

// The sample scripts are signed with a key made for the build tree: false when it is missing.
inline bool UseSampleKey(const std::string& data) {
  std::ifstream f(data + "/sample_key/public_key.txt");
  std::stringstream text;
  text << f.rdbuf();
  std::string key = text.str();
  while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
  if (key.empty()) return false;
  XLuaManager::PUBLIC_KEY = key;
  return true;
}

}  // namespace yarv::bench
