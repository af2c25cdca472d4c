#pragma once
// Names a thread so that a profile, `top -H` or /proc/<pid>/task/<tid>/comm tells it apart.
// The kernel keeps 15 bytes of a name: a longer one is cut there. Naming is best effort: a
// thread that cannot be named keeps the name it inherited from the thread that started it.
// Name a thread from the thread that starts it, before it is detached, so that the name is
// there before anything can look for it.

#include <pthread.h>

#include <string>
#include <string_view>
#include <thread>

namespace engine {

inline constexpr size_t kThreadNameMax = 15;

inline void NameThread(std::thread& thread, std::string_view name) {
  if (!thread.joinable()) return;
  const std::string cut(name.substr(0, kThreadNameMax));
  pthread_setname_np(thread.native_handle(), cut.c_str());
}

}  // namespace engine
