#pragma once
// Halidoms of the older binary bodies: enchanting, refining, transforming and the heroes'
// masteries (records, layouts, nine reply handlers), and the four enchant experience tables
// that only scripts make, load and ask.

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "heroes/Item.h"
#include "heroes/TabFile.h"
#include "legacy/LegacyHandlers.h"
#include "legacy/LegacyLayout.h"
#include "legacy/MaterialInfo.h"
#include "net/SysError.h"
#include "session/Reward.h"

namespace yarv {

// Holder of the halidom records and tables; no state of its own.
class HalidomSystem {
 public:
  static constexpr std::string_view kTypeName = "HalidomSystem";

  enum class MasterType : int32_t { MT_Enchant = 0, MT_Refining = 1, MT_Count = 2 };

  // The records travel to scripts as objects (legacy/HalidomSystemExpose.cpp), lists of them
  // as lists of objects, so that their attribute maps are read as properties.

  // A halidom's enchanting state.
  struct EnchantInfo {
    int32_t ItemIndex = 0;
    bool Max = false;
    int32_t CurExperience = 0;
    int32_t MaxExperience = 0;
    AttributeMap CurAttributes;
    AttributeMap NextAttributes;
  };
  // A refining level with extras.
  struct RefiningExtraInfo {
    int32_t Level = 0;
    int32_t SkillID = 0;
    AttributeMap Attributes;
  };
  // A halidom's refining state and the cost of the next step.
  struct RefiningInfo {
    int32_t ItemIndex = 0;
    bool Max = false;
    int32_t Gold = 0;
    int32_t Gems = 0;
    int32_t SelfCost = 0;
    std::vector<MaterialInfo> Materials;
    AttributeMap CurAttributes;
    AttributeMap NextAttributes;
    std::vector<RefiningExtraInfo> ExtraInfo;
  };
  // What a transformation would give.
  struct TransformInfo {
    bool Valid = false;
    int32_t ItemIndex = 0;
    Item::Type SrcItemType = Item::Type::IMT_Unknown;
    int32_t SrcItemID = 0;
    Item::Type DstItemType = Item::Type::IMT_Unknown;
    int32_t DstItemID = 0;
    int32_t Gems = 0;
    AttributeMap SrcAttributes;
    AttributeMap DstAttributes;
  };
  // One mastery of a hero: each name is followed by its map, the two lengths and the two
  // entry counts stand before both.
  struct MasterInfo {
    MasterType Type = MasterType::MT_Enchant;
    int32_t Value = 0;
    int32_t HalidomNum = 0;
    bool Max = false;
    std::string OldName;
    AttributeMap OldAttributes;
    std::string NewName;
    AttributeMap NewAttributes;
  };

  // The enchant tables. Create() makes a table and makes it the instance (replacing an earlier
  // one); Instance() is null until then. The text form skips its first line (a header) and
  // blank lines; the row form is TabFile's packed rows, read until the data ends or a row
  // cannot be read. A cell that is missing or not a number takes its column's default.

  // Quality (column 0, default -1) to base worth (column 1, default 0); a row is kept when
  // both are above 0, a later quality replacing.
  class EnchantBaseExp : public Object {
   public:
    static constexpr std::string_view kTypeName = "HalidomSystem.EnchantBaseExp";
    static std::shared_ptr<EnchantBaseExp> Create();
    static std::shared_ptr<EnchantBaseExp> Instance();
    void loadConfig(const std::string& txt);
    void loadConfig(std::span<const uint8_t> data);
    void processOneLine(const TabFile& tabFile, int32_t curLine);
    // The base worth; -1 when the quality has none.
    [[nodiscard]] int32_t getParam(int32_t quality) const;

   private:
    std::map<int32_t, int32_t> mParams;
  };

