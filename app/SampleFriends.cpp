/*
 * Walks the friends window through one scripted visit: open it, search for a player and send a
 * request, accept an applicant, find that applicant among the friends, and close the window. Input
 * goes in through the window's own toggles, search field and buttons, and replies come back as bus
 * events that bump counters or fill id lists. Between the two, a shared wait steps the engine
 * until the reply and the matching rows are both there. The steps build on each other, so the
 * first one that fails ends the visit with false.
 */
#include "app/SampleFriends.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "app/BusWatch.h"
#include "core/Text.h"
#include "engine/Controls.h"
#include "engine/Widgets.h"
#include "frame/EEventKey.h"
#include "frame/YarvFsm.h"
#include "panels/social/FriendUI.h"
#include "social/friends/ClientFriendData.h"
#include "ui/RequestCommonProtocolManater.h"
#include "ui/UIComponents.h"
#include "ui/UINameType.h"
#include "ui/UIManager.h"
#include "ui/widgets/lists/LoopListGrid.h"

namespace yarv {

namespace {

using SampleFriendPanel = YarvGame::UI::FriendUI;

// The sample peer's stranger (found by search) and applicant.
constexpr const char* kSampleFriendSearched = "Cy";
// The rows are found by this shown name, while the reply on the bus is checked against the id
// "applicant-di".
constexpr const char* kSampleFriendApplicant = "Di";
// The tab toggles under "Panel/ContentTags/ContentTagsGroup", by tab index.
constexpr const char* kSampleFriendTabs[] = {"Friends-Toggle", "Search-Toggle", "Request-Toggle", "Black-Toggle",
                                             "Stranger-Toggle"};

// A null transform or an object without a text component gives an empty string, so the result of
// Find can be passed straight in.
std::string SampleFriendText(engine::Transform* t) {
  auto* text = t ? t->Object()->GetComponent<engine::Text>() : nullptr;
  return text ? text->text : std::string();
}

bool SampleFriendShown(engine::Transform* t) { return t && t->Object()->ActiveSelf(); }

// The list's active rows in list order.
std::vector<engine::Transform*> SampleFriendRows(SampleFriendPanel* panel) {
  // Pairing each row with its mIndex lets the sort restore list order whatever the order of
  // mItemList: rows with indexes 2, 0, 1 come out as 0, 1, 2.
  std::vector<std::pair<int32_t, engine::Transform*>> rows;
  if (LoopListGrid* grid = panel->List())
    for (const auto& r : grid->mItemList)
      if (auto* row = dynamic_cast<YarvGame::UI::FriendInfoRow*>(r.get()); row && row->Object()->ActiveSelf())
        rows.emplace_back(row->mIndex, row->GetTransform());
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<engine::Transform*> out;
  for (const auto& [index, t] : rows) out.push_back(t);
  return out;
}

// The name must match exactly, and the first match in list order wins. Null means that no active
// row has the name, which the waits read as not there yet.
engine::Transform* SampleFriendRowOf(SampleFriendPanel* panel, const std::string& name) {
  for (engine::Transform* row : SampleFriendRows(panel))
    if (SampleFriendText(row->Find("FriendName-Text")) == name) return row;
  return nullptr;
}

// "Ann (online), Bo (last login ...)": each row's name and what it shows beside it.
std::string SampleFriendRowsText(SampleFriendPanel* panel) {
  std::string out;
  for (engine::Transform* row : SampleFriendRows(panel)) {
    // Collects the state text and then the name of each active button: a row showing "online" and
    // its AddFriend-Button reads "Ann (online, AddFriend-Button)", and a row with neither reads
    // "Ann ()".
    std::string side;
    if (SampleFriendShown(row->Find("OnlineState-Text"))) side = SampleFriendText(row->Find("OnlineState-Text"));
    for (const char* button : {"AddFriend-Button", "RelationshipStatte", "Accept-Button", "AddStrangerToFriend-Button"})
      if (SampleFriendShown(row->Find(button))) side += (side.empty() ? "" : ", ") + std::string(button);
    out += (out.empty() ? "" : "; ") + SampleFriendText(row->Find("FriendName-Text")) + " (" + side + ")";
  }
  return out.empty() ? std::string("none") : out;
}

}  // namespace

bool RunSampleFriends(engine::Engine& engine, const std::function<void(const std::string&)>& print, int maxFrames) {
  const auto out = [&](const std::string& line) {
    print(Format("friends: frame {0}: {1}", engine.Time().frameCount, line));
  };
  if (!YarvFsm::GameRunFsm() || !YarvFsm::GameRunFsm()->CurrentState()) {
    out("not entered: the game-run state is not current");
    return false;
  }
  // A target rate of zero or less falls back to 60, which also keeps the division below valid.
  const auto rate = engine.App().targetFrameRate > 0 ? engine.App().targetFrameRate : 60;
  const auto interval = std::chrono::duration<double>(1.0 / rate);
  int frames = 0;
  // Steps the engine until `done` holds; false (printed) when the frames run out first.
  const auto waitFor = [&](const char* what, const std::function<bool()>& done) {
    // The frame count is not reset between waits, so maxFrames bounds the whole visit: with 600
    // frames, a first wait that takes 200 leaves 400 for the rest. The condition is tested before
    // a step, and success returns without stepping again.
    for (; frames < maxFrames; ++frames) {
      if (done()) return true;
      // The deadline is taken before the step, so the step's own time counts towards the frame: at
      // 60 frames a second, a 5 ms step is followed by about 11.7 ms of sleep. The engine is given
      // the fixed interval, not the measured time.
      const auto next = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::nanoseconds>(interval);
      engine.Step(static_cast<float>(interval.count()));
      std::this_thread::sleep_until(next);
    }
    out(Format("failed: no {0} within {1} frames", what, maxFrames));
    return false;
  };

  BusWatch bus;
  int recommended = 0, found = 0, applications = 0;
  std::vector<std::string> added, processed;
  bus.On(EEventKey::CS2LE_GetFriendRecommendListResult, [&](Values) { ++recommended; });
  bus.On(EEventKey::CS2LE_FindFriendByKeyNameResult, [&](Values) { ++found; });
  bus.On(EEventKey::CS2LE_GetFriendApplicationListResult, [&](Values) { ++applications; });
  bus.On(EEventKey::CS2LE_AddToFriendListResult, [&](Values v) {
    // An empty reply still adds an entry, so the wait for an answer ends and the id check at the
    // end fails.
    added.push_back(v.empty() ? std::string() : ToText(v[0]));
    out(Format("request to {0} answered, code {1}", added.back(), v.size() > 1 ? ToText(v[1]) : std::string("?")));
  });
  bus.On(EEventKey::CS2LE_ProcessFriendApplicationResult, [&](Values v) {
    processed.push_back(v.empty() ? std::string() : ToText(v[0]));
    out(Format("application of {0} answered: process type {1}, code {2}", processed.back(),
               v.size() > 1 ? ToText(v[1]) : std::string("?"), v.size() > 2 ? ToText(v[2]) : std::string("?")));
  });

  auto* ui = YarvGame::UIManager::Instance();
  // The window is held by reference: every wait re-reads it, so that a window gone in the
  // meantime fails the wait instead of being used.
  engine::Ref<SampleFriendPanel> held;
  SampleFriendPanel* panel = nullptr;
  // Refreshes panel as well as testing it, so it must come before anything in a condition that
  // uses panel.
  const auto live = [&] { return (panel = held.get()) != nullptr; };
  // Sent after the bus handlers are registered, so that no reply can arrive uncounted.
  RequestCommonProtocolManater::Instance()->StartRequestData(UINameType::FriendUI, {});
  out("friend list asked for through the request-then-open manager");
  // A visit that stops early leaves no window open behind it.
  struct SampleFriendCloser {
    YarvGame::UIManager* ui;
    ~SampleFriendCloser() {
      // Does nothing when the normal path has already closed the window.
      if (ui->IsWinOpen("FriendUI")) ui->Close("FriendUI");
    }
  } closer{ui};
  if (!waitFor("friends window", [&] {
        if (ui->IsWinOpen("FriendUI"))
          held = engine::Ref<SampleFriendPanel>(dynamic_cast<SampleFriendPanel*>(ui->GetExistsUI("FriendUI")));
        // An open window is not enough: an application list reply and at least one friend row must
        // have come too.
        return live() && applications > 0 && !SampleFriendRows(panel).empty();
      }))
    return false;
  auto* cache = ClientFriendData::Instance();
  const auto text = [&](const char* path) { return SampleFriendText(panel->GetTransform()->Find(path)); };
  out(Format("FriendUI open on the friends tab: {0}; \"{1}\"; requests dot {2}", SampleFriendRowsText(panel),
             text("bottom/FriendCurNumInfo-Text"),
             SampleFriendShown(panel->GetTransform()->Find("Panel/ContentTags/ContentTagsGroup/Request-Toggle/RedDot"))));

  // A tab toggle pressed as a finger would.
  const auto tab = [&](int32_t index) {
    // The index picks the toggle's name, so kSampleFriendTabs must keep the order of the panel's
    // kTab constants.
    engine::Transform* t = panel->GetTransform()->Find(std::string("Panel/ContentTags/ContentTagsGroup/") +
                                                       kSampleFriendTabs[index]);
    auto* toggle = t ? t->Object()->GetComponent<engine::Toggle>() : nullptr;
    if (toggle) toggle->OnPointerClick(engine::PointerEventData{});
    return toggle != nullptr;
  };
  const auto click = [&](engine::Transform* t) {
    if (t) UIComponents::SimulationClick(t);
    return t != nullptr;
  };

  // The search tab asks for recommendations; then a search by name, and a request to the one found.
  if (!tab(SampleFriendPanel::kTabSearch) ||
      !waitFor("recommendations", [&] { return live() && recommended > 0 && !SampleFriendRows(panel).empty(); }))
    return false;
  out("search tab: recommended " + SampleFriendRowsText(panel));
  auto* input = panel->GetTransform()->Find("bottom/KeywordSearch/InputField");
  auto* field = input ? input->Object()->GetComponent<engine::InputField>() : nullptr;
  if (!field) {
    out("failed: the window has no search field");
    return false;
  }
  field->SetText(kSampleFriendSearched);
  // The row is looked for by name because the recommended rows may still be showing when the click
  // is made.
  if (!click(panel->GetTransform()->Find("bottom/KeywordSearch/Search-Button")) ||
      !waitFor("search answer", [&] { return live() && found > 0 && SampleFriendRowOf(panel, kSampleFriendSearched); }))
    return false;
  out(Format("searched \"{0}\": {1}", kSampleFriendSearched, SampleFriendRowsText(panel)));
  // Not null here: the wait has just seen this row, and no frame was stepped since.
  engine::Transform* foundRow = SampleFriendRowOf(panel, kSampleFriendSearched);
  if (!click(foundRow->Find("AddFriend-Button")) ||
      !waitFor("answer to the request", [&] { return live() && !added.empty(); }))
    return false;

  // The requests tab fetches the applications; the applicant accepted from its row.
  const int applicationsBefore = applications;
  if (!tab(SampleFriendPanel::kTabRequests) ||
      !waitFor("application list", [&] {
        // Opening the window already counted at least one application list, so only a newer one
        // will do: if the count was 1 before the tab was pressed, it must reach 2.
        return live() && applications > applicationsBefore && SampleFriendRowOf(panel, kSampleFriendApplicant);
      }))
    return false;
  out("requests tab: " + SampleFriendRowsText(panel));
  if (!click(SampleFriendRowOf(panel, kSampleFriendApplicant)->Find("Accept-Button")) ||
      !waitFor("answer to the acceptance", [&] { return live() && !processed.empty(); }))
    return false;

  // Back on the friends tab, the new friend among the others.
  if (!tab(SampleFriendPanel::kTabFriends) ||
      !waitFor("new friend in the list",
               [&] { return live() && SampleFriendRowOf(panel, kSampleFriendApplicant) != nullptr; }))
    return false;
  out(Format("friends tab: {0}; \"{1}\"; {2} applications left", SampleFriendRowsText(panel),
             text("bottom/FriendCurNumInfo-Text"), cache->CurApplicationFriendInfoList().size()));
  // Gathered while the window is still open, since the rows belong to it.
  std::string names;
  for (engine::Transform* row : SampleFriendRows(panel))
    names += (names.empty() ? "" : ", ") + SampleFriendText(row->Find("FriendName-Text"));

  ui->Close("FriendUI");
  // The closer runs only on return, so the window's closing is waited for here to make it part of
  // the result.
  if (!waitFor("closed window", [&] { return !ui->IsWinOpen("FriendUI"); })) return false;
  // Exactly one answer of each kind must have come, from the expected player: a second reply fails
  // the visit even when it names the same id. The reply codes are only printed.
  const bool ok = added.size() == 1 && added[0] == "stranger-cy" && processed.size() == 1 &&
                  processed[0] == "applicant-di";
  out(Format("visit over: a request to {0} answered, {1} accepted, friends {2}, window closed{3}", kSampleFriendSearched,
             kSampleFriendApplicant, names, ok ? "" : "; an answer named another player"));
  return ok;
}

}  // namespace yarv
