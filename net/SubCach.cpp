/*
 * Joins the numbered pieces of one packet in order. Piece 0 starts a new assembly, and each later
 * piece must carry the same id and the next number; callers should check isComplete before using
 * getRecvCach.
 */
#include "net/SubCach.h"

#include "core/HotFix.h"
#include "core/LogUtils.h"

namespace yarv {

bool SubCach::extend(int32_t recvSubID, int32_t recvSubNum, std::span<const uint8_t> data) {
  YARV_HOTFIX("SubCach.extend", this, recvSubID, recvSubNum, data);
  if (recvSubNum == 0) {
    m_Stream.clear();
    mBroken = false;
  } else if (recvSubID != m_nRecvSubID || recvSubNum != m_nRecvSubNum + 1) {
    LogUtils::LogErrorFormat("subpackage err , RecvsubID = {0},RecvSubNum = {1}, extend subID = {2}, subNum = {3}",
                             m_nRecvSubID, m_nRecvSubNum, recvSubID, recvSubNum);
    // mBroken stays set until the next piece 0, even if a later piece happens to match these
    // zeros. After pieces 0, 1 and 2, piece 4 is refused because 3 was due.
    m_nRecvSubID = 0;
    m_nRecvSubNum = 0;
    mBroken = true;
    return false;
  }
  if (m_Stream.size() + data.size() > MaxAssembly) {
    LogUtils::LogErrorFormat("subpackage err , a packet of more than {0} bytes is refused",
                             static_cast<uint64_t>(MaxAssembly));
    m_Stream.clear();
    // clear alone keeps the capacity, so this asks for the memory back.
    m_Stream.shrink_to_fit();
    m_nRecvSubID = 0;
    m_nRecvSubNum = 0;
    mBroken = true;
    return false;
  }
  m_nRecvSubID = recvSubID;
  m_nRecvSubNum = recvSubNum;
  m_Stream.insert(m_Stream.end(), data.begin(), data.end());
  return true;
}

int32_t SubCach::getRecvSubID() const {
  YARV_HOTFIX("SubCach.getRecvSubID", this);
  return m_nRecvSubID;
}

int32_t SubCach::getRecvSubNum() const {
  YARV_HOTFIX("SubCach.getRecvSubNum", this);
  return m_nRecvSubNum;
}

std::vector<uint8_t> SubCach::getRecvCach() const {
  YARV_HOTFIX_AS(std::vector<uint8_t>, "SubCach.getRecvCach", this);
  return m_Stream;
}

bool SubCach::isComplete() const {
  YARV_HOTFIX("SubCach.isComplete", this);
  return !mBroken;
}

}  // namespace yarv
