#pragma once
// Nodes that show things in windows while they run: dialogue lines queued on the dialogue
// window, and a skill or status banner on the status window. Both refuse entry while the window
// manager is not initialised; a window that cannot be had leaves the node running without it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Json.h"
#include "fightview/RunTimeNode.h"
#include "ui/ActorStatusUI.h"
#include "ui/DialogUI.h"

namespace yarv {

class ActorDialogTask : public ActorTimeLine {
 public:
  static constexpr std::string_view kTypeName = "ActorDialogTask";
  // A load-path prefix for head icons; nothing in the node reads it.
  static constexpr const char* HeadIconPath = "headicon/";

  struct DialogContentInfo {
    std::string dialogContent;
    std::shared_ptr<engine::Sprite> dialogDefaultHeadIcon;
    float duration = 2;
    // {"dialogContent": text, "duration": seconds, "dialogDefaultHeadIcon": a sprite reference}.
    static bool FromJson(const engine::JsonValue& j, DialogContentInfo& out, std::string& error);
    static engine::JsonValue ToJson(const DialogContentInfo& info);
    static engine::JsonValue TemplateSample(const DialogContentInfo& current);
  };

  // The base entry, refused while the window manager is not initialised; then every line, in
  // order, is queued on the dialogue window (opened, loaded when needed) as a one-line dialogue.
  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;
  // Closes the dialogue window this play held.
  void Exit() override;

  static constexpr auto JsonFields() {
    return std::tuple_cat(ActorTimeLine::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("mDialogContentInfo", &ActorDialogTask::mDialogContentInfo)));
  }

  std::vector<DialogContentInfo> mDialogContentInfo;
  engine::Ref<DialogUI> m_dialogUI;
};

class ActorInfoShowTask : public ActorTimeLine {
 public:
  static constexpr std::string_view kTypeName = "ActorInfoShowTask";
  enum class ShowType : int32_t { Skill = 0, Status = 1 };

  // The base entry, refused while the window manager is not initialised; then the status window
  // (opened, loaded when needed) counts one more request and shows the banner of showType
  // (none for another value).
  bool Enter() override;
  TaskState InternalExecute(float deltaTime) override;
  // Removes the banner and gives the request back (the window closes at none).
  void Exit() override;

  static constexpr auto JsonFields() {
    return std::tuple_cat(ActorTimeLine::BaseJsonFields(),
                          std::make_tuple(engine::JsonField("showType", &ActorInfoShowTask::showType),
                                          engine::JsonField("showTitle", &ActorInfoShowTask::showTitle),
                                          engine::JsonField("showDesc", &ActorInfoShowTask::showDesc),
                                          engine::JsonField("spriteLoadPath", &ActorInfoShowTask::spriteLoadPath),
                                          engine::JsonField("slideInTime", &ActorInfoShowTask::slideInTime)));
  }

  ShowType showType = ShowType::Skill;
  std::string showTitle;
  std::string showDesc;
  std::string spriteLoadPath;
  float slideInTime = 0.5f;
  engine::Ref<ActorStatusUI> m_statusUI;
  std::shared_ptr<ActorStatusUI::ShowStructure> m_showTag;
};

}  // namespace yarv