  // Quality (column 0, default 0) to worth factor (column 1, float, default 0); every row is
  // kept, a later quality replacing.
  class EnchantExpParams : public Object {
   public:
    static constexpr std::string_view kTypeName = "HalidomSystem.EnchantExpParams";
    static std::shared_ptr<EnchantExpParams> Create();
    static std::shared_ptr<EnchantExpParams> Instance();
    void loadConfig(const std::string& txt);
    void loadConfig(std::span<const uint8_t> data);
    void processOneLine(const TabFile& tabFile, int32_t curLine);
    // The factor; 0 when the quality has none.
    [[nodiscard]] float getParam(int32_t quality) const;

   private:
    std::map<int32_t, float> mParams;
  };

  // Id (column 1, default -1) to extra experience (column 2, default 0); a row is kept when
  // both are above 0. Column 0 is never read.
  class EnchantExtraExp : public Object {
   public:
    static constexpr std::string_view kTypeName = "HalidomSystem.EnchantExtraExp";
    static std::shared_ptr<EnchantExtraExp> Create();
    static std::shared_ptr<EnchantExtraExp> Instance();
    void loadConfig(const std::string& txt);
    void loadConfig(std::span<const uint8_t> data);
    void processOneLine(const TabFile& tabFile, int32_t curLine);
    // The extra experience; -1 when the id has none.
    [[nodiscard]] int32_t getParam(int32_t id) const;

   private:
    std::map<int32_t, int32_t> mParams;
  };

  // Quality (column 0, default -1) to the experience of its levels (column 1, default 0): each
  // kept row (both above 0) is the quality's next level. Loading again appends.
  class EnchantExp : public Object {
   public:
    static constexpr std::string_view kTypeName = "HalidomSystem.EnchantExp";
    static std::shared_ptr<EnchantExp> Create();
    static std::shared_ptr<EnchantExp> Instance();
    void loadConfig(const std::string& txt);
    void loadConfig(std::span<const uint8_t> data);
    void processOneLine(const TabFile& tabFile, int32_t curLine);
    // Level `level` (from 1) of the quality; -1 for a level below 1, an absent quality or a
    // level past its list.
    [[nodiscard]] int32_t getExperience(int32_t quality, int32_t level) const;
    // The same lookup in the worth lists of the last buildWorthExp.
    [[nodiscard]] int32_t getWorthExperience(int32_t quality, int32_t level) const;
    // For each quality with n levels, n + 1 worths: the base worth (EnchantBaseExp, -1 when it
    // has none), then after each level the worth plus the level's experience times the factor
    // (EnchantExpParams), the product in single precision truncated toward zero. A table that
    // was never made counts as giving no base worth and no factor (logged).
    void buildWorthExp();

