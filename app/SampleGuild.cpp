/*
 * Drives two scripted guild runs over the event bus and prints what came of each step. The first
 * goes from the guild list through a join to the end of a guild dungeon fight; the second makes
 * one guild war attack and returns to the main city. In both, beginning a step clears the answered
 * flag and sends a request, bus handlers raise the flag or keep the answer, and the frame loop
 * then reads the guild cache and begins the next step. A shared helper reports state changes and
 * presses the fight's start. An unusable answer or the frame limit ends a run early.
 */
#include "app/SampleGuild.h"

#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "app/BusWatch.h"
#include "app/RealTimeFrames.h"
#include "app/SampleDungeon.h"
#include "core/Text.h"
#include "core/TypeRegistry.h"
#include "core/Value.h"
#include "frame/EEventKey.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "modes/DungeonClient.h"
#include "net/Client.h"
#include "net/SysError.h"
#include "net/messages/replies_c.pb.h"
#include "session/ClientPlayerData.h"
#include "session/GameUpdate.h"
#include "social/guild/ClientGuildData.h"
#include "states/YarvGameStates.h"
#include "tables/DungeonTables.h"
#include "ui/UIManager.h"

namespace yarv {

namespace {

// The frames stepped after the guild dungeon's finish reply, for what it sets off.
constexpr int kGuildFramesAfterFinish = 10;
// The guild the run searches for, and the tag the chapter service knows the guild dungeon by.
constexpr const char* kGuildSearchKey = "Forge";
constexpr const char* kGuildDungeonTag = "GuildDungeon";
// The guild war's result window, and the frames it may take to open after the finish reply.
constexpr const char* kGuildWarResultUI = "CommonFightResultUI";
// Counted from the frame of the finish reply: with the reply at frame 400, the run gives up at
// frame 700 if the window is still not open.
constexpr int kGuildWarResultFrames = 300;
// The loading window of a state change.
constexpr const char* kGuildLoadingUI = "DownLoadingWaitUI";

// Takes the type of the object behind the state pointer, not of the pointer itself, so the
// concrete state's registered short name comes out. Without a state machine or a current state the
// answer is "none", so callers can compare and print it without a test of their own.
std::string GuildRunStateName() {
  const auto& fsm = YarvFsm::GameRunFsm();
  auto* state = fsm ? fsm->CurrentState() : nullptr;
  return state ? TypeRegistry::Of(typeid(*state)).shortName : std::string("none");
}

std::string GuildListText(const std::vector<gorun::protobuf::GuildListInfo>& list) {
  std::string s;
  for (const auto& g : list)
    s += Format("{0}\"{1}\" ({2}, level {3}, {4}/{5})", s.empty() ? "" : ", ", g.name(), g.uuid(), g.level(),
                g.curmem(), g.maxmem());
  return s.empty() ? "none" : s;
}

// One side of the war overview as its summary reads: "name: 2 of 216 stars, 1 of 4 members".
std::string GuildWarSideText(const Guild::GetGuildWarInfo::WarSide& side,
                             const std::shared_ptr<Guild::GetGuildWarInfo::GuildStar>& stars) {
  // The side and its star count are separate pointers and either can be null. Without the star
  // record only the side's own star number is shown, with no maximum and no members.
  if (!side) return "no guild";
  if (!stars) return Format("\"{0}\": {1} stars", side->guildname(), side->star());
  return Format("\"{0}\": {1} of {2} stars, {3} of {4} members", side->guildname(), stars->CurStar, stars->MaxStar,
                stars->CurPeopleNum, stars->MaxPeopleNum);
}

// The join result's code (the key carries a SysError); -1 when it carries none.
int32_t GuildResultCode(Values v) {
  // Empty values and a first value that does not cast to SysError both end as -1. Success is 0, so
  // the steps, which compare with 0, take -1 as a refusal.
  const auto e = v.empty() ? std::nullopt : ValueCast<SysError>(v[0]);
  return e ? static_cast<int32_t>(*e) : -1;
}

// What both guild runs do each frame beside their steps: a change of the game-run state printed,
// and the fight's start pressed once the frame that the ready fight set comes.
class GuildFightPace {
 public:
  explicit GuildFightPace(std::function<void(const std::string&)> out) : m_out(std::move(out)) {}
  // The ready fight: auto fight on at once, its start pressed 10 frames after `frame`.
  void FightReady(int frame) {
    m_out("the fight is ready: auto fight on, start pressed in 10 frames");
    EventCenter::Instance()->SendNotify(EEventKey::CSE_FromUI_ChangeAuthFightState, {Value(true)});
    // Only the frame is noted here; Frame() does the press. Ready at frame 200 gives 210, and a
    // second ready notice before then moves the press later.
    m_pressFrame = frame + 10;
  }
  // Notes the game-run state the loop starts in.
  void Start() { m_state = GuildRunStateName(); }
  // Once a frame, before the steps.
  void Frame(int frame) {
    // Polls the name instead of listening for a change, so a state entered and left between two
    // calls is not reported. Start() must have run first, or the first call would print a change
    // from an empty name.
    if (const std::string now = GuildRunStateName(); now != m_state) {
      m_out("game-run state " + m_state + " -> " + now);
      m_state = now;
    }
    if (m_pressFrame && frame >= *m_pressFrame) {
      // Cleared before the event goes out, so one ready notice gives one press, and a new ready
      // notice raised while the event is handled is not wiped out.
      m_pressFrame.reset();
      EventCenter::Instance()->SendNotify(EEventKey::FightFromUI);
    }
  }
  // The game-run state's short name as the last frame saw it.
  const std::string& State() const { return m_state; }

