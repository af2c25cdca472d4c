// Script exposure of the race road builder with its pieces and the race's trigger objects, for
// the race's scripts.
#include <cstdint>
#include <memory>
#include <vector>

#include "frame/LuaEnumeration.h"
#include "frame/LuaValue.h"
#include "runner/AIParkourMapBuild.h"
#include "runner/AiParkourTriggerRelease.h"
#include "runner/ParkerObject.h"
#include "runner/TriggerObject.h"

namespace yarv {
namespace {

using RoadBuilder = AIParkourMapBuild;
using RoadPiece = AIParkourMapBuild::SearchTerrain;
using RoadAsset = AIParkourMapBuild::RoadAssetType;
using TriggerInit = TriggerObject::InitData;
using TriggerCache = TriggerObject::CacheData;

// Asks for the current builder at each call, so a script gets the one in place at that moment and
// not one fixed when the classes were registered.
RoadBuilder* RoadCurrent() { return RoadBuilder::Current(); }
// The road templates by pointer: a script reads and sets the scene's own entries, which live as
// long as the builder (the lists keep their size once loaded).
std::vector<engine::lua::Inside<RoadAsset>> RoadPointers(RoadBuilder& b, std::vector<RoadAsset>& roads) {
  // The list itself is new at each read, though its entries point at the builder's own templates.
  // Adding to or removing from the returned list therefore leaves the builder's list alone, while
  // setting a field of an entry changes the template.
  std::vector<engine::lua::Inside<RoadAsset>> out;
  // The loop variable must be a reference: with a plain copy, each pointer would aim at a
  // temporary that ends with its pass. InsideOf also receives the builder that contains the entry.
  // Growing the road list later could move its entries and leave pointers handed out earlier
  // without a target.
  for (auto& r : roads) out.push_back(engine::lua::InsideOf(b, &r));
  return out;
}
// Takes the builder as non-const because the script may write through the result; the same holds
// for the special roads below.
std::vector<engine::lua::Inside<RoadAsset>> RoadRandomRoads(RoadBuilder& b) { return RoadPointers(b, b.mRandomRoads); }
std::vector<engine::lua::Inside<RoadAsset>> RoadSpecialRoads(RoadBuilder& b) { return RoadPointers(b, b.mSpecialRoads); }
// Hands out the trigger's own data, not a copy, so writing mRadius through it changes this trigger
// at once. The property has no setter: fields can be changed one by one, but the block cannot be
// swapped as a whole.
engine::lua::Inside<TriggerInit> TriggerInitOf(TriggerObject& t) { return engine::lua::InsideOf(t, &t.mInitData); }
engine::lua::Inside<TriggerCache> TriggerCacheOf(TriggerObject& t) { return engine::lua::InsideOf(t, &t.mCacheData); }
// Gives the Pos property a plain setter function that takes the vector by value; the piece's own
// SetPos does the work.
void RoadSetPos(RoadPiece& p, engine::Vec3 v) { p.SetPos(v); }
// Assigning RebornPos comes through here and so runs SetRebornPos, whereas mRebornPos is also
// bound as a field, and a write to that skips the method.
void RoadSetRebornPos(RoadPiece& p, engine::Vec3 v) { p.SetRebornPos(v); }

// The aliases above stand for nested types, and their script names carry the outer class with a
// dot, as in "TriggerObject.InitData". Scripts depend on these strings, not on the aliases.
const engine::lua::Registration kRaceRoadExposed([] {
  // The two road lists are properties, not fields, because their entries must reach the script as
  // pointers into the builder. They have no setter, so a script edits entries but cannot replace a
  // list.
  lua::Class<RoadBuilder>("AIParkourMapBuild")
      .Static<&RoadCurrent>("Current")
      .Field<&RoadBuilder::MaxAssetId>("MaxAssetId")
      .Field<&RoadBuilder::mTerrains>("mTerrains")
      .Property<&RoadRandomRoads>("mRandomRoads")
      .Property<&RoadSpecialRoads>("mSpecialRoads")
      .Field<&RoadBuilder::mRubbish>("mRubbish")
      .Field<&RoadBuilder::mAITrigger>("mAITrigger")
      .Field<&RoadBuilder::SearchTerrainList>("SearchTerrainList")
      .Field<&RoadBuilder::SearchRoadList>("SearchRoadList")
      .Field<&RoadBuilder::ParkerObjectList>("ParkerObjectList")
      .Field<&RoadBuilder::TriggerList>("TriggerList")
      .Field<&RoadBuilder::Posx>("Posx")
      .Field<&RoadBuilder::rubbishRoot>("rubbishRoot")
      .Field<&RoadBuilder::mTotalTerrains>("mTotalTerrains")
      .Field<&RoadBuilder::initialTerrainNum>("initialTerrainNum")
      .Field<&RoadBuilder::firstObjectDis>("firstObjectDis")
      .Field<&RoadBuilder::lastObjectDis>("lastObjectDis")
      .Field<&RoadBuilder::mTotalBackgroundNum>("mTotalBackgroundNum")
      .Field<&RoadBuilder::mBackgroundMaxNum>("mBackgroundMaxNum")
      .Field<&RoadBuilder::timeDestroy>("timeDestroy")
      .Field<&RoadBuilder::time>("time")
      .Field<&RoadBuilder::isRegEvent>("isRegEvent")
      .Field<&RoadBuilder::mRoadsData>("mRoadsData")
      .Property<&RoadBuilder::Roads>("Roads")
      .Method<&RoadBuilder::GetRank>("GetRank")
      .Method<&RoadBuilder::Build>("Build")
      .Method<&RoadBuilder::SetShadow>("SetShadow")
      .Method<&RoadBuilder::BuildInitialMap>("BuildInitialMap")
      .Method<&RoadBuilder::BuildRoad>("BuildRoad")
      .Method<&RoadBuilder::BuildBackgroundTerrain>("BuildBackgroundTerrain")
      .Method<&RoadBuilder::BuildTrigger>("BuildTrigger")
      .Method<&RoadBuilder::registerEvent>("registerEvent")
      .Method<&RoadBuilder::UnInitService>("UnInitService");
  // Scripts meet this type through mRandomRoads and mSpecialRoads, so a changed assetKey or tile
  // lands in the builder's template and counts for whatever reads that entry afterwards.
  lua::Class<RoadAsset>("AIParkourMapBuild.RoadAssetType").Field<&RoadAsset::assetKey>("assetKey").Field<&RoadAsset::tile>("tile");
  // Pos and RebornPos pair a getter of the piece with the setter adapters above; the edge and
  // distance functions are bound as methods and have to be called.
  lua::Class<RoadPiece>("AIParkourMapBuild.SearchTerrain")
      .Field<&RoadPiece::go>("go")
      .Field<&RoadPiece::mTansRoot>("mTansRoot")
      .Field<&RoadPiece::mEdgeNear>("mEdgeNear")
      .Field<&RoadPiece::mEdgeFar>("mEdgeFar")
      .Field<&RoadPiece::curTerrain>("curTerrain")
      .Field<&RoadPiece::mRebornPos>("mRebornPos")
      .Property<&RoadPiece::Pos, &RoadSetPos>("Pos")
      .Property<&RoadPiece::RebornPos, &RoadSetRebornPos>("RebornPos")
      .Method<&RoadPiece::Init>("Init")
      .Method<&RoadPiece::EdgeNearPos>("EdgeNearPos")
      .Method<&RoadPiece::EdgeFarPos>("EdgeFarPos")
      .Method<&RoadPiece::NearDis>("NearDis")
      .Method<&RoadPiece::FarDis>("FarDis")
      .Method<&RoadPiece::SetFrontOf>("SetFrontOf")
      .Method<&RoadPiece::PosIsBetween>("PosIsBetween")
      .Method<&RoadPiece::PosIsFront>("PosIsFront");
  // The runners of the builder's list travel as objects of their class.
  lua::Class<ParkerObject>("ParkerObject");
  // Registered by name with no members, like ParkerObject above: a script can hold such an object
  // and pass it on, but finds no field or method on it through this registration.
  lua::Class<AiParkourTriggerRelease>("AiParkourTriggerRelease");

  // mInitData and mCacheData go through the pointer adapters, so a chain such as trigger,
  // mInitData, mPosX reaches the trigger's own value. The movement and rotation values are bound
  // directly as fields, next to the methods that set them.
  lua::Class<TriggerObject>("TriggerObject")
      .Static<&TriggerObject::Create>("Create")
      .Static<&TriggerObject::CreateTriggerRelease>("CreateTriggerRelease")
      .Property<&TriggerInitOf>("mInitData")
      .Property<&TriggerCacheOf>("mCacheData")
      .Field<&TriggerObject::mTrigger>("mTrigger")
      .Field<&TriggerObject::mTriggerId>("mTriggerId")
      .Field<&TriggerObject::mMoveDir>("mMoveDir")
      .Field<&TriggerObject::mMoveSpeed>("mMoveSpeed")
      .Field<&TriggerObject::mRotationSpeed>("mRotationSpeed")
      .Field<&TriggerObject::mRotationDir>("mRotationDir")
      .Method<&TriggerObject::Init>("Init")
      .Method<&TriggerObject::OnContactEnter>("OnContactEnter")
      .Method<&TriggerObject::OnContactExit>("OnContactExit")
      .Method<&TriggerObject::UnInit>("UnInit")
      .Method<&TriggerObject::ShowGetPropEffect>("ShowGetPropEffect")
      .Method<&TriggerObject::ChangeActor>("ChangeActor")
      .Method<&TriggerObject::SetActive>("SetActive")
      .Method<&TriggerObject::SetTriggerMove>("SetTriggerMove")
      .Method<&TriggerObject::SetTriggerRotation>("SetTriggerRotation");
  // Objects of this type that come from mInitData lie inside their trigger, so what a script
  // writes here is what that trigger reads next.
  lua::Class<TriggerInit>("TriggerObject.InitData")
      .Field<&TriggerInit::mEffect>("mEffect")
      .Field<&TriggerInit::mEffectRotation>("mEffectRotation")
      .Field<&TriggerInit::mPosX>("mPosX")
      .Field<&TriggerInit::mPosY>("mPosY")
      .Field<&TriggerInit::mPosZ>("mPosZ")
      .Field<&TriggerInit::mRadius>("mRadius")
      .Field<&TriggerInit::mTriggerType>("mTriggerType")
      .Field<&TriggerInit::mPassTriggerType>("mPassTriggerType")
      .Field<&TriggerInit::mLastTime>("mLastTime")
      .Field<&TriggerInit::mProbability>("mProbability")
      .Field<&TriggerInit::whoSet>("whoSet")
      .Field<&TriggerInit::mSize>("mSize");
  lua::Class<TriggerCache>("TriggerObject.CacheData")
      .Field<&TriggerCache::triggerRelease>("triggerRelease")
      .Field<&TriggerCache::mEffectId>("mEffectId")
      .Field<&TriggerCache::mCurCollider>("mCurCollider")
      .Field<&TriggerCache::boxCollider>("boxCollider")
      .Field<&TriggerCache::collidedParkerObject>("collidedParkerObject");
  using T = TriggerObject::TriggerType;
  // Pairs each script name with its enumerator by hand, so a new trigger type stays unknown to
  // scripts by name until it gets an entry here.
  lua::Enumeration<T>("TriggerObject.TriggerType",
                      {{"None", T::None}, {"Stone", T::Stone}, {"ManyStones", T::ManyStones}, {"Cannon", T::Cannon},
                       {"DropPoint", T::DropPoint}, {"OutSide", T::OutSide}, {"End", T::End}, {"AddSpeed", T::AddSpeed},
                       {"Mine", T::Mine}, {"ProtectionCover", T::ProtectionCover}, {"Flashbomb", T::Flashbomb},
                       {"ChainGun", T::ChainGun}, {"RandomProp", T::RandomProp}, {"MineBoom", T::MineBoom}});
  using P = TriggerObject::PassTriggerType;
  // A table of its own, because both enumerations have a None: scripts tell them apart by the
  // prefix, TriggerObject.TriggerType or TriggerObject.PassTriggerType.
  lua::Enumeration<P>("TriggerObject.PassTriggerType",
                      {{"None", P::None}, {"StraightPass", P::StraightPass}, {"TurnLeft", P::TurnLeft}, {"TurnRight", P::TurnRight},
                       {"TurnLeftLeft", P::TurnLeftLeft}, {"TurnRightRight", P::TurnRightRight}, {"Jump", P::Jump}});
});

}  // namespace
}  // namespace yarv
