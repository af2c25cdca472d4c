#pragma once
// Program-wide session state: identity of the session, reconnect settings, flags of the running
// fight and the name prefixes of scene nodes; plus the start-up services (SDK bridge,
// analytics, event logging, the channel).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frame/ServerInfo.h"

namespace yarv {

class EventCenter;
class FunctionModuleManager;

class Global {
 public:
  static constexpr std::string_view kTypeName = "Global";

  static inline float screenScale = 0;
  static inline float screenWidth = 0;
  static inline float screenHeight = 0;
  static inline std::string sessionID;  // empty: a reconnect stops the network instead
  static inline bool needReconnect = true;
  static inline int32_t curDungeonID = -1;
  static inline int32_t curDungeonFightAreaID = 0;
  static inline std::string fightAreaNamePrefix = "FightArea_";
  static inline std::string monsterGroupInFightAreaPrefix = "MonsterGroup_";
  static inline std::string monsterPosInGroupPrefix = "monsterPos_";
  static inline std::string mOptionCanvasUIName = "OptionsCanvas";
  static constexpr std::string_view CommonRewardItemName = "CommonRewardItem";
  static inline std::string BugReportURL;
  static inline bool _CurFightAutoFightState = false;
  static inline bool _AutoFightState = false;
  static inline bool _IsFightingState = false;
  static inline bool _IsExecuteState = false;
  static inline bool _ForcedGuidanceStatus = false;
  static inline std::string account;
  static inline float ReConnectTime = 10.0f;
  static inline int32_t ReConnectTimes = 7;
  static inline int32_t ServerClearDataTimes = 180;
  static inline std::string IdentifyCode;
  static inline bool IsReconnecting = false;
  static inline bool Initialized = false;
  static inline std::string m_dungeonUUID;
  static inline int32_t __DOWNLOADSTEP1_LV = 24;
  static inline int32_t __DOWNLOADSTEP1_DUNGEON_ID = 1002008;
  static inline int32_t __DOWNLOADSTEP1_DUNGEON_STORY_ID = 1101003;
  static inline bool isAllReadyToStartGame = false;
  static inline bool PlayerInfoSentToKvModule = false;
  // The server the session runs on (chosen by the login panel); null before.
  static inline std::shared_ptr<ServerItem> CurrentServer;

  // Shortcuts to the singletons, created when missing (those of higher subsystems are
  // startup/GlobalAccessors.h).
  static EventCenter* eventCenter();
  static FunctionModuleManager* functionModuleManager();

  static bool mAutoFightState() { return _AutoFightState; }
  static void SetmAutoFightState(bool v) {
    _AutoFightState = v;
    _CurFightAutoFightState = v;
  }
  static bool IsSpeedUpFight() { return s_isSpeedUpFight; }
  static void SetIsSpeedUpFight(bool v) { s_isSpeedUpFight = v; }

  // Creates the SDK bridge object "KvModule" once and starts the SDK.
  static void Startup();
  // Creates the analytics uploader "Analytics" (once).
  static void SetupAnalytics();
  // Queues an analytics event; with uploadToAf also hands it to the platform SDK's event log.
  static void LogEvent(const std::string& eventName, const std::string& eventValues, bool uploadToAf);
  // The distribution channel: the SDK's when the local configuration uses the SDK, else "internal".
  static std::string GetChannel();

  // Restores every field to its value at start.
  static void ResetAll();

 private:
  static inline bool s_isSpeedUpFight = false;
};

}  // namespace yarv
