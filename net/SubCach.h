#pragma once
// Reassembly of a connector packet that arrives in sub-packages. The assembly is bounded by the
// largest packet a frame can carry, and a packet that lost a piece is marked broken so that it
// is never dispatched.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace yarv {

class SubCach {
 public:
  static constexpr std::string_view kTypeName = "SubCach";
  static constexpr size_t MaxAssembly = 16777215;

  // Takes one piece; false when it was refused (out of sequence, or past the size bound: logged).
  bool extend(int32_t recvSubID, int32_t recvSubNum, std::span<const uint8_t> data);
  int32_t getRecvSubID() const;
  int32_t getRecvSubNum() const;
  std::vector<uint8_t> getRecvCach() const;
  // True when every piece since the last piece 0 was accepted.
  bool isComplete() const;

 private:
  int32_t m_nRecvSubID = 0;
  int32_t m_nRecvSubNum = 0;
  std::vector<uint8_t> m_Stream;
  bool mBroken = true;  // nothing started yet
};

}  // namespace yarv
