/*
 * Charges processor time to the place each frame was spent in and formats the totals as one line.
 * EndFrame measures the difference between two readings of the process clock, so each call needs
 * the reading left by the one before. Memory is sampled apart from that, and the clock is read
 * again afterwards.
 */
#include "app/RunCost.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

namespace yarv {

namespace {

// Frames between two samples of the private memory: a second at the client's 24 a second.
constexpr int64_t kSampleFrames = 24;

std::string PerFrame(double seconds, int64_t frames) {
  if (frames <= 0) return "no frame";
  char text[32];
  std::snprintf(text, sizeof text, "%.3f ms", seconds * 1000.0 / static_cast<double>(frames));
  return text;
}

// The 95th percentile (nearest rank) of the frames' milliseconds.
double Percentile95(std::vector<float> each) {
  // Works on a copy because nth_element reorders it. For 20 frames the rank is (1900 + 99) / 100 =
  // 19, so the second largest is returned; for one frame the rank is 1.
  if (each.empty()) return 0;
  const size_t rank = (each.size() * 95 + 99) / 100;  // ceil(0.95 n), at least 1
  auto at = each.begin() + static_cast<std::ptrdiff_t>(rank - 1);
  std::nth_element(each.begin(), at, each.end());
  return *at;
}

std::string Megabytes(long kb) {
  if (kb < 0) return "unknown";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(kb) / 1024.0);
  return text;
}

}  // namespace

long PrivateKilobytes() {
  std::ifstream rollup("/proc/self/smaps_rollup");
  std::string line;
  long total = -1;
  // The total stays -1 until a matching line turns up, which tells an unreadable file from a true
  // zero. Lines of 120 kB clean and 3000 kB dirty give 3120.
  while (std::getline(rollup, line))
    if (line.rfind("Private_Clean:", 0) == 0 || line.rfind("Private_Dirty:", 0) == 0)
      total = std::max(total, 0L) + std::strtol(line.c_str() + line.find(':') + 1, nullptr, 10);
  return total;
}

double RunCost::ProcessSeconds() {
  timespec t{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Names are compared whole, so a state missing here counts as Elsewhere and its frames show only
// in the figure over the run.
RunCost::Where RunCost::Classify(const std::string& state) {
  if (state == "YarvMainCityGameState") return Where::Hub;
  static const char* const kFights[] = {"YarvDungeonGameState",    "YarvArenaGameState",     "YarvFightModeGameState",
                                        "YarvGuildGameState",      "YarvTeamBattleGameState", "YarvSTBattleGameState",
                                        "YarvSuperGiantGameState", "YarvEndlessTowerGameState"};
  for (const char* fight : kFights)
    if (state == fight) return Where::Fight;
  if (state == "YarvAIParkourGameState") return Where::Race;
  if (state == "YarvSurvivalTrainReadyState") return Where::SurvivalFloor;
  return Where::Elsewhere;
}

void RunCost::EndFrame(Where where) {
  const double now = ProcessSeconds();
  // The first call has no earlier reading and only sets one. After that, readings of 1.000 s and
  // 1.012 s charge 12 ms to the frame.
  if (m_last >= 0) {
    const double spent = now - m_last;
    m_all.seconds += spent;
    ++m_all.frames;
    Sum* place = where == Where::Hub             ? &m_hub
                 : where == Where::Fight         ? &m_fight
                 : where == Where::Race          ? &m_race
                 : where == Where::SurvivalFloor ? &m_floor
                                                 : nullptr;
    if (place) {
      place->seconds += spent;
      ++place->frames;
      place->each.push_back(static_cast<float>(spent * 1000.0));
    }
  }
  m_last = now;
  // Counts calls, not time: every 24th call goes on to read the memory.
  if (++m_sinceSample < kSampleFrames) return;
  m_sinceSample = 0;
  m_privatePeak = std::max(m_privatePeak, PrivateKilobytes());
  m_last = ProcessSeconds();  // the sample's own time counts for no frame
}

void RunCost::AtLogin() {
  m_privateAtLogin = PrivateKilobytes();
  // An unreadable sample is -1 and cannot lower a peak already found.
  m_privatePeak = std::max(m_privatePeak, m_privateAtLogin);
  // Restarts the measurement, so the time since the last frame's end, this memory read included,
  // is charged to no frame.
  m_last = ProcessSeconds();
}

std::string RunCost::Figures(const Sum& sum, const char* where) {
  std::string text = PerFrame(sum.seconds, sum.frames) + where;
  // Without frames there is no percentile to give, and the text ends after "no frame" and the
  // place.
  if (sum.frames <= 0) return text;
  char p95[48];
  std::snprintf(p95, sizeof p95, " (p95 %.3f ms)", Percentile95(sum.each));
  return text + p95;
}

std::string RunCost::Line() const {
  return "processor " + Figures(m_hub, " a frame in the hub") + ", " + Figures(m_fight, " in a fight") + ", " +
         Figures(m_race, " in the race") + ", " + Figures(m_floor, " on the survival floor") + ", " +
         PerFrame(m_all.seconds, m_all.frames) + " over the run; private " + Megabytes(m_privateAtLogin) +
         " at the login state, peak " + Megabytes(m_privatePeak);
}

}  // namespace yarv
