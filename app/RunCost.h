#pragma once
// What one client costs over a run: the processor time of each frame (the whole process, every
// thread), summed by where the frame was (the hub, a fight state, the race, the survival floor,
// anywhere), with the 95th percentile of each place's frames, and the private
// memory (Private_Clean + Private_Dirty of /proc/self/smaps_rollup) at the login state and its
// peak, sampled once a second; the sampling's own processor time is left out of the frames.

#include <cstdint>
#include <string>
#include <vector>

namespace yarv {

// Private_Clean + Private_Dirty of /proc/self/smaps_rollup in kB; -1 when it cannot be read.
long PrivateKilobytes();

class RunCost {
 public:
  enum class Where { Hub, Fight, Race, SurvivalFloor, Elsewhere };
  // The game-run state's current state as a frame's place: the main city is the hub; the
  // dungeon, arena, mode, guild, team battle, survival battle, giant and tower states are
  // fights; the runner race's state is the race, the survival-training hub the survival floor.
  static Where Classify(const std::string& gameRunState);

  // At the end of each frame: its processor time goes to `where`.
  void EndFrame(Where where);
  // Once the login state is reached.
  void AtLogin();
  // "processor N ms a frame in the hub (p95 N ms), N ms in a fight (p95 N ms), N ms in the race
  // (p95 N ms), N ms on the survival floor (p95 N ms), N ms over the run; private N MB at the
  // login state, peak N MB": each place's mean and the 95th percentile of its frames (a place
  // with no frame says "no frame" and gives no percentile).
  std::string Line() const;

 private:
  struct Sum {
    double seconds = 0;
    int64_t frames = 0;
    std::vector<float> each;  // every frame's milliseconds (a tour's few thousand), for the p95
  };
  static std::string Figures(const Sum& sum, const char* where);
  static double ProcessSeconds();
  double m_last = -1;  // the processor clock at the end of the last frame
  Sum m_hub, m_fight, m_race, m_floor, m_all;
  int64_t m_sinceSample = 0;
  long m_privateAtLogin = -1, m_privatePeak = -1;
};

}  // namespace yarv
