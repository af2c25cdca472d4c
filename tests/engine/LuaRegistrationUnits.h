#pragma once
// A class that two test units register members of (tests/engine/LuaRegistrationTest.cpp).

namespace lazy_test {

struct Shared {
  int Here() const { return 1; }
  int There() const { return 2; }
};

}  // namespace lazy_test
