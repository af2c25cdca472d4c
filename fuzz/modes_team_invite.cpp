// Reads world-chat text as the chat panel does with a clicked team invitation: every link
// (<a href=TARGET>...</a>, found by the linear scanner) has its target read as JSON, and an
// object whose "type" is 1 is handed to the team cache's acceptance, in a game-run machine that
// stands in the main city (so the level window, the unlock check against a table row whose
// condition text comes from the input too, and the join are reached). The player's level
// comes from the input.
//
// Input: [level byte][condition length][condition text][chat text].
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/LogUtils.h"
#include "core/Utf16.h"
#include "engine/Engine.h"
#include "engine/Json.h"
#include "frame/Fsm.h"
#include "frame/YarvFsm.h"
#include "fuzz/support/EmptyTables.h"
#include "modes/ClientTeamDungeonData.h"
#include "session/ClientPlayerData.h"
#include "states/YarvGameRunState.h"
#include "tables/DungeonTables.h"
#include "ui/widgets/text/TextTags.h"

namespace {

using State = yarv::GameFramework::Fsm::FsmState<yarv::YarvGameRunState>;

class MainCity final : public State {
 public:
  MainCity() : State(yarv::EYarvGameStateType::YarvMainCityGameState) {}
};

struct World {
  engine::Engine engine;
  std::shared_ptr<yarv::Player> player = std::make_shared<yarv::Player>();
  World() {
    yarv::fuzz::StartEmptyTables({"teamgames", "dungeons", "description"});
    const std::vector<std::shared_ptr<State>> states{std::make_shared<MainCity>()};
    auto fsm = yarv::GameFramework::Fsm::Fsm<yarv::YarvGameRunState>::Create("fuzz", nullptr, states);
    fsm->Start(yarv::EYarvGameStateType::YarvMainCityGameState);
    yarv::YarvFsm::SetGameRunFsm(fsm);
    player->Self = true;
    player->GameIds = {2, 3};
    yarv::ClientPlayerData::Instance()->SetPlayerData(player);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  static World* world = new World();  // lives until the process ends
  world->player->Level = data[0];
  const size_t conditionLength = std::min<size_t>(data[1], size - 2);
  const std::string condition(reinterpret_cast<const char*>(data + 2), conditionLength);
  const std::string text(reinterpret_cast<const char*>(data + 2 + conditionLength), size - 2 - conditionLength);

  auto& rows = yarv::DataBase::teamgames::Instance()->m_cachedDataTable;
  if (!rows) rows = std::make_shared<std::decay_t<decltype(*rows)>>();
  auto row = std::make_shared<yarv::DataBase::teamgames_LocalDataTable>();
  row->Condition = condition;
  (*rows)[1][3] = row;

  auto* cache = yarv::ClientTeamDungeonData::Instance();
  const std::u16string wide = yarv::ToUtf16(text);
  std::vector<yarv::UIUtilities::TagMatch> links;
  yarv::UIUtilities::ScanLinks(wide, links);
  for (const auto& link : links) {
    engine::JsonValue target;
    std::string error;
    if (!engine::ParseJson(yarv::ToUtf8(wide.substr(link.nameBegin, link.nameEnd - link.nameBegin)), target, error))
      continue;
    if (target.is_object() && target.value("type", engine::JsonValue()) == engine::JsonValue(1))
      cache->OnClickTeamInvite(target);
  }
  (void)cache->CheckGameOpen(1, 3);
  rows->clear();
  yarv::LogUtils::Sink().Clear();
  return 0;
}
