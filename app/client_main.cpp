// The headless client: boots the first scene with the boot object, which adds the start-up
// component; the main state machine then walks from its update state through the init queues
// to the login state. Prints each state change and each queue's progress, everything the client
// logs, and the shutdown. `yarv_client --help` lists the options with their defaults.
//
// The run's budget (--frames N, 240 by default, or --seconds S) bounds the walk, the login
// exchange with every wait in it and the session held with --peer: when it runs out during a
// wait, or SIGINT or SIGTERM arrives, the run prints the step it was waiting for, logs out when
// logged in, shuts the modules down in order and exits non-zero (1, or 128 + the signal). The
// sample fight, stages and team battle run after it on limits of their own, and not at all after
// an early end. A sample run asked for that ends without its outcome with budget left, or is
// never played, exits 1 naming what it missed. Standard output is line-buffered.
//
// With --peer and --frames, the login state runs the login exchange through the network pump
// (server list from a loopback web center of its own, login, the game-run state, one drop ridden
// out, logout); with --peer and --seconds it goes straight to that connector and holds the
// session to the end of the budget, riding out what the connector does, then logs out. --update
// turns the start-up update on (whatever "GameInitSetting.config" says), prints the update
// window's captions and answers its boxes with their first button; --persistent keeps the
// persistent data in a folder of its own, so that a later run sees what an earlier one
// downloaded. --sample-fight plays, once the login state was reached, the sample teams' dungeon
// fight through a dungeon fight session and a console client, printing each action, then the
// sample stages. --dungeon (with --peer and --frames) enters that dungeon through the chapter
// service once the relogin is through, before the logout (formation, start request and reply,
// the dungeon state, the finish report and its reply), and prints with "dungeon: " the game-run
// state and fight step as they change, each step request, the requests and replies, the result
// event, the stars and the rewards (the sample dungeon is 1104). --survey (likewise) plays the
// sample search map (app/SampleSurvey.h), printing with "survey: " each step. --survival
// (likewise) walks the road into a survival-training run (app/SampleSurvival.h), printing with
// "survival: " each step and each change of the manager's state. --team-room (with --peer and
// --frames) plays a team-dungeon room through its panels against the connector's scripted
// members once the relogin is through (the room list, creating, the room panel's seats, picks,
// suggestion and its team chat line, ready, the start, the hand-over to the team battle
// state and its fight's extra passive states), printing each step with "team room: ";
// --team-battle (likewise) plays that room and then its shared fight in the team battle state
// (against the battle room the room names) to the answered report and back, printing with
// "team battle: ". --race (likewise) starts a
// runner race through the league (app/SampleRace.h), printing with "race: " the battle-server
// exchange up to the race state, then the race on the sample road to its result window.
// --tour (with --peer and --frames) plays all of those runs in order on one session instead
// (app/Tour.h), with every generator seeded, a line "tour: NN step: outcome" per step.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/ConsoleLines.h"
#include "app/LuaKeyOption.h"
#include "app/PeerLogin.h"
#include "app/RealTimeFrames.h"
#include "app/RunCost.h"
#include "app/RunBudget.h"
#include "app/SampleDungeon.h"
#include "app/SampleTeamRoom.h"
#include "app/SampleModes.h"
#include "app/SampleSurvey.h"
#include "app/SampleSurvival.h"
#include "app/SampleFight.h"
#include "app/SampleStages.h"
#include "app/SampleRace.h"
#include "app/SampleTeamBattle.h"
#include "app/StartupPages.h"
#include "app/Tour.h"
#include "assets/AudioManager.h"
#include "assets/GameInitSettingManager.h"
#include "assets/UpdateManager.h"
#include "assets/YarvUpdateUI.h"
#include "core/TypeRegistry.h"
#include "engine/Engine.h"
#include "engine/HeapTrim.h"
#include "engine/Paths.h"
#include "engine/Widgets.h"
#include "frame/Device.h"
#include "frame/FsmComponent.h"
#include "frame/GameModule.h"
#include "frame/Global.h"
#include "frame/LocalConfigManager.h"
#include "frame/Singleton.h"
#include "frame/XLuaManager.h"
#include "frame/YarvFsm.h"
#include "session/ServiceManager.h"
#include "session/SystemConfig.h"
#include "startup/GameEntry.h"
#include "tables/FightTables.h"
#include "tables/HeroTables.h"
#include "tables/SoundTables.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"
#include "tools/CommandLine.h"

namespace {

const char* LevelName(engine::LogLevel l) {
  switch (l) {
    case engine::LogLevel::Info: return "info";
    case engine::LogLevel::Warning: return "warning";
    case engine::LogLevel::Error: return "error";
    case engine::LogLevel::Exception: return "exception";
  }
  return "?";
}

// One figure of /proc/self/status in kB ("VmRSS", "RssAnon", "RssFile"); -1 when absent.
long StatusKilobytes(const std::string& key) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 && line[key.size()] == ':')
      return std::strtol(line.c_str() + key.size() + 1, nullptr, 10);
  return -1;
}

// "N.N MB" of a figure in kB, or "unknown" when it could not be read (-1).
std::string MegabytesOrUnknown(long kilobytes) {
  if (kilobytes < 0) return "unknown";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f MB", static_cast<double>(kilobytes) / 1024.0);
  return buf;
}

