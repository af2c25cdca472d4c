#pragma once
// The client booted to the login state on packed sample panels, a connector peer on loopback,
// and the network pump started on it. Frames are stepped with chosen deltas: the pump's offline
// timer and the link's ping clock read the engine's unscaled time, so a test moves them by the
// deltas it steps. While waiting for loopback traffic a frame of zero length is stepped.

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "frame/EventCenter.h"
#include "frame/Global.h"
#include "frame/YarvFsm.h"
#include "peers/ScriptedPeer.h"
#include "session/GameUpdate.h"
#include "startup/GameEntry.h"
#include "tests/assets/AssetsFixture.h"
#include "ui/Message.h"
#include "ui/UIManager.h"

namespace yarv::testing {

class SessionTest : public AssetsTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Runs before the client boots (the Lua host reads its key and bundle then).
  // By default: the panel scripts of tests/support/UIPanels.h, and a "ReconnectUI" script that
  // counts its reconnect notices in the global "reconnects".
  virtual void BeforeBoot();
  // Bundles packed beside the login, reconnect and message panels (none by default).
  virtual std::vector<engine::PackedBundle> ExtraBundles() { return {}; }
  // Whether the base bundle also holds the grey materials "UIGray" and "UIGrayEtc" (not by default).
  virtual bool GrayMaterials() const { return false; }
  // The login panel "LoginUI" and the loading panel "DownLoadingWaitUI" (plain panels by default;
  // the login road's tests give their own templates).
  virtual engine::PackedBundle LoginPanelBundle();
  virtual engine::PackedBundle LoadingPanelBundle();

  // Starts the peer and the network on it, and waits for the connector's first ping.
  void Start(peer::PeerOptions options = {});
  // The login panel's connector and game login; waits for the game login's answer.
  void Login();
  // Sends CSE_ON_LOGIN_SUCCESS (no arguments) and checks the game-run state.
  void EnterGameRun();
  // Steps zero-length frames until `pred` holds (false after 3 s of real time).
  bool PumpUntil(const std::function<bool()>& pred, std::chrono::milliseconds timeout = std::chrono::milliseconds(3000));
  void Frame(float dt = 0) { E().Step(dt); }
  Client* C() { return GameUpdate::Instance()->GetClient(); }
  static std::string MainState();
  // How many times a recorded event-bus key was sent, and all of them in order.
  int Count(EEventKey key) const;
  std::vector<EEventKey> keys;
  Message* Box() { return Message::Instance(); }
  std::string BoxText() const;

  std::unique_ptr<peer::ScriptedPeer> peer;
  std::vector<std::array<bool, 3>> logins;

 private:
  void Record(EEventKey key);
  std::vector<std::pair<EEventKey, EventCenter::EventHandler>> m_handlers;
};


}  // namespace yarv::testing
