#pragma once
// The parsed trees of the templates (ObjectTemplate::FromJson) and the scenes (a bundle's Scene
// assets) read lately, kept across their bundles' unloads: the next read of the same name and
// the same text shares the tree, so a panel or a scene whose bundle loads again is not parsed
// again, and a bundle that an update replaced (another text) is parsed anew. Each kind is
// bounded by its texts' total size (templates 384 KB, scenes 128 KB), the least recently read
// dropped first.

#include <cstddef>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

struct TemplateNode;

// Drops the kept parsed trees, of templates and of scenes.
void ForgetParsedTemplates();

// Parsed forms keyed by a name and the text itself (its length and hash), bounded by the texts'
// total size. Thread-safe.
template <class Parsed>
class KeptParses {
 public:
  explicit KeptParses(size_t maxTextBytes) : m_maxTextBytes(maxTextBytes) {}

  // The form kept for this name and text, or null.
  std::shared_ptr<const Parsed> Find(const std::string& name, std::string_view text) {
    const size_t hash = std::hash<std::string_view>{}(text);
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
      if (it->hash == hash && it->size == text.size() && it->name == name) {
        m_entries.splice(m_entries.begin(), m_entries, it);
        return it->parsed;
      }
    return nullptr;
  }

  // A text over the bound is not kept.
  void Keep(const std::string& name, std::string_view text, std::shared_ptr<const Parsed> parsed) {
    if (text.size() > m_maxTextBytes) return;
    const size_t hash = std::hash<std::string_view>{}(text);
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries.push_front(Entry{name, hash, text.size(), std::move(parsed)});
    m_bytes += text.size();
    while (m_bytes > m_maxTextBytes) {
      m_bytes -= m_entries.back().size;
      m_entries.pop_back();
    }
  }

  void Clear() {
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries.clear();
    m_bytes = 0;
  }

 private:
  struct Entry {
    std::string name;
    size_t hash = 0;
    size_t size = 0;
    std::shared_ptr<const Parsed> parsed;
  };
  const size_t m_maxTextBytes;
  std::mutex m_lock;
  std::list<Entry> m_entries;  // the most recently read first
  size_t m_bytes = 0;
};

// The bounds of the two kinds, in bytes of their texts.
inline constexpr size_t kKeptTemplateTextBytes = 384 * 1024;
inline constexpr size_t kKeptSceneTextBytes = 128 * 1024;

using SceneRoots = std::vector<std::shared_ptr<const TemplateNode>>;
// The process's kept templates (ObjectTemplate::FromJson) and scenes (the Scene asset reader).
KeptParses<TemplateNode>& KeptTemplates();
KeptParses<SceneRoots>& KeptScenes();

}  // namespace engine
