#pragma once
// The runner league's models, each built from one game-server reply: the league info with the
// abilities and the prop levels they grant (through the parkour_ui table), the match reply's
// battle-server address, and the result of a race.
//
// A parkour_ui Param pair that does not read (fewer than two pieces, a piece that is no 32-bit
// decimal integer) is logged with its row and skipped; the other pairs are kept and the model is
// still built.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "net/messages/records.pb.h"
#include "session/Reward.h"

namespace gorun::protobuf {
class GSS2CGetParkourInfo;
class GSS2CParkourMatch;
class GSS2CFinishParkourMatch;
}  // namespace gorun::protobuf

namespace yarv::ClientCore {

class Parkour2D {
 public:
  static constexpr std::string_view kTypeName = "ClientCore.Parkour2D";

  class ParkourInfo {
   public:
    static constexpr std::string_view kTypeName = "ClientCore.Parkour2D.ParkourInfo";

    // An ability with its level (Skills) or a prop type with its level (RealSkills).
    class Skill {
     public:
      static constexpr std::string_view kTypeName = "ClientCore.Parkour2D.ParkourInfo.Skill";
      Skill(int32_t type, int32_t value) : mType(type), mValue(value) {}
      [[nodiscard]] int32_t Type() const { return mType; }
      [[nodiscard]] int32_t Value() const { return mValue; }
      void SetValue(int32_t value) { mValue = value; }

     private:
      int32_t mType;
      int32_t mValue;
    };

    // One reward band: of scores (race rewards) or of ranks (season rewards).
    class Rewards {
     public:
      static constexpr std::string_view kTypeName = "ClientCore.Parkour2D.ParkourInfo.Rewards";
      explicit Rewards(const gorun::protobuf::GSC2ParkourRewardsInfo& info);
      [[nodiscard]] int32_t StartScore() const { return mstartScore; }
      [[nodiscard]] int32_t EndScore() const { return mendScore; }
      [[nodiscard]] const std::vector<gorun::protobuf::RewardInfo>& Winrewards() const { return mwinrewards; }
      [[nodiscard]] const std::vector<gorun::protobuf::RewardInfo>& Failrewards() const { return mfailrewards; }

     private:
      int32_t mstartScore;
      int32_t mendScore;
      std::vector<gorun::protobuf::RewardInfo> mwinrewards;
      std::vector<gorun::protobuf::RewardInfo> mfailrewards;
    };

    explicit ParkourInfo(const gorun::protobuf::GSS2CGetParkourInfo& message);

    [[nodiscard]] int32_t Combo() const { return mCombo; }
    [[nodiscard]] int32_t ParkourScore() const { return mParkourScore; }
    [[nodiscard]] int32_t ParkourSeason() const { return mParkourSeason; }
    [[nodiscard]] int32_t ParkourRank() const { return mParkourRank; }
    [[nodiscard]] int32_t RewardNum() const { return mRewardNum; }
    [[nodiscard]] int32_t RewardMaxNum() const { return mRewardMaxNum; }
    [[nodiscard]] int32_t SeasonLeftTime() const { return mSeasonLeftTime; }
    [[nodiscard]] std::vector<Skill>& Skills() { return mSkills; }
    [[nodiscard]] const std::vector<Skill>& Skills() const { return mSkills; }
    // Stores the list and recomputes RealSkills.
    void SetSkills(std::vector<Skill> skills);
    [[nodiscard]] const std::vector<Skill>& RealSkills() const { return mRealSkills; }
    [[nodiscard]] const std::vector<Rewards>& SingleBattleRewards() const { return msingleBattleRewards; }
    [[nodiscard]] const std::vector<Rewards>& SeasonRewards() const { return mseasonRewards; }

    // RealSkills from Skills: per skill, the pairs of its parkour_ui row (Type, Value) in text
    // order; a skill without a row adds nothing.
    void CreateRealSkill();

   private:
    int32_t mCombo;
    int32_t mParkourScore;
    int32_t mParkourSeason;
    int32_t mParkourRank;
    int32_t mRewardNum;
    int32_t mRewardMaxNum;
    int32_t mSeasonLeftTime;
    std::vector<Skill> mSkills;
    std::vector<Skill> mRealSkills;
    std::vector<Rewards> msingleBattleRewards;
    std::vector<Rewards> mseasonRewards;
  };

  class ParkourMatchInfo {
   public:
    static constexpr std::string_view kTypeName = "ClientCore.Parkour2D.ParkourMatchInfo";
    explicit ParkourMatchInfo(const gorun::protobuf::GSS2CParkourMatch& message);
    ParkourMatchInfo(std::string ipAddress, int32_t port) : mIpAddress(std::move(ipAddress)), mPort(port) {}
    [[nodiscard]] const std::string& IpAddress() const { return mIpAddress; }
    [[nodiscard]] int32_t Port() const { return mPort; }

   private:
    std::string mIpAddress;
    int32_t mPort;
  };

  class MyFinishParkour2DInfo {
   public:
    static constexpr std::string_view kTypeName = "ClientCore.Parkour2D.MyFinishParkour2DInfo";
    explicit MyFinishParkour2DInfo(const gorun::protobuf::GSS2CFinishParkourMatch& message);
    [[nodiscard]] int32_t BattleResult() const { return mBattleResult; }
    [[nodiscard]] int32_t Combo() const { return mCombo; }
    [[nodiscard]] int32_t CurScore() const { return mCurScore; }
    // The same list on every call.
    [[nodiscard]] const std::vector<Reward>& Rewards() const { return mRewards; }

   private:
    int32_t mBattleResult;
    int32_t mCombo;
    int32_t mCurScore;
    std::vector<Reward> mRewards;
  };

  // The (type, level) pairs of a parkour_ui Param cell: full-width commas read as ",", blanks
  // around the text and the pieces ignored, empty pieces dropped, pieces after the second
  // ignored. A pair that does not read is logged naming `row` and skipped.
  [[nodiscard]] static std::vector<ParkourInfo::Skill> ParsePairs(const std::string& param, std::string_view row);
};

}  // namespace yarv::ClientCore
