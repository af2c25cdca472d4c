#include "ui/SensitiveWordsManager.h"

#include <algorithm>
#include <cstddef>

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "core/Utf16.h"
#include "frame/XLuaManager.h"
#include "tables/StoryTables.h"

namespace yarv {

YARV_REGISTER_TYPE(SensitiveWordsManager);

namespace detail {

// Aho-Corasick over the words' UTF-16 units. Children are kept sorted per node; `out` is the
// nearest node on the suffix chain (itself included) where a word ends, -1 for none.
struct WordAutomaton {
  struct Node {
    std::vector<std::pair<char16_t, int32_t>> next;
    int32_t fail = 0;
    int32_t out = -1;
    std::vector<int32_t> words;  // indexes of the words ending exactly here
    uint32_t stamp = 0;
  };
  std::vector<Node> nodes{1};
  std::vector<std::u16string> words;  // every word, empty ones too (never added)
  uint32_t stamp = 0;

  int32_t Child(int32_t n, char16_t c) const {
    const auto& v = nodes[static_cast<size_t>(n)].next;
    auto it = std::lower_bound(v.begin(), v.end(), c, [](const auto& p, char16_t x) { return p.first < x; });
    return it != v.end() && it->first == c ? it->second : -1;
  }

  void Build(const std::vector<std::string>& list) {
    words.reserve(list.size());
    for (const std::string& w : list) words.push_back(ToUtf16(w));
    for (size_t i = 0; i < words.size(); ++i) {
      if (words[i].empty()) continue;
      int32_t n = 0;
      for (char16_t c : words[i]) {
        int32_t child = Child(n, c);
        if (child < 0) {
          child = static_cast<int32_t>(nodes.size());
          nodes.emplace_back();
          auto& v = nodes[static_cast<size_t>(n)].next;
          auto it = std::lower_bound(v.begin(), v.end(), c, [](const auto& p, char16_t x) { return p.first < x; });
          v.insert(it, {c, child});
        }
        n = child;
      }
      nodes[static_cast<size_t>(n)].words.push_back(static_cast<int32_t>(i));
    }
    // Breadth-first: fail links and the nearest word end on each suffix chain.
    std::vector<int32_t> queue;
    queue.reserve(nodes.size());
    for (const auto& [c, child] : nodes[0].next) {
      nodes[static_cast<size_t>(child)].fail = 0;
      queue.push_back(child);
    }
    for (size_t head = 0; head < queue.size(); ++head) {
      const int32_t n = queue[head];
      Node& node = nodes[static_cast<size_t>(n)];
      node.out = !node.words.empty() ? n : nodes[static_cast<size_t>(node.fail)].out;
      for (const auto& [c, child] : node.next) {
        int32_t f = node.fail;
        while (f != 0 && Child(f, c) < 0) f = nodes[static_cast<size_t>(f)].fail;
        const int32_t g = Child(f, c);
        nodes[static_cast<size_t>(child)].fail = g >= 0 && g != child ? g : 0;
        queue.push_back(child);
      }
    }
  }

  int32_t Step(int32_t n, char16_t c) const {
    for (;;) {
      const int32_t child = Child(n, c);
      if (child >= 0) return child;
      if (n == 0) return 0;
      n = nodes[static_cast<size_t>(n)].fail;
    }
  }

  bool Contains(std::u16string_view text) const {
    int32_t n = 0;
    for (char16_t c : text) {
      n = Step(n, c);
      if (nodes[static_cast<size_t>(n)].out >= 0) return true;
    }
    return false;
  }

  // The indexes of the words the text contains, ascending. Each word-end node is visited at
  // most once per call, so the pass stays linear in the text plus the words found.
  std::vector<int32_t> Found(std::u16string_view text) {
    std::vector<int32_t> found;
    ++stamp;
    int32_t n = 0;
    for (char16_t c : text) {
      n = Step(n, c);
      for (int32_t o = nodes[static_cast<size_t>(n)].out; o >= 0;) {
        Node& hit = nodes[static_cast<size_t>(o)];
        if (hit.stamp == stamp) break;
        hit.stamp = stamp;
        found.insert(found.end(), hit.words.begin(), hit.words.end());
        o = nodes[static_cast<size_t>(hit.fail)].out;
        if (o == static_cast<int32_t>(&hit - nodes.data())) break;
      }
    }
    std::sort(found.begin(), found.end());
    return found;
  }
};

}  // namespace detail

namespace {
// Every non-overlapping occurrence, left to right, becomes as many '*' as the word has units.
void MaskAll(std::u16string& text, std::u16string_view word) {
  for (size_t at = text.find(word); at != std::u16string::npos; at = text.find(word, at + word.size()))
    std::fill_n(text.begin() + static_cast<std::ptrdiff_t>(at), word.size(), u'*');
}
}  // namespace

SensitiveWordsManager::SensitiveWordsManager() = default;
SensitiveWordsManager::~SensitiveWordsManager() = default;

void SensitiveWordsManager::Initialize() { YARV_HOTFIX_VOID("SensitiveWordsManager.Initialize", this); }

void SensitiveWordsManager::OnStart() {
  YARV_HOTFIX_VOID("SensitiveWordsManager.Start", this);
  LoadSensitiveWords();
}

void SensitiveWordsManager::LoadSensitiveWords() {
  YARV_HOTFIX_VOID("SensitiveWordsManager.LoadSensitiveWords", this);
  // The table is read through the script host; without one there is no list.
  if (!XLuaManager::Inited()) return;
  std::vector<std::string> words;
  try {
    if (auto* table = DataBase::senticaswords::Instance())
      if (table->m_cachedDataTable)
        for (const auto& [index, row] : *table->m_cachedDataTable) {
          if (!row) continue;
          for (std::string_view rest = row->Content;;) {
            const size_t comma = rest.find(',');
            words.emplace_back(rest.substr(0, comma));
            if (comma == std::string_view::npos) break;
            rest.remove_prefix(comma + 1);
          }
        }
  } catch (const std::exception& e) {
    LogUtils::LogError("SensitiveWordsManager", std::string("cannot read the word table: ") + e.what());
  }
  SetWords(std::move(words));
}

void SensitiveWordsManager::SetWords(std::vector<std::string> words) {
  YARV_HOTFIX_VOID("SensitiveWordsManager.SetWords", this);
  auto automaton = std::make_unique<detail::WordAutomaton>();
  automaton->Build(words);
  m_automaton = std::move(automaton);
  SentiWords = std::move(words);
}

bool SensitiveWordsManager::DetectionSensitiveWords(const std::string& value) {
  YARV_HOTFIX("SensitiveWordsManager.DetectionSensitiveWords", this, value);
  if (!SentiWords || !m_automaton) return false;
  return m_automaton->Contains(ToUtf16(value));
}

std::string SensitiveWordsManager::ReplaceSensitiveWords(const std::string& value) {
  YARV_HOTFIX("SensitiveWordsManager.ReplaceSensitiveWords", this, value);
  if (!SentiWords || !m_automaton) return value;
  const std::u16string input = ToUtf16(value);
  const std::vector<int32_t> found = m_automaton->Found(input);
  if (found.empty()) return value;
  std::u16string result = input;
  for (int32_t i : found) MaskAll(result, m_automaton->words[static_cast<size_t>(i)]);
  return ToUtf8(result);
}

}  // namespace yarv
