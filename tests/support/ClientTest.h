#pragma once
// Base fixture: a fresh engine and fresh class-wide client state for every test.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace yarv::testing {

class ClientTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  engine::Engine& E() { return *m_engine; }
  std::vector<std::string> Errors() const;
  std::vector<std::string> Exceptions() const;
  void ClearLog() { m_engine->Log().Clear(); }
  // Destroys the engine (shutting down the boot object, if any) and makes a new one.
  void RestartEngine();

 private:
  std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace yarv::testing