 private:
  std::function<void(const std::string&)> m_out;
  std::string m_state;
  std::optional<int> m_pressFrame;
};

std::string GuildValuesText(Values values) {
  std::string s = "[";
  for (size_t i = 0; i < values.size(); ++i) s += (i ? ", " : "") + ToText(values[i]);
  return s + "]";
}

// The guild run's steps, each started once the one before is answered.
class GuildVisit {
 public:
  // Keeps references to the engine, the print function and the client, so these must outlive the
  // visit; the player record is shared and stays alive with it.
  GuildVisit(engine::Engine& engine, const std::function<void(const std::string&)>& print, Client& client,
             std::shared_ptr<Player> player);
  ~GuildVisit();
  bool Walk(int maxFrames);

 private:
  // The order of the names is the order of the visit. Fight has no result key of its own and waits
  // for the finish reply; Done and Failed send no further requests.
  enum class Step { List, Search, Join, JoinAgain, MyGuild, War, Dungeon, Fight, Done, Failed };

  void Out(const std::string& line) const {
    m_print("guild: frame " + std::to_string(m_engine.Time().frameCount) + ": " + line);
  }
  void Fail(const std::string& why) {
    Out("stopped: " + why);
    m_step = Step::Failed;
  }
  void Watch();
  void Begin(Step next);
  void Advance();
  void Joined();
  void War();
  void Dungeon();

