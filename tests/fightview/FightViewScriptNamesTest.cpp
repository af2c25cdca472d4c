// The fight presentation's names that scripts reach, checked against the bridge's registry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/ScriptReach.h"

namespace yarv::testing {
namespace {

using ::testing::IsEmpty;

// Puts the owner and a dot before each member: "BattleQTE" with {"Stop", "IsStop"} gives
// "BattleQTE.Stop" and "BattleQTE.IsStop". The order is kept, and an empty member list gives an
// empty result. The owner may itself contain a dot, which is how members of nested types are
// named.
std::vector<std::string> Qualified(const std::string& owner, const std::vector<std::string>& members) {
  std::vector<std::string> names;
  for (const auto& m : members) names.push_back(owner + "." + m);
  return names;
}

// Collects the names of the taunt stages and the grading windows in one list and asks the registry
// once. A member that is renamed or dropped from the bindings shows up here instead of as a nil
// value in a running script.
TEST(FightViewScriptNamesTest, StagesAndGradingWindowsAreBound) {
  auto names = Qualified("FightPerformance", {"OnTauntStateAdd", "OnTauntStateRemove"});
  // The names are compared as text, so spelling counts. EvaluatePerforamance and
  // EvaluatePerformance are two separate entries and both have to be bound; neither stands in for
  // the other.
  for (auto n : Qualified("QuickTimeEventDefine",
                          {"EvaluatePerforamance", "EvaluatePerformance", "EvaluateTriggerTime",
                           "DefaultQTETriggerSetting", "DefaultTimeGapSetting1", "DefaultTimeGapSetting2",
                           "PERFECT_LINE", "QTEGuideStatusInfo", "QuickTimeEventTriggerListener"}))
    names.push_back(n);
  // QuickTimeEventTriggerListener appears above as a member of its owner and here as an owner
  // itself. The first checks that the nested type can be reached, the second that its members can.
  for (auto n : Qualified("QuickTimeEventDefine.QuickTimeEventTriggerListener",
                          {"CallFinal", "ClearData", "Dispose", "ListenStartQTE", "PerformanceChanged", "Register",
                           "Set", "UnRegister", "listener"}))
    names.push_back(n);
  // The matcher prints the container when it fails, so the message lists the names that are not
  // bound. A check on the size alone would give only their number.
  EXPECT_THAT(UnboundScriptNames(names), IsEmpty());
}

// Covers the overlay window, its nested triggers and the count-down. Methods and fields share one
// list, since a script reaches both through the same dotted form.
TEST(FightViewScriptNamesTest, QteOverlayTriggersAndCountDownAreBound) {
  // Odd spellings such as comboPanle and moralePanle must stay exactly as they are. A tidied name
  // in this list would be looked up as a different member.
  auto names = Qualified(
      "BattleUI",
      {"OpenWindow", "CloseWindow", "Execute", "StartQTE", "StopQTE", "PlayPerformanceEffect",
       "OnFightOperationAuthorityUUID", "OnProcessQTEOperationResult", "onPauseGame", "onContinueGame",
       "OnGuideQTEStatus", "OnFightCombo", "fightNewRound", "GenQTETrigger", "HasOperationAuthority",
       "TestPlayPerformanceEffect", "TriggerTick", "ClickEffectLoadPath", "EffectBasePlayTime",
       "PerfectClickEffectLoadPath", "PerfectSliderEffectLoadPath", "Performances", "QTETrigger",
       "SliderEffectLoadPath", "SwipeTolerateAngle", "_BaseNum", "_FightQTEClickParticle", "_QTEGuideStatusInfo",
       "comboEffectText", "comboImage", "comboNumImage", "comboPanle", "comboflyeffect",
       "isRegEvent", "mOperationAuthorityUUIDList", "mOperationHeroCardID",
       "mWaitForProcessQTEResultDict", "m_clickTemplate", "m_multiClickTemplate", "m_qteTriggers",
       "m_sliderTemplate", "moralePanle", "performance", "performanceMask", "stateImages"});
  // The returned vector is a temporary, but the range loop binds it for its whole run, so the
  // names stay valid while they are copied into the list.
  for (auto n : Qualified(
           "BattleUI.QTETrigger",
           {"CheckResult", "ShowQTEResult", "Destroy", "SetQTEShow", "RegisterCallBack", "LoadEffect",
            "BroadCastPerformance", "CreateLSActionAndAddtoQueue", "FingerSwipe", "OnClickListen", "OnClick",
            "PauseGame", "ContinueGame", "ID", "_FightQTEClickParticle", "_ForceQTEResult", "_TriggerQTEGuideTime",
            "_lasteffectedByTimeScale", "autofightqtetriggertime", "canoperation", "clickCount", "clickedCount",
            "currentTimeGapSetting", "effectedByTimeScale", "m_qteTriggerEffect", "m_qteTriggerEffectRoot",
            "playerAccess", "qteElapsedTime", "qteHappenType", "qtePerfectEffectLoadPath",
            "qteTriggerEffectTemplate", "qteType", "totalPlayTime", "triggered", "uiAngle", "uiOffset"}))
    names.push_back(n);
  // The loop appends to the names gathered so far, so the single check at the end covers the
  // window, the trigger and this type together.
  for (auto n : Qualified("BattleQTE", {"Stop", "GetQTEScale", "QTEDistance", "IsStop", "ShouldQuit", "UpdateEvent",
                                        "currTrans", "destPos", "mQTEDistance", "mQTEPlayTime", "qteCount",
                                        "qteScale"}))
    names.push_back(n);
  EXPECT_THAT(UnboundScriptNames(names), IsEmpty());
}

// Covers the cameras, the actor's performance and a few single members of the controllers and the
// follow objects.
TEST(FightViewScriptNamesTest, CamerasActorPerformanceAndControllersAreBound) {
  auto names = Qualified(
      "SceneCamera",
      {"CAMERA_OFFSET", "CAMERA_SPEED", "CameraMove", "ClearAllExCamera", "CreateAnchor", "DEFAULT_LOOK_AT_OFFSET",
       "DoBlur", "DoTransparentBuilding", "DoTransparentOtherGiant", "EndFollowParkour", "FlashScreen",
       "FlashScreenExtend", "FollowAIParkourChangeObj", "FollowParkour", "ForceFollowParkourActor", "LockParkour",
       "ScreenTextureConsole", "SetExCamera", "SetScreenToBlack", "cameraOffset", "cameraSpeed", "exCameras",
       "followType", "lookatPositonOffset", "mainActor", "speedEffect", "transparentBuilding", "viewCamerAnchor",
       "viewTarget"});
  // These names are written out in full because they belong to several owners at different depths.
  // SceneCamera.FollowType.Moving has three parts, while MonsterEx.currentActive has two.
  for (auto n : std::vector<std::string>{
           "SceneCamera.FollowType.Moving", "SceneCamera.ScreenTextureConsole.ScreenBlackState",
           "SceneCamera.ScreenTextureConsole.curRadio", "SceneCamera.ScreenTextureConsole.runUpdate",
           "SceneCameraRollARound.m_Forward", "SceneCameraRollARound.m_RollSpeed", "HeroBattleController.carrer",
           "MonsterEx.currentActive"})
    names.push_back(n);
  // Static entry points such as Create and configs stand beside instance members such as nomove.
  // The dotted form is the same for both, so the list does not tell them apart.
  for (auto n : Qualified("FollowCamera", {"CalcPosition", "CircleLerp", "Create", "GetLuaConfigParam",
                                           "ScriptUpdate", "Anchor", "DeadCameraAnchor", "_sglobalconfig",
                                           "backdistance", "backheight", "cameraSpeed", "configs", "gameObject",
                                           "nomove", "posOffset", "seeOffset"}))
    names.push_back(n);
  // When a member that scripts use is added to or removed from this type, its name belongs in this
  // list too; the test sees only the names written here.
  for (auto n : Qualified(
           "ActorPerformance",
           {"Accelerate", "Attack", "Center", "ChangeAnimationParam", "ClearPlayClipSoundState", "FlyTo",
            "FlyToImmediately", "GetMoveDistance", "GetSpeed", "Jump", "JumpTo", "Land", "LeaveRunOnWall", "Move",
            "MoveTo", "PlayClipSound", "RealMove", "ResetDirection", "RunTo", "RunToOnWall", "SetActor", "Shoot",
            "ShootAndFlyTo", "SpeedChange", "StopAndStruggle", "StopMove", "StruggleToFly", "LeftRandomDir",
            "RightRandomDir", "acceleration", "actorData", "airResistance", "animator", "direction",
            "isPauseCommonMove", "jetEffect", "jetEffectID", "jetEffectPath", "leftRopeAnchor", "maxSpeed",
            "oldPostion", "rightRopeAnchor", "runSpeed", "shootTarget", "speed", "transmitHandlerEvent"}))
    names.push_back(n);
  EXPECT_THAT(UnboundScriptNames(names), IsEmpty());
}

}  // namespace
}  // namespace yarv::testing
