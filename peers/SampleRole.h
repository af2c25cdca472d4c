#pragma once
// The connector peer's side of a new account's role, as a server creates it: until a role is
// created the game login answers "not created"; C2S_Create is answered with GSS2CCreate's
// result: 1 created (the name kept, trimmed of spaces), 0 a taken name (kTakenNames, any case),
// 2 a name refused (fewer than kMinLength or more than kMaxLength characters, or a role already
// created), 3 a character outside "_", 0-9, a-z, A-Z.
//
// Peer thread only: the peer calls Answer for each proxied request.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <google/protobuf/message_lite.h>

namespace yarv::peer {

class SampleRole {
 public:
  using Send = std::function<void(uint16_t id, const google::protobuf::MessageLite& reply)>;

  static constexpr size_t kMinLength = 3;
  static constexpr size_t kMaxLength = 16;
  static constexpr std::array<std::string_view, 3> kTakenNames = {"Hero", "Ember", "Slag"};

  // The result a creation request of `name` gets now (without creating anything).
  [[nodiscard]] uint32_t Check(const std::string& name) const;
  // Answers C2S_Create (the message bytes behind the id); false for any other id. `created`
  // runs after the reply of a role created.
  bool Answer(int32_t id, const std::vector<uint8_t>& body, const Send& send, const std::function<void()>& created);

  [[nodiscard]] bool Created() const { return !mName.empty(); }
  [[nodiscard]] const std::string& Name() const { return mName; }

 private:
  std::string mName;  // empty until a role is created
};

}  // namespace yarv::peer
