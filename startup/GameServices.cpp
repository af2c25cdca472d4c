// The game services, in the order the registry creates and starts them.
#include <memory>
#include <string>

#include "fight/FightResultService.h"
#include "heroes/BackPackService.h"
#include "heroes/CardDrawService.h"
#include "heroes/CreateRoleService.h"
#include "heroes/EquipService.h"
#include "heroes/GorunInheritService.h"
#include "heroes/GorunUIService.h"
#include "heroes/RoleService.h"
#include "heroes/SkillService.h"
#include "modes/ActivityDungeonService.h"
#include "modes/ChapterService.h"
#include "modes/DungeonInfoService.h"
#include "modes/EndlessTowerService.h"
#include "modes/FeatsService.h"
#include "modes/LadderService.h"
#include "modes/SuperGiantService.h"
#include "modes/SurveyService.h"
#include "modes/TeamDungeonService.h"
#include "profile/activities/ActivitService.h"
#include "profile/PlayerService.h"
#include "profile/ShopService.h"
#include "profile/VipSystemService.h"
#include "runner/AIParkourService.h"
#include "runner/Parkour2DService.h"
#include "session/BaseService.h"
#include "session/ServiceManager.h"
#include "session/SetupService.h"
#include "social/ChatService.h"
#include "social/friends/FriendService.h"
#include "social/guild/GuildService.h"
#include "social/homeland/HomelandService.h"
#include "social/MailService.h"
#include "survival/SurvivalTrainService.h"

namespace yarv {

namespace {

// Builds one row of the service table: the type's kTypeName, which identifies the service, and a
// factory that makes a fresh shared instance at each call. S must have a kTypeName and a
// constructor without arguments.
template <class S>
YarvGame::ServiceManager::ServiceEntry Entry() {
  // The factory captures nothing and only runs when called, so filling the table constructs no
  // service.
  return {std::string(S::kTypeName), [] { return std::make_shared<S>(); }};
}

// The constant exists so that its initializer runs during static initialization and fills the
// table without an explicit call. Everything here has internal linkage, so a static library
// holding this object file needs a forced link, or the linker may drop it and leave the table
// unfilled.
[[maybe_unused]] const bool kGameServicesRegistered = [] {
  // The assignment replaces the table's whole content, so rows put there earlier are lost. The
  // position in the list is the creation and start order: place a new service after those that
  // must be running before it, and treat moving a row as a change of behaviour.
  YarvGame::ServiceManager::ServiceTable() = {
      Entry<YarvGame::MainService>(),
      Entry<YarvGame::ChapterService>(),
      Entry<YarvGame::DungeonInfoService>(),
      Entry<YarvGame::SetupService>(),
      Entry<YarvGame::FightResultService>(),
      Entry<YarvGame::RoleService>(),
      Entry<YarvGame::CreateRoleService>(),
      Entry<YarvGame::EquipService>(),
      Entry<YarvGame::SkillService>(),
      Entry<YarvGame::GorunUIService>(),
      Entry<YarvGame::ShopService>(),
      Entry<YarvGame::HomelandService>(),
      Entry<YarvGame::GuildService>(),
      Entry<YarvGame::FriendService>(),
      Entry<YarvGame::PlayerService>(),
      Entry<YarvGame::LadderService>(),
      Entry<YarvGame::ActivitService>(),
      Entry<YarvGame::SurveyService>(),
      Entry<YarvGame::TeamDungeonService>(),
      Entry<YarvGame::ChatService>(),
      Entry<YarvGame::EndlessTowerService>(),
      Entry<YarvGame::MailService>(),
      Entry<YarvGame::CardDrawService>(),
      Entry<YarvGame::ActivityDungeonService>(),
      Entry<YarvGame::BackPackService>(),
      Entry<YarvGame::Parkour2DService>(),
      Entry<YarvGame::SuperGiantService>(),
      Entry<YarvGame::AIParkourService>(),
      Entry<YarvGame::VipSystemService>(),
      Entry<YarvGame::FeatsService>(),
      Entry<YarvGame::GorunInheritService>(),
      Entry<SurvivalTraining::SurvivalTrainService>(),
  };
  // The value has no meaning; a lambda that initializes a constant has to return something.
  return true;
}();

}  // namespace

}  // namespace yarv