std::string ModuleLine(const std::vector<yarv::ModulePtr>& modules) {
  std::string line;
  for (const auto& m : modules) {
    if (!line.empty()) line += ", ";
    line += yarv::ModuleClassFullName(*m);
  }
  return line.empty() ? "none" : line;
}

// The frames a dungeon entered with --dungeon may take (100 s at the boot's 24 frames a second).
constexpr int kDungeonFrames = 2400;
// The frames the team battle's shared fight may take: a fight of more battle rounds than seats,
// each round about 360 frames (250 s at most).
constexpr int kTeamBattleFrames = 6000;

const char* kQueueNames[] = {"queue 0 (asset bundles ready)",   "queue 1 (local configuration read)",
                             "queue 2 (window manager ready)",  "queue 3 (message boxes ready)",
                             "queue 4 (announcements fetched)", "queue 5 (all done)"};

template <class Table>
std::string TableLine(const char* name) {
  if (!Table::Inited()) return std::string(name) + " not created";
  return std::string(name) + " " + std::to_string(Table::Instance()->LoadedRowCount()) + " rows";
}

// The type of the current state of `fsm`, or null when it has none.
template <class Fsm>
const std::type_info* CurrentStateType(const Fsm& fsm) {
  if (!fsm || !fsm->CurrentState()) return nullptr;
  const auto& state = *fsm->CurrentState();
  return &typeid(state);
}

std::string StateName(const std::type_info* type) {
  return type ? std::string(yarv::TypeRegistry::Of(*type).shortName) : std::string("none");
}

// The panels seen at the last look, by id: the class name, open or not, and the look that last
// saw it. Kept across frames so that a look without a change copies no name.
struct PanelState {
  std::string name;
  bool open = false;
  bool before = false;  // open at the look before
  uint64_t seen = 0;
};
struct PanelStates {
  std::map<int32_t, PanelState> byId;
  std::vector<yarv::UIBase*> changed;
  uint64_t look = 0;
};

const char* LayerName(yarv::UILayer layer) {
  static const char* kNames[] = {"Bottom",      "Middle", "Top",     "Popup",     "SceneChange",
                                 "Newbie",      "Loading", "Reconnect", "MoreNewbie"};
  const auto i = static_cast<size_t>(layer);
  return i < std::size(kNames) ? kNames[i] : "?";
}

// Prints each panel that opened or closed since the last look, with its layer and depth.
void ShowPanels(engine::Engine& engine, PanelStates& last) {
  if (!yarv::UIManager::Inited()) return;
  auto& lists = yarv::UIManager::Instance()->m_loadedUI.Values();
  const uint64_t look = ++last.look;
  last.changed.clear();
  for (int32_t i = 0; i < lists.Count(); ++i) {
    for (int32_t j = 0; j < lists[i]->Count(); ++j) {
      yarv::UIBase* ui = (*lists[i])[j].get();
      if (!ui) continue;
      const bool open = ui->uiState == yarv::UIState::Opened;
      auto [it, added] = last.byId.try_emplace(ui->ID);
      PanelState& seen = it->second;
      if (seen.seen != look) {  // what the last look saw
        seen.before = !added && seen.open;
        seen.seen = look;
      }
      if (added || open != seen.before) seen.name = ui->GetUIClassName();
      if (open != seen.before) last.changed.push_back(ui);
      seen.open = open;
    }
  }
  const auto frame = static_cast<long long>(engine.Time().frameCount);
  for (auto it = last.byId.begin(); it != last.byId.end();) {
    if (it->second.seen == look) {
      ++it;
      continue;
    }
    if (it->second.open) std::printf("frame %lld: ui: closed %s (unloaded)\n", frame, it->second.name.c_str());
    it = last.byId.erase(it);
  }
  for (yarv::UIBase* ui : last.changed)
    std::printf("frame %lld: ui: %s %s (layer %s, depth %d)\n", frame,
                ui->uiState == yarv::UIState::Opened ? "opened" : "closed", ui->GetUIClassName().c_str(),
                LayerName(ui->uiLayer), ui->Depth());
}

// Prints the update window's first caption when it changes, and answers a box it shows with
// its first button ("Ok", "Continue" or the single one).
void ShowUpdateWindow(std::string& lastCaption) {
  if (!yarv::UpdateManager::Inited()) return;
  yarv::YarvUpdateUI* ui = yarv::UpdateManager::Instance()->UpdateUI();
  if (!ui) return;
  const std::string caption = ui->m_texts[0] ? ui->m_texts[0]->text : std::string();
  if (caption != lastCaption) {
    lastCaption = caption;
    if (!caption.empty()) std::printf("  update: %s\n", caption.c_str());
  }
  if (!ui->m_messageBox || !ui->m_messageBox->ActiveInHierarchy()) return;
  const std::pair<engine::Ref<engine::Button>, engine::Ref<engine::Text>> buttons[] = {
      {ui->m_btnCenter, ui->m_textCenter}, {ui->m_btnOK, ui->m_textOK}};
  for (const auto& [button, label] : buttons) {
    if (!button || !button->Object()->ActiveInHierarchy()) continue;
    std::printf("  update: box \"%s\" answered \"%s\"\n",
                ui->m_messageBoxContent ? ui->m_messageBoxContent->text.c_str() : "",
                label ? label->text.c_str() : "");
    button->onClick.Invoke();
    return;
  }
}

}  // namespace

