#include "frame/XLuaSignature.h"

#include <atomic>
#include <filesystem>
#include <list>
#include <mutex>
#include <system_error>
#include <utility>

#include "engine/Paths.h"

namespace yarv {

namespace {

// The last key imported: the host builds a checking loader or two per start-up, all for one
// key, and importing a key costs as much as checking a few dozen scripts. A verifier is never
// changed once made, so loaders share it.
struct ImportedKey {
  std::string text;
  std::shared_ptr<const engine::lua::SignatureVerifier> verifier;
  std::string error;
  bool valid = false;
};

const ImportedKey& Import(std::string_view publicKey) {
  static ImportedKey last;
  if (last.valid && last.text == publicKey) return last;
  ImportedKey fresh;
  fresh.text = std::string(publicKey);
  auto verifier = engine::lua::SignatureVerifier::FromBase64Blob(publicKey, fresh.error);
  if (verifier && verifier->SignatureSize() != XLuaSignatureLoader::kSignatureSize) {
    fresh.error = "the public key is not an RSA key of 1024 bits";
    verifier.reset();
  }
  fresh.verifier = std::move(verifier);
  fresh.valid = true;
  last = std::move(fresh);
  return last;
}

// Signed scripts that passed lately, by their very bytes and the key that checked them: a
// window's script loaded again at each opening is not checked again. A hit compares every byte
// (and holds its key alive, so no other key can take its address), so only bytes that passed
// under that key pass unchecked. Bounded at 128 KB of scripts, the least recently used dropped
// first; a script over a quarter of that is checked every time.
class PassedScripts {
 public:
  static constexpr size_t kMaxBytes = 128 * 1024;

  bool Has(const std::shared_ptr<const engine::lua::SignatureVerifier>& key, std::string_view bytes) {
    std::lock_guard<std::mutex> lock(m_lock);
    for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
      if (it->key == key && it->bytes == bytes) {
        m_entries.splice(m_entries.begin(), m_entries, it);
        return true;
      }
    return false;
  }

  void Add(const std::shared_ptr<const engine::lua::SignatureVerifier>& key, std::string_view bytes) {
    if (bytes.size() > kMaxBytes / 4) return;
    std::lock_guard<std::mutex> lock(m_lock);
    m_entries.push_front(Entry{key, std::string(bytes)});
    m_bytes += bytes.size();
    while (m_bytes > kMaxBytes) {
      m_bytes -= m_entries.back().bytes.size();
      m_entries.pop_back();
    }
  }

 private:
  struct Entry {
    std::shared_ptr<const engine::lua::SignatureVerifier> key;
    std::string bytes;  // signature and chunk, as read
  };
  std::mutex m_lock;
  std::list<Entry> m_entries;  // the most recently used first
  size_t m_bytes = 0;
};

PassedScripts& Passed() {
  static PassedScripts passed;
  return passed;
}

std::atomic<size_t> g_checks{0};

namespace fs = std::filesystem;

// The path with its links resolved when it lies inside one of the roots.
std::optional<std::string> InsideRoots(const std::string& name, const std::vector<std::string>& roots) {
  if (name.empty() || roots.empty()) return std::nullopt;
  std::error_code ec;
  fs::path p(name);
  if (p.is_relative()) p = fs::path(roots.front()) / p;
  p = fs::weakly_canonical(p, ec);
  if (ec) return std::nullopt;
  for (const std::string& root : roots) {
    if (root.empty()) continue;
    const fs::path r = fs::weakly_canonical(fs::path(root), ec);
    if (ec) continue;
    const fs::path rel = p.lexically_relative(r);
    if (!rel.empty() && *rel.begin() != ".." && rel != ".") return p.string();
  }
  return std::nullopt;
}

}  // namespace

engine::lua::Loader XLuaSignedFileLoader(std::string_view publicKey, std::vector<std::string> roots) {
  auto read = [roots = std::move(roots)](std::string& name) -> std::optional<std::string> {
    const std::optional<std::string> path = InsideRoots(name, roots);
    if (!path) return std::nullopt;
    std::string bytes, error;
    if (!engine::Paths::ReadAllBytes(*path, bytes, error, kMaxScriptFileBytes)) return std::nullopt;
    return bytes;
  };
  return [checked = XLuaSignatureLoader(publicKey, std::move(read))](std::string& name) -> std::optional<std::string> {
    const std::string asked = name;
    std::optional<std::string> chunk;
    try {
      chunk = checked(name);
    } catch (const engine::lua::Error&) {
      chunk.reset();
    }
    if (!chunk) throw engine::lua::Error("cannot load " + asked + ": not a signed script of the client");
    return chunk;
  };
}

size_t XLuaSignatureLoader::Checks() { return g_checks.load(std::memory_order_relaxed); }

XLuaSignatureLoader::XLuaSignatureLoader(std::string_view publicKey, engine::lua::Loader inner)
    : m_inner(std::move(inner)) {
  const ImportedKey& key = Import(publicKey);
  m_verifier = key.verifier;
  m_keyError = key.error;
}

std::optional<std::string> XLuaSignatureLoader::operator()(std::string& name) const {
  if (!m_inner) return std::nullopt;
  std::optional<std::string> bytes = m_inner(name);
  if (!bytes) return std::nullopt;
  if (!m_verifier) throw engine::lua::Error(name + " can not be verified: " + m_keyError);
  if (bytes->size() < kSignatureSize) throw engine::lua::Error(name + " length less than 128!");
  const std::string_view all(*bytes);
  if (!Passed().Has(m_verifier, all)) {
    g_checks.fetch_add(1, std::memory_order_relaxed);
    if (!m_verifier->Verify(all.substr(kSignatureSize), all.substr(0, kSignatureSize)))
      throw engine::lua::Error(name + " has invalid signature!");
    Passed().Add(m_verifier, all);
  }
  bytes->erase(0, kSignatureSize);  // the chunk, moved down in place rather than copied
  return bytes;
}

}  // namespace yarv
