#pragma once
// ObjectTemplate::FromJson keeps the parsed trees of the last templates it read (384 KB of their
// texts at most, the least recently read dropped first) across their bundles' unloads: the next
// read of the same name and the same text shares the tree, so a panel whose bundle loads again is
// not parsed again, and a bundle that an update replaced (another text) is parsed anew.

namespace engine {

// Drops the kept parsed trees.
void ForgetParsedTemplates();

}  // namespace engine
