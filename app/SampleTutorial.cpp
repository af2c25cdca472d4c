/*
 * Plays two guided taps by polling the tutorial's state in the Lua table "GuideMgr" once per
 * frame. Each tap waits until the script's copy sits on its control, clicks the copy, then waits
 * for the step to show up in the script's passed list before the next one starts. After the last
 * step a packet watch supplies the connector's answer, which must equal the data the script saved.
 * The run then looks on for about half a second in case a step starts again. Apart from the
 * failures it detects, only the frame limit ends a wait.
 */
#include "app/SampleTutorial.h"

#include <cmath>
#include <optional>
#include <span>
#include <vector>

#include "app/RealTimeFrames.h"
#include "core/Text.h"
#include "engine/lua/Lua.h"
#include "frame/XLuaManager.h"
#include "net/Client.h"
#include "net/Packet.h"
#include "net/ProtocolIds.h"
#include "net/messages/replies_c.pb.h"
#include "net/messages/session.pb.h"
#include "session/GameUpdate.h"
#include "ui/UIComponents.h"
#include "ui/UIManager.h"

namespace yarv {

namespace {

// The hub menu and the hero panel of the sample guide's two steps, and their controls.
constexpr const char* kTutorialHubPanel = "MainCityPanel";
constexpr const char* kTutorialHubButton = "Root/Menu/HeroButton";
constexpr const char* kTutorialHeroPanel = "HeroPanel";
constexpr const char* kTutorialHeroButton = "Root/Upgrade";

// No Lua host, no entry and an empty table reference all give nullopt, so callers need a single
// test. The table is looked up on every call and no handle is kept between frames.
std::optional<engine::lua::Table> TutorialScriptTable() {
  XLuaManager* host = XLuaManager::Current();
  if (!host) return std::nullopt;
  auto table = host->GlobalTable().TryGetInPath<engine::lua::Table>("GuideMgr");
  if (!table || !*table) return std::nullopt;
  return table;
}

// A missing table or key reads as an empty string. The run relies on this: an empty "step" means
// that no step is active, an empty "savedStep" that nothing was saved.
std::string TutorialText(const char* key) {
  auto table = TutorialScriptTable();
  return table ? table->TryGet<std::string>(key).value_or("") : std::string();
}

// The copy the tutorial is following its control with, while it has one.
engine::Transform* TutorialCopy() {
  auto table = TutorialScriptTable();
  if (!table) return nullptr;
  // The local reference ends with this call and the caller gets a bare pointer, so the run fetches
  // the copy again each frame instead of keeping it.
  auto copy = table->TryGet<engine::Ref<engine::Transform>>("copy");
  return copy ? copy->get() : nullptr;
}

// Lua lists count from 1, so entry 1 lands at passed[0] and lines up with taps[0] in the run.
// Reading stops at the first index without a string; a missing table gives an empty list, the same
// as nothing passed yet.
std::vector<std::string> TutorialPassed() {
  std::vector<std::string> passed;
  auto table = TutorialScriptTable();
  auto list = table ? table->TryGet<engine::lua::Table>("passed") : std::nullopt;
  if (!list || !*list) return passed;
  for (int32_t i = 1;; ++i) {
    auto step = list->TryGet<std::string>(i);
    if (!step) break;
    passed.push_back(*step);
  }
  return passed;
}

// The control of an open panel, or null.
engine::Transform* TutorialControl(const char* panel, const char* path) {
  auto* ui = YarvGame::UIManager::Instance();
  // A closed panel gives null, which the run takes as "not ready yet" and waits on, not as a
  // failure.
  if (!ui->IsWinOpen(panel)) return nullptr;
  engine::Transform* root = ui->GetUITransByName(panel);
  return root ? root->Find(path) : nullptr;
}

// The connector's answers to the guide save (S2C_SetGuide, which no client handler decodes), read
// off the client's received packets while the watch lives.
class TutorialSaveWatch {
 public:
  TutorialSaveWatch() : m_client(GameUpdate::Instance()->GetClient()) {
    // The delegate is kept as a member so that the destructor can remove the very one added here.
    // It captures this, which is why the watch cannot be copied.
    m_handler = engine::Delegate<int32_t, std::span<const uint8_t>>::Lambda(
        [this](int32_t, std::span<const uint8_t> packet) { Read(packet); });
    if (m_client) m_client->OnRecvProtocol.Add(m_handler);
  }
  TutorialSaveWatch(const TutorialSaveWatch&) = delete;
  TutorialSaveWatch& operator=(const TutorialSaveWatch&) = delete;
  ~TutorialSaveWatch() {
    // The client may have been replaced or the session object gone by now, so the stored pointer
    // is only compared until it proves to be the current client.
    if (m_client && GameUpdate::Inited() && GameUpdate::Instance()->GetClient() == m_client)
      m_client->OnRecvProtocol.Remove(m_handler);
  }
  const std::optional<std::string>& Answered() const { return m_answered; }

