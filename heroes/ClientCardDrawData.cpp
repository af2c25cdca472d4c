/*
 * Maps each draw option to its pool id and answers questions about the draw results that other
 * code stores in the public fields. The lookups lend pointers into the stored list, so they give
 * null until one is set. IsCardToItem reads the reward data together with StartCardDrawType, so
 * both must describe the same draw.
 */
#include "heroes/ClientCardDrawData.h"

#include <algorithm>

#include "core/HotFix.h"
#include "heroes/ItemTemplates.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientCardDrawData);

// Integer division pairs the options: 0 and 1 get 44080001, 10 and 11 get 44080006.
void ClientCardDrawData::Initialize() {
  YARV_HOTFIX_VOID("ClientCardDrawData.Initialize", this);
  // Two options of one currency and kind share a pool.
  for (size_t i = 0; i < AllCardRollIDs.size(); ++i) AllCardRollIDs[i] = 44080001 + static_cast<int32_t>(i / 2);
}

int32_t ClientCardDrawData::GetCardRollId(CardDraw::CardDrawOptionType type) {
  YARV_HOTFIX("ClientCardDrawData.GetCardRollId", this, static_cast<int32_t>(type));
  return GetCardRollId(static_cast<int32_t>(type));
}

int32_t ClientCardDrawData::GetCardRollId(int32_t type) {
  YARV_HOTFIX("ClientCardDrawData.GetCardRollId_Int", this, type);
  // Both ends are checked before the cast, which would turn a negative type into a huge index.
  if (type < 0 || type >= static_cast<int32_t>(AllCardRollIDs.size())) return -1;
  return AllCardRollIDs[static_cast<size_t>(type)];
}

const std::vector<CardDraw::Info>* ClientCardDrawData::OnlyCardDrawInfos() {
  YARV_HOTFIX_AS(const std::vector<CardDraw::Info>*, "ClientCardDrawData.OnlyCardDrawInfos", this);
  return CardDrawInfos.get();
}

const CardDraw::Info* ClientCardDrawData::GeOnlytCardDrawInfo(CardDraw::CardDrawOptionType type) {
  YARV_HOTFIX_AS(const CardDraw::Info*, "ClientCardDrawData.GeOnlytCardDrawInfo", this, static_cast<int32_t>(type));
  const auto* infos = OnlyCardDrawInfos();
  if (!infos) return nullptr;
  auto it = std::find_if(infos->begin(), infos->end(), [type](const CardDraw::Info& i) { return i.Option == type; });
  // Points into the shared list, so it must not outlive a replacement of CardDrawInfos.
  return it == infos->end() ? nullptr : &*it;
}

const CardDraw::Info* ClientCardDrawData::GeOnlytCardDrawInfo(int32_t type) {
  YARV_HOTFIX_AS(const CardDraw::Info*, "ClientCardDrawData.GeOnlytCardDrawInfo_Int", this, type);
  return GeOnlytCardDrawInfo(static_cast<CardDraw::CardDrawOptionType>(type));
}

bool ClientCardDrawData::IsCardToItem(int32_t index) {
  YARV_HOTFIX("ClientCardDrawData.IsCardToItem", this, index);
  if (!CardDrawRewardData) return false;
  if (StartCardDrawType == CardDrawSelectType::Equip) {
    const auto& rewards = CardDrawRewardData->CardReward;
    if (index < 0 || static_cast<size_t>(index) >= rewards.size()) return false;
    return ItemTemplates::IsSpecialEquip(rewards[static_cast<size_t>(index)].Type);
  }
  // Converted entries carry their own position, so the index needs no range check here.
  const auto& converted = CardDrawRewardData->CardConvertedInfos;
  return std::any_of(converted.begin(), converted.end(), [index](const ConvertedInfos& c) { return c.index == index; });
}

}  // namespace yarv
