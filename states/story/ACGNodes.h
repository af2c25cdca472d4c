#pragma once
// Branching story chapters. The design side is animator state-machine behaviours that the
// designers set values on; the run-time side is a tree of scene components (nodes) that copy
// their values from those behaviours. Reward records are shared between a selector's design and
// the node built from it, never copied.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Animation.h"
#include "engine/Object.h"
#include "frame/GameModule.h"
#include "session/AttributeType.h"

namespace yarv {

struct RewardInfo {
  AttributeType reward = AttributeType::AT_Unknown;
  float rewardCount = 0;
};

// ---- design behaviours ----

class ACGStateMachineBehaviour : public engine::StateMachineBehaviour {};

class ACGChapter : public ACGStateMachineBehaviour {
 public:
  int32_t chapterID = 0;
};

class ACGScenario : public ACGStateMachineBehaviour {
 public:
  int32_t storyID = -1;
};

class ACGSelector : public ACGStateMachineBehaviour {
 public:
  int32_t selectorID = 0;
  std::vector<std::shared_ptr<RewardInfo>> rewards;
};

// ---- run-time nodes ----

class ACGNode : public GameMonoBehaviour {
 public:
  static constexpr std::string_view kTypeName = "ACGNode";
  std::vector<engine::Ref<ACGNode>> childNodes;
};

class ChapterNode : public ACGNode {
 public:
  static constexpr std::string_view kTypeName = "ChapterNode";
  int32_t chapterID = 0;
  // Copies chapterID; answers this node.
  ChapterNode* ApplyFromDesign(const ACGChapter& data);
};

class ScenarioNode : public ACGNode {
 public:
  static constexpr std::string_view kTypeName = "ScenarioNode";
  int32_t storyID = -1;
  // Copies storyID; answers this node.
  ScenarioNode* ApplyFromDesign(const ACGScenario& data);
};

class SelectorNode : public ACGNode {
 public:
  static constexpr std::string_view kTypeName = "SelectorNode";
  struct Selection {
    std::shared_ptr<RewardInfo> rewardInfo;
    engine::Ref<ACGNode> targetNode;  // where the choice leads
  };
  int32_t selectorID = 0;
  std::vector<Selection> selection;
  // Copies selectorID, then pairs the design's rewards with the selections by index: selection i
  // takes reward i (the same record) for every i below both lengths; the other selections keep
  // theirs and no selection is made. Answers this node.
  SelectorNode* ApplyFromDesign(const ACGSelector& data);
};

}  // namespace yarv
