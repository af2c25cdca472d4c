// The headless client: boots the first scene with the boot object, which adds the start-up
// component; the main state machine then walks from its update state through the init queues
// to the login state. Prints each state change and each queue's progress, everything the client
// logs, and the shutdown. `yarv_client --help` lists the options with their defaults.
//
// The run's budget (--frames N, 240 by default, or --seconds S) bounds the walk, the login
// exchange with every wait in it and the session held with --peer: when it runs out during a
// wait, or SIGINT or SIGTERM arrives, the run prints the step it was waiting for, logs out when
// logged in, shuts the modules down in order and exits non-zero (1, or 128 + the signal). A
// sample run asked for that ends without its outcome with budget left, or is never played,
// exits 1 naming what it missed. Standard output is line-buffered.
//
// With --peer and --frames, the login state runs the login exchange through the network pump
// (server list from a loopback web center of its own, login, the game-run state, one drop ridden
// out, logout) and, once the relogin is through, the sample runs whose flags were given, in the
// order of their table (app/SampleRuns.h; `yarv_client --list-runs` prints it); --tour plays the
// tour instead (app/Tour.h). With --peer and --seconds it goes straight to that connector and
// holds the session to the end of the budget, riding out what the connector does, then logs out.
// --update turns the start-up update on (whatever "GameInitSetting.config" says), prints the
// update window's captions and answers its boxes with their first button; --persistent keeps the
// persistent data in a folder of its own, so that a later run sees what an earlier one
// downloaded.
#include <algorithm>
#include <climits>
#include <deque>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/ConsoleLines.h"
#include "app/LuaKeyOption.h"
#include "app/PeerLogin.h"
#include "app/RealTimeFrames.h"
#include "app/RunCost.h"
#include "app/RunBudget.h"
#include "app/SampleRuns.h"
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
  // The loaded panels as the last look walked them: a look that finds the same ones, in the
  // same order and each as open as then, has nothing to tell.
  struct Walked {
    yarv::UIBase* ui;
    int32_t id;
    bool open;
    bool operator==(const Walked&) const = default;
  };
  std::vector<Walked> walked, walking;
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
  const auto& loaded = yarv::UIManager::Instance()->m_loadedUI;
  last.walking.clear();
  for (int32_t i = 0; i < loaded.Count(); ++i) {
    const auto* list = loaded.PeekElement(i);
    if (!list || !*list) continue;
    for (int32_t j = 0; j < (*list)->Count(); ++j)
      if (yarv::UIBase* ui = (**list)[j].get())
        last.walking.push_back({ui, ui->ID, ui->uiState == yarv::UIState::Opened});
  }
  if (last.walking == last.walked) return;
  last.walked.swap(last.walking);
  const uint64_t look = ++last.look;
  last.changed.clear();
  for (const PanelStates::Walked& w : last.walked) {
    yarv::UIBase* ui = w.ui;
    auto [it, added] = last.byId.try_emplace(w.id);
    PanelState& seen = it->second;
    if (seen.seen != look) {  // what the last look saw
      seen.before = !added && seen.open;
      seen.seen = look;
    }
    if (added || w.open != seen.before) seen.name = ui->GetUIClassName();
    if (w.open != seen.before) last.changed.push_back(ui);
    seen.open = w.open;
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

// The registered services in their order.
std::string ServicesLine() {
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
std::string SystemSettingsLine(engine::Engine& engine) {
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


// The command line. `given` holds, for each row of the sample runs' table, 0 when it was not
// asked for, else 1 or the flag's value.
struct Options {
  long frames = 240;
  double seconds = 0;
  std::string data = "data";
  std::string keyFile;
  std::string peer;
  std::string persistent;
  std::string caFile;
  std::string mode;
  bool update = false;
  bool noSystemRoots = false;
  bool listRuns = false;
  bool quiet = false;
  std::vector<int32_t> given = std::vector<int32_t>(yarv::SampleRuns().size(), 0);
};

// The run flags of the table, each with its help; `--mode NAME` asks for the row --NAME.
void AddRunOptions(CLI::App& app, Options& o, std::deque<bool>& switches) {
  const auto& rows = yarv::SampleRuns();
  for (size_t i = 0; i < rows.size(); ++i) {
    const yarv::SampleRun& row = rows[i];
    if (!*row.flag) continue;
    const std::string help = std::string("with --peer and --frames: ") + row.help;
    if (*row.valueName) {
      app.add_option(row.flag, o.given[i], help)->type_name(row.valueName)->check(yarv::cli::Within<int32_t>(0, INT32_MAX));
    } else {
      app.add_flag(row.flag, switches.emplace_back(false), help);
    }
  }
  app.add_option("--mode", o.mode, "with --peer and --frames: plays the sample giant challenge, endless tower level or "
                                   "ladder challenge (giant, tower, ladder: as --giant, --tower or --ladder does)")
      ->check(CLI::IsMember({"giant", "tower", "ladder"}));
  app.add_flag("--list-runs", o.listRuns,
               "prints the sample runs, a line each: flag, value, the budget tools/run gives it, the frames of each "
               "of its waits, its step of the tour and its help, tab-separated; then exits");
}

std::optional<int> ParseOptions(int argc, char** argv, Options& o, std::deque<bool>& switches) {
  CLI::App app{"The headless client: boots the sample data, walks the start-up to the login state and, with "
               "--peer, logs in through the network pump. The run ends when its budget (--frames or --seconds) "
               "does, or on SIGINT or SIGTERM, with a logout and the ordered shutdown.",
               "yarv_client"};
  yarv::cli::ShowDefaults(app);
  app.add_option("--data", o.data, "the sample data: bundles and start-up files under DIR/streaming, built-in "
                                   "resources in DIR")
      ->type_name("DIR");
  auto* framesOption = app.add_option("--frames", o.frames, "the run's budget in frames, stepped in real time")
                           ->type_name("N")
                           ->check(yarv::cli::Within(1L, 100000000L));
  app.add_option("--seconds", o.seconds, "the run's budget in seconds of real time instead of frames")
      ->type_name("S")
      ->check(yarv::cli::AboveZero(1e7))
      ->excludes(framesOption);
  app.add_option("--lua-public-key", o.keyFile, yarv::LuaKeyOptionHelp())->type_name("FILE");
  app.add_option("--peer", o.peer, "the connector (the bundled peer or another game server's): with --frames, the "
                                   "login exchange through a server list of its own and the roads of the run's "
                                   "flags; with --seconds, a session held to the end of the run")
      ->type_name("HOST:PORT")
      ->check(yarv::cli::HostPort());
  app.add_flag("--update", o.update, "turns the start-up update on and answers its boxes with their first button");
  app.add_option("--ca-file", o.caFile,
                 "https requests also trust the root certificates in this PEM file (over the LocalConfig.json key "
                 "CaFile)")
      ->type_name("FILE")
      ->check(CLI::ExistingFile);
  app.add_flag("--no-system-roots", o.noSystemRoots,
               "https requests trust only the roots of --ca-file or CaFile, not the system's (over the "
               "LocalConfig.json key SystemRoots)");
  app.add_option("--persistent", o.persistent, "keeps the persistent data in DIR (else a fresh temporary folder)")
      ->type_name("DIR");
  AddRunOptions(app, o, switches);
  app.add_flag("--quiet", o.quiet,
               "prints only the run's landmark lines (the main states, the login, each sample run's outcome, the "
               "shutdown's result, the memory line) and every warning and error");
  if (const auto status = yarv::cli::Parse(app, argc, argv)) return *status;
  if (o.listRuns) {
    std::fputs(yarv::SampleRunTable().c_str(), stdout);
    return 0;
  }
  const auto& rows = yarv::SampleRuns();
  for (size_t i = 0, k = 0; i < rows.size(); ++i)
    if (*rows[i].flag && !*rows[i].valueName && switches[k++]) o.given[i] = 1;
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!o.mode.empty() && rows[i].flag == "--" + o.mode) o.given[i] = 1;
    // A run that continues another asks for that one too.
    if (o.given[i] && *rows[i].after)
      for (size_t j = 0; j < rows.size(); ++j)
        if (std::string_view(rows[j].flag) == rows[i].after && !o.given[j]) o.given[j] = 1;
  }
  return std::nullopt;
}

// One run of the client, in the order main calls it: the engine prepared and booted, the walk
// in slices with the login exchange and the sample runs once the login state is reached, the
// runs asked for and not played, the end-of-run lines and the ordered shutdown.
class ClientRun {
 public:
  ClientRun(engine::Engine& engine, const Options& o, yarv::RunCost& cost)
      : m_engine(engine), m_o(o), m_cost(cost), m_played(o.given.size(), false), m_reached(o.given.size(), false),
        m_budget(yarv::RunBudget::OfFrames(o.frames)) {}

  // The data paths, the persistent folder's lock, the log's lines and the trusted roots; an exit
  // status when the client must stop.
  std::optional<int> Prepare();
  // The hooks that print what each frame changed, and the boot scene loaded.
  void Boot();
  // The walk to the end of the budget, the session once the login state is reached.
  void Walk();
  // After the walk: the early end, the runs asked for and not played, those after the session.
  void EndRuns();
  // The end-of-run lines, the ordered shutdown and the exit status.
  int Finish();

 private:
  bool Chosen(std::string_view flag) const;
  void ShowFrame();
  void AtLoginState();
  void Session(const std::string& host, int port);
  void PlayRuns();
  yarv::SampleRunPlay Play(size_t row);
  int Rate() const { return m_engine.App().targetFrameRate > 0 ? m_engine.App().targetFrameRate : 60; }

  engine::Engine& m_engine;
  const Options& m_o;
  yarv::RunCost& m_cost;
  std::vector<bool> m_played;   // per row: its function was called
  std::vector<bool> m_reached;  // per row: it reached its outcome
  yarv::RunBudget m_budget;
  std::optional<yarv::RealTimeFrames::Watch> m_stopWatch;  // watches m_budget, so goes first
  std::function<void(const std::string&)> m_printLine = [](const std::string& line) {
    std::printf("%s\n", line.c_str());
  };
  std::string m_lastState = "none";
  const std::type_info* m_lastStateType = nullptr;
  bool m_loginDone = false;
  bool m_loginOk = true;
  // The first sample run that ended without its outcome while the budget was left: the run
  // exits 1 naming it.
  std::string m_missed;
  bool m_settingsShown = false;
  bool m_localConfigShown = false;
  std::string m_lastCaption;
  PanelStates m_panels;
  long m_residentAtLogin = -1, m_anonAtLogin = -1, m_filesAtLogin = -1, m_privateAtLogin = -1;
};

bool ClientRun::Chosen(std::string_view flag) const {
  const auto& rows = yarv::SampleRuns();
  for (size_t i = 0; i < rows.size(); ++i)
    if (flag == rows[i].flag) return m_o.given[i] != 0;
  return false;
}

std::optional<int> ClientRun::Prepare() {
  if (Chosen("--tour")) {  // after the engine, whose creation resets the generators
    yarv::SeedTourGenerators(yarv::kTourSeed);
    std::printf("tour: every generator seeded with %d\n", yarv::kTourSeed);
  }
  const std::string root = std::filesystem::absolute(m_o.data).lexically_normal().string();
  m_engine.App().streamingAssetsPath = root + "/streaming";
  m_engine.App().dataPath = root;
  std::printf("data: streaming assets from %s, built-in resources from %s\n",
              m_engine.App().streamingAssetsPath.c_str(), root.c_str());
  if (!m_o.persistent.empty()) {
    std::error_code ec;
    std::filesystem::create_directories(m_o.persistent, ec);  // a failure is told by the check below
    m_engine.App().persistentDataPath = std::filesystem::absolute(m_o.persistent).lexically_normal().string();
    std::printf("data: persistent data in %s\n", m_engine.App().persistentDataPath.c_str());
  }
  // One client per persistent folder (two would replace each other's files half-written), and
  // one it can write: otherwise it stops here, naming the folder. The lock goes with the process.
  const std::string& folder = m_engine.App().persistentDataPath;
  std::string error;
  if (engine::Paths::LockFolder(folder, error) < 0 || !engine::Paths::ProbeWritableFolder(folder, error)) {
    std::printf("data: the persistent folder cannot be used: %s\n", error.c_str());
    std::fprintf(stderr, "yarv_client: %s\n", error.c_str());
    return 1;
  }
  if (m_o.update) {
    // The free space the platform would report, from the persistent folder's file system.
    std::error_code ec;
    const auto space = std::filesystem::space(folder, ec);
    const long long freeMB = ec ? 0 : static_cast<long long>(space.available / 1048576);
    m_engine.Dev().java.SetResult("infoGetFreeDiskSpace", std::to_string(freeMB));
  }
  m_engine.Log().SetListener([](const engine::LogEntry& e) {
    // In one write, so that a text of several lines reaches the console's filter whole.
    const std::string entry = std::string("[") + LevelName(e.level) + "] " +
                              (e.exceptionType.empty() ? "" : e.exceptionType + ": ") + e.text +
                              (e.stackTrace.empty() ? "" : " (" + e.stackTrace + ")") + "\n";
    std::fwrite(entry.data(), 1, entry.size(), stdout);
  });
  if (!m_o.caFile.empty() || m_o.noSystemRoots) {
    const std::string caFile =
        m_o.caFile.empty() ? std::string() : std::filesystem::absolute(m_o.caFile).lexically_normal().string();
    yarv::LocalConfigManager::SetCommandLineRoots(caFile.empty() ? std::nullopt : std::optional(caFile),
                                                  m_o.noSystemRoots ? std::optional(false) : std::nullopt);
    if (yarv::LocalConfigManager::ApplyTrustedRoots())
      std::printf("web: https trusts %s%s%s\n", m_o.noSystemRoots ? "" : "the system roots",
                  !m_o.noSystemRoots && !caFile.empty() ? " and " : "", caFile.empty() ? "" : caFile.c_str());
  }
  std::printf("device: %s\n", yarv::Device::getDeviceDescription().c_str());
  return std::nullopt;
}

// The init queues' progress and the sounds played, as they come.
void ShowProgressAndSounds(engine::Engine& engine) {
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
}

void ClientRun::Boot() {
  ShowProgressAndSounds(m_engine);
  m_engine.RegisterScene("Boot", [](engine::Engine& e) {
    yarv::YarvBaseSettings settings;
    engine::SceneObject* boot = e.CreateObject("YarvBase");
    boot->AddComponent<yarv::YarvBaseComponent>(settings);
    std::printf("boot: object '%s' with YarvBaseComponent (frame rate %d), which adds GameEntry\n",
                boot->Name().c_str(), settings.m_FrameRate);
  });
  std::printf("scene: loading 'Boot'\n");
  m_engine.LoadScene("Boot");
  m_engine.AddEndOfFrameHook([this] { ShowFrame(); });
  if (Chosen("--tour"))
    m_engine.AddEndOfFrameHook([this, lastType = static_cast<const std::type_info*>(nullptr),
                                where = yarv::RunCost::Where::Elsewhere]() mutable {
      // Classified again only when the game-run state's type changed.
      const std::type_info* type = CurrentStateType(yarv::YarvFsm::GameRunFsm());
      if (type != lastType) {
        lastType = type;
        where = type ? yarv::RunCost::Classify(StateName(type)) : yarv::RunCost::Where::Elsewhere;
      }
      m_cost.EndFrame(where);
    });
  m_engine.AddEndOfFrameHook([] { yarv::FlushConsoleLines(); });  // the last hook: the frame's lines in one write
}

// What the frame changed: the panels, the settings once read, the update window, the main state.
void ClientRun::ShowFrame() {
  ShowPanels(m_engine, m_panels);
  if (!m_settingsShown && yarv::GameInitSettingManager::Init()) {
    m_settingsShown = true;
    auto& set = yarv::GameInitSettingManager::m_initSetting;
    if (m_o.update) {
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
  if (!m_localConfigShown && yarv::LocalConfigManager::Init()) {
    m_localConfigShown = true;
    const auto& d = yarv::LocalConfigManager::LocalCfgData();
    std::printf("settings: LocalConfig.json read: GameID %d, web center %s, UseSDK %s, channel %s\n", d.GameID,
                d.WebCenterUrl.value_or("(none)").c_str(), d.UseSDK ? "true" : "false",
                yarv::Global::GetChannel().c_str());
  }
  if (m_o.update) ShowUpdateWindow(m_lastCaption);
  // The name only when the state's type changed: the same type has the same name.
  const std::type_info* type = CurrentStateType(yarv::YarvFsm::MainFsm());
  if (type == m_lastStateType) return;
  m_lastStateType = type;
  const std::string state = StateName(type);
  if (state == m_lastState) return;
  std::printf("frame %lld: main state %s -> %s\n", static_cast<long long>(m_engine.Time().frameCount),
              m_lastState.c_str(), state.c_str());
  m_lastState = state;
}

void ClientRun::Walk() {
  // The budget's clock starts here; the sample runs' waits check it to the end of the run.
  if (m_o.seconds > 0) m_budget = yarv::RunBudget::OfSeconds(m_o.seconds);
  m_stopWatch.emplace(m_budget);
  if (m_budget.ByFrames())
    std::printf("run: up to %ld frames in real time\n", m_o.frames);
  else
    std::printf("run: %.1f seconds in real time\n", m_o.seconds);
  // Runs in slices so the login exchange can start once the login state is reached; after the
  // exchange a frames budget runs 30 frames more at most.
  long tailFrames = -1;
  while (!m_budget.Stopped() && tailFrames != 0) {
    long slice = m_budget.ByFrames() ? std::min(m_budget.FramesLeft(Rate()), 10L) : 0;
    if (tailFrames > 0) slice = std::min(slice, tailFrames);
    const double sliceSeconds = m_budget.ByFrames() ? 0 : std::min(m_budget.SecondsLeft(), 0.25);
    const auto before = m_engine.Time().frameCount;
    m_engine.RunRealtime(slice, sliceSeconds);
    m_budget.Spend(static_cast<long>(m_engine.Time().frameCount - before));
    if (tailFrames > 0) tailFrames -= slice;
    if (m_engine.App().quitRequested) break;
    if (!m_loginDone && m_lastState == "YarvLoginState") {
      AtLoginState();
      if (!m_budget.ByFrames()) break;
      tailFrames = 30;
    }
  }
  if (m_budget.Stopped() && !m_budget.EndedEarly()) {
    if (!m_loginDone && !m_engine.App().quitRequested) m_budget.NoteStop("the login state");
    else if (yarv::RunBudget::Signal() != 0) m_budget.NoteStop("the end of the run");
  }
}

void ClientRun::AtLoginState() {
  m_loginDone = true;
  // The boot is done: its code and the read-only data it read go back to the page cache.
  yarv::ReleaseBootCode();
  yarv::ReleaseReadOnlyData();
  m_residentAtLogin = StatusKilobytes("VmRSS");
  m_anonAtLogin = StatusKilobytes("RssAnon");
  m_filesAtLogin = StatusKilobytes("RssFile");
  m_privateAtLogin = yarv::PrivateKilobytes();
  if (Chosen("--tour")) m_cost.AtLogin();
  std::printf("tables: %s, %s, %s\n", TableLine<yarv::DataBase::soundResourcePath>("soundResourcePath").c_str(),
              TableLine<yarv::DataBase::cards>("cards").c_str(), TableLine<yarv::DataBase::states>("states").c_str());
  std::printf("services: %s\n", ServicesLine().c_str());
  std::printf("settings: %s\n", SystemSettingsLine(m_engine).c_str());
  if (m_o.peer.empty()) {
    std::printf("login: no peer given (--peer HOST:PORT); the login panel waits\n");
    return;
  }
  const size_t colon = m_o.peer.rfind(':');
  Session(m_o.peer.substr(0, colon), std::atoi(m_o.peer.c_str() + colon + 1));
  std::printf("login: %s\n", m_loginOk ? "done" : "FAILED");
}

// The login exchange with the runs asked for (or the tour instead), or with --seconds a session
// held to the end of the budget.
void ClientRun::Session(const std::string& host, int port) {
  auto print = [](const std::string& line) { std::printf("  login: %s\n", line.c_str()); };
  const auto at = static_cast<uint16_t>(port);
  if (!m_budget.ByFrames()) {
    std::printf("login: session with the connector peer at %s:%d for %.1f s\n", host.c_str(), port,
                m_budget.SecondsLeft());
    m_loginOk = yarv::RunPeerSession(m_engine, host, at, print, m_budget);
    return;
  }
  std::printf("login: exchange with the connector peer at %s:%d, through the server list\n", host.c_str(), port);
  if (Chosen("--tour")) {
    yarv::TourReport report(yarv::TourSteps(), m_printLine);
    const bool played = yarv::RunTour(m_engine, host, at, print, m_budget, m_o.update, report);
    m_loginOk = report.Finish() && played;
    std::printf("tour: cost: %s\n", m_cost.Line().c_str());
    return;
  }
  const auto& rows = yarv::SampleRuns();
  bool any = false;
  for (size_t i = 0; i < rows.size(); ++i) any = any || (m_o.given[i] && rows[i].play);
  m_loginOk = yarv::RunPeerLogin(m_engine, host, at, print, 3600, m_budget,
                                 any ? std::function<void()>([this] { PlayRuns(); }) : std::function<void()>());
}

yarv::SampleRunPlay ClientRun::Play(size_t row) {
  const auto& rows = yarv::SampleRuns();
  yarv::SampleRunPlay play{m_engine, m_printLine, rows[row], m_o.given[row], &m_budget};
  play.chosen = [this](std::string_view flag) { return Chosen(flag); };
  play.missed = &m_missed;
  return play;
}

// The runs asked for, in the table's order, once the relogin is through.
void ClientRun::PlayRuns() {
  const auto& rows = yarv::SampleRuns();
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!m_o.given[i] || !rows[i].play) continue;
    if (*rows[i].after) {
      const yarv::SampleRun* first = yarv::FindSampleRun(rows[i].after);
      if (!first || !m_reached[static_cast<size_t>(first - rows.data())]) continue;
    }
    m_played[i] = true;
    yarv::SampleRunPlay play = Play(i);
    m_reached[i] = rows[i].play(play);
  }
}

void ClientRun::EndRuns() {
  if (m_budget.EndedEarly())
    std::printf("run: ended early: %s while waiting for %s\n", m_budget.Reason().c_str(),
                m_budget.StoppedWhile().c_str());
  const bool goOn = !m_budget.EndedEarly() && yarv::RunBudget::Signal() == 0;
  const auto& rows = yarv::SampleRuns();
  // The tour is the session itself: played whenever the login exchange is.
  const bool sessionRuns = !m_o.peer.empty() && m_budget.ByFrames();
  for (size_t i = 0; i < rows.size(); ++i) {
    const yarv::SampleRun& row = rows[i];
    if (!m_o.given[i] || m_played[i] || !*row.notPlayed || (!row.play && sessionRuns)) continue;
    std::printf("%s: %s%s\n", row.prefix, *row.valueName ? (std::to_string(m_o.given[i]) + " ").c_str() : "",
                row.notPlayed);
    if (m_missed.empty()) m_missed = row.missed;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    if (!m_o.given[i] || !rows[i].afterSession || !m_loginDone || !goOn) continue;
    yarv::SampleRunPlay play = Play(i);
    rows[i].afterSession(play);
  }
  if (yarv::RunBudget::Signal() != 0 && !m_budget.EndedEarly()) {
    m_budget.NoteStop("the end of the sample runs");
    std::printf("run: ended early: %s while waiting for %s\n", m_budget.Reason().c_str(),
                m_budget.StoppedWhile().c_str());
  }
}

int ClientRun::Finish() {
  // The end-of-run lines: what the run did, before the shutdown.
  std::printf("run: %lld frames done, main state %s\n", static_cast<long long>(m_engine.Time().frameCount),
              m_lastState.c_str());
  std::printf("modules: %s\n", ModuleLine(yarv::YarvBaseComponent::Modules()).c_str());
  auto order = yarv::YarvBaseComponent::Modules();
  std::stable_sort(order.begin(), order.end(),
                   [](const auto& a, const auto& b) { return a->ShutDownPriority() < b->ShutDownPriority(); });
  std::printf("shutdown: in ascending shutdown priority:");
  for (const auto& m : order) std::printf(" %s (%d)", yarv::ModuleClassFullName(*m).c_str(), m->ShutDownPriority());
  std::printf("\n");
  yarv::YarvBaseComponent::ShutdownGame();
  m_engine.Step(0);  // the boot object is destroyed at the end of this frame
  std::printf("shutdown: %s, application %s\n",
              yarv::YarvBaseComponent::Modules().empty() ? "every module shut down" : "modules left",
              m_engine.App().quitRequested ? "quit" : "still running");
  if (!m_loginDone)
    std::printf("run: the login state was NOT reached\n");
  else if (m_residentAtLogin >= 0)
    std::printf("memory: resident %.1f MB at the login state (anonymous %.1f MB, mapped files %.1f MB), private %s\n",
                static_cast<double>(m_residentAtLogin) / 1024.0, static_cast<double>(m_anonAtLogin) / 1024.0,
                static_cast<double>(m_filesAtLogin) / 1024.0, MegabytesOrUnknown(m_privateAtLogin).c_str());
  if (const int status = m_budget.ExitStatus(); status != 0) {
    std::printf("run: exit status %d\n", status);
    return status;
  }
  if (!m_missed.empty()) {
    std::printf("run: a sample run missed its outcome: %s\n", m_missed.c_str());
    std::printf("run: exit status 1\n");
    return 1;
  }
  return m_engine.App().quitRequested && m_loginDone && m_loginOk ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  yarv::BatchConsoleLines();  // one write a frame; a run killed from outside keeps its frames' lines
  yarv::ReleaseStartupCode();
  // The main thread's heap and one that the socket threads and web-request workers share.
  engine::LimitHeapArenas(2);
  Options options;
  std::deque<bool> switches;
  if (const auto status = ParseOptions(argc, argv, options, switches)) return *status;
  // Printed lines never carry the labels' markup; --quiet keeps the landmarks only.
  std::vector<std::string> runNames;
  for (const yarv::SampleRun& row : yarv::SampleRuns())
    if (*row.prefix) runNames.emplace_back(row.prefix);
  yarv::SetRunNames(std::move(runNames));
  if (!yarv::FilterStandardOutput(!options.quiet)) std::fprintf(stderr, "yarv_client: standard output left unfiltered\n");
  yarv::RunBudget::InstallSignalHandlers();
  if (!options.keyFile.empty()) {
    if (const auto status = yarv::ApplyLuaKeyOption(options.keyFile)) return *status;
  }
  yarv::RunCost cost;      // the tour's figures, kept over the engine's life
  engine::Engine engine;  // works in a fresh temporary root folder, removed at exit
  ClientRun run(engine, options, cost);
  if (const auto status = run.Prepare()) return *status;
  run.Boot();
  run.Walk();
  run.EndRuns();
  return run.Finish();
}
