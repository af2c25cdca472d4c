#pragma once
// The friend model: `Friend` is the full friend reply (the server's two counts and one record per
// player), `Friend::FriendInfo` one other player as the friend features see him, shared by the
// reply's subscribers and the friend cache, which changes his relation and flower counts in
// place. `Friend::FriendInfoList` is the list object a list reply hands to every subscriber.
//
// It lives in namespace yarv::social: session/Friend.h keeps the short record (id and online
// flag) that the team room reads through its slot under the name yarv::Friend.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"

namespace gorun::protobuf {
class FriendInfo;
class GSS2CGetAllFriendInfo;
}  // namespace gorun::protobuf

namespace yarv::social {

class Friend : public Object {
 public:
  static constexpr std::string_view kTypeName = "Friend";

  enum class RelationType : int32_t { RT_Stranger = 0, RT_Good = 1, RT_Black = 2 };

  class FriendInfo : public Object {
   public:
    static constexpr std::string_view kTypeName = "Friend.FriendInfo";

    // Online when `offlinetime` is below 1; the relation is taken unchanged.
    explicit FriendInfo(const gorun::protobuf::FriendInfo& info);

    [[nodiscard]] const std::string& uuid() const;
    void Setuuid(const std::string& value);
    [[nodiscard]] const std::string& Name() const;
    [[nodiscard]] const std::string& Signature() const;
    [[nodiscard]] const std::string& Area() const;
    [[nodiscard]] int32_t Level() const;
    [[nodiscard]] int32_t VipLevel() const;
    [[nodiscard]] int32_t Avatar() const;
    [[nodiscard]] RelationType Relation() const;
    void SetRelation(RelationType value);
    [[nodiscard]] int32_t NumofFlower() const;
    void SetNumofFlower(int32_t value);
    [[nodiscard]] int32_t Sendflower() const;
    void SetSendflower(int32_t value);
    [[nodiscard]] bool IsOnline() const;
    [[nodiscard]] int32_t FC() const;
    [[nodiscard]] const std::string& GuildName() const;
    [[nodiscard]] int32_t OfflineTime() const;

   private:
    std::string mUUID;
    std::string mName;
    std::string mSignature;
    std::string mArea;
    int32_t mLevel = 0;
    int32_t mViplevel = 0;
    int32_t mAvatar = 0;
    RelationType mRelation = RelationType::RT_Stranger;
    int32_t mNumofflower = 0;
    int32_t mSendflower = 0;
    bool mIsOnline = false;
    int32_t mPower = 0;
    std::string mGuildName;
    int32_t mOfflinetime = 0;
  };

  struct FriendInfoList final : Object {
    static constexpr std::string_view kTypeName = "Friend.FriendInfoList";
    std::vector<std::shared_ptr<FriendInfo>> Items;
  };

  // One record per element of `lists`, in order; the reply's own signature is not kept.
  explicit Friend(const gorun::protobuf::GSS2CGetAllFriendInfo& reply);

  [[nodiscard]] int32_t ApplicationNum() const;
  [[nodiscard]] int32_t SendFlowerNum() const;
  [[nodiscard]] const std::vector<std::shared_ptr<FriendInfo>>& FriendInfos() const;

 private:
  int32_t mApplicationNum = 0;
  int32_t mSendFlowerNum = 0;
  std::vector<std::shared_ptr<FriendInfo>> mFriendInfos;
};

using FriendInfoPtr = std::shared_ptr<Friend::FriendInfo>;
using FriendInfoListPtr = std::shared_ptr<Friend::FriendInfoList>;

}  // namespace yarv::social
