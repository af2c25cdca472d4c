#pragma once
// Hero development of the older binary bodies: refining (CardRefinery::Info, from its protobuf
// message or from a body), bonds (CardRelation), waking (CardWaken::Info), the spirit and
// equipment relation replies, deconstruction, and five replies that read and raise nothing.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/lua/LuaConvert.h"
#include "heroes/Card.h"
#include "heroes/EquipSystem.h"
#include "heroes/Item.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/LegacyLayout.h"
#include "legacy/LegacyLayoutKinds.h"
#include "legacy/MaterialInfo.h"
#include "net/SysError.h"
#include "net/messages/replies_a.pb.h"
#include "session/Reward.h"

namespace yarv {

class CardRefinery {
 public:
  static constexpr std::string_view kTypeName = "CardRefinery";
  // What refining a hero costs and gives.
  struct Info {
    Info() = default;
    // can_advance, gold, is_max (true when not 0) and one reward per material; ChangeInfo
    // stays null and the preview empty.
    explicit Info(const gorun::protobuf::GSS2CGetCardAdvanceInfo& message);

    bool CanRefining = false;
    int32_t Gold = 0;
    bool IsMax = false;
    std::vector<Reward> Materials;  // empty in the body form
    std::shared_ptr<Card::AttrChangeInfo> ChangeInfo;
    std::map<float, float> RefiningPreviewInfo;  // a later pair of a key replacing the earlier
    // The columns of a table form (Materials, whose rewards have none, is a property of the
    // object).
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(Info, CanRefining), ENGINE_LUA_FIELD(Info, Gold),
                            ENGINE_LUA_FIELD(Info, IsMax), ENGINE_LUA_FIELD(Info, ChangeInfo),
                            ENGINE_LUA_FIELD(Info, RefiningPreviewInfo));
  };
};

// One bond of a hero.
struct CardRelation {
  static constexpr std::string_view kTypeName = "CardRelation";
  int32_t Quality = 0;
  MagicAttribute AttrType{};
  int32_t AttrValue = 0;
  int32_t AttrMaxValue = 0;
  std::string Name;
  std::map<int32_t, bool> Cards;  // hero id to its flag, a later id replacing
  static constexpr auto kLuaFields = engine::lua::Fields(
      ENGINE_LUA_FIELD(CardRelation, Quality),
      ENGINE_LUA_FIELD(CardRelation, AttrType),
      ENGINE_LUA_FIELD(CardRelation, AttrValue),
      ENGINE_LUA_FIELD(CardRelation, AttrMaxValue),
      ENGINE_LUA_FIELD(CardRelation, Name),
      ENGINE_LUA_FIELD(CardRelation, Cards));
};

class CardWaken {
 public:
  static constexpr std::string_view kTypeName = "CardWaken";
  // A skill that waking unlocks (6 bytes).
  struct SkillInfo {
    int32_t Star = 0;
    bool Enabled = false;
    int32_t SkillID = 0;
    static constexpr auto kLuaFields = engine::lua::Fields(
        ENGINE_LUA_FIELD(SkillInfo, Star),
        ENGINE_LUA_FIELD(SkillInfo, Enabled),
        ENGINE_LUA_FIELD(SkillInfo, SkillID));
  };
  // What waking a hero costs and gives (read by its layout; no handler reads one).
  struct Info {
    bool CanWaken = false;
    int32_t Gold = 0;
    bool IsMax = false;
    Card::AttrChangeInfo ChangeInfo;
    std::vector<MaterialInfo> Materials;
    std::vector<SkillInfo> Skills;
    // The columns of a table form (ChangeInfo and Materials, records of other folders, are
    // properties of the object).
    static constexpr auto kLuaFields =
        engine::lua::Fields(ENGINE_LUA_FIELD(Info, CanWaken), ENGINE_LUA_FIELD(Info, Gold),
                            ENGINE_LUA_FIELD(Info, IsMax), ENGINE_LUA_FIELD(Info, Skills));
  };
};

namespace layout {

template <>
struct Of<CardRefinery::Info> {
  using R = CardRefinery::Info;
  static constexpr std::string_view kName = "CardRefinery.Info";
  using Fields = Seq<Flag<&R::CanRefining>, Int32<&R::Gold>, Flag<&R::IsMax>, Skip<1>, Byte<S0>,
                     FloatPairs<&R::RefiningPreviewInfo, S0>, Rec<&R::ChangeInfo>>;
};

template <>
struct Of<CardRelation> {
  using R = CardRelation;
  static constexpr std::string_view kName = "CardRelation";
  using Fields = Seq<Int32<&R::Quality>, Int32<&R::AttrType>, Int32<&R::AttrValue>, Int32<&R::AttrMaxValue>,
                     Byte<S0>, Int32<S1>, Str<&R::Name, S1>, FlagPairs<&R::Cards, S0>>;
};

template <>
struct Of<CardWaken::SkillInfo> {
  using R = CardWaken::SkillInfo;
  static constexpr std::string_view kName = "CardWaken.SkillInfo";
  using Fields = Seq<Byte<&R::Star>, Flag<&R::Enabled>, Int32<&R::SkillID>>;
};

template <>
struct Of<CardWaken::Info> {
  using R = CardWaken::Info;
  static constexpr std::string_view kName = "CardWaken.Info";
  using Fields = Seq<Flag<&R::CanWaken>, Int32<&R::Gold>, Flag<&R::IsMax>, Byte<S0>, Int32<S1>,
                     Rec<&R::ChangeInfo>, List<&R::Materials, S0>, List<&R::Skills, S1>>;
};

}  // namespace layout

