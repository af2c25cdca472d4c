#include "survival/ClientSurvivalTrainingData.h"

#include "core/HotFix.h"
#include "session/SessionSlots.h"

namespace yarv {

YARV_REGISTER_TYPE(ClientSurvivalTrainingData);

namespace {
[[maybe_unused]] const bool kSlotsFilled = [] {
  auto& slots = SessionSlots::Get();
  slots.SurvivalRequireRankData = [](int32_t type) {
    if (auto* m = ClientSurvivalTrainingData::Instance()) m->RequireRankData(type);
  };
  slots.SurvivalRankRewardInfo = [](const gorun::protobuf::GSS2CGetSurvivalRankRewardInfo& info) {
    if (auto* m = ClientSurvivalTrainingData::Instance()) m->SetRankRewardInfo(info);
  };
  slots.SurvivalSetAttributeChange = [](int32_t type, int32_t value) {
    if (auto* m = ClientSurvivalTrainingData::Instance()) m->SetAttributeChange(type, value);
  };
  return true;
}();
}  // namespace

void ClientSurvivalTrainingData::Initialize() { YARV_HOTFIX_VOID("ClientSurvivalTrainingData.Initialize", this); }

void ClientSurvivalTrainingData::RequireRankData(int32_t type) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.RequireRankData", this, type);
}

void ClientSurvivalTrainingData::SetRankRewardInfo(const gorun::protobuf::GSS2CGetSurvivalRankRewardInfo& info) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.SetRankRewardInfo", this);
  RankRewardInfo = info;
}

void ClientSurvivalTrainingData::SetAttributeChange(int32_t attributeType, int32_t value) {
  YARV_HOTFIX_VOID("ClientSurvivalTrainingData.SetAttributeChange", this, attributeType, value);
}

}  // namespace yarv