// The registered services in their order.
static std::string ServicesLine() {
  if (!yarv::YarvGame::ServiceManager::Inited()) return "no service registry";
  const auto& list = yarv::YarvGame::ServiceManager::Instance()->mServiceList;
  std::string line = std::to_string(list.size()) + " registered:";
  // The registry creates the table's services in order and stops at one that fails.
  const auto& table = yarv::YarvGame::ServiceManager::ServiceTable();
  for (size_t i = 0; i < list.size() && i < table.size(); ++i)
    line += " " + table[i].name.substr(table[i].name.rfind('.') + 1);
  return line;
}

// The system settings as read from the preferences, with the quality chosen for the device.
static std::string SystemSettingsLine(engine::Engine& engine) {
  yarv::YarvGame::SystemConfig* config = yarv::YarvGame::SystemConfig::Instance();
  if (!config) return "no system settings";
  const auto& quality = engine.Dev().quality;
  char line[320];
  std::snprintf(line, sizeof line,
                "system settings read: sound volume %.2f, music volume %.2f, fight sound %s, fight music %s, "
                "quality %d for a device of %d MB (anti-aliasing %d, shadow resolution %d)",
                config->soundVolume, config->musicVolume, config->battleSoundState ? "on" : "off",
                config->battleMusicState ? "on" : "off", static_cast<int>(config->gameQuality),
                static_cast<int>(engine.Dev().info.memoryMB), quality.antiAliasing, quality.shadowResolution);
  return line;
}