// The hero development handlers, named after their callback types (every result a SysError).
namespace LegacyClient {

using namespace layout;

// The info built from the GSS2CGetCardAdvanceInfo from offset 2 to the end; a message that
// does not parse is the read failure.
struct PGetCardRefiningInfo : LegacyHandler<"onGetCardRefiningInfo", std::shared_ptr<CardRefinery::Info>> {
  using Fields = Seq<Message<A0, gorun::protobuf::GSS2CGetCardAdvanceInfo>>;
};
// result, preQualifications, curQualifications, info (null unless the result is 0).
struct PCardRefining
    : LegacyHandler<"onCardRefining", SysError, float, float, std::shared_ptr<Card::AttrChangeInfo>> {
  using Fields = Seq<Byte<A0>, Float<A1>, Float<A2>, When<Eq<A0, 0>, Rec<A3>>>;
};
// cardIndex, relation.
struct PGetCardRelation : LegacyHandler<"onGetCardRelation", int32_t, std::vector<CardRelation>> {
  using Fields = Seq<Int32<A0>, List32<A1>>;
};
struct PNotifyRelationChanged : LegacyHandler<"onNotifyRelationChanged", std::vector<std::string>> {
  using Fields = Seq<Byte<S0>, Texts32<A0, S0>>;
};
// equipMasters, halidomMasters, attrs: the three counts first, then the map, then the names.
struct PNotifyCardAttrChanged : LegacyHandler<"onNotifyCardAttrChanged", std::vector<std::string>,
                                              std::vector<std::string>, AttributeMap> {
  using Fields = Seq<Byte<S0>, Byte<S1>, Byte<S2>, Attrs<A2, S2>, Texts32<A0, S0>, Texts32<A1, S1>>;
};
struct PGetCardSpiritInfo : LegacyHandler<"onGetCardSpiritInfo", std::shared_ptr<Card::SpiritInfo>> {
  using Fields = Seq<Rec<A0>>;
};
// result, cardID.
struct PCardSpiritUpgrade : LegacyHandler<"onCardSpiritUpgrade", SysError, int32_t> {
  using Fields = Seq<Byte<A0>, Int32<A1>>;
};
struct PCardSpiritAttrLevelUpgrade : LegacyHandler<"onCardSpiritAttrLevelUpgrade", SysError, int32_t> {
  using Fields = Seq<Byte<A0>, Int32<A1>>;
};
struct PResetCardSpiritAttrLevel : LegacyHandler<"onResetCardSpiritAttrLevel", SysError, int32_t> {
  using Fields = Seq<Byte<A0>, Int32<A1>>;
};
// totalLevel, info.
struct PGetCardSpiritGraphInfo
    : LegacyHandler<"onGetCardSpiritGraphInfo", int32_t, std::vector<Card::SpiritGraphAttrInfo>> {
  using Fields = Seq<Int32<A0>, List32<A1>>;
};
// cardIndex, relations.
struct PGetEquipRelations
    : LegacyHandler<"onGetEquipRelations", int32_t, std::vector<EquipSystem::RelationInfo>> {
  using Fields = Seq<Int32<A0>, List8<A1>>;
};
// itemIndex, result, rewards (always empty; the int32 behind the result is dropped).
struct PEquipDeconstruct : LegacyHandler<"onEquipDeconstruct", int32_t, SysError, std::vector<Reward>> {
  using Fields = Seq<Int32<A0>, Byte<A1>, Skip<4>>;
};
// The five replies below read nothing; their events are never raised.
// itemIndex, result, rewards.
struct PEquipReset : LegacyHandler<"onEquipReset", int32_t, SysError, std::vector<Reward>> {
  using Fields = Empty;
};
// itemIndex, rewards.
struct PGetEquipResetInfo : LegacyHandler<"onGetEquipResetInfo", int32_t, std::vector<Reward>> {
  using Fields = Empty;
};
struct PGetEquipDeconstructInfo : LegacyHandler<"onGetEquipDeconstructInfo", std::vector<Reward>> {
  using Fields = Empty;
};
// cardID, price, rewards.
struct PGetCardRecycleInfo : LegacyHandler<"onGetCardRecycleInfo", int32_t, int32_t, std::vector<Reward>> {
  using Fields = Empty;
};
// cardID, result, rewards.
struct PCardRecycle : LegacyHandler<"onCardRecycle", int32_t, SysError, std::vector<Reward>> {
  using Fields = Empty;
};

// The rows of the 17 handlers.
std::span<const LegacyHandlerRow> CardRefineryHandlers();

}  // namespace LegacyClient
}  // namespace yarv