   private:
    std::map<int32_t, std::vector<int32_t>> mExperience;
    std::map<int32_t, std::vector<int32_t>> mWorthExperience;
  };
};

namespace layout {

template <>
struct Of<HalidomSystem::EnchantInfo> {
  using R = HalidomSystem::EnchantInfo;
  static constexpr std::string_view kName = "HalidomSystem.EnchantInfo";
  using Fields = Seq<Int32<&R::ItemIndex>, Flag<&R::Max>, Int32<&R::CurExperience>, Int32<&R::MaxExperience>,
                     Byte<S0>, Byte<S1>, Attrs<&R::CurAttributes, S0>, Attrs<&R::NextAttributes, S1>>;
};

template <>
struct Of<HalidomSystem::RefiningExtraInfo> {
  using R = HalidomSystem::RefiningExtraInfo;
  static constexpr std::string_view kName = "HalidomSystem.RefiningExtraInfo";
  using Fields = Seq<Int32<&R::Level>, Int32<&R::SkillID>, Int32<S0>, Attrs<&R::Attributes, S0>>;
};

template <>
struct Of<HalidomSystem::RefiningInfo> {
  using R = HalidomSystem::RefiningInfo;
  static constexpr std::string_view kName = "HalidomSystem.RefiningInfo";
  using Fields = Seq<Int32<&R::ItemIndex>, Flag<&R::Max>, Int32<&R::Gold>, Int32<&R::Gems>, Int16<&R::SelfCost>,
                     Byte<S0>, Byte<S1>, Byte<S2>, Int32<S3>, List<&R::Materials, S0>,
                     Attrs<&R::CurAttributes, S1>, Attrs<&R::NextAttributes, S2>, List<&R::ExtraInfo, S3>>;
};

template <>
struct Of<HalidomSystem::TransformInfo> {
  using R = HalidomSystem::TransformInfo;
  static constexpr std::string_view kName = "HalidomSystem.TransformInfo";
  using Fields = Seq<Flag<&R::Valid>, Int32<&R::ItemIndex>, Int32<&R::SrcItemType>, Int32<&R::SrcItemID>,
                     Int32<&R::DstItemType>, Int32<&R::DstItemID>, Int32<&R::Gems>, Byte<S0>, Byte<S1>,
                     Attrs<&R::SrcAttributes, S0>, Attrs<&R::DstAttributes, S1>>;
};

template <>
struct Of<HalidomSystem::MasterInfo> {
  using R = HalidomSystem::MasterInfo;
  static constexpr std::string_view kName = "HalidomSystem.MasterInfo";
  using Fields = Seq<Byte<&R::Type>, Byte<&R::Value>, Byte<&R::HalidomNum>, Flag<&R::Max>, Int32<S0>, Int32<S1>,
                     Byte<S2>, Byte<S3>, Str<&R::OldName, S0>, Attrs<&R::OldAttributes, S2>,
                     Str<&R::NewName, S1>, Attrs<&R::NewAttributes, S3>>;
};

}  // namespace layout

// The halidom handlers, named after their callback types (every result a SysError).
namespace LegacyClient {

using namespace layout;

struct PGetHalidomEnchantInfo
    : LegacyHandler<"onGetHalidomEnchantInfo", std::shared_ptr<HalidomSystem::EnchantInfo>> {
  using Fields = Seq<Rec<A0>>;
};
// itemIndex, result, oldAttributes, newAttributes: the step replies read both maps whatever the
// result, their two entry counts standing before both.
using HalidomStepFields =
    Seq<Int32<A0>, Byte<A1>, Byte<S0>, Byte<S1>, Attrs<A2, S0>, Attrs<A3, S1>>;
struct PHalidomEnchant
    : LegacyHandler<"onHalidomEnchant", int32_t, SysError, AttributeMap, AttributeMap> {
  using Fields = HalidomStepFields;
};
struct PGetHalidomRefiningInfo
    : LegacyHandler<"onGetHalidomRefiningInfo", std::shared_ptr<HalidomSystem::RefiningInfo>> {
  using Fields = Seq<Rec<A0>>;
};
struct PHalidomRefining
    : LegacyHandler<"onHalidomRefining", int32_t, SysError, AttributeMap, AttributeMap> {
  using Fields = HalidomStepFields;
};
// cardIndex, infos.
struct PGetHalidomMasterInfo
    : LegacyHandler<"onGetHalidomMasterInfo", int32_t, std::vector<HalidomSystem::MasterInfo>> {
  using Fields = Seq<Int32<A0>, List8<A1>>;
};
// itemIndex, result, rewards (always empty; an int32 not used follows the result).
struct PHalidomReset : LegacyHandler<"onHalidomReset", int32_t, SysError, std::vector<Reward>> {
  using Fields = Seq<Int32<A0>, Byte<A1>, Skip<4>>;
};
// itemIndex, rewards: never raised.
struct PGetHalidomResetInfo : LegacyHandler<"onGetHalidomResetInfo", int32_t, std::vector<Reward>> {
  using Fields = Empty;
};
struct PGetHalidomTransformInfo
    : LegacyHandler<"onGetHalidomTransformInfo", std::shared_ptr<HalidomSystem::TransformInfo>> {
  using Fields = Seq<Rec<A0>>;
};
struct PHalidomTransform
    : LegacyHandler<"onHalidomTransform", int32_t, SysError, AttributeMap, AttributeMap> {
  using Fields = HalidomStepFields;
};

// The rows of the nine handlers.
std::span<const LegacyHandlerRow> HalidomHandlers();

}  // namespace LegacyClient
}  // namespace yarv
