/*
 * Keeps the session state resettable and brings up the two services that event logging and the
 * channel query rely on. Startup creates the SDK bridge object and SetupAnalytics the uploader;
 * LogEvent and GetChannel then reach them through their Instance pointers. A call made before that
 * set-up logs an error and carries on.
 */
#include "frame/Global.h"

#include "core/LogUtils.h"
#include "core/StaticReset.h"
#include "engine/Engine.h"
#include "frame/Analytics.h"
#include "frame/EventCenter.h"
#include "frame/FunctionModuleManager.h"
#include "frame/KvModule.h"
#include "frame/LocalConfigManager.h"

namespace yarv {

namespace {
const bool kGlobalRegistered = [] {
  // Registered while the program loads, so the shared static reset covers this state without any
  // call from Global's users.
  RegisterStaticReset([] { Global::ResetAll(); });
  return true;
}();
}  // namespace

// The values repeat the initialisers in Global.h; a default changed there must be changed here
// too.
void Global::ResetAll() {
  (void)kGlobalRegistered;
  screenScale = screenWidth = screenHeight = 0;
  sessionID.clear();
  needReconnect = true;
  curDungeonID = -1;
  curDungeonFightAreaID = 0;
  fightAreaNamePrefix = "FightArea_";
  monsterGroupInFightAreaPrefix = "MonsterGroup_";
  monsterPosInGroupPrefix = "monsterPos_";
  mOptionCanvasUIName = "OptionsCanvas";
  BugReportURL.clear();
  _CurFightAutoFightState = _AutoFightState = _IsFightingState = _IsExecuteState = _ForcedGuidanceStatus = false;
  account.clear();
  ReConnectTime = 10.0f;
  ReConnectTimes = 7;
  ServerClearDataTimes = 180;
  IdentifyCode.clear();
  // Drops only this reference: a script still holding the record keeps it alive.
  CurrentServer.reset();
  IsReconnecting = false;
  // Lets the next Startup create a bridge object again.
  Initialized = false;
  m_dungeonUUID.clear();
  __DOWNLOADSTEP1_LV = 24;
  __DOWNLOADSTEP1_DUNGEON_ID = 1002008;
  __DOWNLOADSTEP1_DUNGEON_STORY_ID = 1101003;
  isAllReadyToStartGame = PlayerInfoSentToKvModule = false;
  s_isSpeedUpFight = false;
}

EventCenter* Global::eventCenter() { return EventCenter::Instance(); }
FunctionModuleManager* Global::functionModuleManager() { return FunctionModuleManager::Instance(); }

void Global::Startup() {
  if (Initialized) return;
  auto& engine = engine::Engine::Current();
  engine::SceneObject* obj = engine.CreateObject("KvModule");
  KvModule* module = obj->AddComponent<KvModule>();
  module->startup("{}");
  Initialized = true;
}

void Global::SetupAnalytics() {
  // A second uploader would send the same stored queue twice.
  if (Analytics::Instance()) return;
  auto& engine = engine::Engine::Current();
  engine::SceneObject* obj = engine.CreateObject("Analytics");
  engine.KeepAcrossScenes(obj);
  obj->AddComponent<Analytics>();
}

// The two deliveries are independent: a missing uploader does not stop the SDK from getting the
// event, nor the reverse.
void Global::LogEvent(const std::string& eventName, const std::string& eventValues, bool uploadToAf) {
  if (Analytics* analytics = Analytics::Instance()) {
    analytics->AddEvent(eventName, eventValues);
  } else {
    LogUtils::LogError("Global", "LogEvent " + eventName + ": analytics is not set up");
  }
  if (uploadToAf) {
    if (KvModule::Instance) KvModule::Instance->logEvent(eventName, eventValues);
    else LogUtils::LogError("Global", "LogEvent " + eventName + ": the SDK bridge is not started");
  }
}

// "internal" has two causes, the SDK being switched off or the bridge not being started; only the
// second leaves an error in the log.
std::string Global::GetChannel() {
  if (!LocalConfigManager::LocalCfgData().UseSDK) return "internal";
  if (!KvModule::Instance) {
    LogUtils::LogError("Global", "GetChannel: the SDK bridge is not started");
    return "internal";
  }
  return KvModule::Instance->getChannel();
}

}  // namespace yarv
