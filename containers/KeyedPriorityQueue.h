#pragma once
// A priority queue of entries with a key, a value and a priority: a binary heap (slot 0 unused)
// that serves the smallest priority under P's default ordering first, removes entries by key,
// searches up to a priority bound, and raises FirstElementChanged when the head changes.
// Values are references (null means none; values are never null). No lock: a caller that
// shares a queue between threads serialises every call; handlers run inside the changing call.

#include <cstdint>
#include <vector>

#include "containers/Compare.h"
#include "engine/Event.h"

namespace yarv::GameUtilities::Queue {

template <class K, class V, class P>
struct HeapNode {
  K Key{};
  V Value{};
  P Priority{};
};

template <class T>
class KeyedPriorityQueueHeadChangedEventArgs {
 public:
  KeyedPriorityQueueHeadChangedEventArgs(T oldFirstElement, T newFirstElement)
      : m_old(std::move(oldFirstElement)), m_new(std::move(newFirstElement)) {}
  const T& OldFirstElement() const { return m_old; }
  const T& NewFirstElement() const { return m_new; }

 private:
  T m_old;
  T m_new;
};

template <class K, class V, class P>
class KeyedPriorityQueue {
 public:
  using Node = HeapNode<K, V, P>;
  using HeadChangedArgs = KeyedPriorityQueueHeadChangedEventArgs<V>;
  // Subscribers receive the queue (the sender) and the old and new head values.
  engine::Event<KeyedPriorityQueue&, const HeadChangedArgs&> FirstElementChanged;

  KeyedPriorityQueue() : heap(1, placeHolder) {}
  virtual ~KeyedPriorityQueue() = default;

  int32_t Count() const { return size; }

  // Inserts the entry; the same key may be queued several times.
  void Enqueue(K key, V value, P priority) {
    V oldHead = size >= 1 ? heap[1].Value : V{};
    ++size;
    int32_t i = size;
    if (i == static_cast<int32_t>(heap.size())) heap.push_back(placeHolder);
    while (i > 1) {
      const int32_t parent = i / 2;
      if (!IsHigher(priority, heap[parent].Priority)) break;
      heap[i] = heap[parent];
      i = parent;
    }
    heap[i] = Node{std::move(key), std::move(value), std::move(priority)};
    const V& newHead = heap[1].Value;
    if (!(newHead == oldHead)) RaiseHeadChangedEvent(oldHead, newHead);
  }

  // Removes the head and returns its value; null when empty.
  V Dequeue() {
    V result = size >= 1 ? DequeueImpl() : V{};
    V newHead = size >= 1 ? heap[1].Value : V{};
    RaiseHeadChangedEvent(V{}, newHead);
    return result;
  }

  V Peek() const { return size >= 1 ? heap[1].Value : V{}; }

  // Removes the first entry, in slot order, whose key equals `key`; returns its value or null.
  V Remove(const K& key) {
    if (size <= 0) return V{};
    V oldHead = heap[1].Value;
    for (int32_t i = 1; i <= size; ++i) {
      if (!(heap[i].Key == key)) continue;
      V result = heap[i].Value;
      Swap(i, size);
      heap[size] = placeHolder;
      --size;
      if (i <= size) {
        if (i > 1 && IsHigher(heap[i].Priority, heap[i / 2].Priority)) {
          Node moving = heap[i];
          int32_t j = i;
          while (j > 1) {
            const int32_t parent = j / 2;
            if (!IsHigher(moving.Priority, heap[parent].Priority)) break;
            heap[j] = heap[parent];
            j = parent;
          }
          heap[j] = std::move(moving);
        } else {
          Heapify(i);
        }
      }
      V newHead = size >= 1 ? heap[1].Value : V{};
      if (!(oldHead == newHead)) RaiseHeadChangedEvent(oldHead, newHead);
      return result;
    }
    return V{};
  }

  // The first value in pre-order, among entries whose priority is at or below the bound, that
  // the predicate accepts; null when none.
  template <class Pred>
  V FindByPriority(const P& priority, Pred&& match) const {
    if (size == 0) return V{};
    return Search(priority, 1, match);
  }

  // The keys and values of slots 1..Count, in heap order.
  std::vector<K> Keys() const {
    std::vector<K> out;
    out.reserve(static_cast<size_t>(size));
    for (int32_t i = 1; i <= size; ++i) out.push_back(heap[static_cast<size_t>(i)].Key);
    return out;
  }
  std::vector<V> Values() const {
    std::vector<V> out;
    out.reserve(static_cast<size_t>(size));
    for (int32_t i = 1; i <= size; ++i) out.push_back(heap[static_cast<size_t>(i)].Value);
    return out;
  }

  void Clear() {
    heap.clear();
    heap.push_back(placeHolder);
    size = 0;
  }

 protected:
  // True when p1 goes at or above p2 (p1 <= p2 under the default ordering).
  virtual bool IsHigher(const P& p1, const P& p2) const { return Container::detail::NaturalCompare(p1, p2) < 1; }

  void Heapify(int32_t i) {
    for (;;) {
      int32_t best = i;
      const int32_t l = 2 * i, r = 2 * i + 1;
      if (l <= size && IsHigher(heap[l].Priority, heap[i].Priority)) best = l;
      if (r <= size && IsHigher(heap[r].Priority, heap[best].Priority)) best = r;
      if (best == i) return;
      Swap(i, best);
      i = best;
    }
  }
  void Swap(int32_t i, int32_t j) { std::swap(heap[i], heap[j]); }
  V DequeueImpl() {
    V result = heap[1].Value;
    heap[1] = heap[size];
    heap[size] = placeHolder;
    --size;
    Heapify(1);
    return result;
  }
  template <class Pred>
  V Search(const P& bound, int32_t i, Pred& match) const {
    if (!IsHigher(heap[i].Priority, bound)) return V{};
    if (heap[i].Value && match(heap[i].Value)) return heap[i].Value;
    if (2 * i <= size) {
      V found = Search(bound, 2 * i, match);
      if (found) return found;
    }
    if (2 * i + 1 <= size) return Search(bound, 2 * i + 1, match);
    return V{};
  }
  void RaiseHeadChangedEvent(const V& oldHead, const V& newHead) {
    if (oldHead == newHead || FirstElementChanged.Empty()) return;
    const HeadChangedArgs args(oldHead, newHead);
    FirstElementChanged.Invoke(*this, args);
  }

  Node placeHolder{};  // written into every slot that falls out of use
  std::vector<Node> heap;
  int32_t size = 0;
};

}  // namespace yarv::GameUtilities::Queue
