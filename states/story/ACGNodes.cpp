/*
 * Registers the node classes with the type registry and fills run-time nodes from their design
 * behaviours; ApplyFromDesign hands back the node itself, so a call can be chained.
 */
#include "states/story/ACGNodes.h"

#include <algorithm>

#include "core/TypeRegistry.h"

namespace yarv {

YARV_REGISTER_TYPE(ACGNode);
YARV_REGISTER_TYPE(ChapterNode);
YARV_REGISTER_TYPE(ScenarioNode);
YARV_REGISTER_TYPE(SelectorNode);

ChapterNode* ChapterNode::ApplyFromDesign(const ACGChapter& data) {
  chapterID = data.chapterID;
  return this;
}

ScenarioNode* ScenarioNode::ApplyFromDesign(const ACGScenario& data) {
  storyID = data.storyID;
  return this;
}

SelectorNode* SelectorNode::ApplyFromDesign(const ACGSelector& data) {
  selectorID = data.selectorID;
  const std::vector<std::shared_ptr<RewardInfo>> rewards = data.rewards;
  // With 3 rewards and 2 selections, paired is 2 and the third reward is ignored.
  const size_t paired = std::min(rewards.size(), selection.size());
  for (size_t i = 0; i < paired; ++i) selection[i].rewardInfo = rewards[i];
  return this;
}

}  // namespace yarv