  engine::Engine& m_engine;
  const std::function<void(const std::string&)>& m_print;
  Client& m_client;
  const std::shared_ptr<Player> m_player;
  ClientGuildData* m_guilds = ClientGuildData::Instance();
  EventCenter* m_bus = EventCenter::Instance();
  Step m_step = Step::List;
  bool m_answered = false;  // the current step's result key came
  // Set by the join success notice, which comes apart from the join result; Joined() waits for
  // both.
  bool m_joinNoticed = false;
  int32_t m_joinResult = -1;
  std::string m_joinUuid;
  std::string m_warText;
  int32_t m_dungeonId = 0;
  GuildFightPace m_fightPace{[this](const std::string& line) { Out(line); }};
  // Empty until the first finish reply. It both turns Fight into Done and starts the count of
  // closing frames.
  std::optional<int> m_finishFrame;
  std::string m_fightText;
  int m_frame = 0;
  BusWatch m_watch;
  // Kept as a member because the destructor must hand Remove() the same delegate that was added.
  // Its lambda holds this, so it may not stay registered after the visit is gone.
  engine::Delegate<const gorun::protobuf::GSS2CFinishGuildDungeon&> m_finishReply =
      engine::Delegate<const gorun::protobuf::GSS2CFinishGuildDungeon&>::Lambda(
          [this](const gorun::protobuf::GSS2CFinishGuildDungeon& reply) {
            std::string rewards;
            for (const auto& r : reply.infos())
              rewards += Format("{0}{1}x{2}", rewards.empty() ? "" : ", ", r.type(), r.value());
            m_fightText = Format("guild dungeon {0} {1}, ok {2}, rewards [{3}]", reply.dungeon_id(),
                                 reply.win() ? "won" : "lost", reply.ok(), rewards);
            Out("reply finish guild dungeon: " + m_fightText + ", uuid \"" + reply.uuid() + "\"");
            // Later replies still replace the text but do not restart the closing count.
            if (!m_finishFrame) m_finishFrame = m_frame;
          });
};

GuildVisit::GuildVisit(engine::Engine& engine, const std::function<void(const std::string&)>& print, Client& client,
                       std::shared_ptr<Player> player)
    : m_engine(engine), m_print(print), m_client(client), m_player(std::move(player)) {
  Out(m_player->GuildUUID.empty() ? "the player is in no guild"
                                  : Format("the player is already in guild \"{0}\"", m_player->GuildName));
  Watch();
  DungeonEvents(m_client).OnFinishGuildDungeon.Add(m_finishReply);
}

GuildVisit::~GuildVisit() { DungeonEvents(m_client).OnFinishGuildDungeon.Remove(m_finishReply); }

void GuildVisit::Watch() {
  // One flag serves all five keys because the visit has one request open at a time. The handlers
  // only raise it; Advance() reads the data from the guild cache in the frame loop, outside the
  // event's dispatch.
  for (EEventKey key : {EEventKey::OnGetGuildListResult, EEventKey::OnFindGuildListResult,
                        EEventKey::OnGetMyGuildInfoResult, EEventKey::OnGetGuildWarInfoResult,
                        EEventKey::OnGetGuildDungeonInfoResult})
    m_watch.On(key, [this](Values) { m_answered = true; });
  // The join answer carries its result in the event, so the code is kept before the flag is
  // raised; Joined() and the second join's step decide by it.
  m_watch.On(EEventKey::OnApplyForJoinResult, [this](Values v) {
    m_joinResult = GuildResultCode(v);
    m_answered = true;
  });
  m_watch.On(EEventKey::OnJoinGuildSuccess, [this](Values) { m_joinNoticed = true; });
  // This handler and the ones below it move no step. They print the course of the fight or
  // schedule the start press; the visit itself goes on only with the finish reply.
  m_watch.On(EEventKey::RequireStartGuildDungeon, [this](Values v) {
    Out("request start guild dungeon " + (v.empty() ? std::string("?") : ToText(v[0])));
  });
  m_watch.On(EEventKey::OnStartDungeon, [this](Values) {
    const auto& start = m_guilds->GuildDungeonStartInfo;
    Out("the server accepted the start: guild battle uuid \"" + (start ? start->UUID : std::string()) + "\"");
  });
  m_watch.On(EEventKey::Fight_NoticeResourceLoaded, [this](Values) { m_fightPace.FightReady(m_frame); });
  // The key is captured by value because the loop variable is gone by the time the event comes.
  for (EEventKey key : {EEventKey::GuildDungeonFight_Result_Victory, EEventKey::GuildDungeonFight_Result_Lose,
                        EEventKey::Fight_Result_Victory, EEventKey::Fight_Result_Lose})
    m_watch.On(key, [this, key](Values) { Out("result " + ToText(key)); });
}

// Sets the step and clears the flag before sending. In the other order an answer delivered inside
// SendNotify() would be wiped out, and the visit would wait until the frame limit.
void GuildVisit::Begin(Step next) {
  m_step = next;
  m_answered = false;
  switch (next) {
    case Step::List:
      Out("ask for guild list page 1");
      m_bus->SendNotify(EEventKey::GetGuildListInfo, {Value(int32_t{1})});
      break;
    case Step::Search:
      Out(Format("search the guilds for \"{0}\"", kGuildSearchKey));
      m_bus->SendNotify(EEventKey::FindGuildListInfo, {Value(kGuildSearchKey)});
      break;
    case Step::Join:
      Out(Format("join guild {0}", m_joinUuid));
      m_bus->SendNotify(EEventKey::ApplyForJoinGuild, {Value(m_joinUuid), Value(int32_t{0})});
      break;
    case Step::JoinAgain:
      Out("join guild guild-2 while in one");
      m_bus->SendNotify(EEventKey::ApplyForJoinGuild, {Value("guild-2"), Value(int32_t{0})});
      break;
    case Step::MyGuild:
      Out(Format("ask for the player's guild {0}", m_player->GuildUUID));
      m_bus->SendNotify(EEventKey::GetMyGuildInfo, {Value(m_player->GuildUUID)});
      break;
    case Step::War:
      Out("ask for the guild war overview");
      m_bus->SendNotify(EEventKey::GetGuildWarInfo);
      break;
    case Step::Dungeon:
      Out("ask for the guild dungeon overview");
      m_bus->SendNotify(EEventKey::GetGuildDungeonInfo);
      break;
    case Step::Fight: {
      const auto row = DataBase::dungeons::Instance()->GetData(m_dungeonId);
      CloseLeftFormation();
      Out(Format("formation for guild dungeon {0} \"{1}\"", m_dungeonId, row ? row->Name : std::string("no row")));
      m_bus->SendNotify(EEventKey::RequireFroamation, {Value(m_dungeonId), Value(kGuildDungeonTag)});
      break;
    }
    default:
      break;
  }
}

// Begins the first step itself; after that Advance() moves the steps, once a frame. The closing
// frames do not decide the outcome: once the step is Done, reaching the frame limit before they
// are over still returns true.
bool GuildVisit::Walk(int maxFrames) {
  Begin(Step::List);
  m_fightPace.Start();
  RealTimeFrames pace(m_engine);
  for (; m_frame < maxFrames && m_step != Step::Failed; ++m_frame) {
    // With the finish reply at frame 500 the loop leaves at the top of frame 510.
    if (m_finishFrame && m_frame - *m_finishFrame >= kGuildFramesAfterFinish) break;
    const RealTimeFrames::Frame frameStep = pace.Begin();
    m_fightPace.Frame(m_frame);
    Advance();
  }
  if (m_step != Step::Done) {
    if (m_step != Step::Failed) Out("stopped at the frame limit");
    return false;
  }
  Out(Format("outcome: joined \"{0}\"; war {1}; {2}", m_player->GuildName, m_warText, m_fightText));
  return true;
}

// Handles an answered step once: it ends in Begin(), which clears the flag, or in Fail(). The
// exception is Joined(), which may return with neither and is then called again the next frame.
void GuildVisit::Advance() {
  if (m_step == Step::Fight) {
    if (m_finishFrame) m_step = Step::Done;
    return;
  }
  if (m_step == Step::Done || m_step == Step::Failed || !m_answered) return;
  switch (m_step) {
    case Step::List:
      if (const auto page = m_guilds->GetGuildListPageList(1)) {
        Out(Format("guild list page {0} of {1}: {2}", page->Page, m_guilds->GetGuildListMaxPageNum(),
                   GuildListText(page->ListInfo)));
        return Begin(Step::Search);
      }
      return Fail("the guild list page 1 was not stored");
    case Step::Search:
      if (m_guilds->FindGuildListInfo && !m_guilds->FindGuildListInfo->ListInfo.empty()) {
        Out("found " + GuildListText(m_guilds->FindGuildListInfo->ListInfo));
        m_joinUuid = m_guilds->FindGuildListInfo->ListInfo.front().uuid();
        return Begin(Step::Join);
      }
      return Fail("the search found no guild");
    case Step::Join: return Joined();
    case Step::JoinAgain:
      // Here an accepted join is the failure: the player is already in a guild, so a code other
      // than 0 lets the visit go on.
      if (m_joinResult == 0) return Fail("a second join was accepted");
      Out(Format("the second join refused with {0}; the player's guild stays \"{1}\"", m_joinResult,
                 m_player->GuildName));
      return Begin(Step::MyGuild);
    case Step::MyGuild: {
      const auto& info = m_guilds->MyGuildInfo;
      // The uuid test rejects information cached for a different guild, and MyInfo must be set
      // because the line below reads the player's position through it.
      if (!info || info->Uuid != m_player->GuildUUID || !info->MyInfo)
        return Fail("the guild cache holds no information of the player's guild with the player in it");
      Out(Format("guild \"{0}\" level {1}: {2} members, {3} online, the player at position {4}", info->Name,
                 info->Level, info->Members.size(), info->OnlineMem, info->MyInfo->position()));
      return Begin(Step::War);
    }
    case Step::War: return War();
    case Step::Dungeon: return Dungeon();
    default: return;
  }
}

void GuildVisit::Joined() {
  // An accepted join is complete only with the success notice as well. Returning leaves the flag
  // up, so this runs again each frame: a result at frame 30 and a notice at frame 33 end the step
  // at the first pass after the notice. A refusal does not wait.
  if (m_joinResult == 0 && !m_joinNoticed) return;
  if (m_joinResult != 0) return Fail(Format("the join was refused with {0}", m_joinResult));
  Out(Format("joined: result 0, the player's guild is now \"{0}\" ({1})", m_player->GuildName, m_player->GuildUUID));
  Begin(Step::JoinAgain);
}

void GuildVisit::War() {
  const auto& war = m_guilds->GuildWarData;
  if (!war) return Fail("the guild cache holds no war overview");
  m_warText = Format("{0} against {1}", GuildWarSideText(war->MyWarInfo, war->MyGuildStarInfo),
                     GuildWarSideText(war->HostilityWarInfo, war->EnemyGuildStarInfo));
  Out(Format("war overview: {0}; {1}, {2} of {3} attacks left, {4} s left, the player {5}listed", m_warText,
             war->SignUp ? "signed up" : "not signed up", war->AttackCount, war->AttackCountTotal, war->TimeLeft,
             war->IsHaveMy ? "" : "not "));
  Begin(Step::Dungeon);
}

void GuildVisit::Dungeon() {
  const auto& dungeon = m_guilds->GuildDungeonData;
  // An id of 0 counts as no dungeon, the same as a missing overview, because the formation is
  // asked for by this id.
  if (!dungeon || dungeon->DungeonID == 0) return Fail("the guild cache holds no guild dungeon overview");
  m_dungeonId = dungeon->DungeonID;
  Out(Format("guild dungeon overview: dungeon {0} phase {1} \"{2}\", hit points {3} of {4}, {5} of {6} "
             "challenges",
             dungeon->DungeonID, dungeon->Phase, dungeon->CurrentTypeName, dungeon->CurrentHP, dungeon->TotalHP,
             dungeon->ChallengeNum, dungeon->ChallengeMAXNum));
  Begin(Step::Fight);
}

}  // namespace

bool RunSampleGuild(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto player = ClientPlayerData::Instance()->PlayerData();
  // Inited() is asked first so that Instance() is not called on a game update that was not set up.
  Client* client = GameUpdate::Inited() ? GameUpdate::Instance()->GetClient() : nullptr;
  if (!YarvFsm::GameRunFsm() || !player || !client) {
    print("guild: frame " + std::to_string(engine.Time().frameCount) +
          ": not in the game-run state with a player record; nothing asked");
    return false;
  }
  GuildVisit visit(engine, print, *client, player);
  return visit.Walk(maxFrames);
}

bool RunSampleGuildWar(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto out = [&](const std::string& line) {
    print("guild war: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  const auto player = ClientPlayerData::Instance()->PlayerData();
  auto* windows = YarvGame::UIManager::Instance();
  if (!YarvFsm::GameRunFsm() || !player || !windows) {
    out("not in the game-run state with a player record; nothing asked");
    return false;
  }
  if (player->GuildUUID.empty()) {
    out("the player is in no guild; nothing asked");
    return false;
  }
  auto* guilds = ClientGuildData::Instance();
  auto* bus = EventCenter::Instance();

  // The steps, each started once the one before is answered.
  enum class Step { War, Target, Attack, Leave, Done, Failed };
  // These locals are captured by reference in the handlers. They are declared before the watch and
  // so are destroyed after it; keep that order when adding one.
  Step step = Step::War;
  bool answered = false;  // the current step's result key came
  std::string targetUuid;
  int32_t dungeonId = 0;
  GuildFightPace fightPace(out);
  std::optional<int> finishFrame;
  std::string attackText;
  bool shown = false;
  std::optional<int> cityFrame;
  int frame = 0;

  BusWatch watch;
  for (EEventKey key : {EEventKey::OnGetGuildWarInfoResult, EEventKey::OnGetGuildWarPlayerInfoResult})
    watch.On(key, [&](Values) { answered = true; });
  watch.On(EEventKey::OnStartGuildWarResult, [&](Values) {
    const auto& start = guilds->StartGuildWarData;
    if (!start) return;
    out(Format("start answered: result {0}, dungeon {1}, {2} attackers against {3} defenders of \"{4}\"",
               static_cast<int32_t>(start->Result), start->DungeonId, start->OffensiveSide.size(),
               start->DefensiveSide.size(), start->PlayerUuid));
  });
  watch.On(EEventKey::Fight_NoticeResourceLoaded, [&](Values) { fightPace.FightReady(frame); });
  watch.On(EEventKey::FinishGuildWar, [&](Values v) { out("fight over " + GuildValuesText(v) + ": finish reported"); });
  watch.On(EEventKey::OnFinishGuildWarResult, [&](Values) {
    // The stored finish may be null. The text then says so, but the frame is noted all the same,
    // since the answer did come.
    const auto& finish = guilds->FinishGuildWarData;
    std::string rewards;
    if (finish)
      for (const auto& r : finish->Rewards)
        rewards += Format("{0}{1}x{2}", rewards.empty() ? "" : ", ", r.type(), r.value());
    attackText = finish ? Format("attack on \"{0}\" in dungeon {1} {2} with {3} stars, rewards [{4}]",
                                 finish->PlayerUuid, finish->DungeonId, finish->BattleResult == 1 ? "won" : "not won",
                                 finish->BattleStar, rewards)
                        : std::string("no finish stored");
    out("finish answered: " + attackText);
    if (!finishFrame) finishFrame = frame;
  });

  const auto begin = [&](Step next) {
    step = next;
    answered = false;
    switch (next) {
      case Step::War:
        out("ask for the guild war overview");
        bus->SendNotify(EEventKey::GetGuildWarInfo);
        break;
      case Step::Target:
        out(Format("ask for the attacked member {0}", targetUuid));
        bus->SendNotify(EEventKey::GetGuildWarPlayerInfo, {Value(targetUuid)});
        break;
      case Step::Attack: {
        const auto row = DataBase::dungeons::Instance()->GetData(dungeonId);
        out(Format("start the attack on {0} in dungeon {1} \"{2}\"", targetUuid, dungeonId,
                   row ? row->Name : std::string("no row")));
        bus->SendNotify(EEventKey::StartGuildWar, {Value(targetUuid), Value(dungeonId)});
        break;
      }
      default:
        break;
    }
  };
  const auto fail = [&](const std::string& why) {
    out("stopped: " + why);
    step = Step::Failed;
  };

  begin(Step::War);
  fightPace.Start();
  RealTimeFrames pace(engine);
  // Unlike the dungeon visit, this loop ends as soon as the step is Done: its closing frames were
  // already counted in Leave.
  for (; frame < maxFrames && step != Step::Failed && step != Step::Done; ++frame) {
    const RealTimeFrames::Frame frameStep = pace.Begin();
    fightPace.Frame(frame);
    switch (step) {
      case Step::War: {
        if (!answered) break;
        // The first member of the hostile guild in the overview.
        const auto& war = guilds->GuildWarData;
        // The conditional yields a temporary, which the const reference keeps alive to the end of
        // this case. It folds a missing overview and a missing hostile side into one null test.
        const auto& enemy = war ? war->HostilityWarInfo : nullptr;
        if (!enemy || enemy->meminfos_size() == 0) {
          fail("the war overview names no member of the hostile guild");
          break;
        }
        targetUuid = enemy->meminfos(0).playeruuid();
        out(Format("war overview: \"{0}\" against \"{1}\", {2} of {3} attacks left; the first rival is {4}",
                   war->MyWarInfo ? war->MyWarInfo->guildname() : std::string("no guild"), enemy->guildname(),
                   war->AttackCount, war->AttackCountTotal, targetUuid));
        begin(Step::Target);
        break;
      }
      case Step::Target: {
        if (!answered) break;
        const auto& target = guilds->GuildWarPlayerInfo;
        // Three things are required: stored information, an E_Ok result and a dungeon id other
        // than 0, because the attack is started with that id.
        if (!target || target->Result != SysError::E_Ok || target->DungeonId == 0) {
          fail("the guild cache holds no attackable member information");
          break;
        }
        dungeonId = target->DungeonId;
        out(Format("attacked member \"{0}\" of \"{1}\", level {2}, power {3}, war dungeon {4}", target->PlayerName,
                   target->GuildName, target->PlayerLevel, target->PlayerPower, target->DungeonId));
        begin(Step::Attack);
        break;
      }
      case Step::Attack:
        // Once the finish is answered and the fight presentation shows its result window, the
        // window's exit back to the main city.
        if (!finishFrame) break;
        // The window is tested before the time limit, so one that is open on the very last allowed
        // frame still counts. The exit is sent once, since the step changes right after.
        if (windows->IsWinOpen(kGuildWarResultUI)) {
          shown = true;
          out(Format("the result window \"{0}\" is open; leave for the main city", kGuildWarResultUI));
          bus->SendNotify(EEventKey::DungeonExitFromUI);
          step = Step::Leave;
        } else if (frame - *finishFrame >= kGuildWarResultFrames) {
          fail(Format("no result window \"{0}\" within {1} frames of the finish reply", kGuildWarResultUI,
                      kGuildWarResultFrames));
        }
        break;
      case Step::Leave:
        // Done once the main city's loading window is gone and its entry requests are answered.
        if (fightPace.State() != "YarvMainCityGameState" || windows->IsWinOpen(kGuildLoadingUI)) break;
        // The count starts at the first frame that meets both conditions and is not restarted:
        // with frame 900 as the first, the run is done at 910 or at the first later frame that
        // meets them.
        if (!cityFrame) cityFrame = frame;
        if (frame - *cityFrame >= kGuildFramesAfterFinish) step = Step::Done;
        break;
      default:
        break;
    }
  }
  if (step != Step::Done) {
    if (step != Step::Failed) out("stopped at the frame limit");
    return false;
  }
  out(Format("outcome: {0}; the result window \"{1}\" shown, back in the main city", attackText, kGuildWarResultUI));
  // Done is reached only through Leave, and Leave only after the window was seen, so this is true
  // here.
  return shown;
}

}  // namespace yarv
