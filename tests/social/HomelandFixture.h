#pragma once
// The building and homeland map tables on small fixture modules, and a server clock the test
// sets (the device clock read by ServerTimeManager, whose offset stays 0).

#include <cstdint>
#include <ostream>

#include "engine/Engine.h"
#include "session/ServerTimeManager.h"
#include "social/homeland/Homeland.h"
#include "tests/frame/XLuaTest.h"
#include "tests/social/HomelandRows.h"

namespace yarv {
inline void PrintTo(Homeland::GridPosition p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }
}  // namespace yarv

namespace yarv::testing {

class HomelandTablesTest : public XLuaTest {
 protected:
  void SetUp() override {
    XLuaTest::SetUp();
    AddScript("LuaInit", "");
    AddScript("luasettings_building", kBuildingRows);
    AddScript("luasettings_homelandmapinfo", kHomelandMapRows);
    ASSERT_TRUE(Host());
    SetNow(1'000'000);
  }
  void SetNow(int32_t now) {
    m_now = now;
    E().Wall().utcNow = [this] { return static_cast<double>(m_now); };
    ServerTimeManager::Instance()->mOffsetServerTime = 0;
  }
  int32_t Now() const { return m_now; }

 private:
  int32_t m_now = 0;
};

}  // namespace yarv::testing
