#pragma once
// A value holder of the tutorial scripts; the client itself does not read it.

#include <string_view>

#include "frame/Singleton.h"

namespace yarv::ClientData {

class ClientGuideData : public Singleton<ClientGuideData> {
 public:
  static constexpr std::string_view kTypeName = "ClientData.ClientGuideData";

  void Initialize() override;
  float QTEWaitTime() const;
  void SetQTEWaitTime(float value);

 private:
  float m_qteWaitTime = 0;
};

}  // namespace yarv::ClientData