 private:
  void Read(std::span<const uint8_t> packet) {
    // The empty test must come first, since the first byte tells the packet kind.
    if (packet.empty() || packet[0] != static_cast<uint8_t>(CS2CProtocol::CS2C_Proxy)) return;
    const auto header = PacketHeader::Read(packet);
    gorun::protobuf::CS2CProxy proxy;
    if (!header || !proxy.ParseFromArray(header->body.data(), static_cast<int>(header->body.size()))) return;
    const std::string& bytes = proxy.data();
    // A view into the proxy message's own bytes, valid only while `proxy` lives. The id is read
    // from its front and the reply starts at BodyOffset; a layer that does not parse drops the
    // packet silently.
    const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    const auto id = ProxyData::ReadId(data);
    if (!id || *id != static_cast<uint16_t>(S2CProtocol::S2C_SetGuide)) return;
    gorun::protobuf::GSS2CSetGuide reply;
    const auto body = data.subspan(ProxyData::BodyOffset);
    if (reply.ParseFromArray(body.data(), static_cast<int>(body.size()))) m_answered = reply.data();
  }

  Client* m_client;
  engine::Delegate<int32_t, std::span<const uint8_t>> m_handler;
  // Empty until a reply parses. A reply with empty data still counts as an answer, and a later
  // reply replaces an earlier one.
  std::optional<std::string> m_answered;
};

// Depth is ignored, so a copy drawn in front of its control still matches. Each axis must differ
// by less than 0.01: 0.005 counts as over it, 0.02 does not.
bool TutorialOver(const engine::Transform& copy, const engine::Transform& target) {
  const engine::Vec3 a = copy.Position();
  const engine::Vec3 b = target.Position();
  return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f;
}

}  // namespace

bool RunSampleTutorial(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames,
                       std::string& outcome) {
  const auto out = [&](const std::string& line) {
    print("tutorial: frame " + std::to_string(engine.Time().frameCount) + ": " + line);
  };
  if (!TutorialScriptTable()) {
    out("failed: no tutorial script");
    return false;
  }
  out(Format("guide data received; current step \"{0}\" (up to {1} frames)", TutorialText("step"), maxFrames));
  auto* ui = YarvGame::UIManager::Instance();
  struct TutorialTap {
    const char* step;
    const char* panel;
    const char* control;
  };
  // The order matters: the second control lies on the panel that the first tap opens.
  const TutorialTap taps[] = {{"1.1", kTutorialHubPanel, kTutorialHubButton},
                              {"1.2", kTutorialHeroPanel, kTutorialHeroButton}};
  // Listening starts before the first tap, so an answer that comes in quickly after the save is
  // not missed.
  TutorialSaveWatch answers;
  std::string savedData;
  size_t next = 0;
  bool tapped = false;  // the copy of taps[next] was tapped
  bool saved = false;
  int settle = 0;  // frames watched after the save (no step may start again)
  RealTimeFrames pace(engine);
  const int rate = pace.Rate();
  int frame = 0;
  // `settle` counts only frames after the answer arrived: at 24 frames a second the loop ends once
  // it reaches 12.
  for (; frame < maxFrames && settle < rate / 2; ++frame) {
    pace.Step();
    if (saved) {
      // Checked on every frame after the save, also while the answer is still awaited; either an
      // active step or a copy counts as a restart.
      if (!TutorialText("step").empty() || TutorialCopy()) {
        out(Format("failed: the saved guide started again at step \"{0}\"", TutorialText("step")));
        return false;
      }
      if (!answers.Answered()) continue;
      // The count rises on each answered frame, but only the first one, where it was still 0, goes
      // on to compare and print the answer.
      if (settle++ > 0) continue;
      if (*answers.Answered() != savedData) {
        out(Format("failed: the connector kept \"{0}\", not the saved \"{1}\"", *answers.Answered(), savedData));
        return false;
      }
      out(Format("the connector answered the save with guide data \"{0}\"", *answers.Answered()));
      outcome += Format(", the connector's answer holding \"{0}\"", *answers.Answered());
      continue;
    }
    if (tapped) {
      // The tap ran the control's handler and the tutorial moved on.
      const auto passed = TutorialPassed();
      // Entry `next` exists only once the list is longer than `next`: for the first tap an empty
      // list keeps waiting and one entry goes on.
      if (passed.size() <= next) continue;
      if (passed[next] != taps[next].step) {
        out(Format("failed: step \"{0}\" passed instead of \"{1}\"", passed[next], taps[next].step));
        return false;
      }
      if (next == 0) {
        if (!ui->IsWinOpen(kTutorialHeroPanel)) {
          out("failed: the hero button's tap did not open the hero panel");
          return false;
        }
        out("step 1.1 passed: the hero button's handler opened the hero panel");
      }
      tapped = false;
      // After "1.1" this makes next 1 and the loop turns to the second tap; after "1.2" it is 2,
      // past the table. `saved` must then be set, because its branch keeps later frames from
      // reading taps[next].
      if (++next == std::size(taps)) {
        const std::string data = TutorialText("saved");
        const std::string step = TutorialText("savedStep");
        if (step.empty()) {
          out("failed: the end step did not save the guide");
          return false;
        }
        out(Format("step 1.2 passed: guide data \"{0}\" saved, step \"{1}\" sent", data, step));
        outcome = Format("steps 1.1 and 1.2 passed, step \"{0}\" saved", step);
        savedData = data;
        saved = true;
      }
      continue;
    }
    engine::Transform* copy = TutorialCopy();
    engine::Transform* target = TutorialControl(taps[next].panel, taps[next].control);
    // Any condition not met yet just waits for another frame. The position test stands last
    // because it dereferences both pointers.
    if (!copy || !target || TutorialText("step") != taps[next].step || !TutorialOver(*copy, *target)) continue;
    out(Format("step {0}: the guide copy over {1}/{2}; tapped", taps[next].step, taps[next].panel,
               taps[next].control));
    UIComponents::SimulationClick(copy);
    tapped = true;
  }
  if (!saved) {
    out(Format("stopped at the frame limit at step \"{0}\"", next < std::size(taps) ? taps[next].step : "?"));
    return false;
  }
  // `settle` leaves 0 only when an answer has come, so 0 here means the save went unanswered.
  if (settle == 0) {
    out("stopped at the frame limit before the connector answered the save");
    return false;
  }
  // What the steps opened is closed, so the hub is as the login left it.
  ui->Close(kTutorialHeroPanel);
  ui->Close(kTutorialHubPanel);
  out("the saved guide stays done; the hero panel and the hub menu closed");
  return true;
}

}  // namespace yarv