int main(int argc, char** argv) {
  yarv::BatchConsoleLines();  // one write a frame; a run killed from outside keeps its frames' lines
  yarv::ReleaseStartupCode();
  // The main thread's heap and one that the socket threads and web-request workers share.
  engine::LimitHeapArenas(2);
  long frames = 240;
  double seconds = 0;
  std::string data = "data";
  std::string keyFile;
  std::string peer;
  bool update = false;
  bool sampleFight = false;
  bool teamBattle = false;
  std::string persistent;
  int32_t dungeon = 0;
  bool teamRoom = false;
  std::string modeRun;
  bool survey = false;
  bool race = false;
  bool raceRun = false;
  bool survival = false;
  bool tour = false;
  CLI::App app{"The headless client: boots the sample data, walks the start-up to the login state and, with "
               "--peer, logs in through the network pump. The run ends when its budget (--frames or --seconds) "
               "does, or on SIGINT or SIGTERM, with a logout and the ordered shutdown.",
               "yarv_client"};
  yarv::cli::ShowDefaults(app);
  app.add_option("--data", data, "the sample data: bundles and start-up files under DIR/streaming, built-in "
                                 "resources in DIR")
      ->type_name("DIR");
  auto* framesOption = app.add_option("--frames", frames, "the run's budget in frames, stepped in real time")
                           ->type_name("N")
                           ->check(yarv::cli::Within(1L, 100000000L));
  app.add_option("--seconds", seconds, "the run's budget in seconds of real time instead of frames")
      ->type_name("S")
      ->check(yarv::cli::AboveZero(1e7))
      ->excludes(framesOption);
  app.add_option("--lua-public-key", keyFile, yarv::LuaKeyOptionHelp())->type_name("FILE");
  app.add_option("--peer", peer, "the connector (the bundled peer or another game server's): with --frames, the "
                                 "login exchange through a server list of its own and the roads of the run's flags; "
                                 "with --seconds, a session held to the end of the run")
      ->type_name("HOST:PORT")
      ->check(yarv::cli::HostPort());
  app.add_flag("--update", update, "turns the start-up update on and answers its boxes with their first button");
  std::string caFile;
  bool noSystemRoots = false;
  app.add_option("--ca-file", caFile,
                 "https requests also trust the root certificates in this PEM file (over the LocalConfig.json key "
                 "CaFile)")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  app.add_flag("--no-system-roots", noSystemRoots,
               "https requests trust only the roots of --ca-file or CaFile, not the system's (over the "
               "LocalConfig.json key SystemRoots)");
  app.add_option("--persistent", persistent, "keeps the persistent data in DIR (else a fresh temporary folder)")
      ->type_name("DIR");
  app.add_flag("--sample-fight", sampleFight,
               "with --peer and --frames: plays the sample dungeon fight (dungeon 1101, through its road) first after the "
               "relogin, and the sample stages once the session is over");
  app.add_option("--mode", modeRun,
                 "with --peer and --frames: plays the sample giant challenge, endless tower level or ladder "
                 "challenge (giant, tower, ladder) after the relogin")
      ->check(CLI::IsMember({"giant", "tower", "ladder"}));
  app.add_option("--dungeon", dungeon, "with --peer and --frames: enters dungeon ID after the relogin (0: none)")
      ->type_name("ID")
      ->check(yarv::cli::Within<int32_t>(0, INT32_MAX));
  app.add_flag("--team-room", teamRoom,
               "with --peer and --frames: plays a team-dungeon room with the connector's scripted members after the "
               "relogin");
  app.add_flag("--survey", survey,
               "with --peer and --frames: plays the sample search map after the relogin (the map, a win without a "
               "fight, a stronghold fight and an event-point fight)");
  app.add_flag("--race", race,
               "with --peer and --frames: starts a runner race through the league after the relogin, printing the "
               "battle-server exchange up to the race state and the race's events to its result window (the "
               "connector's matches name the battle peer)");
  app.add_flag("--survival", survival,
               "with --peer and --frames: walks the road into a survival-training run after the relogin (base "
               "info, the ready state, the start, the survival login and fetch, a lost link ridden out, the exit)");
  app.add_flag("--tour", tour,
               "with --peer and --frames: plays the tour, one session through every sample run in order with one lost "
               "link ridden out, a line \"tour: NN step: outcome\" each, every generator seeded; exits 1 naming "
               "the step that missed its outcome (the connector's matches name the battle peer of the race)");
  app.add_flag("--team-battle", teamBattle,
               "with --peer and --frames: plays the team-dungeon room as --team-room does, then its shared fight in "
               "the team battle state (against the battle room the connector's rooms name) to the answered report "
               "after the relogin");
  if (const auto status = yarv::cli::Parse(app, argc, argv)) return *status;
  yarv::RunBudget::InstallSignalHandlers();

  if (!keyFile.empty()) {
    if (const auto status = yarv::ApplyLuaKeyOption(keyFile)) return *status;
  }

  yarv::RunCost cost;      // the tour's figures, kept over the engine's life
  engine::Engine engine;  // works in a fresh temporary root folder, removed at exit
  if (tour) {  // after the engine, whose creation resets the generators
    yarv::SeedTourGenerators(yarv::kTourSeed);
    std::printf("tour: every generator seeded with %d\n", yarv::kTourSeed);
  }
  const std::string root = std::filesystem::absolute(data).lexically_normal().string();
  engine.App().streamingAssetsPath = root + "/streaming";
  engine.App().dataPath = root;
  std::printf("data: streaming assets from %s, built-in resources from %s\n", engine.App().streamingAssetsPath.c_str(),
              root.c_str());
  if (!persistent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(persistent, ec);  // a failure is told by the check below
    engine.App().persistentDataPath = std::filesystem::absolute(persistent).lexically_normal().string();
    std::printf("data: persistent data in %s\n", engine.App().persistentDataPath.c_str());
  }
  // One client per persistent folder (two would replace each other's files half-written), and
  // one it can write: otherwise it stops here, naming the folder. The lock goes with the process.
  {
    const std::string& folder = engine.App().persistentDataPath;
    std::string error;
    if (engine::Paths::LockFolder(folder, error) < 0 || !engine::Paths::ProbeWritableFolder(folder, error)) {
      std::printf("data: the persistent folder cannot be used: %s\n", error.c_str());
      std::fprintf(stderr, "yarv_client: %s\n", error.c_str());
      return 1;
    }
  }
  if (update) {
    // The free space the platform would report, from the persistent folder's file system.
    std::error_code ec;
    const auto space = std::filesystem::space(engine.App().persistentDataPath, ec);
    const long long freeMB = ec ? 0 : static_cast<long long>(space.available / 1048576);
    engine.Dev().java.SetResult("infoGetFreeDiskSpace", std::to_string(freeMB));
  }
  engine.Log().SetListener([](const engine::LogEntry& e) {
    std::printf("[%s] %s%s%s\n", LevelName(e.level), e.exceptionType.empty() ? "" : (e.exceptionType + ": ").c_str(),
                e.text.c_str(), e.stackTrace.empty() ? "" : (" (" + e.stackTrace + ")").c_str());
  });
  if (!caFile.empty() || noSystemRoots) {
    if (!caFile.empty()) caFile = std::filesystem::absolute(caFile).lexically_normal().string();
    yarv::LocalConfigManager::SetCommandLineRoots(caFile.empty() ? std::nullopt : std::optional(caFile),
                                                  noSystemRoots ? std::optional(false) : std::nullopt);
    if (yarv::LocalConfigManager::ApplyTrustedRoots())
      std::printf("web: https trusts %s%s%s\n", noSystemRoots ? "" : "the system roots",
                  !noSystemRoots && !caFile.empty() ? " and " : "", caFile.empty() ? "" : caFile.c_str());
  }
  std::printf("device: %s\n", yarv::Device::getDeviceDescription().c_str());

  yarv::YarvInitState::s_progress = [](int queue, std::string_view label) {
    if (queue < 0 || queue > 5) return;
    if (label.empty())
      std::printf("  init: %s done\n", kQueueNames[queue]);
    else
      std::printf("  init: %s ran %.*s\n", kQueueNames[queue], static_cast<int>(label.size()), label.data());
    if (label == "UIComponents.PreloadGray") {
      auto name = [](const std::shared_ptr<engine::Material>& m) {
        return m ? m->Name() + " (shader " + m->shader + ")" : std::string("missing");
      };
      std::printf("  ui: grey materials %s, %s\n", name(yarv::UIComponents::GrayMaterial()).c_str(),
                  name(yarv::UIComponents::GrayEtcMaterial()).c_str());
    }
  };

  yarv::YarvGame::AudioManager::s_onPlay = [&engine](int32_t id, const std::string& clip,
                                                   yarv::YarvGame::AudioManager::PlaySoundType type,
                                                   yarv::YarvGame::AudioManager::PlayMode mode,
                                                   yarv::YarvGame::AudioManager::FadeState fade) {
    static constexpr const char* kTypes[] = {"Music", "EffectMusic", "Sound"};
    static constexpr const char* kModes[] = {"Shared", "Unique_SameAudio", "Unique_SameType"};
    static constexpr const char* kFades[] = {"None", "FadingIn", "FadingOut"};
    auto name = [](const char* const* names, int v) { return v >= 0 && v < 3 ? names[v] : "?"; };
    std::printf("frame %lld: audio: play %d %s as %s, mode %s, fade %s\n", static_cast<long long>(engine.Time().frameCount),
                id, clip.c_str(), name(kTypes, static_cast<int>(type)), name(kModes, static_cast<int>(mode)),
                name(kFades, static_cast<int>(fade)));
  };

  engine.RegisterScene("Boot", [](engine::Engine& e) {
    yarv::YarvBaseSettings settings;
    engine::SceneObject* boot = e.CreateObject("YarvBase");
    boot->AddComponent<yarv::YarvBaseComponent>(settings);
    std::printf("boot: object '%s' with YarvBaseComponent (frame rate %d), which adds GameEntry\n",
                boot->Name().c_str(), settings.m_FrameRate);
  });
  std::printf("scene: loading 'Boot'\n");
  engine.LoadScene("Boot");

  std::string lastState = "none";
  const std::type_info* lastStateType = nullptr;
  bool loginDone = false;
  bool loginOk = true;
  // The first sample run that ended without its outcome while the budget was left: the run
  // exits 1 naming it.
  std::string missedRun;
  auto missRun = [&missedRun](const std::string& what) {
    if (missedRun.empty()) missedRun = what;
  };
  bool dungeonRun = false;
  bool sampleFightRun = false;
  bool teamRoomRun = false;
  bool surveyRun = false;
  bool modeRunDone = false;
  bool survivalRun = false;
  bool settingsShown = false;
  bool localConfigShown = false;
  std::string lastCaption;
  PanelStates panels;
  engine.AddEndOfFrameHook([&] {
    ShowPanels(engine, panels);
    if (!settingsShown && yarv::GameInitSettingManager::Init()) {
      settingsShown = true;
      auto& set = yarv::GameInitSettingManager::m_initSetting;
      if (update) {
        if (!set) set = yarv::GameInitSettingManager::CInitSetting{};
        set->m_needUpdate = true;
        std::printf("settings: updating on (--update)\n");
      }
      if (set)
        std::printf("settings: GameInitSetting.config read: m_needUpdate %s, m_fullPack %s, m_noSpeEqupEffect %s\n",
                    set->m_needUpdate ? "true" : "false", set->m_fullPack ? "true" : "false",
                    set->m_noSpeEqupEffect ? "true" : "false");
      else
        std::printf("settings: GameInitSetting.config not read, defaults in force\n");
    }
    if (!localConfigShown && yarv::LocalConfigManager::Init()) {
      localConfigShown = true;
      const auto& d = yarv::LocalConfigManager::LocalCfgData();
      std::printf("settings: LocalConfig.json read: GameID %d, web center %s, UseSDK %s, channel %s\n", d.GameID,
                  d.WebCenterUrl.value_or("(none)").c_str(), d.UseSDK ? "true" : "false",
                  yarv::Global::GetChannel().c_str());
    }
    if (update) ShowUpdateWindow(lastCaption);
    // The name only when the state's type changed: the same type has the same name.
    const std::type_info* type = CurrentStateType(yarv::YarvFsm::MainFsm());
    if (type == lastStateType) return;
    lastStateType = type;
    const std::string state = StateName(type);
    if (state == lastState) return;
    std::printf("frame %lld: main state %s -> %s\n", static_cast<long long>(engine.Time().frameCount),
                lastState.c_str(), state.c_str());
    lastState = state;
  });

  if (tour)
    engine.AddEndOfFrameHook([&, lastType = static_cast<const std::type_info*>(nullptr),
                              where = yarv::RunCost::Where::Elsewhere]() mutable {
      // Classified again only when the game-run state's type changed.
      const std::type_info* type = CurrentStateType(yarv::YarvFsm::GameRunFsm());
      if (type != lastType) {
        lastType = type;
        where = type ? yarv::RunCost::Classify(StateName(type)) : yarv::RunCost::Where::Elsewhere;
      }
      cost.EndFrame(where);
    });
  engine.AddEndOfFrameHook([] { yarv::FlushConsoleLines(); });  // the last hook: the frame's lines in one write

  yarv::RunBudget budget = seconds > 0 ? yarv::RunBudget::OfSeconds(seconds) : yarv::RunBudget::OfFrames(frames);
  const yarv::RealTimeFrames::Watch stopWatch(budget);  // the sample runs' waits check it
  if (budget.ByFrames())
    std::printf("run: up to %ld frames in real time\n", frames);
  else
    std::printf("run: %.1f seconds in real time\n", seconds);
  long residentAtLogin = -1, anonAtLogin = -1, filesAtLogin = -1, privateAtLogin = -1;
  auto rate = [&engine] { return engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : 60; };
  auto printLine = [](const std::string& line) { std::printf("%s\n", line.c_str()); };
  // Runs in slices so the login exchange can start once the login state is reached; after the
  // exchange a frames budget runs 30 frames more at most.
  long tailFrames = -1;
  while (!budget.Stopped() && tailFrames != 0) {
    long slice = budget.ByFrames() ? std::min(budget.FramesLeft(rate()), 10L) : 0;
    if (tailFrames > 0) slice = std::min(slice, tailFrames);
    const double sliceSeconds = budget.ByFrames() ? 0 : std::min(budget.SecondsLeft(), 0.25);
    const auto before = engine.Time().frameCount;
    engine.RunRealtime(slice, sliceSeconds);
    budget.Spend(static_cast<long>(engine.Time().frameCount - before));
    if (tailFrames > 0) tailFrames -= slice;
    if (engine.App().quitRequested) break;
    if (!loginDone && lastState == "YarvLoginState") {
      loginDone = true;
      // The boot is done: its code and the read-only data it read go back to the page cache.
      yarv::ReleaseBootCode();
      yarv::ReleaseReadOnlyData();
      residentAtLogin = StatusKilobytes("VmRSS");
      anonAtLogin = StatusKilobytes("RssAnon");
      filesAtLogin = StatusKilobytes("RssFile");
      privateAtLogin = yarv::PrivateKilobytes();
      if (tour) cost.AtLogin();
      std::printf("tables: %s, %s, %s\n", TableLine<yarv::DataBase::soundResourcePath>("soundResourcePath").c_str(),
                  TableLine<yarv::DataBase::cards>("cards").c_str(), TableLine<yarv::DataBase::states>("states").c_str());
      std::printf("services: %s\n", ServicesLine().c_str());
      std::printf("settings: %s\n", SystemSettingsLine(engine).c_str());
      if (peer.empty()) {
        std::printf("login: no peer given (--peer HOST:PORT); the login panel waits\n");
      } else {
        const size_t colon = peer.rfind(':');
        const std::string host = peer.substr(0, colon);
        const int port = std::atoi(peer.c_str() + colon + 1);
        auto print = [](const std::string& line) { std::printf("  login: %s\n", line.c_str()); };
        if (budget.ByFrames()) {
          std::printf("login: exchange with the connector peer at %s:%d, through the server list\n", host.c_str(), port);
          std::function<void()> beforeLogout;
          if (sampleFight)
            beforeLogout = [&] {
              sampleFightRun = true;
              std::printf("fight: the sample dungeon fight of the sample teams on the sample scripts\n");
              const long left = std::min<long>(kDungeonFrames, budget.FramesLeft(rate()));
              const auto start = engine.Time().frameCount;
              const bool played = left > 0 && yarv::RunStoppable([&] {
                return yarv::RunSampleFight(engine, printLine, static_cast<int>(left));
              });
              budget.Spend(static_cast<long>(engine.Time().frameCount - start));
              std::printf("fight: %s\n", played ? "played to a result" : "NO result");
              if (!played && budget.Stopped()) {
                std::printf("fight: stopped: %s while waiting for its result\n", budget.Reason().c_str());
                budget.NoteStop("the sample fight's result");
              } else if (!played) {
                missRun("the sample fight's finish reply");
              }
            };
          if (teamRoom || teamBattle)
            beforeLogout = [&, fightRun = beforeLogout] {
              if (fightRun) fightRun();
              teamRoomRun = true;
              long left = std::min<long>(kDungeonFrames, budget.FramesLeft(rate()));
              auto start = engine.Time().frameCount;
              const bool handed = left > 0 && yarv::RunStoppable([&] {
                return yarv::RunSampleTeamRoom(engine, printLine, static_cast<int>(left));
              });
              budget.Spend(static_cast<long>(engine.Time().frameCount - start));
              if (!handed && budget.Stopped()) {
                std::printf("team room: stopped: %s while waiting for the start\n", budget.Reason().c_str());
                budget.NoteStop("the team room's start");
              } else if (!handed) {
                missRun("the team room's start");
              }
              if (handed && !teamBattle) {
                left = std::min<long>(kDungeonFrames, budget.FramesLeft(rate()));
                start = engine.Time().frameCount;
                const bool built = left > 0 && yarv::RunStoppable([&] {
                  return yarv::WaitForTeamBattleFight(engine, printLine, static_cast<int>(left));
                });
                budget.Spend(static_cast<long>(engine.Time().frameCount - start));
                if (!built && budget.Stopped()) {
                  std::printf("team room: stopped: %s while waiting for the team battle's fight\n",
                              budget.Reason().c_str());
                  budget.NoteStop("the team battle's fight");
                } else if (!built) {
                  missRun("the team battle's fight");
                }
              }
              if (!handed || !teamBattle) return;
              left = std::min<long>(kTeamBattleFrames, budget.FramesLeft(rate()));
              start = engine.Time().frameCount;
              const bool fought = left > 0 && yarv::RunStoppable([&] {
                return yarv::RunSampleTeamBattle(engine, printLine, static_cast<int>(left));
              });
              budget.Spend(static_cast<long>(engine.Time().frameCount - start));
              if (!fought && budget.Stopped()) {
                std::printf("team battle: stopped: %s while waiting for the report's answer\n", budget.Reason().c_str());
                budget.NoteStop("the team battle's report");
              } else if (!fought) {
                missRun("the team battle's report");
              }
            };
          if (dungeon > 0 || survey || survival)
            beforeLogout = [&, roomRun = beforeLogout] {
              if (roomRun) roomRun();
              if (survival) {
                survivalRun = true;
                const long left = std::min<long>(yarv::kSurvivalRoadFrames, budget.FramesLeft(rate()));
                const auto start = engine.Time().frameCount;
                const bool walked = left > 0 && yarv::RunStoppable([&] {
                  return yarv::RunSampleSurvival(engine, printLine, static_cast<int>(left));
                });
                budget.Spend(static_cast<long>(engine.Time().frameCount - start));
                if (!walked && budget.Stopped()) {
                  std::printf("survival: stopped: %s while waiting for its steps\n", budget.Reason().c_str());
                  budget.NoteStop("the survival road's steps");
                } else if (!walked) {
                  missRun("the survival road's steps");
                }
              }
              if (survey) {
                surveyRun = true;
                const long left = std::min<long>(kDungeonFrames, budget.FramesLeft(rate()));
                const auto start = engine.Time().frameCount;
                const bool played = left > 0 && yarv::RunStoppable([&] {
                  return yarv::RunSampleSurvey(engine, printLine, static_cast<int>(left));
                });
                budget.Spend(static_cast<long>(engine.Time().frameCount - start));
                if (!played && budget.Stopped()) {
                  std::printf("survey: stopped: %s while waiting for its steps\n", budget.Reason().c_str());
                  budget.NoteStop("the search map's steps");
                } else if (!played) {
                  missRun("the search map's steps");
                }
              }
              if (dungeon <= 0) return;
              dungeonRun = true;
              const long left = std::min<long>(kDungeonFrames, budget.FramesLeft(rate()));
              const auto start = engine.Time().frameCount;
              std::string missed = "the dungeon's finish reply";
              const bool result = left > 0 && yarv::RunStoppable([&] {
                return yarv::RunSampleDungeon(engine, dungeon, printLine, static_cast<int>(left), &missed);
              });
              budget.Spend(static_cast<long>(engine.Time().frameCount - start));
              if (!result && budget.Stopped()) {
                std::printf("dungeon: stopped: %s while waiting for its result\n", budget.Reason().c_str());
                budget.NoteStop("the dungeon's result");
              } else if (!result) {
                missRun(missed);
              }
            };
          if (race) {
            auto earlierPart = std::move(beforeLogout);
            beforeLogout = [&, earlierPart] {
              if (earlierPart) earlierPart();
              raceRun = true;
              const long left = std::min<long>(kDungeonFrames, budget.FramesLeft(rate()));
              const auto start = engine.Time().frameCount;
              const bool reached = left > 0 && yarv::RunStoppable([&] {
                return yarv::RunSampleRace(engine, printLine, static_cast<int>(left));
              });
              budget.Spend(static_cast<long>(engine.Time().frameCount - start));
              if (!reached && budget.Stopped()) {
                std::printf("race: stopped: %s while waiting for the race's end\n", budget.Reason().c_str());
                budget.NoteStop("the race's end");
              } else if (!reached) {
                missRun("the race's end");
              }
            };
          }
          if (!modeRun.empty()) {
            auto dungeonPart = std::move(beforeLogout);
            beforeLogout = [&, dungeonPart] {
              if (dungeonPart) dungeonPart();
              modeRunDone = true;
              const long left = std::min<long>(kDungeonFrames, budget.FramesLeft(rate()));
              const auto start = engine.Time().frameCount;
              const bool result = left > 0 && yarv::RunStoppable([&] {
                return yarv::RunSampleMode(engine, modeRun, printLine, static_cast<int>(left));
              });
              budget.Spend(static_cast<long>(engine.Time().frameCount - start));
              if (!result && budget.Stopped()) {
                std::printf("%s: stopped: %s while waiting for its last reply\n", modeRun.c_str(), budget.Reason().c_str());
                budget.NoteStop("the mode's last reply");
              } else if (!result) {
                missRun("the " + modeRun + " mode's last reply");
              }
            };
          }
          if (tour) {
            yarv::TourReport report(yarv::TourSteps(), printLine);
            const bool played = yarv::RunTour(engine, host, static_cast<uint16_t>(port), print, budget, update, report);
            loginOk = report.Finish() && played;
            std::printf("tour: cost: %s\n", cost.Line().c_str());
          } else {
            loginOk = yarv::RunPeerLogin(engine, host, static_cast<uint16_t>(port), print, 3600, budget, beforeLogout);
          }
        } else {
          std::printf("login: session with the connector peer at %s:%d for %.1f s\n", host.c_str(), port,
                      budget.SecondsLeft());
          loginOk = yarv::RunPeerSession(engine, host, static_cast<uint16_t>(port), print, budget);
        }
        std::printf("login: %s\n", loginOk ? "done" : "FAILED");
      }
      if (!budget.ByFrames()) break;
      tailFrames = 30;
    }
  }
  if (budget.Stopped() && !budget.EndedEarly()) {
    if (!loginDone && !engine.App().quitRequested) budget.NoteStop("the login state");
    else if (yarv::RunBudget::Signal() != 0) budget.NoteStop("the end of the run");
  }
  if (budget.EndedEarly())
    std::printf("run: ended early: %s while waiting for %s\n", budget.Reason().c_str(), budget.StoppedWhile().c_str());
  const bool goOn = !budget.EndedEarly() && yarv::RunBudget::Signal() == 0;
  if ((teamRoom || teamBattle) && !teamRoomRun)
    std::printf("team room: not played: that needs the login exchange (--peer HOST:PORT with --frames) through "
                "its relogin\n");
  if ((teamRoom || teamBattle) && !teamRoomRun) missRun("the team room's start");
  if (race && !raceRun) {
    std::printf("race: not started: that needs the login exchange (--peer HOST:PORT with --frames)\n");
    missRun("the race's end");
  }
  if (survival && !survivalRun) {
    std::printf("survival: not walked: that needs the login exchange (--peer HOST:PORT with --frames)\n");
    missRun("the survival road's steps");
  }
  if (survey && !surveyRun) {
    std::printf("survey: not played: that needs the login exchange (--peer HOST:PORT with --frames)\n");
    missRun("the search map's steps");
  }
  if (!modeRun.empty() && !modeRunDone) {
    std::printf("%s: not played: that needs the login exchange (--peer HOST:PORT with --frames) through its "
                "relogin\n",
                modeRun.c_str());
    missRun("the " + modeRun + " mode's last reply");
  }
  if (tour && (peer.empty() || !budget.ByFrames())) {
    std::printf("tour: not played: that needs the login exchange (--peer HOST:PORT with --frames)\n");
    missRun("the tour's steps");
  }
  if (dungeon > 0 && !dungeonRun) {
    std::printf("dungeon: %d not entered: that needs the login exchange (--peer HOST:PORT with --frames) through "
                "its relogin\n",
                dungeon);
    missRun("the dungeon's result");
  }
  if (sampleFight && !sampleFightRun) {
    std::printf("fight: not played: that needs the login exchange (--peer HOST:PORT with --frames)\n");
    missRun("the sample fight's result");
  }
  if (sampleFight && loginDone && goOn) {
    std::printf("stages: the sample performance stages, once each\n");
    const bool staged = yarv::RunSampleStages(engine, printLine, 300);
    std::printf("stages: %s\n", staged ? "every one played to its end" : "NOT every one played");
    if (!staged) missRun("the sample stages' ends");
  }
  if (yarv::RunBudget::Signal() != 0 && !budget.EndedEarly()) {
    budget.NoteStop("the end of the sample runs");
    std::printf("run: ended early: %s while waiting for %s\n", budget.Reason().c_str(), budget.StoppedWhile().c_str());
  }
  // The end-of-run lines: what the run did, before the shutdown.
  std::printf("run: %lld frames done, main state %s\n", static_cast<long long>(engine.Time().frameCount),
              lastState.c_str());
  std::printf("modules: %s\n", ModuleLine(yarv::YarvBaseComponent::Modules()).c_str());

  auto order = yarv::YarvBaseComponent::Modules();
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a->ShutDownPriority() < b->ShutDownPriority(); });
  std::printf("shutdown: in ascending shutdown priority:");
  for (const auto& m : order) std::printf(" %s (%d)", yarv::ModuleClassFullName(*m).c_str(), m->ShutDownPriority());
  std::printf("\n");
  yarv::YarvBaseComponent::ShutdownGame();
  engine.Step(0);  // the boot object is destroyed at the end of this frame
  std::printf("shutdown: %s, application %s\n",
              yarv::YarvBaseComponent::Modules().empty() ? "every module shut down" : "modules left",
              engine.App().quitRequested ? "quit" : "still running");
  if (!loginDone) std::printf("run: the login state was NOT reached\n");
  else if (residentAtLogin >= 0)
    std::printf("memory: resident %.1f MB at the login state (anonymous %.1f MB, mapped files %.1f MB), private %s\n",
                static_cast<double>(residentAtLogin) / 1024.0, static_cast<double>(anonAtLogin) / 1024.0,
                static_cast<double>(filesAtLogin) / 1024.0, MegabytesOrUnknown(privateAtLogin).c_str());
  if (const int status = budget.ExitStatus(); status != 0) {
    std::printf("run: exit status %d\n", status);
    return status;
  }
  if (!missedRun.empty()) {
    std::printf("run: a sample run missed its outcome: %s\n", missedRun.c_str());
    std::printf("run: exit status 1\n");
    return 1;
  }
  return engine.App().quitRequested && loginDone && loginOk ? 0 : 1;
}
