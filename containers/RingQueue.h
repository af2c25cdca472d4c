#pragma once
// A first-in first-out queue over one growable ring buffer: steady pushing and popping
// allocates nothing once the buffer is large enough.

#include <cstddef>
#include <memory>
#include <utility>

namespace yarv::InternalModule::ObjectPool::detail {

template <class E>
class RingQueue {
 public:
  RingQueue() = default;
  RingQueue(RingQueue&&) noexcept = default;
  RingQueue& operator=(RingQueue&&) noexcept = default;

  size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }
  // Element i counted from the head (the oldest).
  E& operator[](size_t i) { return m_buf[(m_head + i) & (m_cap - 1)]; }
  const E& operator[](size_t i) const { return m_buf[(m_head + i) & (m_cap - 1)]; }
  E& front() { return m_buf[m_head]; }

  void push_back(E e) {
    if (m_count == m_cap) Grow();
    m_buf[(m_head + m_count) & (m_cap - 1)] = std::move(e);
    ++m_count;
  }
  E pop_front() {
    E out = std::move(m_buf[m_head]);
    m_buf[m_head] = E();
    m_head = (m_head + 1) & (m_cap - 1);
    --m_count;
    return out;
  }
  // Keeps the `keep` oldest elements and drops the rest.
  void TruncateTo(size_t keep) {
    while (m_count > keep) {
      --m_count;
      m_buf[(m_head + m_count) & (m_cap - 1)] = E();
    }
  }
  void clear() { TruncateTo(0); }

 private:
  void Grow() {
    const size_t cap = m_cap ? m_cap * 2 : 8;
    std::unique_ptr<E[]> next(new E[cap]());
    for (size_t i = 0; i < m_count; ++i) next[i] = std::move((*this)[i]);
    m_buf = std::move(next);
    m_cap = cap;
    m_head = 0;
  }

  std::unique_ptr<E[]> m_buf;
  size_t m_cap = 0;
  size_t m_head = 0;
  size_t m_count = 0;
};

}  // namespace yarv::InternalModule::ObjectPool::detail
