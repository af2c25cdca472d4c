/*
 * Gives each test a new engine and reset static state, and clears both again afterwards.
 */
#include "tests/support/ClientTest.h"

#include "core/HotFix.h"
#include "core/StaticReset.h"

namespace yarv::testing {

void ClientTest::SetUp() {
  ResetStatics();
  hotfix::ClearAll();
  m_engine = std::make_unique<engine::Engine>();
}

void ClientTest::TearDown() {
  m_engine.reset();
  ResetStatics();
  hotfix::ClearAll();
}

void ClientTest::RestartEngine() {
  // Destroys the old engine before the new one is built, so the two never exist together; static
  // state is left alone.
  m_engine.reset();
  m_engine = std::make_unique<engine::Engine>();
}

std::vector<std::string> ClientTest::Errors() const { return m_engine->Log().Texts(engine::LogLevel::Error); }
std::vector<std::string> ClientTest::Exceptions() const { return m_engine->Log().Texts(engine::LogLevel::Exception); }

}  // namespace yarv::testing
