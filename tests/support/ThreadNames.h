#pragma once
// The names of this process's threads, as the kernel keeps them (/proc/self/task/*/comm).

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace yarv::testing {

inline std::vector<std::string> ThreadNames() {
  std::vector<std::string> names;
  std::error_code ec;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
    std::ifstream comm(task.path() / "comm");
    std::string name;
    if (std::getline(comm, name)) names.push_back(name);
  }
  return names;
}

inline size_t ThreadsNamed(const std::string& name) {
  const auto names = ThreadNames();
  return static_cast<size_t>(std::count(names.begin(), names.end(), name));
}

}  // namespace yarv::testing
