/*
 * Turns friend messages from the server into objects that the rest of the client shares. A Friend
 * is built from one whole reply and allocates a FriendInfo per listed player; each record copies
 * its fields out of the protobuf message, so it does not depend on the message afterwards. The
 * accessors then hand out those copies, strings and the record vector by reference and numbers by
 * value. Each accessor first passes through a hotfix line carrying its own name; the constructors
 * have no such line.
 */
#include "social/friends/Friend.h"

#include "core/HotFix.h"
#include "core/TypeRegistry.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_a.pb.h"

namespace yarv::social {

YARV_REGISTER_TYPE(Friend);
YARV_REGISTER_TYPE(Friend::FriendInfo);
YARV_REGISTER_TYPE(Friend::FriendInfoList);

// offlinetime is used twice: for the online flag and as the raw number. A value of 0 gives
// IsOnline() true, while 1 or 3600 gives false. RelationType has a fixed int32_t base, so a
// relation outside 0 to 2, such as 7, survives the cast and equals none of the three named values.
Friend::FriendInfo::FriendInfo(const gorun::protobuf::FriendInfo& info)
    : mUUID(info.uuid()),
      mName(info.name()),
      mSignature(info.signature()),
      mArea(info.area()),
      mLevel(info.level()),
      mViplevel(info.viplevel()),
      mAvatar(info.avatar()),
      mRelation(static_cast<RelationType>(info.relation())),
      mNumofflower(info.numofflower()),
      mSendflower(info.sendflower()),
      mIsOnline(info.offlinetime() < 1),
      mPower(info.battle_point()),
      mGuildName(info.guild_name()),
      mOfflinetime(info.offlinetime()) {}

// The reference points into the record: it ends with the record, and a later Setuuid changes what
// it shows.
const std::string& Friend::FriendInfo::uuid() const {
  YARV_HOTFIX_AS(const std::string&, "Friend.FriendInfo.uuid", this);
  return mUUID;
}

void Friend::FriendInfo::Setuuid(const std::string& value) {
  YARV_HOTFIX_VOID("Friend.FriendInfo.Setuuid", this, value);
  mUUID = value;
}

const std::string& Friend::FriendInfo::Name() const {
  YARV_HOTFIX_AS(const std::string&, "Friend.FriendInfo.Name", this);
  return mName;
}

const std::string& Friend::FriendInfo::Signature() const {
  YARV_HOTFIX_AS(const std::string&, "Friend.FriendInfo.Signature", this);
  return mSignature;
}

const std::string& Friend::FriendInfo::Area() const {
  YARV_HOTFIX_AS(const std::string&, "Friend.FriendInfo.Area", this);
  return mArea;
}

int32_t Friend::FriendInfo::Level() const {
  YARV_HOTFIX("Friend.FriendInfo.Level", this);
  return mLevel;
}

int32_t Friend::FriendInfo::VipLevel() const {
  YARV_HOTFIX("Friend.FriendInfo.VipLevel", this);
  return mViplevel;
}

int32_t Friend::FriendInfo::Avatar() const {
  YARV_HOTFIX("Friend.FriendInfo.Avatar", this);
  return mAvatar;
}

Friend::RelationType Friend::FriendInfo::Relation() const {
  YARV_HOTFIX("Friend.FriendInfo.Relation", this);
  return mRelation;
}

// Changes this record only, and every holder of the same shared pointer sees the new relation at
// once. Nothing is sent or raised from here.
void Friend::FriendInfo::SetRelation(Friend::RelationType value) {
  YARV_HOTFIX_VOID("Friend.FriendInfo.SetRelation", this, value);
  mRelation = value;
}

int32_t Friend::FriendInfo::NumofFlower() const {
  YARV_HOTFIX("Friend.FriendInfo.NumofFlower", this);
  return mNumofflower;
}

// Replaces the count rather than adding to it: 5 followed by SetNumofFlower(3) leaves 3.
void Friend::FriendInfo::SetNumofFlower(int32_t value) {
  YARV_HOTFIX_VOID("Friend.FriendInfo.SetNumofFlower", this, value);
  mNumofflower = value;
}

int32_t Friend::FriendInfo::Sendflower() const {
  YARV_HOTFIX("Friend.FriendInfo.Sendflower", this);
  return mSendflower;
}

void Friend::FriendInfo::SetSendflower(int32_t value) {
  YARV_HOTFIX_VOID("Friend.FriendInfo.SetSendflower", this, value);
  mSendflower = value;
}

// Fixed when the record is built; no setter exists, so a change of state shows only in a newly
// built record.
bool Friend::FriendInfo::IsOnline() const {
  YARV_HOTFIX("Friend.FriendInfo.IsOnline", this);
  return mIsOnline;
}

// The number comes from the message's battle_point field by way of mPower.
int32_t Friend::FriendInfo::FC() const {
  YARV_HOTFIX("Friend.FriendInfo.FC", this);
  return mPower;
}

const std::string& Friend::FriendInfo::GuildName() const {
  YARV_HOTFIX_AS(const std::string&, "Friend.FriendInfo.GuildName", this);
  return mGuildName;
}

int32_t Friend::FriendInfo::OfflineTime() const {
  YARV_HOTFIX("Friend.FriendInfo.OfflineTime", this);
  return mOfflinetime;
}

// Both counts are taken from the reply and not worked out from the list, so neither has to equal
// FriendInfos().size().
Friend::Friend(const gorun::protobuf::GSS2CGetAllFriendInfo& reply)
    : mApplicationNum(reply.application_num()), mSendFlowerNum(reply.send_flower_num()) {
  mFriendInfos.reserve(static_cast<size_t>(reply.lists_size()));
  for (const auto& info : reply.lists()) mFriendInfos.push_back(std::make_shared<FriendInfo>(info));
}

int32_t Friend::ApplicationNum() const {
  YARV_HOTFIX("Friend.ApplicationNum", this);
  return mApplicationNum;
}

int32_t Friend::SendFlowerNum() const {
  YARV_HOTFIX("Friend.SendFlowerNum", this);
  return mSendFlowerNum;
}

// The vector belongs to this Friend, but its elements are shared: a copied pointer keeps its
// record alive after the Friend is gone.
const std::vector<std::shared_ptr<Friend::FriendInfo>>& Friend::FriendInfos() const {
  YARV_HOTFIX_AS(const std::vector<std::shared_ptr<Friend::FriendInfo>>&, "Friend.FriendInfos", this);
  return mFriendInfos;
}

}  // namespace yarv::social
