#pragma once
// The session of a real-time team battle. Every client runs its own engine; the host of a turn
// (TeamBattlePolicy) plays it and records it, the others replay the record it sends through the
// battle server. The battle server's rounds drive it: OnBattleRoundStart, OnBattleRoundData and
// OnBattleSnapshot come from BattleManager (or a test), on the main thread.
//
// A round: both generators reset to seed 100; the host opens a record (the turn's player, seed 0,
// the timeline's task-id counter as the turn's first recorded action finds it, after the previous
// turn's replay), moves the engine on to the turn's player (a player's turn), and records every
// action the engine hands out except the
// round-start and fight-start ones, and the quick-time grades (through the recorder). Once the
// turn is over and played (the engine's turn player changed or the result is decided) the host
// packs the record with the engine's snapshot, sends it and closes it. A client that does not
// host a turn lets neither side act and waits for the record.
//
// A received record is checked first (its player holds the turn, or for the enemies' turn is
// the seat that hosts it; the battle server reported it for the running round; the snapshot
// reads, is consistent and names only units this engine has); a rejected one is logged and the
// client asks for the snapshot (catch-up). An accepted one: its actions rebuilt, the timeline's
// counter set, its grades replayed, its actions played, and the engine set from its snapshot.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "fight/FightRoundData.h"
#include "fight/FightServe.h"

namespace yarv {

class BattleManager;

class TeamBattleFightServe : public FightServe {
 public:
  static constexpr std::string_view kTypeName = "TeamBattleFightServe";

  // Why a received record was not applied.
  enum class RecordCheck : int32_t { Ok = 0, Unreadable, WrongRound, WrongPlayer, BadSnapshot };
  [[nodiscard]] static std::string_view RecordCheckName(RecordCheck check);

  TeamBattleFightServe();
  ~TeamBattleFightServe() override;

  void Open() override;
  void Close() override;
  void CreateClient() override;
  void Update() override;
  void OnEndFight() override;
  void SendEndEvent() override;
  void NoticeStagePerformanceFinish() override;

  // The battle server's round start: seed 100, and the record opened when this client hosts it.
  void OnBattleRoundStart(int32_t round);
  // A turn relayed by the battle server; what happened to it.
  RecordCheck OnBattleRoundData(int32_t round, const std::string& playeruuid, const std::vector<uint8_t>& data);
  // The battle server's snapshot (the answer to a catch-up request): the round's performance is
  // dropped and the engine rebuilt from it. When it answers this session's own request after a
  // rejected record and holds an earlier round than the running one (`dataRound`, -1: unknown),
  // the running round's host is chosen again from the rebuilt engine, as at the round's start.
  // What happened to it.
  RecordCheck OnBattleSnapshot(int32_t curRound, const std::vector<uint8_t>& data, int32_t dataRound = -1);
  // The player of the current turn: the owner of the first living hero that has not acted
  // (empty: the enemies').
  [[nodiscard]] std::string TurnPlayer() const;
  // True while this client hosts the running round.
  [[nodiscard]] bool IsHosting() const;

  // The local player, the seats in order and the players who are away (set by BattleManager).
  std::string mLocalPlayerUUID;
  std::vector<std::string> mSeats;
  std::set<std::string> mAway;
  // Sends a packed turn: round, turn player, the record's bytes (empty: BattleManager's client).
  // True when the packet was queued to the battle server; false: nothing was sent.
  std::function<bool(int32_t, const std::string&, const std::vector<uint8_t>&)> SendRoundData;
  // Asks for the snapshot (empty: BattleManager's client); true when the request was queued.
  std::function<bool()> RequestSnapshot;
  // The battle round running (0 before the first).
  int32_t mBattleRound = 0;
  // The battle-server session this one binds to on Open and sends through (null:
  // BattleManager::Instance()); it must outlive this session.
  BattleManager* mBattleManager = nullptr;

 private:
  // Takes this session off its battle-server session when it is the one bound there.
  void Unbind();
  [[nodiscard]] BattleManager* Manager() const;
  // Hands the engine's queued actions to the client, recording them while hosting. False when
  // the engine had none queued (nothing was handed over).
  bool PassEngineActions();
  void SendTurn();
  void AskForSnapshot();
  // Whether the record's snapshot reads and fits this engine: every player unit is one the
  // engine has on the player side, and with `enemiesKnown` (a turn's record) every enemy unit
  // one it has on the enemy side; a catch-up snapshot may bring enemies the engine lacks.
  RecordCheck CheckSnapshot(const FightRoundData& record, bool enemiesKnown) const;
  // Units, groups, dead list, counters, states and round of the record into the engine.
  void ApplySnapshot(const FightRoundData& record);
  void SyncPresentation(const FightRoundData& record);

  bool m_hosting = false;
  bool m_turnPlayed = false;  // the hosted turn has recorded an action
  bool m_askedForSnapshot = false;  // a rejected record asked for the snapshot
  int32_t m_sentRound = 0;  // the last round this client sent (0: none)
  std::string m_turnPlayer;
  // A received turn not yet handed to the client: the timeline task-id counter its host's turn
  // started from, and its actions.
  struct ReplayTurn {
    int32_t taskId = 0;
    std::vector<PerformanceActionPtr> actions;
  };
  std::deque<ReplayTurn> m_replay;
};

}  // namespace yarv
