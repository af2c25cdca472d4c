/*
 * Builds items from server messages or from plain numbers and completes them from the
 * ItemTemplates table. The constructors store the given values first and then run LookUpTemplate,
 * which sets the id, type, sub type and, when there are none yet, the attributes. Values from a
 * full item record are applied after that lookup and so win over the table. The display getters
 * fetch the row again by ItemID on each call and return a fallback when there is none.
 */
#include "heroes/Item.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"
#include "heroes/Attributes.h"
#include "heroes/ItemTemplates.h"
#include "net/messages/records.pb.h"
#include "net/messages/replies_b.pb.h"

namespace yarv {

namespace pb = gorun::protobuf;

// If a type occurs twice, the later entry wins: (1, 10) followed by (1, 15) leaves 15. The
// reserved size is thus an upper limit.
AttributeMap ToAttributes(const google::protobuf::RepeatedPtrField<pb::AttrInfo>& attrs) {
  AttributeMap out;
  out.reserve(static_cast<size_t>(attrs.size()));
  for (const auto& a : attrs) out[static_cast<MagicAttribute>(a.type())] = a.value();
  return out;
}

// The message's own fields supply everything but the type, which is worked out from the item id by
// TypeOfId.
Item::ModifiedInfo Item::ModifiedInfo::From(const pb::ModifiedInfo& info) {
  YARV_HOTFIX_AS(Item::ModifiedInfo, "Item.ModifiedInfo.From");
  ModifiedInfo m;
  m.ItemType = TypeOfId(info.item_id());
  m.ItemID = info.item_id();
  m.ItemNum = info.item_num();
  m.ItemIndex = info.item_index();
  m.Star = info.star();
  m.UpgradeLevel = info.upgrade_level();
  m.AdvanceLevel = info.advance_level();
  m.Experience = info.exp();
  m.Status = static_cast<Item::Status>(info.status());
  m.Attributes = ToAttributes(info.attrs());
  return m;
}

Item::Item(int32_t itemType, int32_t itemID, int32_t itemNum, int32_t itemIndex, int32_t star, int32_t enchantLevel,
           int32_t refiningLevel, int32_t experience)
    : ItemID(itemID),
      Index(itemIndex),
      ItemType(static_cast<Type>(itemType)),
      Num(itemNum),
      Star(star),
      UpgradeLevel(enchantLevel),
      AdvanceLevel(refiningLevel),
      Exp(experience) {
  LookUpTemplate(itemID);
}

// Without a row the item is marked by ID -1 and IMT_Unknown, while ItemID keeps the requested id
// for later lookups and log lines.
void Item::LookUpTemplate(int32_t itemID) {
  YARV_HOTFIX_VOID("Item.LookUpTemplate", this, itemID);
  auto row = ItemTemplates::Template(itemID);
  if (!row) {
    ID = -1;
    ItemType = Type::IMT_Unknown;
    return;
  }
  ID = row->ID;
  ItemType = static_cast<Type>(row->Type);
  SubType = row->SubType;
  // Table attributes are only a fallback and never mix with ones already present. Attribute number
  // 0 marks an unused column pair and is skipped.
  if (Attributes.empty()) {
    const std::pair<int32_t, int32_t> pairs[] = {{row->Attributes01, row->AttributesValue01},
                                                 {row->Attributes02, row->AttributesValue02},
                                                 {row->Attributes03, row->AttributesValue03},
                                                 {row->Attributes04, row->AttributesValue04}};
    for (const auto& [attr, value] : pairs)
      if (attr != 0) Attributes[static_cast<MagicAttribute>(attr)] = value;
  }
}

Item::Item(const pb::ItemInfo& info)
    : Item(info.itemtype(), info.itemid(), info.num(), info.index(), info.star(), info.upgrade_level(),
           info.advance_level(), info.exp()) {
  // These assignments must follow the delegated constructor, whose lookup sets SubType and
  // Attributes from the table. A record without attributes keeps the table's.
  Stat = static_cast<Status>(info.status());
  SubType = info.sub_type();
  if (info.attrs_size() > 0) Attributes = ToAttributes(info.attrs());
}

// This short record has only id, index and number, so the type comes from the table.
Item::Item(const pb::S_ItemInfo& info) : ItemID(info.id()), Index(info.index()), Num(info.num()) {
  LookUpTemplate(info.id());
}

std::shared_ptr<Item> Item::FromInfo(const pb::ItemInfo& info) {
  YARV_HOTFIX("Item.FromInfo");
  return std::make_shared<Item>(info);
}

namespace {
std::shared_ptr<DataBase::ItemTemplateSet_LocalDataTable> TemplateOrLog(int32_t itemID) {
  auto row = ItemTemplates::Template(itemID);
  if (!row) LogUtils::LogErrorFormat("ItemID={0}  no config", itemID);
  return row;
}
}  // namespace

int32_t Item::Quality() const {
  YARV_HOTFIX("Item.Quality", this);
  auto row = TemplateOrLog(ItemID);
  return row ? row->Quality : -1;
}

std::string Item::Name() const {
  YARV_HOTFIX("Item.Name", this);
  auto row = TemplateOrLog(ItemID);
  return row ? row->Name : std::string("Unknown");
}

std::string Item::IconUrl() const {
  YARV_HOTFIX("Item.IconUrl", this);
  auto row = TemplateOrLog(ItemID);
  return row ? row->IconUrl : std::string();
}

std::string Item::Description() const {
  YARV_HOTFIX("Item.Description", this);
  auto row = TemplateOrLog(ItemID);
  return row ? row->Description : std::string();
}

// The type is the first decimal digit of the id: 30512 shrinks to 3051, 305, 30 and then 3. Zero
// and negative ids have no such digit and give IMT_Unknown.
Item::Type Item::TypeOfId(int32_t id) {
  YARV_HOTFIX("Item.TypeOfId", id);
  if (id <= 0) return Type::IMT_Unknown;
  while (id >= 10) id /= 10;
  return static_cast<Type>(id);
}

}  // namespace yarv
