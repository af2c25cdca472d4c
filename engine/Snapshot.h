#pragma once
// A copy of a list that callbacks may change while it is walked, kept on a stack that the walk's
// recursion shares (a subtree's activation or destruction): one per thread, so that no copy
// allocates once the stack has grown to the deepest walk's size.
//   const Snapshot<Transform*> children(transform->m_children);
//   for (size_t i = 0; i < children.size(); ++i) Walk(children[i]);
// A snapshot lives on the stack of the walk that made it: one nested inside another's walk pushes
// above it and is gone before that walk goes on. The elements are copies; what they point to
// lives as the list's owner says.

#include <cstddef>
#include <vector>

namespace engine {

template <class T>
class Snapshot {
 public:
  explicit Snapshot(const std::vector<T>& list) : m_base(Stack().size()) {
    Stack().insert(Stack().end(), list.begin(), list.end());
    m_size = list.size();
  }
  ~Snapshot() { Stack().resize(m_base); }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

  size_t size() const { return m_size; }
  // By value: a nested snapshot may move the stack.
  T operator[](size_t i) const { return Stack()[m_base + i]; }

 private:
  static std::vector<T>& Stack() {
    thread_local std::vector<T> stack;
    return stack;
  }

  size_t m_base;
  size_t m_size = 0;
};

}  // namespace engine
